// The four texts of a semantic size dimension and its repetition identifiers, on a model built
// once: an ISO and an ASME set, each with a dimension on a hole and one on a sphere.
//
// The input's first eight bytes set the dimension's fields, the rest holds the four texts
// separated by line breaks:
//   byte 0: bit 0 the ASME set, bit 1 the sphere, bit 2 a repetition, bit 3 the old style
//           (model version 16), bit 4 a default annotation, bit 5 the envelope, bit 6 the free
//           state, bit 7 a statistical tolerance;
//   byte 1: the level (low three bits) and the value type (the rest, modulo 7);
//   byte 2: the single limit (modulo 3) and the dimension type (1 + the rest modulo 6);
//   byte 3: the count (as a signed byte), for the repetition and the identifier;
//   byte 4: the separator ("X", "x ", " x" or the invalid "x") and the new-style flag (bit 2);
//   bytes 5 to 7: the modifier codes of limit 0 (kind 0 any byte, kind 1 a section code, kind 2
//           a rank code).
//
// Properties: the repetition identifier answers E_INVALIDARG exactly for a count below 1 or
// another separator, the text unchanged; on S_OK the text holds the count and separator and
// grew by at most those and one space. The old-style turn keeps the length and changes at most
// one " x". The update answers S_OK; the after text is empty with ISO 14405:2016; the lower text
// starts with ")" for value type 5 and with the limit word for value type 2; and a second run on
// the texts of the first gives back the lower text, an after text that at most lost heads again
// (each head goes once per run, so "))" keeps one ")" after the first), and all four but the
// after text when it gives back the before text.
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "tests/dimtext/SemanticDimTextsAccess.h"
#include "ttrs/TTRSSet.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

struct Model {
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* sets[2] = {};
  kvrhost::Dimension* dimensions[2][2] = {};

  Model() {
    const char* standards[2] = {"ISO", "ASME"};
    for (int s = 0; s < 2; ++s) {
      kvrhost::PartRef part = builder.Part(standards[s]);
      kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
      kvrhost::Body* block = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
      sets[s] = builder.AnnotationSet(part, standards[s], 5);
      kvrhost::Face* faces[2] = {geometry.Hole(block->FindFace("Top"), {15, 10}, {10}).wall,
                                 geometry.SphereFace(block, KVRMathPoint(30, 20, 10), 5)};
      for (int k = 0; k < 2; ++k) {
        dimensions[s][k] = builder.Dimension(sets[s], kvrhost::DimensionKind::Diameter, 10.0);
        kvrhost::TTRSBuilder::SetTTRS(dimensions[s][k],
                                      {kvrhost::TTRSBuilder::TTRS(sets[s], {faces[k]})});
      }
    }
  }
};

// The model: built once for the process when no session runs (the fuzzer), and for each input
// inside the session of the caller (the corpus replay of the tests).
struct Standalone {
  Standalone() { kvrhost::CallLog::SetRecording(false); }
  kvrhost::Session session;
  Model model;
};

const std::u16string kSeparators[4] = {u"X", u"x ", u" x", u"x"};
constexpr int kSections[8] = {0, 200, 201, 210, 211, 212, 213, 5};
constexpr int kRanks[4] = {0, -1, 6, 7};

void CheckIdentifier(const std::u16string& iText, int iCount, const std::u16string& iSeparator,
                     bool iNewStyle) {
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  KVRUnicodeString text(iText);
  const HRESULT result = services.CheckReplaceOrAddRepetitiveIdentifier(
      text, iCount, KVRUnicodeString(iSeparator), iNewStyle);
  const bool invalid = iCount < 1 || iSeparator == u"x";
  Check((result == E_INVALIDARG) == invalid);
  if (invalid) {
    Check(text.GetUnits() == iText);
    return;
  }
  Check(result == S_OK);
  const std::u16string identifier =
      KVRUnicodeString(std::to_string(iCount).c_str()).GetUnits() + iSeparator;
  Check(text.GetUnits().find(identifier) != std::u16string::npos);
  Check(text.GetUnits().size() <= iText.size() + identifier.size() + 1);

  KVRUnicodeString old(iText);
  KVRTPSSemanticDimBAULTextServicesAccess::ReplaceOldTypeNxIdentifierIfExists(services, old);
  const std::u16string& turned = old.GetUnits();
  Check(turned.size() == iText.size());
  std::size_t first = std::u16string::npos, last = 0;
  for (std::size_t i = 0; i < iText.size(); ++i)
    if (turned[i] != iText[i]) {
      first = std::min(first, i);
      last = i;
    }
  if (first != std::u16string::npos)
    Check(last == first + 1 && iText.compare(first, 2, u" x") == 0 &&
          turned.compare(first, 2, u"x ") == 0);
}

