// Tolerance and dimension values as texts and texts as values, the way the annotation
// standard shows them: plain decimals, texts under a numerical display description of the
// drafting standard, fractions (3{1/4}), degrees-minutes-seconds, precisions as decimals or
// steps, the regional decimal separator and the default numerical formats of the settings.
#pragma once

#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRTPSToleranceValueConversionToolBox {
public:
  KVRTPSToleranceValueConversionToolBox() = delete;

  // The value with "%g", the regional separator written as the other one.
  static KVRUnicodeString BuildFromDouble(double iValue);
  // The value with p decimals, trailing zeros dropped; "0" for a text that reads as zero.
  static KVRUnicodeString BuildFromNUMWithPrec(const double& iValue, const int& iPrecision);
  // The number of the text (the other separator read as the regional one); 0.0 when none.
  static double ConvertToDouble(KVRUnicodeString iText);
  // p decimals as a step: 3 gives 0.001, 0 gives 1.0, a negative p gives 0.0.
  static double ConvertPrecisionFromIntToDouble(const int& iPrecision);
  // A step as decimals: 0.01 gives 2, 0.25 gives 2, 16 (1/16) gives 4, 0 gives 0.
  static int ConvertPrecisionFromDoubleToInt(const double& iStep);
  // Replaces the first other separator by the regional one (iToRegional set) or the first
  // regional separator by the other one.
  static void ReplaceSeperatorAsPerRegionalFormat(KVRUnicodeString& ioText,
                                                  unsigned char iToRegional);
  // Description name (16 characters) and display factor of annotation values.
  static void GetDefaultSettingOfFormatAndDisplayFact(KVRUnicodeString& oName, int& oFactor);
  // Description name (16 characters), display factor and decimals of angular values.
  static void GetDefaultSettingOfSecondaryAngleFormat(KVRUnicodeString& oName, int& oFactor,
                                                      int& oPrecision);

private:
  friend struct KVRTPSToleranceValueConversionToolBoxAccess;

  static double ConvertDegMinSecToRad(const KVRUnicodeString& iText);
  static void CorrectTheStringForZero(KVRUnicodeString& ioText, double iValue,
                                      unsigned char iShowPlus);
  static void GetFractionalValueString(KVRUnicodeString iText, double iDenominator,
                                       KVRUnicodeString& oText);
  static int GetNumDeno(int iFirst, int iSecond);
};
