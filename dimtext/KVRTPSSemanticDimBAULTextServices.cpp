/*
 * Builds the text pieces shown around the value of a semantic dimension: before, after, upper and
 * lower. GetUpdatedTextComponents drives the work: it reads the standard, the set level, the
 * repetition and the attributes, then edits the four pieces in steps whose order matters, since
 * later steps look for marks that earlier ones leave. The pieces passed in may already hold marks
 * from an earlier run, so the helpers replace or strip identifiers, mark letters and notes before
 * adding them. Modifier codes become glyphs through one table, and section codes become short
 * words or a sorted list of area names. The class shares one counted reference to the dimension,
 * and what it needs is asked of that dimension's interfaces at each call.
 */
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"

#include "common/KVRAssertionReport.h"
#include "dimtext/KVRIQDMDimServices.h"
#include "dimtext/KVRIQDMNumFormatMangement.h"
#include "drafting/KVRIDrwTextProperties.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "knowledge/KVRIVuyMagnitude.h"
#include "knowledge/KVRParmDictionary.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRAllocString.h"
#include "system/KVRGetEnv.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDefaultAnnotation.h"
#include "tolerancing/KVRIQDMISOSizesModifiers.h"
#include "tolerancing/KVRIQDMRestrictedArea.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSAdvDim.h"
#include "tolerancing/KVRITPSDimLimits.h"
#include "tolerancing/KVRITPSDimRepetition.h"
#include "tolerancing/KVRITPSFreeState.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRITPSSetISODefaults.h"
#include "tolerancing/KVRITPSStatisticalTolerancing.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRITTRSVersionningServices.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The glyph of a base code (1 to 7, then the tens), 0 when the code has none.
char16_t BaseGlyph(int iCode) {
  // Single codes only. A base with a rank, such as 83, gives 0 here and is split by
  // GetEnumCorrespondingModString.
  switch (iCode) {
  case 1: return 0xF10C;
  case 2: return 0xF10D;
  case 3: return 0xF10E;
  case 4: return 0xF10A;
  case 5: return 0xF10B;
  case 6: return 0xF10F;
  case 7: return 0xF11D;
  case 10: return 0xF102;
  case 20: return 0xF103;
  case 30: return 0xF104;
  case 40: return 0xF105;
  case 50: return 0xF106;
  case 60: return 0xF11A;
  case 70: return 0x24BA;
  case 80: return 0xF107;
  case 90: return 0xF108;
  case 100: return 0xF109;
  case 110: return 0xF11C;
  case 120: return 0xF11B;
  default: return 0;
  }
}

// Bases that a rank-order modifier may follow.
bool TakesRank(int iBase) {
  return iBase == 10 || iBase == 20 || iBase == 80 || iBase == 90 || iBase == 110 || iBase == 120;
}

} // namespace

// Gives 1 only when both texts are given and the first sorts after the second. Equal texts and
// null pointers give -1, so the answer never tells equality.
int CompareUnicodeStrings(KVRUnicodeString* iA, KVRUnicodeString* iB) {
  return iA && iB && *iA > *iB ? 1 : -1;
}

// A null dimension is accepted; the methods that need one test for it and answer with a failure, 0
// or an unchanged text.
KVRTPSSemanticDimBAULTextServices::KVRTPSSemanticDimBAULTextServices(KVRBaseUnknown* iDimension)
    : _dimension(iDimension) {
  if (_dimension)
    _dimension->AddRef();
}

KVRTPSSemanticDimBAULTextServices::KVRTPSSemanticDimBAULTextServices(
    const KVRTPSSemanticDimBAULTextServices& iOther)
    : KVRBaseUnknown(), _dimension(iOther._dimension) {
  if (_dimension)
    _dimension->AddRef();
}

KVRTPSSemanticDimBAULTextServices&
KVRTPSSemanticDimBAULTextServices::operator=(const KVRTPSSemanticDimBAULTextServices& iOther) {
  // The new reference is taken before the old one is dropped, so assigning an object to itself
  // cannot release the dimension's last reference in between.
  if (iOther._dimension)
    iOther._dimension->AddRef();
  if (_dimension)
    _dimension->Release();
  _dimension = iOther._dimension;
  return *this;
}

KVRTPSSemanticDimBAULTextServices::~KVRTPSSemanticDimBAULTextServices() {
  if (_dimension)
    _dimension->Release();
}

// Codes with a glyph of their own give one unit; other codes are read as base plus rank. For
// example 83 splits into 80 and 3 and gives U+F107 then U+F10E, while 35 gives an empty text
// because base 30 takes no rank. The bound of 128 lets in 127, which is base 120 with the highest
// rank, 7.
KVRUnicodeString KVRTPSSemanticDimBAULTextServices::GetEnumCorrespondingModString(int iCode) {
  std::u16string text;
  if (char16_t glyph = BaseGlyph(iCode)) {
    text.push_back(glyph);
  } else if (iCode > 10 && iCode < 128 && iCode % 10 >= 1 && iCode % 10 <= 7 &&
             TakesRank(iCode - iCode % 10)) {
    text.push_back(BaseGlyph(iCode - iCode % 10));
    text.push_back(BaseGlyph(iCode % 10));
  }
  return KVRUnicodeString(text);
}

// AddLSModifiersInternal treats 200, 201 and 212 itself, so from there 213 is the code that gives
// the bare word without a list of areas. An unknown code gives an empty text, which can be
// appended without a test.
KVRUnicodeString KVRTPSSemanticDimBAULTextServices::SectionCodeText(int iCode) {
  switch (iCode) {
  case 210:
    return KVRUnicodeString("ACS");
  case 211:
    return KVRUnicodeString("ALS");
  case 212:
  case 213:
    return KVRUnicodeString("SCS");
  default:
    return KVRUnicodeString();
  }
}

