// Values to texts: a two-decimal "NUM.DIMM" description and a degree-minute-second
// description beside plain snprintf("%.2f") of the same values, in one run. Goal: the decimal
// path costs at most 1.5 times snprintf.
#include "dimtext/KVRTPSToleranceValueConversionToolBox.h"
#include "drafting/NumericalDisplayTable.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

struct KVRTPSToleranceValueConversionToolBoxAccess {
  static void CorrectTheStringForZero(KVRUnicodeString& ioText, double iValue) {
    KVRTPSToleranceValueConversionToolBox::CorrectTheStringForZero(ioText, iValue, 0);
  }
};

namespace {

constexpr int kValues = 100000;

const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> range(-500.0, 500.0);
    std::vector<double> v(kValues);
    for (double& value : v)
      value = range(random);
    return v;
  }();
  return values;
}

void Snprintf(benchmark::State& ioState) {
  char buffer[64];
  for (auto _ : ioState)
    for (double value : Values()) {
      std::snprintf(buffer, sizeof buffer, "%.2f", value);
      benchmark::DoNotOptimize(buffer);
    }
  ioState.SetItemsProcessed(ioState.iterations() * kValues);
}

// The description's text then the toolbox's zero correction, as a value of an annotation.
void Described(benchmark::State& ioState, const char* iDescription, int iFactors) {
  KVRIAnnNumericalDescription_var description =
      kvrhost::NumericalDisplayTableOf("ISO")->Find(iDescription);
  const double step = KVRTPSToleranceValueConversionToolBox::ConvertPrecisionFromIntToDouble(2);
  KVRUnicodeString text;
  for (auto _ : ioState)
    for (double value : Values()) {
      description->GetValueString(value, step, iFactors, text);
      KVRTPSToleranceValueConversionToolBoxAccess::CorrectTheStringForZero(text, value);
      benchmark::DoNotOptimize(text);
    }
  ioState.SetItemsProcessed(ioState.iterations() * kValues);
}

void DecimalDescription(benchmark::State& ioState) {
  Described(ioState, "NUM.DIMM", 1);
}
void DegreeMinuteSecondDescription(benchmark::State& ioState) {
  Described(ioState, "NUM.ADMS", 3);
}

} // namespace

BENCHMARK(Snprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(DecimalDescription)->Unit(benchmark::kMillisecond);
BENCHMARK(DegreeMinuteSecondDescription)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv);
}
