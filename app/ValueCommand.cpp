// "vantrel-host value": a value written under a numerical display description and its unit; and the
// tour's lines of the numerical formats of a set.
#include "app/Commands.h"
#include "common/KVRHandlerHelpers.h"
#include "dimtext/KVREQDMFormat.h"
#include "dimtext/KVRIQDMFormat.h"
#include "dimtext/KVRIQDMSecondaryFormat.h"
#include "drafting/AnnotationFormats.h"
#include "drafting/NumericalDisplayTable.h"
#include "fixture/ModelBuilder.h"
#include "tolerancing/Annotation.h"
#include "tolerancing/AnnotationSet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <numbers>
#include <string>

namespace {

// A whole argument that reads as a finite number: "inf", "nan" and numbers beyond the range
// of a double (1e400) are refused.
bool ParseNumber(const char* iText, double& oValue) {
  char* end = nullptr;
  oValue = std::strtod(iText, &end);
  return end != iText && *end == '\0' && std::isfinite(oValue);
}

bool InRange(double iValue, double iLowest, double iHighest) {
  return iValue >= iLowest && iValue <= iHighest;
}

int Usage() {
  std::fprintf(stderr, "usage: vantrel-host value VALUE [DESCRIPTION [PRECISION [FACTORS]]]\n"
                       "  VALUE in millimetres, or degrees under an angle description;\n"
                       "  PRECISION 0 to 15 decimals, FACTORS 1 to 3\n");
  return 2;
}

std::string UnitOf(KVRBaseUnknown* iObject, unsigned int iType) {
  KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(iObject);
  KVRUnicodeString unit;
  if (manager)
    manager->GetFormatUnitName(unit, iType);
  return unit.IsNull() ? "-" : unit.ConvertToUTF8();
}

template <class F>
void PrintFormat(const char* iKind, F& iFormat, KVRBaseUnknown* iObject, unsigned int iType) {
  KVRUnicodeString name;
  int factor = 0;
  if (FAILED(iFormat->GetFormatName(name)) || FAILED(iFormat->GetDisplayFactor(factor)))
    return;
  std::printf("      %-9s %s factor %d, %s\n", iKind, name.ConvertToUTF8().c_str(), factor,
              UnitOf(iObject, iType).c_str());
}

} // namespace

// The main and secondary numerical formats of the set's annotations that carry one.
void PrintNumericalFormats(kvrhost::AnnotationSet* iSet) {
  std::printf("  Numerical formats:\n");
  for (kvrhost::Annotation* annotation : iSet->Annotations()) {
    KVRIQDMFormat_var main = KVRQueryVar<KVRIQDMFormat>(annotation);
    KVRIQDMSecondaryFormat_var secondary = KVRQueryVar<KVRIQDMSecondaryFormat>(annotation);
    KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(annotation);
    if (!main && !(manager && manager->IsSecondaryFormatDefined()))
      continue;
    std::printf("    %s\n", annotation->Name().ConvertToUTF8().c_str());
    if (main)
      PrintFormat("main", main, annotation, 0);
    if (secondary && manager && manager->IsSecondaryFormatDefined())
      PrintFormat("secondary", secondary, annotation, 1);
  }
}

int RunValueCommand(int iArgc, char** iArgv) {
  double value = 0.0;
  double decimals = 2.0;
  double factors = 1.0;
  if (iArgc < 3 || iArgc > 6 || !ParseNumber(iArgv[2], value) ||
      (iArgc > 4 && !ParseNumber(iArgv[4], decimals)) ||
      (iArgc > 5 && !ParseNumber(iArgv[5], factors)) || !InRange(factors, 1.0, 3.0) ||
      !InRange(decimals, 0.0, 15.0))
    return Usage();
  const std::string description = iArgc > 3 ? iArgv[3] : "NUM.DIMM";
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = builder.AnnotationSet(builder.Part("Values"), "ISO");
  const kvrhost::NumericalDisplayRecord* record =
      kvrhost::NumericalDisplayTableOf("ISO")->FindRecord(KVRUnicodeString(description));
  if (!record) {
    std::fprintf(stderr, "vantrel-host: no numerical display description \"%s\"\n",
                 description.c_str());
    return 1;
  }
  const bool angular = record->kind == kvrhost::NumericalUnitKind::Degree ||
                       record->kind == kvrhost::NumericalUnitKind::Radian ||
                       record->kind == kvrhost::NumericalUnitKind::Grade;
  // Degrees become radians by a factor below 1, which no finite value overflows.
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  const double modelValue = angular ? value * kRadiansPerDegree : value;
  const int available = static_cast<int>(record->parts.size());
  const int shown = std::min(static_cast<int>(factors), available);

  // The value is written by the number-format manager of a tolerance whose main format is
  // set to the description: the library is reached through its interfaces only.
  kvrhost::Annotation* tolerance = builder.Tolerance(set, kvrhost::Characteristic::Flatness, value);
  kvrhost::AnnotationFormats* formats = kvrhost::AnnotationFormats::Of(tolerance);
  KVRIQDMFormat_var format = KVRQueryVar<KVRIQDMFormat>(tolerance);
  KVRIQDMNumFormatMangement_var manager = KVRQueryVar<KVRIQDMNumFormatMangement>(tolerance);
  if (!formats || !format || !manager || FAILED(format->SetFormatName(description.c_str())) ||
      FAILED(format->SetDisplayFactor(shown))) {
    std::fprintf(stderr, "vantrel-host: the numerical formats are not available\n");
    return 1;
  }
  formats->Format(0)->decimals = static_cast<int>(decimals);
  const KVRUnicodeString text = manager->GetValueStringAsPerFormat(modelValue, 0, 0);
  // The description writes no text for a value whose number in its smallest unit is beyond
  // the range of a double (-1e308 mm in microns).
  if (text.IsNull()) {
    std::fprintf(stderr, "vantrel-host: the value %s is out of the range of \"%s\"\n", iArgv[2],
                 description.c_str());
    return Usage();
  }
  std::printf("text: %s\n", text.ConvertToUTF8().c_str());
  std::printf("unit: %s\n", UnitOf(tolerance, 0).c_str());
  // The text read back by the library's exported toolbox, as another library would call it.
  // The symbol is looked up in the loaded library itself: a process-wide lookup would tie
  // the library to the program and keep it from unloading.
  if (void* library = dlopen("libVantrel.so", RTLD_NOW | RTLD_NOLOAD)) {
    using ConvertToDouble = double (*)(KVRUnicodeString);
    if (auto read = reinterpret_cast<ConvertToDouble>(dlsym(
            library,
            "_ZN37KVRTPSToleranceValueConversionToolBox15ConvertToDoubleE16KVRUnicodeString")))
      std::printf("read back: %.10g\n", read(text));
    dlclose(library);
  }
  return 0;
}
