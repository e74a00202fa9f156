/*
 * Keeps the three compartment texts of a datum reference frame in text parameters and answers the
 * text and datum queries from them. The constructor fills the parameters, SetBoxTexts rewrites
 * them together with the frame's name, and BoxText is the reader behind the queries here. Datums
 * are not stored but looked up in the owning set at each call, so a changed text takes effect at
 * the next query. A parameter that was taken away reads as empty, and writes to it are skipped.
 */
#include "tolerancing/ReferenceFrame.h"

#include "feature/AttributeStore.h"
#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "system/KVRAllocString.h"
#include "tolerancing/DRFHostComponents.h"
#include "tolerancing/DatumAnnotation.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/WideText.h"

#include <cstring>

namespace kvrhost {

namespace {

// The attributes that the library writes on a frame: the axis system it is tied to, the
// degree-of-freedom masks of its compartments, the legacy model (per-identifier codes and
// boundary values, per-box flags) and the ISO 5459:2011 form (datums and their encodings, the
// situation features), with the unicity texts of both.
const bool kSchemaDeclared =
    (AttributeSchema::Declare("KVRTPSReferenceFrame", "AxisSystem", AttributeType::FeatureList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "DegreesOfFreedom",
                              AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "Modifier", AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "BoundaryValue", AttributeType::DoubleList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "DatumTranslation",
                              AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "FreeState", AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "DRFUnicityTexts", AttributeType::TextList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "Datums", AttributeType::FeatureList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "CompRules", AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "Collections", AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "CollectionModifiers",
                              AttributeType::IntegerList),
     AttributeSchema::Declare("KVRTPSReferenceFrame", "SituationFeatures",
                              AttributeType::FeatureList),
     true);

// A null pointer counts as an empty text, so passing null to SetBoxTexts clears that compartment.
KVRUnicodeString FromWide(const wchar_t* iText) {
  KVRUnicodeString text;
  if (iText)
    text.BuildFromWChar(iText);
  return text;
}

// Joins the texts with bars and keeps the empty ones, so "A", "B(M)" and "" give "A|B(M)|". The
// constructor builds the first name in the same form, and the two must stay alike.
std::string FrameName(const KVRUnicodeString iTexts[3]) {
  return iTexts[0].ConvertToUTF8() + "|" + iTexts[1].ConvertToUTF8() + "|" +
         iTexts[2].ConvertToUTF8();
}

} // namespace

ReferenceFrame::ReferenceFrame(const std::string& iFirst, const std::string& iSecond,
                               const std::string& iThird)
    : Annotation("KVRTPSReferenceFrame", iFirst + "|" + iSecond + "|" + iThird) {
  (void)kSchemaDeclared;
  const std::string texts[3] = {iFirst, iSecond, iThird};
  // Boxes count from 0 here but parameter names from 1, so box 0 holds "Text1" and box 2 holds
  // "Text3".
  for (std::size_t box = 0; box < 3; ++box)
    _texts[box].Attach(static_cast<Feature*>(
        new Parameter("Text" + std::to_string(box + 1), KVRUnicodeString(texts[box]))));
  // Frames have no symbol of their own in the displays built from a set's annotations.
  AddMarker(KVR_IID("{75A60F97-4006-11D3-A92C-006094B99C4B}"));
}

ReferenceFrame& ReferenceFrame::Undeclare(const std::string& iAttribute) {
  Attributes().Undeclare(iAttribute);
  return *this;
}

// A number outside 1 to 3 changes nothing.
ReferenceFrame& ReferenceFrame::NoTextParameter(int iNumber) {
  if (iNumber >= 1 && iNumber <= 3)
    _texts[static_cast<std::size_t>(iNumber - 1)] = nullptr;
  return *this;
}

// A box number out of range, a missing parameter and an empty compartment all give an empty text,
// so a caller cannot tell them apart.
KVRUnicodeString ReferenceFrame::BoxText(int iBox) const {
  KVRUnicodeString text;
  if (iBox < 1 || iBox > 3)
    return text;
  if (auto* parameter = dynamic_cast<Parameter*>(_texts[static_cast<std::size_t>(iBox - 1)].get()))
    parameter->GetTextValue(text);
  return text;
}

HRESULT ReferenceFrame::GetBoxTexts(wchar_t** oText1, wchar_t** oText2, wchar_t** oText3) {
  wchar_t** outputs[] = {oText1, oText2, oText3};
  // Each output must be null before the first text is made, because the cleanup below frees all
  // three and would otherwise free a stray pointer of the caller.
  for (wchar_t** output : outputs) {
    if (!output)
      return E_INVALIDARG;
    *output = nullptr;
  }
  for (int box = 1; box <= 3; ++box) {
    const HRESULT hr = HandOutWideText(BoxText(box), outputs[box - 1]);
    if (SUCCEEDED(hr))
      continue;
    // Nothing is handed out half: the texts made so far go back.
    for (wchar_t** output : outputs) {
      KVRFreeWideString(*output);
      *output = nullptr;
    }
    return hr;
  }
  return S_OK;
}

HRESULT ReferenceFrame::SetBoxTexts(const wchar_t* iText1, const wchar_t* iText2,
                                    const wchar_t* iText3, wchar_t** oFrameText) {
  const KVRUnicodeString texts[3] = {FromWide(iText1), FromWide(iText2), FromWide(iText3)};
  const std::string frameText = FrameName(texts);
  CallLog::Record("SetBoxTexts " + frameText);
  // A box without a parameter is passed over without an error, so its new text is not stored.
  for (std::size_t box = 0; box < 3; ++box)
    if (auto* parameter = dynamic_cast<Parameter*>(_texts[box].get()))
      parameter->SetTextValue(texts[box]);
  // The name is built from the arguments and not from the stored texts, so it also shows the text
  // of a box whose parameter is missing.
  SetName(KVRUnicodeString(frameText));
  // The frame text is optional. When handing it out fails, the error is returned although the
  // texts and the name have already changed.
  if (oFrameText)
    return HandOutWideText(KVRUnicodeString(frameText), oFrameText);
  return S_OK;
}

HRESULT ReferenceFrame::GetDatums(KVRITPSList** oDatums) {
  if (!oDatums)
    return E_INVALIDARG;
  *oDatums = nullptr;
  // The local variable drops its reference on return, so the list gets an extra one at the end,
  // which the caller must release.
  KVRITPSList_var list;
  if (FAILED(KVRCreateKVRITPSList(list.OutTyped())) || !list)
    return E_FAIL;
  // Going box by box keeps the datums in compartment order. A datum named in two compartments is
  // offered to the list once for each.
  for (int box = 1; box <= 3; ++box)
    for (DatumAnnotation* datum : DatumsOfFrameText(Set(), BoxText(box).GetUnits()))
      list->Append(static_cast<KVRITPS*>(datum));
  *oDatums = list.get();
  (*oDatums)->AddRef();
  return S_OK;
}

// Appends to what oDatums already holds without clearing it. A box that names no datum of the set
// still gives S_OK.
HRESULT ReferenceFrame::GetBoxDatums(int iBox, KVRListValKVRBaseUnknown_var& oDatums) {
  if (iBox < 1 || iBox > 3)
    return E_INVALIDARG;
  for (DatumAnnotation* datum : DatumsOfFrameText(Set(), BoxText(iBox).GetUnits()))
    oDatums.Append(KVRBaseUnknown_var(static_cast<KVRITPS*>(datum)));
  return S_OK;
}

HRESULT ReferenceFrame::GetBlockParameter(const char* iBlock, int iNumber,
                                          KVRIVuyParm** oParameter) {
  if (!oParameter)
    return E_INVALIDARG;
  *oParameter = nullptr;
  // The block name must match exactly, and numbers count from 1. A wrong block or number is
  // E_FAIL, while E_INVALIDARG is kept for a missing output pointer.
  if (!iBlock || std::strcmp(iBlock, kTextBlock) != 0 || iNumber < 1 || iNumber > 3)
    return E_FAIL;
  // A slot emptied by NoTextParameter gives null here and so E_FAIL, whereas BoxText reads the
  // same slot as an empty text.
  auto* parameter = dynamic_cast<Parameter*>(_texts[static_cast<std::size_t>(iNumber - 1)].get());
  if (!parameter)
    return E_FAIL;
  *oParameter = parameter;
  parameter->AddRef();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::ReferenceFrame;
KVR_IMPLEMENT_CLASS(ReferenceFrame, Implementation, "KVRTPSReferenceFrame")
