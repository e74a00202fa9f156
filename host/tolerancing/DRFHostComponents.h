// Host components that the datum-reference-frame services use: the datum-reference analyser
// (TPS 21) and the TTRS of a selection (QDM 66).
#pragma once

#include "tolerancing/KVRIQDMTTRSFromSelection.h"
#include "tolerancing/KVRITPSDatumReferenceAnalyser.h"

#include <string>
#include <vector>

namespace kvrhost {

class AnnotationSet;

// Reads each compartment text as datum labels (letters and digits), passing over "-", "|",
// blanks and the modifiers in brackets and parentheses; each label names a datum of the
// annotation's set. A compartment's TTRS is its datums' first TTRS combined in written order
// (each datum once); the frame TTRS combines the compartments' TTRS in box order, two by two.
// Passes the fault point AnalyserTexts.
class KVR_EXPORT DatumReferenceAnalyser : public KVRITPSDatumReferenceAnalyser {
  KVR_DECLARE_CLASS(DatumReferenceAnalyser, KVRBaseUnknown, KVRITPSDatumReferenceAnalyser)
public:
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT ComputeFrameTTRS(const char16_t* iText1, const char16_t* iText2, const char16_t* iText3,
                           IUnknown** oObject, KVRTPSDatumReferenceRecord** oRecord,
                           IUnknown** oFrame, KVRListValKVRBaseUnknown_var& ioCompartments) override;
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT SetAnnotation(IUnknown* iAnnotation) override;

  // The labels of a compartment text, in written order.
  static std::vector<std::u16string> Labels(const std::u16string& iText);

private:
  KVRBaseUnknown_var _annotation;
};

// Logs "GetTTRSFromSelection <count> <kind> <root> <first> <second> <third>".
class KVR_EXPORT TTRSFromSelection : public KVRIQDMTTRSFromSelection {
  KVR_DECLARE_CLASS(TTRSFromSelection, KVRBaseUnknown, KVRIQDMTTRSFromSelection)
public:
  HRESULT GetTTRSFromSelection(KVRSO* iSelection, KVRITTRS** oTTRS, int iKind,
                               KVRBaseUnknown* iRoot, int iFirst, int iSecond,
                               int iThird) override;
};

} // namespace kvrhost
