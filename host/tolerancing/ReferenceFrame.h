// A datum reference frame of a set: the annotation with its three compartment texts ("A",
// "B(M)", "" ...), held as the text parameters 1 to 3 of its parameter block "FrameBoxBloc".
// Its datums are those the texts name among the datums of its set, read as the datum-reference
// analyser reads them.
#pragma once

#include "feature/KVRIEarlyParameterBlocks.h"
#include "knowledge/Parameter.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/KVRITPSReferenceFrame.h"

#include <array>
#include <string>

namespace kvrhost {

class KVR_EXPORT ReferenceFrame : public Annotation,
                                  public KVRITPSReferenceFrame,
                                  public KVRIEarlySpec {
  KVR_DECLARE_CLASS(ReferenceFrame, Annotation, KVRITPSReferenceFrame, KVRIEarlySpec)
public:
  // The block of the compartment texts.
  static constexpr const char* kTextBlock = "FrameBoxBloc";

  ReferenceFrame(const std::string& iFirst, const std::string& iSecond, const std::string& iThird);

  // Knobs: the frame declares no attribute of that name; the block has no parameter iNumber
  // (1 to 3), whose text then reads as empty.
  ReferenceFrame& Undeclare(const std::string& iAttribute);
  ReferenceFrame& NoTextParameter(int iNumber);
  // The text of compartment iBox (1 to 3).
  KVRUnicodeString BoxText(int iBox) const;

  // KVRITPSReferenceFrame
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetBoxTexts(wchar_t** oText1, wchar_t** oText2, wchar_t** oText3) override;
  HRESULT SetBoxTexts(const wchar_t* iText1, const wchar_t* iText2, const wchar_t* iText3,
                      wchar_t** oFrameText) override;
  HRESULT GetDatums(KVRITPSList** oDatums) override;
  HRESULT GetBoxDatums(int iBox, KVRListValKVRBaseUnknown_var& oDatums) override;
  HRESULT Reserved6() override { return E_NOTIMPL; }

  // KVRIEarlySpec
  HRESULT GetBlockParameter(const char* iBlock, int iNumber, KVRIVuyParm** oParameter) override;

private:
  std::array<KVRBaseUnknown_var, 3> _texts; // the text parameters, null when taken away
};

} // namespace kvrhost
