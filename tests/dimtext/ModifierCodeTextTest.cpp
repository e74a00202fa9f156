// The glyph texts of the ISO 14405 size-modifier codes.
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "fixture/ModelBuilder.h"

#include <gtest/gtest.h>

#include <climits>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <map>
#include <set>
#include <vector>

namespace {

// Makes a new service on a null object for each call, so the text has to come from the code alone
// and no model is needed.
std::u16string Text(int iCode) {
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  return services.GetEnumCorrespondingModString(iCode).GetUnits();
}

// The codes that have a text: the single glyphs and the six bases that take a rank.
std::set<int> TableCodes() {
  // The tens in this list stand without a rank: 30 has a text, 31 has none, and 107 is as empty as
  // 8.
  std::set<int> codes = {1, 2, 3, 4, 5, 6, 7, 30, 40, 50, 60, 70, 100};
  // Each of these bases covers eight codes, rank 0 being the bare base: 10 to 17, up to 120 to
  // 127. So 128 is already outside.
  for (int base : {10, 20, 80, 90, 110, 120})
    for (int rank = 0; rank <= 7; ++rank)
      codes.insert(base + rank);
  return codes;
}

} // namespace

TEST(ModifierCodeText, GivenCodesAndTheirGlyphs) {
  const std::vector<std::pair<int, std::u16string>> cases = {
      {0, u""},        {8, u""},        {99, u""},       {101, u""},     {128, u""},
      {-1, u""},       {1, u"\uF10C"},  {5, u"\uF10B"},  {7, u"\uF11D"}, {11, u"\uF102\uF10C"},
      {16, u"\uF102\uF10F"}, {27, u"\uF103\uF11D"}, {60, u"\uF11A"}, {70, u"\u24BA"},
      {100, u"\uF109"}, {116, u"\uF11C\uF10F"}, {127, u"\uF11B\uF11D"}, {31, u""}, {107, u""}};
  for (const auto& [code, text] : cases)
    EXPECT_EQ(Text(code), text) << code;
}

TEST(ModifierCodeText, EmptyExactlyOutsideTheTableAndEachTextMapsBack) {
  const std::set<int> table = TableCodes();
  std::map<std::u16string, int> inverse;
  std::vector<int> codes;
  for (int code = -1000; code <= 1000; ++code)
    codes.push_back(code);
  // Arithmetic on the code, such as subtracting a base, could overflow at these ends of int.
  codes.insert(codes.end(), {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 3});
  for (int code : codes) {
    const std::u16string text = Text(code);
    const bool inTable = table.count(code) == 1 && code != 0;
    EXPECT_EQ(!text.empty(), inTable) << code;
    if (text.empty())
      continue;
    // emplace refuses a text that is already a key, so the second of two codes with the same text
    // is reported here.
    EXPECT_TRUE(inverse.emplace(text, code).second) << "two codes share the text of " << code;
  }
  for (const auto& [text, code] : inverse)
    EXPECT_EQ(Text(code), text);
}

TEST(ModifierCodeText, ObjectOnADimensionAndItsCopiesHoldTheirOwnReference) {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("P");
  kvrhost::Dimension* dimension =
      b.Dimension(b.AnnotationSet(part, "ISO", 5), kvrhost::DimensionKind::Diameter, 10.0);
  KVRBaseUnknown* object = static_cast<KVRITPSAdvDim*>(dimension);
  // AddRef returns the count after adding, so one less is the count before; the Release on the
  // next line puts it back.
  const unsigned long before = object->AddRef() - 1;
  object->Release();
  {
    KVRTPSSemanticDimBAULTextServices first(object);
    KVRTPSSemanticDimBAULTextServices copy(first);
    KVRTPSSemanticDimBAULTextServices assigned(nullptr);
    assigned = copy;
    KVRTPSSemanticDimBAULTextServices& self = assigned;
    // Assigning a service to itself must leave the count as it was.
    assigned = self;
    // Three services are alive, and each holds one reference: first, copy and assigned.
    EXPECT_EQ(object->AddRef() - 1, before + 3);
    object->Release();
    EXPECT_EQ(assigned.GetEnumCorrespondingModString(70).GetUnits(), u"\u24BA");
  }
  // The block has destroyed all three services, so a count above the first one would mean a
  // reference was kept.
  EXPECT_EQ(object->AddRef() - 1, before);
  object->Release();
}
