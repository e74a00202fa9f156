// Display and unicity texts of reference frames through the DRF services component: the
// unicity texts of an ISO set of 1,000 and 10,000 annotations with a frame among every ten,
// and the texts of one legacy frame read against 1,000 and 10,000 datums. Each cost must grow
// no faster than the model (cost(10,000)/cost(1,000) at most 12).
#include "drf/KVRIQDMDRFServices.h"
#include "fixture/ModelBuilder.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string Label(int iIndex) {
  return iIndex < 26 ? std::string(1, char('A' + iIndex)) : "Q" + std::to_string(iIndex);
}

struct Model {
  // iFrames: a frame among every ten annotations, the others datums; else datums and one frame.
  Model(int iCount, bool iFrames) {
    kvrhost::PartRef part = builder.Part("Bracket");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", iFrames ? 5 : 2);
    for (int i = 0; i < iCount; ++i) {
      if (iFrames && i % 10 == 9)
        frame = builder.Frame(set, "A", Label(i % 9 + 1), "C");
      else
        builder.Datum(set, Label(i));
    }
    if (!iFrames)
      frame = builder.Frame(set, "A-B", "C", "D");
    KVRQDMInstantiateComponent(68, services.Out());
    services->InitWithTPS(frame);
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::ReferenceFrame* frame = nullptr;
  KVRIQDMDRFServices_var services;
};

std::unique_ptr<Model> models[4];
const int kSizes[] = {1000, 10000};

Model& ModelOf(int iSize, bool iFrames) {
  std::unique_ptr<Model>& model = models[iSize + (iFrames ? 2 : 0)];
  if (!model)
    model = std::make_unique<Model>(kSizes[iSize], iFrames);
  return *model;
}

void UnicityTextsOfSet(benchmark::State& ioState) {
  Model& model = ModelOf(static_cast<int>(ioState.range(0)), true);
  for (auto _ : ioState) {
    KVRListValKVRUnicodeString texts;
    model.services->GetUnicityTextsOfSet(static_cast<KVRITPS*>(model.frame), texts, nullptr);
    benchmark::DoNotOptimize(texts);
  }
  ioState.SetLabel(std::to_string(kSizes[ioState.range(0)]) + " annotations");
}

void BoxTextsOfLegacyFrame(benchmark::State& ioState) {
  Model& model = ModelOf(static_cast<int>(ioState.range(0)), false);
  for (auto _ : ioState) {
    KVRUnicodeString t1, t2, t3, unicity;
    model.services->GetBoxTextsOfDRF(static_cast<KVRITPS*>(model.frame), t1, t2, t3, unicity, 1);
    benchmark::DoNotOptimize(unicity);
  }
  ioState.SetLabel(std::to_string(kSizes[ioState.range(0)]) + " datums");
}

} // namespace

BENCHMARK(UnicityTextsOfSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxTextsOfLegacyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 3; i >= 0; --i)
      models[i].reset();
  });
}
