// The specification tree of a large annotation set: the set's ListNonEmptySubNodes and the
// GetChildren of each sub-node listed, on sets of 1,000 and 10,000 annotations of mixed kinds
// with a tenth as many constructed geometries. Goals: cost(10,000) / cost(1,000) at most 12, and
// 10,000 annotations in under 10 ms. The geometry order of a set's geometries is measured apart.
#include "fixture/ModelBuilder.h"
#include "frame/KVRINavigateObject.h"
#include "tree/KVRETPSSubNodeManager.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "tree/KVRTPSSubNode.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Times the expansion of a set's tree and the ordering of its geometries. A LargeSet fills one
// annotation set in its own session; Model builds it on the first request for a size and keeps it,
// so both benchmarks share it and its building stays outside the timed loops. ExpandSet goes from
// the set's sub-node manager through each listed sub-node to its children, while OrderGeometries
// reaches the manager's implementation through a sub-node and calls it directly. The callback in
// main destroys the models, larger size first.
struct LargeSet {
  explicit LargeSet(int iCount) {
    set = builder.AnnotationSet(builder.Part("Bracket"), "ISO", 5);
    for (int i = 0; i < iCount; ++i) {
      const std::string name = std::to_string(i);
      // Both sizes are multiples of 8, so each case gets an equal share: 125 of 1,000 annotations,
      // 1,250 of 10,000. The mix is then the same at both sizes, and the cost ratio reflects size
      // alone.
      switch (i % 8) {
      case 0:
        builder.Datum(set, "D" + name);
        break;
      case 1:
        builder.Frame(set, "A", "B", "C");
        break;
      case 2:
        builder.Tolerance(set, kvrhost::Characteristic::Flatness, 0.05);
        break;
      case 3:
        builder.Tolerance(set, kvrhost::Characteristic::Position, 0.1);
        break;
      case 4:
        builder.Dimension(set, kvrhost::DimensionKind::Distance, i);
        break;
      case 5:
        builder.Text(set, "T" + name);
        break;
      case 6:
        builder.OtherAnnotation(set, "KVRTPSRoughness", "R" + name);
        break;
      default:
        builder.OtherAnnotation(set, "KVRTPSRestrictedArea", "P" + name);
        break;
      }
    }
    for (int i = 0; i < iCount / 10; ++i)
      builder.ConstructedGeometry(set, "TPSCGPoint", "G" + std::to_string(i));
  }
  // Declared before the builder, so the session exists before the builder is made and outlives it
  // on destruction.
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = nullptr;
};

const int kSizes[] = {1000, 10000};
std::unique_ptr<LargeSet> models[2];

// The benchmark argument is an index into kSizes, not a size: 0 selects 1,000 and 1 selects
// 10,000.
LargeSet& Model(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!models[which])
    models[which] = std::make_unique<LargeSet>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " annotations");
  return *models[which];
}

void ExpandSet(benchmark::State& ioState) {
  LargeSet& model = Model(ioState);
  KVRITPSSubNodeManager_var manager(static_cast<KVRIQDMSet*>(model.set));
  for (auto _ : ioState) {
    KVRIUnknownList_var subNodes;
    manager->ListNonEmptySubNodes(subNodes.OutTyped());
    int children = 0;
    for (int i = 0; i < subNodes->Size(); ++i) {
      KVRINavigateObject_var navigate(subNodes->At(i).get());
      // The caller owns the returned list, so the unique_ptr frees it before the next sub-node. A
      // null list counts as no children.
      std::unique_ptr<KVRListValKVRBaseUnknown_var> list(navigate->GetChildren());
      children += list ? list->Size() : 0;
    }
    // Using the sum keeps the compiler from dropping the counting.
    benchmark::DoNotOptimize(children);
  }
}

void OrderGeometries(benchmark::State& ioState) {
  LargeSet& model = Model(ioState);
  KVRIQDMSet* set = model.set;
  KVRITPSGeometryList_var geometries;
  set->GetGeometries(geometries.OutTyped());
  KVRITPSSubNodeManager_var itf(set);
  KVRIUnknownList_var subNodes;
  itf->ListSubNodes(subNodes.OutTyped());
  KVRBaseUnknown_var first = MakeBaseUnknownVar(subNodes->At(0));
  // Relies on the set having at least one sub-node and on that sub-node's implementation being a
  // KVRTPSSubNode. The manager is held as a plain pointer, while the handles it was reached
  // through stay in scope for the whole loop.
  KVRETPSSubNodeManager* manager = dynamic_cast<KVRTPSSubNode*>(first->GetImpl())->GetManager();
  for (auto _ : ioState) {
    KVRITPSGeometryList_var ordered;
    // The input list is fetched once before the loop, so only the ordering and the handling of its
    // result list are timed.
    benchmark::DoNotOptimize(manager->OrderGeometriesAsInSet(geometries, ordered.OutTyped()));
  }
}

} // namespace

BENCHMARK(ExpandSet)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(OrderGeometries)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    // DenseRange asks for index 0 first, so going down from 1 ends the sessions in the reverse
    // order of their making. Resetting a size that was never built does nothing.
    for (int i = 1; i >= 0; --i)
      models[i].reset();
  });
}