// ---------------------------------------------------------------------------------------
// The texts of semantic dimensions.

namespace {

constexpr int kQDMGeneralServices = 56;
constexpr int kQDMDimServices = 73;
// The same unit that BaseGlyph gives for code 70. It is stripped from the after text and appended
// to the lower text when the ISO 14405:2016 path is not taken.
constexpr char16_t kEnvelope = 0x24BA;
constexpr char16_t kFreeState = 0x24BB;
constexpr char16_t kStatistical = 0xF055;
constexpr const char* kEnvelopeFont = "ORVEX Symbols";
constexpr const char* kModifierFont = "QZ ISO 1 (OpenType)";

using Text = std::u16string;

Text U(const char* iUTF8) { return KVRUnicodeString(iUTF8).GetUnits(); }

bool EndsWith(const Text& iText, const Text& iTail) {
  // The size test must come first: the subtraction is unsigned and would wrap for a tail longer
  // than the text. An empty tail ends every text.
  return iText.size() >= iTail.size() &&
         iText.compare(iText.size() - iTail.size(), iTail.size(), iTail) == 0;
}
bool StartsWith(const Text& iText, const Text& iHead) {
  // No size test is needed, because compare clips the range to the text and a longer head then
  // differs. An empty head begins every text.
  return iText.compare(0, iHead.size(), iHead) == 0;
}

void ReplaceAll(Text& ioText, const Text& iFrom, const Text& iTo) {
  // An empty search text would be found at every position without advancing, and the loop would
  // not end.
  if (iFrom.empty())
    return;
  Text result;
  std::size_t pos = 0;
  // One pass from left to right: the search resumes after each match in the source, so units
  // brought in by the replacement are not searched again.
  for (std::size_t found; (found = ioText.find(iFrom, pos)) != Text::npos; pos = found + iFrom.size())
    result.append(ioText, pos, found - pos).append(iTo);
  result.append(ioText, pos, Text::npos);
  ioText = std::move(result);
}

Text Number(int iValue) {
  // The longest int, "-2147483648", takes 11 characters and the terminator, so 16 is enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", iValue);
  return U(text);
}

// A plain decimal integer: it reads as an int without overflow and comes back identical when
// written with "%d".
bool IsIntegerText(const Text& iText) {
  // Eleven units is the length of "-2147483648"; a longer text cannot be an int written plainly.
  if (iText.empty() || iText.size() > 11)
    return false;
  std::size_t i = iText[0] == u'-' ? 1 : 0;
  if (i == iText.size())
    return false;
  long long value = 0;
  for (std::size_t k = i; k < iText.size(); ++k) {
    if (iText[k] < u'0' || iText[k] > u'9')
      return false;
    value = value * 10 + (iText[k] - u'0');
    // The bound is one above INT_MAX so that the digits of INT_MIN pass until the sign is applied.
    // Stopping here also keeps the accumulation far from overflow.
    if (value > 2147483648LL)
      return false;
  }
  if (i == 1)
    value = -value;
  // Turns away 2147483648 without a sign, which the digit loop lets through.
  if (value > INT_MAX || value < INT_MIN)
    return false;
  // Writing the value back rejects forms that read as a number but are not plain, such as "007"
  // and "-0".
  return Number(static_cast<int>(value)) == iText;
}

KVRIQDMServices_var GeneralServices() {
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())))
    return KVRIQDMServices_var();
  return services;
}

// An attribute of the dimension, or the default when it is missing or not valued.
int IntegerAttribute(KVRISpecAttrAccess* iAccess, const char* iName, int iDefault) {
  KVRISpecAttrKey_var key;
  key.Attach(iAccess->GetAttrKey(iName));
  if (!key || !iAccess->TestAttributeValue(key.get()))
    return iDefault;
  return iAccess->GetInteger(key.get());
}

bool BooleanAttribute(KVRISpecAttrAccess* iAccess, const char* iName) {
  KVRISpecAttrKey_var key;
  key.Attach(iAccess->GetAttrKey(iName));
  if (!key || !iAccess->TestAttributeValue(key.get()))
    return false;
  return iAccess->GetBoolean(key.get()) != 0;
}

// A dimension without an annotation interface or without a set gives an empty handle, which the
// caller must test.
KVRIQDMSet_var SetOfDimension(KVRBaseUnknown* iDimension) {
  KVRITPS_var annotation(iDimension);
  KVRITPSSet_var set;
  if (!annotation || FAILED(annotation->GetSet(set.OutTyped())) || !set)
    return KVRIQDMSet_var();
  return KVRIQDMSet_var(set);
}

// A dimension that does not answer the text properties keeps its font, and no failure is reported.
void SetFont(KVRBaseUnknown* iDimension, const char* iFont) {
  if (KVRIDrwTextProperties_var properties(iDimension); properties)
    properties->SetFontName(KVRUnicodeString(iFont));
}

} // namespace

// Answers 1 when the text ended with the tail, which is then cut off once. An empty tail also
// gives 1 and leaves the text as it was.
KVRBoolean KVRTPSSemanticDimBAULTextServices::RemoveTailingSubString(KVRUnicodeString& ioText,
                                                                     KVRUnicodeString iTail) {
  const Text& text = ioText.GetUnits();
  const Text& tail = iTail.GetUnits();
  if (!EndsWith(text, tail))
    return 0;
  ioText = KVRUnicodeString(text.substr(0, text.size() - tail.size()));
  return 1;
}