void CheckTexts(Model& ioModel, const std::uint8_t* iData, const std::u16string (&iTexts)[4]) {
  const std::uint8_t flags = iData[0];
  const int set = flags & 1;
  kvrhost::Dimension* dimension = ioModel.dimensions[set][(flags >> 1) & 1];
  kvrhost::AnnotationSet* annotationSet = ioModel.sets[set];
  const int level = iData[1] & 7;
  const int valueType = (iData[1] >> 3) % 7;
  annotationSet->Attributes().Set("StandardVersion", kvrhost::AttributeType::Integer, level);
  annotationSet->GetTTRSSet()->SetVersionRecord({6, 210, 0, (flags & 8) ? 16 : 17});
  dimension->Type(1 + (iData[2] >> 2) % 6).ValueType(valueType).SingleLimit(iData[2] % 3);
  if (flags & 4)
    dimension->Repetition(static_cast<std::int8_t>(iData[3]));
  else
    dimension->NoRepetition();
  dimension->DefaultAnnotation((flags & 16) != 0).Envelope((flags & 32) ? 1 : 0);
  dimension->FreeState((flags & 64) ? 0 : 1).Statistical((flags & 128) != 0);
  dimension->Modifiers().codes[0] = {iData[5], kSections[iData[6] & 7], kRanks[iData[7] & 3]};

  KVRTPSSemanticDimBAULTextServices services(static_cast<KVRITPSAdvDim*>(dimension));
  KVRUnicodeString texts[4];
  for (int i = 0; i < 4; ++i)
    texts[i] = KVRUnicodeString(iTexts[i]);
  Check(services.GetUpdatedTextComponents(texts[0], texts[1], texts[2], texts[3]) == S_OK);
  const bool iso2016 = level >= 6;
  if (iso2016)
    Check(texts[1].GetUnits().empty());
  const std::u16string& lower = texts[3].GetUnits();
  if (valueType == 5)
    Check(lower.rfind(u")", 0) == 0);
  if (valueType == 2)
    Check(lower.rfind(u"MIN", 0) == 0 || lower.rfind(u"MAX", 0) == 0 ||
          lower.rfind(u"Min.", 0) == 0 || lower.rfind(u"Max.", 0) == 0);
  KVRUnicodeString again[4] = {texts[0], texts[1], texts[2], texts[3]};
  Check(services.GetUpdatedTextComponents(again[0], again[1], again[2], again[3]) == S_OK);
  // A before text that the Part's own first run leaves with an old-style identifier beside a
  // new one («4 x 1x ») is normalised again by a second run; the other texts must stay.
  const bool sameBefore = again[0].GetUnits() == texts[0].GetUnits();
  const std::u16string& after = texts[1].GetUnits();
  const std::u16string& afterAgain = again[1].GetUnits();
  Check(afterAgain.size() <= after.size() &&
        after.compare(after.size() - afterAgain.size(), afterAgain.size(), afterAgain) == 0);
  for (int i = 2; i < 4; ++i)
    Check(again[i].GetUnits() == texts[i].GetUnits() || (!sameBefore && i == 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize < 8)
    return 0;
  const std::u16string input =
      KVRUnicodeString(std::string(reinterpret_cast<const char*>(iData + 8), iSize - 8))
          .GetUnits();
  std::u16string texts[4];
  std::size_t start = 0;
  for (int i = 0; i < 4 && start <= input.size(); ++i) {
    const std::size_t end = i < 3 ? input.find(u'\n', start) : std::u16string::npos;
    texts[i] = input.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (end == std::u16string::npos)
      break;
    start = end + 1;
  }
  CheckIdentifier(texts[0], static_cast<std::int8_t>(iData[3]), kSeparators[iData[4] & 3],
                  (iData[4] & 4) != 0);
  if (kvrhost::Session::Current()) {
    Model model;
    CheckTexts(model, iData, texts);
    return 0;
  }
  static Standalone standalone;
  CheckTexts(standalone.model, iData, texts);
  return 0;
}
