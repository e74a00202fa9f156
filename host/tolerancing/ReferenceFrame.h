// A datum reference frame of a set: the annotation with its three compartment texts as the
// builder wrote them ("A", "B(M)", "" ...).
#pragma once

#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSReferenceFrame.h"

#include <array>
#include <string>

namespace kvrhost {

class KVR_EXPORT ReferenceFrame : public Annotation, public KVRITPSReferenceFrame {
  KVR_DECLARE_CLASS(ReferenceFrame, Annotation, KVRITPSReferenceFrame)
public:
  ReferenceFrame(const std::string& iFirst, const std::string& iSecond, const std::string& iThird);

  // KVRITPSReferenceFrame
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetBoxTexts(wchar_t** oText1, wchar_t** oText2, wchar_t** oText3) override;
  HRESULT Reserved3() override { return E_NOTIMPL; }
  // The datums are those of the frame's set whose labels the compartment texts name.
  HRESULT GetDatums(KVRITPSList** oDatums) override;
  HRESULT GetBoxDatums(int iBox, KVRListValKVRBaseUnknown_var& oDatums) override;
  HRESULT Reserved6() override { return E_NOTIMPL; }

private:
  // The datums of box iBox (0 to 2), in written order.
  HRESULT DatumsOfBox(std::size_t iBox, std::vector<KVRBaseUnknown_var>& oDatums);

  std::array<KVRUnicodeString, 3> _texts;
};

} // namespace kvrhost
