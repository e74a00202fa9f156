// The structure walks of the TTRS services on a composed TTRS of 100, 1,000 and 10,000 RGE:
// GetComponentsList in each scan mode and GetRepresentingTTRS with every flag. A walk must
// grow with the tree, not with its square: cost(10,000) / cost(1,000) at most 15. Each run
// also reports the heap the model takes per RGE (face, surface, RGE, leaf and composed TTRS).
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/GeometricContainer.h"
#include "services/KVRTPSTTRSServices.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One leaf TTRS per sphere face, combined pairwise into a balanced tree whose root is the
// composed TTRS.
struct ComposedTTRS {
  explicit ComposedTTRS(int iRGECount) {
    kvrhost::PartRef part = builder.Part("Bracket");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 4);
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    kvrhost::Body* body = kvrhost::TTRSBuilder::Container(part)->Geometry().NewBody();
    const std::size_t heapBefore = mallinfo2().uordblks;
    std::vector<kvrhost::TTRS*> level;
    for (int i = 0; i < iRGECount; ++i) {
      kvrhost::Face* face = geometry.SphereFace(body, KVRMathPoint(10.0 * i, 0, 0), 2);
      level.push_back(kvrhost::TTRSBuilder::TTRS(set, {face}));
    }
    while (level.size() > 1) {
      std::vector<kvrhost::TTRS*> next;
      for (std::size_t i = 0; i + 1 < level.size(); i += 2)
        next.push_back(kvrhost::TTRSBuilder::Combine(set, level[i], level[i + 1]));
      if (level.size() % 2)
        next.push_back(level.back());
      level = std::move(next);
    }
    root = level.front();
    bytesPerRGE = static_cast<double>(mallinfo2().uordblks - heapBefore) / iRGECount;
    services.Attach(new KVRTPSTTRSServices);
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::TTRS* root = nullptr;
  double bytesPerRGE = 0;
  KVRHandler<KVRTPSTTRSServices> services;
};

const int kSizes[] = {100, 1000, 10000};

// The models live until main has run the benchmarks, so that their sessions end while the
// host is still whole.
std::unique_ptr<ComposedTTRS> models[3];

ComposedTTRS& Model(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!models[which])
    models[which] = std::make_unique<ComposedTTRS>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " RGE");
  ioState.counters["bytes/RGE"] = models[which]->bytesPerRGE;
  return *models[which];
}

void ComponentsList(benchmark::State& ioState) {
  ComposedTTRS& model = Model(ioState);
  const auto mode = static_cast<KVRTPSScanComponentsMode>(ioState.range(1));
  for (auto _ : ioState) {
    KVRIUnknownList_var list, second;
    HRESULT hr =
        model.services->GetComponentsList(model.root, mode, list.OutTyped(), second.OutTyped());
    benchmark::DoNotOptimize(hr);
  }
}

void RepresentingTTRS(benchmark::State& ioState) {
  ComposedTTRS& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITTRSList_var list;
    HRESULT hr = model.services->GetRepresentingTTRS(model.root, 15, list.OutTyped(), 0);
    benchmark::DoNotOptimize(hr);
  }
}

} // namespace

BENCHMARK(ComponentsList)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMicrosecond);
BENCHMARK(RepresentingTTRS)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 2; i >= 0; --i)
      models[i].reset();
  });
}
