// The private functions of the conversion toolbox, reached by the tests.
#pragma once

#include "dimtext/KVRTPSToleranceValueConversionToolBox.h"

// Plain forwarders that let tests call the toolbox's conversion steps one at a time. Results that
// the toolbox writes into a parameter come back as return values, which lets a test compare them
// in a single expression.
struct KVRTPSToleranceValueConversionToolBoxAccess {
  using Box = KVRTPSToleranceValueConversionToolBox;
  static double ConvertDegMinSecToRad(const KVRUnicodeString& iText) {
    return Box::ConvertDegMinSecToRad(iText);
  }
  // The text is taken by value because the toolbox edits it in place; the caller's string stays as
  // it was.
  static KVRUnicodeString CorrectTheStringForZero(KVRUnicodeString iText, double iValue,
                                                  unsigned char iShowPlus) {
    Box::CorrectTheStringForZero(iText, iValue, iShowPlus);
    return iText;
  }
  static KVRUnicodeString GetFractionalValueString(const KVRUnicodeString& iText,
                                                   double iDenominator) {
    KVRUnicodeString out;
    Box::GetFractionalValueString(iText, iDenominator, out);
    return out;
  }
  static int GetNumDeno(int iFirst, int iSecond) { return Box::GetNumDeno(iFirst, iSecond); }
  static double ConvertValueInMM(double iFeet) { return Box::ConvertValueInMM(iFeet); }
  // Here the text is passed on by reference, so the caller's own string can change.
  static KVRUnicodeString GetPartialStringAndRemainValue(KVRUnicodeString& ioText,
                                                         unsigned char iAngular,
                                                         double& oRemainder) {
    return Box::GetPartialStringAndRemainValue(ioText, iAngular, oRemainder);
  }
};
