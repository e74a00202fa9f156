// Tolerance and dimension values as texts and texts as values, the way the annotation
// standard shows them: plain decimals, texts under a numerical display description of the
// drafting standard, fractions (3{1/4}), degrees-minutes-seconds, precisions as decimals or
// steps, the regional decimal separator and the default numerical formats of the settings.
#pragma once

#include "drafting/KVRIDrwDimDimension.h"
#include "drafting/KVRIQDMNumericalDisplayFormat.h"
#include "system/KVRUnicodeString.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"

class KVR_EXPORT KVRTPSToleranceValueConversionToolBox {
public:
  KVRTPSToleranceValueConversionToolBox() = delete;

  // The value with "%g", the regional separator written as the other one.
  static KVRUnicodeString BuildFromDouble(double iValue);
  // The value with p decimals, trailing zeros dropped; "0" for a text that reads as zero.
  static KVRUnicodeString BuildFromNUMWithPrec(const double& iValue, const int& iPrecision);
  // The value under the object's numerical display format of that type (an annotation, or
  // the editor defaults for an annotation set); empty when the drafting container holds no
  // description of the format's name.
  static KVRUnicodeString
  ComputeStringAsPerNumFormatProp(const KVRBaseUnknown_var& iObject, const double& iValue,
                                  KVRIQDMNumericalDisplayFormat::NumFormatType iType,
                                  unsigned char iShowPlus);
  // The value under the format of a drafting value component, fractions (format type 2)
  // written with the format's precision as denominator.
  static KVRUnicodeString
  ComputeStringAsPerDisplayNumFormatForDim(KVRITPS* iAnnotation,
                                           KVRIDrwDimValueComponent_var iComponent, double iValue,
                                           unsigned char iAngular);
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

  // Description name, display factor and decimals of the secondary length format: the main
  // value of the style "DistanceLengthDimension" of the set's drafting standard.
  static void GetDefaultSettingOfSecondaryLengthFormat(const KVRIQDMSet_var& iSet,
                                                       KVRUnicodeString& oName, int& oFactor,
                                                       int& oPrecision);

private:
  friend struct KVRTPSToleranceValueConversionToolBoxAccess;

  static double ConvertDegMinSecToRad(const KVRUnicodeString& iText);
  static void CorrectTheStringForZero(KVRUnicodeString& ioText, double iValue,
                                      unsigned char iShowPlus);
  static void GetFractionalValueString(KVRUnicodeString iText, double iDenominator,
                                       KVRUnicodeString& oText);
  static int GetNumDeno(int iFirst, int iSecond);
  // v feet in millimetres; 0.0 when the knowledge dictionary has no unit "FOOT".
  static double ConvertValueInMM(double iFeet);
  // The drafting container of an annotation set or of an annotation's set, and the version
  // of an annotation's drafting component (left alone otherwise).
  static void GetDrwContAndVersion(const KVRBaseUnknown_var& iObject,
                                   KVRBaseUnknown_var& oContainer, int& oVersion);
  // Splits the whole first part off a multi-part value text: 12.5° gives 12°, the text
  // becomes 0.5° and the remainder is that part in radians (iAngular) or millimetres.
  static KVRUnicodeString GetPartialStringAndRemainValue(KVRUnicodeString& ioText,
                                                         unsigned char iAngular,
                                                         double& oRemainder);
};