// Removes one occurrence of the head at most. The answer matters to the note handling, which tries
// the form with a leading space depending on whether the plain form was found.
KVRBoolean KVRTPSSemanticDimBAULTextServices::RemoveHeadingSubString(KVRUnicodeString& ioText,
                                                                     KVRUnicodeString iHead) {
  const Text& text = ioText.GetUnits();
  const Text& head = iHead.GetUnits();
  if (!StartsWith(text, head))
    return 0;
  ioText = KVRUnicodeString(text.substr(head.size()));
  return 1;
}

// Rewrites the first count followed by " x" into the form with "x ", so that "4 x" becomes "4x ".
// Text without such a count is left alone, and only one identifier is changed per call.
void KVRTPSSemanticDimBAULTextServices::ReplaceOldTypeNxIdentifierIfExists(KVRUnicodeString& ioText) {
  Text text = ioText.GetUnits();
  if (text.empty())
    return;
  const Text old = u" x";
  std::size_t partStart = 0;
  for (std::size_t at = text.find(old); at != Text::npos; at = text.find(old, at + 1)) {
    const std::size_t after = at + old.size();
    // The mark must end the text or be followed by a space and at least one more unit, so a word
    // that merely begins with x after a number, as in "4 xy", is not taken.
    const bool placed = after == text.size() || (text.size() - after >= 2 && text[after] == u' ');
    // The part before the occurrence ends with digits that follow a space or the part's start.
    std::size_t digits = at;
    // The digits may not reach back past the previous occurrence, which is why partStart moves on
    // after each rejected one.
    while (digits > partStart && text[digits - 1] >= u'0' && text[digits - 1] <= u'9')
      --digits;
    const bool counted =
        digits < at && (digits == partStart || text[digits - 1] == u' ');
    if (placed && counted) {
      text.replace(at, old.size(), u"x ");
      ioText = KVRUnicodeString(text);
      return;
    }
    partStart = after;
  }
}

// Puts the count and separator in place of the first identifier found, drops later ones, and
// appends the identifier when there is none. With count 4 and "X", "2X 5X" becomes "4X " and "A"
// becomes "A 4X". A count below 1 or a separator other than the three listed is refused with the
// text untouched.
HRESULT KVRTPSSemanticDimBAULTextServices::CheckReplaceOrAddRepetitiveIdentifier(
    KVRUnicodeString& ioText, int iCount, KVRUnicodeString iSeparator, KVRBoolean iNewStyle) {
  const Text separator = iSeparator.GetUnits();
  if (iCount < 1 || (separator != u"X" && separator != u"x " && separator != u" x"))
    return E_INVALIDARG;
  // The passes below look for the given separator and one other, and for "x " the other is "X". An
  // identifier written with " x" is converted first, or it would be missed and a second one
  // appended.
  if (iNewStyle && separator == u"x ")
    ReplaceOldTypeNxIdentifierIfExists(ioText);
  const Text identifier = Number(iCount) + separator;
  Text result;
  const Text input = ioText.GetUnits();
  if (input.empty()) {
    result = identifier;
  } else {
    // Shared by both passes, so an identifier replaced in the first pass makes the second pass
    // drop those it finds with the other separator.
    bool found = false;
    auto pass = [&](const Text& iInput, const Text& iPassSeparator) {
      Text out;
      std::size_t pos = 0;
      while (true) {
        const std::size_t occurrence = iInput.find(iPassSeparator, pos);
        if (occurrence == Text::npos) {
          out.append(iInput, pos, Text::npos);
          return out;
        }
        const Text piece = iInput.substr(pos, occurrence - pos);
        // Only the last word before the separator can be the count; what stands before it, with
        // its space, is kept as it is.
        const std::size_t space = piece.rfind(u' ');
        Text candidate = piece;
        if (space != Text::npos) {
          out.append(piece, 0, space + 1);
          candidate = piece.substr(space + 1);
        }
        std::size_t next = occurrence + iPassSeparator.size();
        // A separator after something other than an integer belongs to ordinary text and is copied
        // back. In "MAX" the candidate is "MA", so the word survives.
        if (!IsIntegerText(candidate)) {
          out += candidate + iPassSeparator;
        } else if (!found) {
          found = true;
          out += identifier;
          // A space already following is copied and skipped; otherwise one is inserted when more
          // text follows and the identifier does not itself end with a space. With count 3, "2X10"
          // becomes "3X 10".
          if (next < iInput.size() && iInput[next] == u' ') {
            out += u' ';
            ++next;
          } else if (next < iInput.size() && (out.empty() || out.back() != u' ')) {
            out += u' ';
          }
        }
        // A later identifier goes with its separator.
        pos = next;
      }
    };
    // The counterpart of "X" follows the style, so a text written under the other standard has its
    // identifier replaced instead of gaining a second one.
    const Text other = separator != u"X" ? Text(u"X") : (iNewStyle ? Text(u"x ") : Text(u" x"));
    result = pass(pass(input, separator), other);
    if (!found) {
      result = input;
      if (result.back() != u' ')
        result += u' ';
      result += identifier;
    }
  }
  // Takes the word away after the fresh identifier: "2X INDIVIDUALLY" with count 4 is first "4X
  // INDIVIDUALLY" and ends as "4X".
  ReplaceAll(result, identifier + u" INDIVIDUALLY", identifier);
  ioText = KVRUnicodeString(result);
  return S_OK;
}

// Gives the first TTRS of the annotation only. The output is nulled before any test, so a failure
// found on the way does not leave an old pointer in it.
HRESULT KVRTPSSemanticDimBAULTextServices::GetTTRS(KVRITTRS** oTTRS) {
  if (oTTRS)
    *oTTRS = nullptr;
  if (!_dimension) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  KVRITPS_var annotation(_dimension);
  KVRITTRSList_var list;
  int count = 0;
  if (!oTTRS || !annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list ||
      FAILED(list->Count(&count)) || count < 1)
    return E_FAIL;
  // A call that succeeds but delivers no object counts as a failure, so S_OK means that the
  // pointer is set.
  return SUCCEEDED(list->Item(0, oTTRS)) && *oTTRS ? S_OK : E_FAIL;
}

