#include "drafting/KVRDrwToleranceServices.h"

#include <cstdlib>
#include <cstring>

namespace {

// Upper limits of the nominal size ranges of ISO 286-1, in millimetres.
constexpr double kSizeLimits[] = {3, 6, 10, 18, 30, 50, 80, 120, 180, 250, 315, 400, 500};
constexpr int kRanges = sizeof kSizeLimits / sizeof kSizeLimits[0];

// Standard tolerance grades IT6 to IT11 per size range, in micrometres.
constexpr int kGrades[6][kRanges] = {
    {6, 8, 9, 11, 13, 16, 19, 22, 25, 29, 32, 36, 40},
    {10, 12, 15, 18, 21, 25, 30, 35, 40, 46, 52, 57, 63},
    {14, 18, 22, 27, 33, 39, 46, 54, 63, 72, 81, 89, 97},
    {25, 30, 36, 43, 52, 62, 74, 87, 100, 115, 130, 140, 155},
    {40, 48, 58, 70, 84, 100, 120, 140, 160, 185, 210, 230, 250},
    {60, 75, 90, 110, 130, 160, 190, 220, 250, 290, 320, 360, 400}};

// The tolerance of the grade for the size in millimetres, or a negative value.
double StandardTolerance(double iSize, const char* iGrade) {
  char* end = nullptr;
  const long grade = std::strtol(iGrade, &end, 10);
  if (end == iGrade || *end != '\0' || grade < 6 || grade > 11 || !(iSize > 0.0))
    return -1.0;
  for (int range = 0; range < kRanges; ++range)
    if (iSize <= kSizeLimits[range])
      return kGrades[grade - 6][range] / 1000.0;
  return -1.0;
}

} // namespace

HRESULT KVRDrwToleranceServices::ConvertTolerance(double iValue, const char* iLetter,
                                                  const char* iGrade, double& oUpper,
                                                  double& oLower) {
  if (!iLetter || !iGrade)
    return E_FAIL;
  const double tolerance = StandardTolerance(iValue, iGrade);
  if (tolerance < 0.0)
    return E_FAIL;
  if (std::strcmp(iLetter, "H") == 0) {
    oUpper = tolerance;
    oLower = 0.0;
  } else if (std::strcmp(iLetter, "h") == 0) {
    oUpper = 0.0;
    oLower = -tolerance;
  } else if (std::strcmp(iLetter, "JS") == 0 || std::strcmp(iLetter, "js") == 0) {
    oUpper = tolerance / 2.0;
    oLower = -tolerance / 2.0;
  } else {
    return E_FAIL;
  }
  return S_OK;
}
