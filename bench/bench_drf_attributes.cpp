// The frame's feature attributes through the DRF services component: the ISO 5459:2011 write of
// three texts followed by the read of the frame, against annotation sets of 1,000 and 10,000
// datums (one other frame per 10 datums), and each call alone. The read rebuilds the texts from
// the frame's own attributes and tokenises a compartment only when it has situation features,
// so its cost must not grow with the set; the write reads the set once, in the host's analysis.
// Goal: cost(10,000) / cost(1,000) at most 12.
#include "drf/KVRIQDMDRFServices.h"
#include "fixture/ModelBuilder.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A set whose first 26 datums are A to Z; the others have longer labels.
struct DatumSet {
  explicit DatumSet(int iCount) {
    kvrhost::PartRef part = builder.Part("Bracket");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 4);
    for (int i = 0; i < iCount; ++i)
      builder.Datum(set, i < 26 ? std::string(1, char('A' + i)) : 'Q' + std::to_string(i));
    for (int f = 0; f < iCount / 10; ++f)
      builder.Frame(set, "A", std::string(1, char('B' + f % 24)), "Q" + std::to_string(26 + f));
    frame = builder.Frame(set, "A-B", "C", "D(M)");
    KVRQDMInstantiateComponent(68, services.Out());
    services->InitWithTPS(frame);
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::Annotation* frame = nullptr;
  KVRIQDMDRFServices_var services;
};

std::unique_ptr<DatumSet> sets[2];
const int kSetSizes[] = {1000, 10000};

DatumSet& SetOf(int iWhich) {
  if (!sets[iWhich])
    sets[iWhich] = std::make_unique<DatumSet>(kSetSizes[iWhich]);
  return *sets[iWhich];
}

const KVRUnicodeString kText1("A-B"), kText2("C"), kText3("D(M)");

void WriteAndRead(benchmark::State& ioState) {
  DatumSet& set = SetOf(static_cast<int>(ioState.range(0)));
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(set.services->WriteISOAttributes(kText1, kText2, kText3, 0));
    benchmark::DoNotOptimize(set.services->ReadDRFAttributes());
  }
  ioState.SetLabel(std::to_string(kSetSizes[ioState.range(0)]) + " datums");
}

void Write(benchmark::State& ioState) {
  DatumSet& set = SetOf(static_cast<int>(ioState.range(0)));
  for (auto _ : ioState)
    benchmark::DoNotOptimize(set.services->WriteISOAttributes(kText1, kText2, kText3, 0));
  ioState.SetLabel(std::to_string(kSetSizes[ioState.range(0)]) + " datums");
}

void Read(benchmark::State& ioState) {
  DatumSet& set = SetOf(static_cast<int>(ioState.range(0)));
  set.services->WriteISOAttributes(kText1, kText2, kText3, 0);
  for (auto _ : ioState)
    benchmark::DoNotOptimize(set.services->ReadDRFAttributes());
  ioState.SetLabel(std::to_string(kSetSizes[ioState.range(0)]) + " datums");
}

} // namespace

BENCHMARK(WriteAndRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 1; i >= 0; --i)
      sets[i].reset();
  });
}