// Only the exact names "ASME" and "ANSI" give 1. A missing set or an unreadable name gives 0, and
// the callers then follow the non-ASME rules.
KVRBoolean KVRTPSSemanticDimBAULTextServices::IsAsmeOrAnsiSet() {
  if (!_dimension) {
    KVR_ASSERT_NULL_POINTER();
    return 0;
  }
  KVRIQDMSet_var set = SetOfDimension(_dimension);
  wchar_t* name = nullptr;
  if (!set || FAILED(set->GetStandard(&name)) || !name)
    return 0;
  KVRUnicodeString standard;
  standard.BuildFromWChar(name);
  // The name is owned here and is released only after the text has been built from it.
  KVRFreeWideString(name);
  return standard == KVRUnicodeString("ASME") || standard == KVRUnicodeString("ANSI") ? 1 : 0;
}

KVRBoolean KVRTPSSemanticDimBAULTextServices::IsDimensionOnSphere() {
  if (!_dimension) {
    KVR_ASSERT_NULL_POINTER();
    return 0;
  }
  KVRITTRS_var ttrs;
  // For a dimension that answers the repetition interface, the repetition's TTRS decides, and the
  // first TTRS is not tried if that one cannot be had.
  if (KVRITPSDimRepetition_var repetition(_dimension); repetition)
    repetition->GetRepetitionTTRS(ttrs.OutTyped());
  else
    GetTTRS(ttrs.OutTyped());
  // Starts at a value other than 0, as class 0 is the one taken for a sphere.
  int invariance = 6;
  return ttrs && SUCCEEDED(ttrs->GetInvarianceClass(&invariance)) && invariance == 0 ? 1 : 0;
}

namespace {

// A name to sort: where its units lie in the buffer of all names, and the first four units
// after the prefix that every name shares, packed so that integer order is their order.
struct SortedName {
  std::uint64_t key;
  std::uint32_t offset;
  std::uint32_t length;
};

} // namespace

// Areas labelled "B", "A" and "B" give "SCS [A, B]". When no area has a usable label the result is
// "SCS [...]", so the reader still sees that a section is meant.
KVRUnicodeString KVRTPSSemanticDimBAULTextServices::GetSCSStringFromRAList(
    const KVRListValKVRBaseUnknown_var& iAreas) {
  // The names, each once and in list order, one after another in one buffer; duplicates are
  // found through a set beside it, so that long lists stay linear.
  Text buffer;
  std::vector<SortedName> names;
  names.reserve(static_cast<std::size_t>(iAreas.Size()));
  std::unordered_set<std::u16string_view> seen;
  seen.reserve(static_cast<std::size_t>(iAreas.Size()));
  {
    // The views in the set point into these texts, which end with this block. The set must not be
    // searched after it; from there on the names live in the buffer.
    std::vector<KVRUnicodeString> kept;
    kept.reserve(static_cast<std::size_t>(iAreas.Size()));
    // The list counts from 1.
    for (int i = 1; i <= iAreas.Size(); ++i) {
      KVRIQDMRestrictedArea_var area(iAreas[i]);
      KVRUnicodeString name;
      if (!area || FAILED(area->GetLabel(name)) || name.GetLengthInChar() == 0 ||
          seen.count(name.GetUnits()))
        continue;
      // The reserved vector does not move its names, so the views stay valid.
      kept.push_back(std::move(name));
      seen.insert(kept.back().GetUnits());
    }
    if (kept.empty())
      return KVRUnicodeString("SCS [...]");
    std::size_t total = 0;
    for (const KVRUnicodeString& name : kept)
      total += name.GetUnits().size();
    buffer.reserve(total);
    for (const KVRUnicodeString& name : kept) {
      names.push_back({0, static_cast<std::uint32_t>(buffer.size()),
                       static_cast<std::uint32_t>(name.GetUnits().size())});
      buffer += name.GetUnits();
    }
  }
  auto view = [&buffer](const SortedName& iName) {
    return std::u16string_view(buffer).substr(iName.offset, iName.length);
  };
  // Ascending by the comparison of texts (code unit by code unit, a text before the longer
  // texts it begins): the names share a prefix, and the next four units decide most pairs.
  std::size_t common = names[0].length;
  // The shared prefix can only shrink from name to name. With a single name it is that whole name,
  // and the key then packs only zeros.
  for (const SortedName& name : names) {
    const std::u16string_view first = view(names[0]), other = view(name);
    std::size_t k = 0;
    while (k < common && k < other.size() && first[k] == other[k])
      ++k;
    common = k;
  }
  for (SortedName& name : names) {
    const std::u16string_view units = view(name);
    // Each step shifts by one 16-bit unit, so the first unit after the prefix ends in the top bits
    // and weighs most. For "AREA1" and "AREA2" the prefix is four units long and the keys differ
    // in the top unit, 0x31 against 0x32.
    for (std::size_t k = 0; k < 4; ++k)
      name.key = (name.key << 16) | (common + k < units.size() ? units[common + k] : 0u);
  }
  std::sort(names.begin(), names.end(), [&view](const SortedName& iA, const SortedName& iB) {
    // Equal keys: a unit 0 and the end of a text pack alike, so the texts decide.
    return iA.key != iB.key ? iA.key < iB.key : view(iA) < view(iB);
  });
  Text joined = u"SCS [";
  // Six units for the opening and closing parts and two per name for the comma and space, so the
  // joining needs no further allocation.
  joined.reserve(buffer.size() + 2 * names.size() + 6);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0)
      joined += u", ";
    joined += view(names[i]);
  }
  joined += u"]";
  return KVRUnicodeString(std::move(joined));
}

