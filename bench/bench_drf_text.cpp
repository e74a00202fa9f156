// Analysis of typical compartment texts (tokens, diagnostics, normal form) against annotation
// sets of 26, 1,000 and 10,000 datums, through the DRF services component.
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFTextGrammar.h"
#include "fixture/ModelBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* const kTexts[] = {"A", "A-B", "(A-B)(M)", "B(M)[CF]", "((B-A)-D)(M)", "A--X)"};

// A set whose first 26 datums are A to Z; the others have longer labels.
struct DatumSet {
  explicit DatumSet(int iCount) {
    // The program reaches the library only through the object modeler: naming one of its
    // functions keeps the linker from dropping it.
    benchmark::DoNotOptimize(KVRTPSDRFTraceOn());
    kvrhost::PartRef part = builder.Part("Bracket");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 4);
    for (int i = 0; i < iCount; ++i)
      builder.Datum(set, i < 26 ? std::string(1, char('A' + i)) : "Q" + std::to_string(i));
    KVRQDMInstantiateComponent(68, services.Out());
    services->InitWithTPS(builder.Frame(set, "A", "B", "C"));
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  KVRIQDMDRFServices_var services;
};

// The sets live until main has run the benchmarks, so that their sessions end while the
// host is still whole.
std::unique_ptr<DatumSet> sets[3];

void AnalyseText(benchmark::State& ioState) {
  const int sizes[] = {26, 1000, 10000};
  const int which = static_cast<int>(ioState.range(0));
  if (!sets[which])
    sets[which] = std::make_unique<DatumSet>(sizes[which]);
  KVRIQDMDRFServices* services = sets[which]->services;
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRRawCollint kinds, identifications;
    KVRListValKVRUnicodeString texts;
    KVRUnicodeString message, normal;
    services->TokenizeText(text, kinds, identifications, texts);
    services->CheckIdentifiers(text, message);
    services->CheckParentheses(text, message);
    services->NormalizeText(text, normal);
    benchmark::DoNotOptimize(normal);
  }
  ioState.SetLabel(std::to_string(sizes[which]) + " datums, \"" + kTexts[ioState.range(1)] + "\"");
}

} // namespace

BENCHMARK(AnalyseText)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int i = 2; i >= 0; --i)
    sets[i].reset();
  return 0;
}
