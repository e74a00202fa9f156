#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"

namespace {

// The glyph of a base code (1 to 7, then the tens), 0 when the code has none.
char16_t BaseGlyph(int iCode) {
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

int CompareUnicodeStrings(KVRUnicodeString* iA, KVRUnicodeString* iB) {
  return iA && iB && *iA > *iB ? 1 : -1;
}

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
