// The tolerancing UI services (TPS 26): the broken-display mode, which a session or the demo
// sets.
#pragma once

#include "tolerancing/KVRITPSUIServices.h"

namespace kvrhost {

class KVR_EXPORT TolerancingUIServices : public KVRITPSUIServices {
  KVR_DECLARE_CLASS(TolerancingUIServices, KVRBaseUnknown, KVRITPSUIServices)
public:
  HRESULT GetBrokenDisplayMode(int& oMode) override;
  HRESULT GetFactories(int iMode, KVRBaseUnknown* iContext, KVRITTRSFactory** oTTRSFactory,
                       KVRIRGEFactory** oRGEFactory, KVRBaseUnknown** oThird,
                       int* ioValue) override;
  // Positions 4 to 6 are logged: "TPS26 AdaptPath", "TPS26 MakeHighlightable",
  // "TPS26 AddToHSO <first> <second>". The path stays as it is; its highlightable object is the
  // path itself.
  HRESULT AdaptPath(KVRPathElement* ioPath) override;
  HRESULT MakeHighlightable(KVRPathElement* iPath, KVRBoolean* oFlag,
                            KVRBaseUnknown** oObject) override;
  HRESULT AddToHSO(KVRBaseUnknown* iObject, KVRHSO* iHSO, KVRBoolean iFirst,
                   KVRBoolean iSecond) override;
  HRESULT LinkCG(KVRBaseUnknown* iCG, KVRITTRS* iCGTTRS, KVRITTRS* iSourceTTRS) override;

  // The mode every component answers from now on (0 at the start).
  static void SetBrokenDisplayMode(int iMode);
};

// Sets the broken-display mode for one scope and puts the previous one back.
class KVR_EXPORT ScopedBrokenDisplayMode {
public:
  explicit ScopedBrokenDisplayMode(int iMode);
  ~ScopedBrokenDisplayMode();
  ScopedBrokenDisplayMode(const ScopedBrokenDisplayMode&) = delete;
  ScopedBrokenDisplayMode& operator=(const ScopedBrokenDisplayMode&) = delete;

private:
  int _previous;
};

} // namespace kvrhost
