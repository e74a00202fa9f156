// Analysis of typical compartment texts against annotation sets of 26, 1,000 and 10,000 datums
// (with one other frame per 100 datums, at least one), through the DRF services component: the
// tokens, diagnostics and normal form together and each alone, and the analysis of a text
// stored in compartment 1 (diagnostics, rules, duplicate frames).
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFTextGrammar.h"
#include "fixture/ModelBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    for (int f = 0; f < std::max(1, iCount / 100); ++f)
      builder.Frame(set, "A", std::string(1, char('B' + f % 24)), "Q" + std::to_string(26 + f));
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

const int kSizes[] = {26, 1000, 10000};

KVRIQDMDRFServices* ServicesOf(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!sets[which])
    sets[which] = std::make_unique<DatumSet>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " datums, \"" + kTexts[ioState.range(1)] + "\"");
  return sets[which]->services;
}

void AnalyseText(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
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
}

void Tokenize(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRRawCollint kinds, identifications;
    KVRListValKVRUnicodeString texts;
    benchmark::DoNotOptimize(services->TokenizeText(text, kinds, identifications, texts));
  }
}

void CheckIdentifiers(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString message;
    benchmark::DoNotOptimize(services->CheckIdentifiers(text, message));
  }
}

void CheckParentheses(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString message;
    benchmark::DoNotOptimize(services->CheckParentheses(text, message));
  }
}

void Normalize(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString normal;
    benchmark::DoNotOptimize(services->NormalizeText(text, normal));
  }
}

// The text stays stored in compartment 1: its analysis keeps it or its form without useless
// parentheses, which a second analysis keeps.
void AnalyseBoxText(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  services->StoreBoxText(1, kTexts[ioState.range(1)]);
  int box = 1;
  for (auto _ : ioState) {
    KVRUnicodeString message, text1, text2;
    bool duplicate = false;
    benchmark::DoNotOptimize(services->AnalyseBoxText(message, text1, text2, &box, duplicate));
  }
}

} // namespace

#define KVR_TEXT_BENCHMARK(Name)                                                                   \
  BENCHMARK(Name)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMicrosecond)
KVR_TEXT_BENCHMARK(AnalyseText);
KVR_TEXT_BENCHMARK(Tokenize);
KVR_TEXT_BENCHMARK(CheckIdentifiers);
KVR_TEXT_BENCHMARK(CheckParentheses);
KVR_TEXT_BENCHMARK(Normalize);
KVR_TEXT_BENCHMARK(AnalyseBoxText);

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