// Gives "/" and the formatted value for a length or an angle, and an empty text for other
// magnitudes, a missing parameter or a dimension without number formatting.
KVRUnicodeString KVRTPSSemanticDimBAULTextServices::GetVuyLengthOrAngleString(
    KVRIVuyParm_var iParameter, KVRTPSDimensionType iDimensionType) {
  KVRIQDMNumFormatMangement_var format(_dimension);
  if (!iParameter || !format)
    return KVRUnicodeString();
  const KVRUnicodeString magnitude = iParameter->GetMagnitudeName();
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  auto nameOf = [](const KVRIVuyMagnitude_var& iMagnitude) {
    KVRUnicodeString name;
    if (iMagnitude)
      iMagnitude->GetName(name);
    return name;
  };
  // The magnitude is recognised by comparing its name with those of the dictionary's length and
  // angle types; without a dictionary neither matches.
  const bool length = dictionary && magnitude == nameOf(dictionary->LengthType());
  const bool angle = dictionary && magnitude == nameOf(dictionary->AngleType());
  if (!length && !angle)
    return KVRUnicodeString();
  double value = 0.0;
  if (FAILED(iParameter->GetRealValue(&value)))
    value = 0.0;
  // Lengths are scaled before formatting, so a stored 0.0125 is formatted as 12.5. Angles go to
  // the formatter as they are read.
  if (length)
    value *= 1000.0;
  // Format kind 1 is used only for a length on a dimension of type 2; an angle value takes kind 0
  // even there.
  const auto kind = static_cast<KVRIQDMNumFormatMangement::NumFormatType>(
      length && iDimensionType == 2 ? 1 : 0);
  // An empty result is tested before the slash is added, so a slash never stands alone.
  const KVRUnicodeString text = format->GetValueStringAsPerFormat(value, kind, 0);
  if (text.GetLengthInChar() == 0)
    return KVRUnicodeString();
  return KVRUnicodeString(u"/" + text.GetUnits());
}

// Appends the primary modifier, then the section part, then the third modifier, in that order. The
// text is written back only at the end, so every early return leaves it unchanged.
void KVRTPSSemanticDimBAULTextServices::AddLSModifiersInternal(
    KVRUnicodeString& ioText, const KVRTPSDimensionType& iDimensionType,
    const KVRTPSDimensionValueType& iValueType, const KVRTPSSingleLimit& iSingleLimit) {
  KVRIQDMISOSizesModifiers_var record(_dimension);
  if (!record) {
    KVR_ASSERT_NULL_HANDLER();
    return;
  }
  // The record is asked for limit 1 only when a value type of 2 meets a single limit of 2; all
  // other cases read limit 0.
  const int limit = iValueType == 2 && iSingleLimit == 2 ? 1 : 0;
  int kind0 = 0, kind1 = 0, kind2 = 0;
  record->GetModifier(0, limit, &kind0);
  record->GetModifier(1, limit, &kind1);
  record->GetModifier(2, limit, &kind2);
  Text primary = GetEnumCorrespondingModString(kind0).GetUnits();
  KVRBoolean defaultSpecification = 0;
  record->GetDefaultSpecification(&defaultSpecification);
  // A modifier equal to the set's default is not written out on the dimension. With default code
  // 10 and modifier 10 the primary text becomes empty.
  if (defaultSpecification) {
    KVRITPS_var annotation(_dimension);
    KVRITPSSet_var set;
    if (!annotation || FAILED(annotation->GetSet(set.OutTyped())) || !set) {
      KVR_ASSERT_NULL_POINTER();
      return;
    }
    KVRIQDMSetISODefaultSpecifications_var defaults(set);
    if (!defaults) {
      KVR_ASSERT_NULL_HANDLER();
      return;
    }
    int code = 0;
    // Dimensions of type 2 have a default of their own in the set, so the two must not be mixed.
    if (iDimensionType == 2)
      defaults->GetType2DefaultModifier(&code);
    else
      defaults->GetDefaultModifier(&code);
    const Text glyph = GetEnumCorrespondingModString(code).GetUnits();
    if (!glyph.empty() && StartsWith(primary, glyph))
      primary.erase(0, glyph.size());
  }
  Text text = ioText.GetUnits();
  text += primary;
  if (kind1 == 212) {
    KVRListValKVRBaseUnknown_var areas;
    record->GetRestrictedAreas(limit, areas);
    text += GetSCSStringFromRAList(areas).GetUnits();
  } else if (kind1 == 200 || kind1 == 201) {
    KVRIVuyParm_var parameter;
    record->GetParameter(limit, parameter.OutTyped());
    text += GetVuyLengthOrAngleString(parameter, iDimensionType).GetUnits();
  } else {
    text += SectionCodeText(kind1).GetUnits();
  }
  // The third modifier qualifies a section and is written only when there is a section code; 0 and
  // -1 both stand for no modifier here.
  if (kind2 != 0 && kind2 != -1 && kind1 != 0)
    text += GetEnumCorrespondingModString(kind2).GetUnits();
  ioText = KVRUnicodeString(text);
}

