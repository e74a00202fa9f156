/*
 * Associates two mathematical RGE by turning each into a TTRSElement, letting TTRSRules combine
 * them and TTRSCodes give the code, then copying the combined element into a new KVRMathRGE.
 */
#include "ttrs/KVRMathRGE.h"

#include "ttrs/TTRSCodes.h"

namespace {

kvrhost::TTRSElement ElementOf(const KVRMathRGE& iRGE) {
  return kvrhost::TTRSElement{static_cast<KVRMmrTTRSClass>(iRGE.GetClass()), iRGE.GetPoint(),
                              iRGE.GetLine(), iRGE.GetPlane()};
}

} // namespace

KVRMathRGE* KVRMathComputeRGE::ComputeRGE(const KVRMathRGE* iFirst, const KVRMathRGE* iSecond,
                                          int& oCode, int& oClass, int& oFirstDigit,
                                          int& oSecondDigit, int& oRelation) {
  // Class 0 also means spherical, so a null return, not oClass, tells that there is no result.
  oCode = oClass = oFirstDigit = oSecondDigit = oRelation = 0;
  if (!iFirst || !iSecond)
    return nullptr;
  const kvrhost::TTRSElement first = ElementOf(*iFirst), second = ElementOf(*iSecond);
  const kvrhost::TTRSElement combined = kvrhost::TTRSRules::Combine(first, second);
  if (combined.cls == KVRMmrNoClass)
    return nullptr;
  oCode = kvrhost::TTRSCodes::AssociationCode(first, second);
  oClass = combined.cls;
  // A code of 121 splits into digits 1 and 2 and relation 1.
  oFirstDigit = oCode / 100;
  oSecondDigit = oCode / 10 % 10;
  oRelation = oCode % 10;
  return new KVRMathRGE(combined.cls, combined.point, combined.line, combined.plane);
}
