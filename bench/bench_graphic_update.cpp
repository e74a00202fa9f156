// The graphic update of a large annotation set: UpdateTolerancingSets in mode 3 (every member
// and its first TTRS unlinked from the visualisation graph) and mode 7 (the set and every member
// redrawn, then the set modified) on a part whose set holds 1,000 and 10,000 annotations
// connected under their sub-nodes; and AddSetToCache of 1,000 and 10,000 sets into the
// annotation-set cache. Goal for each: cost(10,000) / cost(1,000) at most 12.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSetCacheMngtSinglServices.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRITPSVisuUpdate.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {1000, 10000};

// A part whose set holds iCount datums and texts, shown and connected as the host loads them.
struct LargeSet {
  explicit LargeSet(int iCount) {
    part = builder.Part("Bracket");
    builder.Activate(part.document);
    set = builder.AnnotationSet(part, "ISO", 5);
    for (int i = 0; i < iCount; ++i) {
      if (i % 2)
        builder.Text(set, "T" + std::to_string(i));
      else
        builder.Datum(set, "D" + std::to_string(i));
    }
    KVRI3DGeoVisu_var visu(static_cast<KVRIQDMSet*>(set));
    KVRRep_var rep;
    visu->GiveRep(rep.OutTyped());
    KVRCreateKVRITPSList(sets.OutTyped());
    sets->Append(static_cast<KVRIQDMSet*>(set));
    KVRQDMInstantiateComponent(56, services.Out());
    Connect();
    // Drawn once, as the host does after loading: the redraw extensions are made now.
    services->UpdateTolerancingSets(KVRTPSGraphicRedrawMembers, sets, 0);
    KVRCleaner::EndTransaction();
  }
  void Connect() {
    for (kvrhost::Annotation* annotation : set->Annotations())
      KVRITPSVisuUpdate_var(static_cast<KVRITPS*>(annotation))->Connect(nullptr);
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  KVRITPSList_var sets;
  KVRIQDMServices_var services;
};

// A part with iCount sets.
struct ManySets {
  explicit ManySets(int iCount) {
    kvrhost::PartRef part = builder.Part("Bracket");
    for (int i = 0; i < iCount; ++i)
      sets.emplace_back(static_cast<KVRIQDMSet*>(builder.AnnotationSet(part, "ISO", 5)));
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  std::vector<KVRBaseUnknown_var> sets;
};

std::unique_ptr<LargeSet> largeSets[2];
std::unique_ptr<ManySets> manySets[2];

LargeSet& Large(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!largeSets[which])
    largeSets[which] = std::make_unique<LargeSet>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " annotations");
  return *largeSets[which];
}

void EndTransaction() {
  KVRCleaner::EndTransaction();
  kvrhost::CallLog::Clear();
}

void UpdateDisconnect(benchmark::State& ioState) {
  LargeSet& model = Large(ioState);
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(
        model.services->UpdateTolerancingSets(KVRTPSGraphicDisconnect, model.sets, 0));
    ioState.PauseTiming();
    model.Connect();
    EndTransaction();
    ioState.ResumeTiming();
  }
}

void UpdateRedrawMembers(benchmark::State& ioState) {
  LargeSet& model = Large(ioState);
  for (auto _ : ioState) {
    benchmark::DoNotOptimize(
        model.services->UpdateTolerancingSets(KVRTPSGraphicRedrawMembers, model.sets, 0));
    ioState.PauseTiming();
    EndTransaction();
    ioState.ResumeTiming();
  }
}

void AddSetsToCache(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!manySets[which])
    manySets[which] = std::make_unique<ManySets>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " sets");
  const ManySets& model = *manySets[which];
  KVRIQDMSetCacheMngtSinglServices_var cache;
  KVRInstantiateComponent("KVRQDMSetCacheMngtSinglServices",
                          KVRIQDMSetCacheMngtSinglServices::ClassIID, cache.Out());
  for (auto _ : ioState) {
    for (const KVRBaseUnknown_var& set : model.sets)
      cache->AddSetToCache(set);
    ioState.PauseTiming();
    cache->ClearCache();
    kvrhost::CallLog::Clear();
    ioState.ResumeTiming();
  }
  cache->DeleteCacheInstance();
}

} // namespace

BENCHMARK(UpdateDisconnect)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateRedrawMembers)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(AddSetsToCache)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // The host's call log would describe each call from the model; the library's cost is measured.
  kvrhost::CallLog::SetRecording(false);
  return KVRRunBenchmarks(argc, argv, [] {
    // Sessions nest: the last made goes first.
    for (int i = 1; i >= 0; --i)
      manySets[i].reset();
    for (int i = 1; i >= 0; --i)
      largeSets[i].reset();
  });
}