// Gathers modifiers, the CT word, the free state and the statistical mark in a separate text, then
// appends them to the lower text in one piece. Nothing reaches the lower text before that point,
// so a return on the way leaves it as it was.
void KVRTPSSemanticDimBAULTextServices::AddModifiersAsPerISO14405(KVRUnicodeString& ioLower,
                                                                  KVRBoolean iAsme) {
  if (iAsme || !_dimension)
    return;
  KVRITPSAdvDim_var advanced(_dimension);
  if (!advanced) {
    KVR_ASSERT_NULL_POINTER();
    return;
  }
  KVRITPSDimLimits_var limits(_dimension);
  if (!limits)
    return;
  // The interface gives the value type plus one: an answer of 3 means type 2. If the read leaves
  // 0, the type becomes -1 and no branch of the test below accepts it.
  int plusOne = 0;
  KVRTPSSingleLimit single = 0;
  KVRTPSDimensionType type = 0;
  limits->GetValueType(&plusOne);
  limits->GetSingleLimit(&single);
  advanced->GetDimensionType(&type);
  const KVRTPSDimensionValueType valueType = plusOne - 1;
  // Type 5 would also fail the test below; leaving here avoids an assertion report when such a
  // dimension has no modifier record.
  if (valueType == 5)
    return;
  KVRIQDMISOSizesModifiers_var record(_dimension);
  if (!record) {
    KVR_ASSERT_NULL_HANDLER();
    return;
  }
  KVRBoolean valueTypeFlag = 0;
  record->GetValueTypeFlag(&valueTypeFlag);
  // Types 2 and 6 take modifiers regardless of the flag, types 0, 1 and 4 only while the record's
  // flag is not set, and the rest never.
  if (!(valueType == 2 || valueType == 6 ||
        ((valueType == 0 || valueType == 1 || valueType == 4) && !valueTypeFlag)))
    return;
  KVRUnicodeString work;
  AddLSModifiersInternal(work, type, valueType, single);
  Text text = work.GetUnits();
  int ct = 0;
  record->GetCTorCFModifier(&ct);
  if (ct == 1)
    text += u"CT";
  KVRITPSFreeState_var freeState(_dimension);
  if (!freeState)
    return;
  // 0 is the value that adds the mark, so the variable starts at 1.
  int state = 1;
  freeState->GetFreeState(&state);
  if (state == 0)
    text += kFreeState;
  KVRITPSStatisticalTolerancing_var statistical(_dimension);
  if (!statistical) {
    KVR_ASSERT_NULL_HANDLER();
    return;
  }
  KVRBoolean isStatistical = 0;
  statistical->IsStatistical(&isStatistical);
  if (isStatistical)
    text += kStatistical;
  // With nothing to write, the font stays as it is.
  if (text.empty())
    return;
  // Pieces already at the end of the lower text (a text this operation wrote before) stay once.
  if (!EndsWith(ioLower.GetUnits(), text))
    ioLower = KVRUnicodeString(ioLower.GetUnits() + text);
  // Done even when the pieces were already in the lower text, since the glyphs depend on the font
  // in both cases.
  SetFont(_dimension, kModifierFont);
}

// The closing space parts the identifier from what follows and is added only for non-ASME sets and
// a non-empty text. GetUpdatedTextComponents comes here with the before text already emptied, so
// repeated runs do not pile up.
HRESULT KVRTPSSemanticDimBAULTextServices::AddUFNxModStringInTextBefore(
    KVRUnicodeString& ioBefore, const KVRBoolean& iAsme) const {
  if (!_dimension)
    return E_FAIL;
  KVRIQDMISOSizesModifiers_var record(_dimension);
  if (!record) {
    KVR_ASSERT_NULL_HANDLER();
    return E_UNEXPECTED;
  }
  KVRUnicodeString united;
  record->GetUFText(united);
  Text text = ioBefore.GetUnits() + united.GetUnits();
  if (!text.empty() && !iAsme)
    text += u' ';
  ioBefore = KVRUnicodeString(text);
  return S_OK;
}

// The count is the number of TTRSs of the annotation, not the repetition count, and a count of 1
// is written too, as "1X". Without a TTRS the text is left alone and the call still succeeds.
HRESULT KVRTPSSemanticDimBAULTextServices::CheckDefaultAnnotForISO11012012(
    KVRUnicodeString& ioBefore, KVRBoolean iAsme, KVRBoolean iNewVersion) {
  if (!_dimension)
    return E_FAIL;
  KVRITPS_var annotation(_dimension);
  KVRITTRSList_var list;
  int count = 0;
  if (!annotation || FAILED(annotation->GetTTRS(list.OutTyped())) || !list ||
      FAILED(list->Count(&count)) || count < 1)
    return S_OK;
  // Both choices are separators that the called method accepts and the count is at least 1, so its
  // result needs no test.
  const char* separator = iNewVersion && !iAsme ? "x " : "X";
  CheckReplaceOrAddRepetitiveIdentifier(ioBefore, count, KVRUnicodeString(separator), iNewVersion);
  return S_OK;
}

