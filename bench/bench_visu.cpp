// The 2D diagram of a large set and the off-screen manager. The diagram: a set of 1,000 or
// 10,000 TTRS with one annotation each, its root rebuilt (the members' reps stay cached in
// their extensions) and laid out once more by a KVRTPSModifyForVisu2D dispatched on the set.
// The off-screen manager: a fresh 3D manager given every annotation of such a set twice.
// Goal: cost(10,000) / cost(1,000) at most 12 in each. On a loaded machine, interleave the
// repetitions so that both sizes see the same load:
//   taskset -c N bench_visu --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRTPSVisuNotifications.h"
#include "vis/KVRIModelEvents.h"
#include "visu/KVRQDMVisuMngr.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ColumnSet {
  explicit ColumnSet(int iCount) {
    kvrhost::PartRef part = builder.Part("Bracket");
    set = builder.AnnotationSet(part, "ISO", 4);
    kvrhost::Body* body =
        kvrhost::TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    kvrhost::Face* top = body->FindFace("Top");
    for (int i = 0; i < iCount; ++i) {
      kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(set, {top});
      kvrhost::Annotation* flatness =
          builder.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
      kvrhost::TTRSBuilder::SetTTRS(flatness, {ttrs});
      annotations.push_back(static_cast<KVRITPS*>(flatness));
    }
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = nullptr;
  std::vector<KVRBaseUnknown*> annotations;
};

const int kSizes[] = {1000, 10000};
std::unique_ptr<ColumnSet> models[2];

ColumnSet& Model(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!models[which])
    models[which] = std::make_unique<ColumnSet>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " TTRS");
  return *models[which];
}

void Diagram(benchmark::State& ioState) {
  ColumnSet& model = Model(ioState);
  KVRIQDMSet* set = model.set;
  KVRITPS2DGeoVisu_var visu(set);
  KVRIModelEvents_var events(set);
  KVRTPSModifyForVisu2D relayout(set);
  for (auto _ : ioState) {
    KVRRep_var root;
    visu->GiveRep(root.OutTyped());
    events->Dispatch(relayout);
    benchmark::DoNotOptimize(root->GetChildren()->size());
    // The next build starts from no root.
    root->Destroy();
  }
}

void VisualizeTwice(benchmark::State& ioState) {
  ColumnSet& model = Model(ioState);
  for (auto _ : ioState) {
    KVRHandler<KVRQDMVisuMngr> manager;
    manager.Attach(new KVRQDMVisuMngr);
    manager->Init(KVRQDMVisuMngrMode3D);
    for (int pass = 0; pass < 2; ++pass)
      for (KVRBaseUnknown* annotation : model.annotations) {
        KVRRep_var rep;
        manager->Visualize(annotation, rep.OutTyped());
        benchmark::DoNotOptimize(rep.get());
      }
    manager->Destroy();
  }
}

} // namespace

BENCHMARK(Diagram)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(VisualizeTwice)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The host's call log would describe each call from the model; the library's cost is measured.
  kvrhost::CallLog::SetRecording(false);
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 1; i >= 0; --i)
      models[i].reset();
  });
}