// Edits the four pieces in place. Step 7 depends on the mark found in step 6, step 9 joins the
// upper text built in steps 7 and 8, and step 12 appends to the lower text set in step 11, so the
// steps cannot be reordered freely.
HRESULT KVRTPSSemanticDimBAULTextServices::GetUpdatedTextComponents(KVRUnicodeString& ioBefore,
                                                                    KVRUnicodeString& ioAfter,
                                                                    KVRUnicodeString& ioUpper,
                                                                    KVRUnicodeString& ioLower) {
  if (!_dimension) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  // Step 2: the standard and ISO 14405:2016.
  const KVRBoolean asme = IsAsmeOrAnsiSet();
  KVRIQDMServices_var services = GeneralServices();
  const bool iso2016 = services && services->Is_ISO_14405_2016_Supported(_dimension);
  bool united = false;
  if (iso2016) {
    // Under ISO 14405:2016 the before and after texts are rebuilt from nothing, so old identifiers
    // and notes in them need no stripping.
    ioAfter = KVRUnicodeString();
    ioBefore = KVRUnicodeString();
    KVRIQDMDimServices_var dimServices;
    KVRITPSAdvDim_var advanced(_dimension);
    if (advanced && SUCCEEDED(KVRQDMInstantiateComponent(kQDMDimServices, dimServices.Out())) &&
        dimServices)
      united = dimServices->IsSizeModifierApplicable(advanced.get(), asme,
                                                     KVRTPSSubSizeCaseNone) != 0;
  }
  // Step 3: the default-annotation rule, the repetition and the version flags.
  KVRBoolean versionFlag = 0, iso = 0;
  // Without the general services the level stays 0, which keeps the default-annotation rule off
  // and leads to the first branch of step 12.
  int level = 0;
  if (services)
    services->GetStandardandSetInfo(_dimension, versionFlag, iso, level);
  const bool answersDefault = static_cast<bool>(KVRIQDMDefaultAnnotation_var(_dimension));
  // ISO sets need level 4. Other sets need level 3, and for them the environment variable switches
  // the rule off.
  const bool ruleApplies = (level >= 4 && iso) ||
                           (level >= 3 && !iso && !KVRGetEnv("QDM_ISO1101_2012_NOT"));
  const bool defaultAnnotation = ruleApplies && answersDefault;
  KVRITPSDimRepetition_var repetition(_dimension);
  int count = 1;
  if (repetition)
    repetition->GetRepetitionCount(&count);
  bool newVersionDefault = false, newStyle = false;
  KVRITTRSVersionningServices_var versioning;
  if ((answersDefault || repetition) &&
      SUCCEEDED(CreateKVRITTRSVersionningServices(versioning.OutTyped())) && versioning) {
    int major = 0, minor = 0, service = 0, model = 0;
    // From model level 17 on, a dimension that answers the default-annotation interface takes the
    // new default form and any other repeated one the new style; the two are never both set. The
    // new default form holds even where the level rule does not.
    if (SUCCEEDED(versioning->GetVersion(_dimension, &major, &minor, &service, &model)) &&
        model >= 17) {
      if (answersDefault)
        newVersionDefault = true;
      else
        newStyle = static_cast<bool>(repetition);
    }
  }
  // Step 4: the attributes.
  KVRISpecAttrAccess_var access(_dimension);
  if (!access) {
    KVR_ASSERT_NULL_HANDLER();
    return E_UNEXPECTED;
  }
  const int dimensionType = IntegerAttribute(access.get(), "DimensionType", 1);
  const int subType = IntegerAttribute(access.get(), "LinearDimSubType", 0);
  const int valueType = IntegerAttribute(access.get(), "ValueType", 0);
  // The limit side has a meaning only for value type 2, so the attribute is not read for others.
  const int simpleLimit = valueType == 2 ? IntegerAttribute(access.get(), "SimpleLimitType", 0) : 0;
  const bool envelope = BooleanAttribute(access.get(), "EnvelopCondition");
  bool versionTest = false;
  if (level >= 2) {
    // Step 3 creates this service only for dimensions that answer the default annotation or the
    // repetition, so it may still be missing.
    if (!versioning)
      CreateKVRITTRSVersionningServices(versioning.OutTyped());
    KVRISpecObject_var feature(_dimension);
    KVRISpecObject_var father;
    KVRBoolean answer = 0;
    if (versioning && feature && SUCCEEDED(feature->GetFather(father.OutTyped())) && father &&
        SUCCEEDED(versioning->IsAtModelLevel(father.get(), 5, 23, &answer)))
      versionTest = answer != 0;
  }
  // The TTRS is asked last, only once the type and sub-type allow a spherical mark.
  const bool onSphere = (dimensionType == 1 || dimensionType == 5) &&
                        (subType == 1 || subType == 2) && IsDimensionOnSphere();
  // ASME sets use "X" whatever the model version; the new style matters only for the others.
  const KVRUnicodeString separator(asme ? "X" : newStyle ? "x " : " x");

  // Step 5: the repetition identifier.
  if (united) {
    AddUFNxModStringInTextBefore(ioBefore, asme);
  } else if (!defaultAnnotation && !newVersionDefault) {
    if (repetition && count > 1) {
      CheckReplaceOrAddRepetitiveIdentifier(ioBefore, count, separator, newStyle);
    } else {
      const Text& before = ioBefore.GetUnits();
      for (const char16_t* mark : {u" x", u"x ", u" X", u"X INDIVIDUALLY"})
        if (before.find(mark) != Text::npos) {
          // The whole text goes, not only the mark: "4 x" on a dimension that no longer repeats
          // leaves nothing. The loop ends at once because the searched text has just been
          // replaced.
          ioBefore = KVRUnicodeString();
          break;
        }
    }
  } else {
    CheckDefaultAnnotForISO11012012(ioBefore, asme, newVersionDefault);
  }
  // Step 6: the spherical mark at the end of the before text.
  auto endsWithMark = [](const Text& iText) {
    return !iText.empty() && (iText.back() == u'S' || EndsWith(iText, u"S("));
  };
  bool endsMark = endsWithMark(ioBefore.GetUnits());
  if (endsMark && !onSphere) {
    RemoveTailingSubString(ioBefore, KVRUnicodeString("S"));
    endsMark = false;
  }
  // Step 7: parentheses.
  {
    Text before = ioBefore.GetUnits();
    // An opening parenthesis is taken off the before text and, for value type 5 only, placed in
    // the upper text, to match the ")" that step 11 puts in the lower one. "4X (" becomes "4X "
    // with "(" above. The next branch covers a parenthesis followed by a space and the mark, "(
    // S", which type 5 keeps.
    if (!before.empty() && before.back() == u'(') {
      before.pop_back();
      ioBefore = KVRUnicodeString(before);
      if (valueType == 5)
        ioUpper = KVRUnicodeString("(");
    } else if (endsMark && before.size() >= 3 && before[before.size() - 3] == u'(') {
      if (valueType != 5) {
        before.erase(before.size() - 3, 1);
        ioBefore = KVRUnicodeString(before);
      }
    } else if (valueType == 5 && !StartsWith(before, u"(")) {
      ioUpper = KVRUnicodeString("(");
    }
  }
  // Step 8: the spherical mark in the upper text, once.
  if (onSphere && !endsMark && !(iso2016 && !asme)) {
    const Text& upper = ioUpper.GetUnits();
    const Text& before = ioBefore.GetUnits();
    // Tests for the mark first so that it is not doubled. The space is judged by the end of the
    // upper text or, when that is empty, of the before text; "(" becomes "( S", the form that step
    // 7 recognises on a later run.
    if (!EndsWith(upper, u"S")) {
      const bool space = upper.empty() ? (before.empty() || before.back() != u' ')
                                       : upper.back() != u' ';
      ioUpper = KVRUnicodeString(upper + (space ? u" S" : u"S"));
    }
  }
  // Step 9: the upper text joins a repetition identifier.
  if (ioUpper.GetLengthInChar() > 0 && !united) {
    if (defaultAnnotation || newVersionDefault) {
      CheckDefaultAnnotForISO11012012(ioBefore, asme, newVersionDefault);
    } else if (repetition && count > 1) {
      // The upper text moves into the before text, and the second identifier call restores the
      // spacing: "4X" joined with "( S" gives "4X( S" and then "4X ( S". The upper text is emptied
      // so that it is not shown twice.
      ioBefore = KVRUnicodeString(ioBefore.GetUnits() + ioUpper.GetUnits());
      CheckReplaceOrAddRepetitiveIdentifier(ioBefore, count, separator, newStyle);
      ioUpper = KVRUnicodeString();
    }
  }
  // Step 10: the after text loses single-limit words and a closing parenthesis.
  if (ioAfter.GetLengthInChar() > 0)
    for (const char* head : {"MIN", "MAX", "Min.", "Max."})
      RemoveHeadingSubString(ioAfter, KVRUnicodeString(head));
  // Comes after the limit words, so "MAX)" loses both parts.
  if (StartsWith(ioAfter.GetUnits(), u")"))
    RemoveHeadingSubString(ioAfter, KVRUnicodeString(")"));
  // Step 11: the lower text of the value type.
  if (valueType == 5)
    ioLower = KVRUnicodeString(")");
  else if (valueType == 2)
    ioLower = KVRUnicodeString(asme ? (simpleLimit == 0 ? "MIN" : "MAX")
                                    : (simpleLimit == 0 ? "Min." : "Max."));
  // Step 12: modifiers, envelope and the perfect-form note.
  if (iso2016) {
    // Appends to the limit word or parenthesis of step 11. For an ASME set the call changes
    // nothing, and in both cases the note and envelope handling below is left out.
    AddModifiersAsPerISO14405(ioLower, asme);
    return S_OK;
  }
  // The envelope mark now belongs to the lower text, so one left at the head of the after text is
  // removed first.
  RemoveHeadingSubString(ioAfter, KVRUnicodeString(Text(1, kEnvelope)));
  const KVRUnicodeString note = KVRMsgCatalog::BuildMessage("KVRTPS", "TolVisu.PerfectForm");
  const KVRUnicodeString spacedNote(u" " + note.GetUnits());
  auto appendNote = [&]() {
    const Text& lower = ioLower.GetUnits();
    if (!EndsWith(lower, note.GetUnits()))
      ioLower = KVRUnicodeString(lower + (lower.empty() ? u"" : u" ") + note.GetUnits());
    // Value type 3 shows no lower text at all, so the note just added is cleared with the rest.
    if (valueType == 3)
      ioLower = KVRUnicodeString();
  };
  auto appendEnvelope = [&]() {
    const Text& lower = ioLower.GetUnits();
    if (!EndsWith(lower, Text(1, kEnvelope)))
      ioLower = KVRUnicodeString(lower + kEnvelope);
    // Set even when the mark was already there, so the font and the glyph stay together.
    SetFont(_dimension, kEnvelopeFont);
  };
  // Below level 2 the note is stripped from the after text in either form before the type is
  // looked at, so types 5 and 6 lose an old note but gain nothing new.
  if (level < 2) {
    if (!RemoveHeadingSubString(ioAfter, note))
      RemoveHeadingSubString(ioAfter, spacedNote);
    if (dimensionType == 5 || dimensionType == 6)
      return S_OK;
    // The two standards mark opposite cases: an ASME set writes the note when the envelope
    // condition is off, the others write the envelope glyph when it is on.
    if (asme && !envelope)
      appendNote();
    else if (!asme && envelope)
      appendEnvelope();
    return S_OK;
  }
  // From level 2 on, type 4 is left out as well, and these types return before the note is
  // stripped from the after text.
  if (dimensionType == 4 || dimensionType == 5 || dimensionType == 6)
    return S_OK;
  const bool noteAlone = RemoveHeadingSubString(ioAfter, note) != 0;
  if (asme) {
    // The version test gates only the removal of the note that follows a space.
    if (versionTest && !noteAlone)
      RemoveHeadingSubString(ioAfter, spacedNote);
    if (!envelope)
      appendNote();
  } else if (envelope) {
    appendEnvelope();
  }
  return S_OK;
}
