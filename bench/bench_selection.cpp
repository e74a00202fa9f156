// A picked hole face becomes its annotations, on parts of 1,000 and 10,000 holes, each hole
// face with an RGE, a TTRS and a dimension. Through component 1 on the face's B-rep access:
// with the set's dynamic RGE manager filled beforehand (a hash lookup: cost(10,000) /
// cost(1,000) at most 3), and without a manager (a comparison of the part's RGE: at most 12);
// and the manager's fill from the part's RGE container (at most 12).
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSet.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"
#include "ttrs/KVRIRGE.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct DrilledPlate {
  explicit DrilledPlate(int iHoles) {
    part = builder.Part("Plate");
    builder.Activate(part.document);
    set = builder.AnnotationSet(part, "ISO", 4);
    const int side = static_cast<int>(std::ceil(std::sqrt(iHoles)));
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    kvrhost::Body* body =
        geometry.PrismaticBracket({20.0 * side + 20, 20.0 * side + 20, 10}, KVRMathPoint(0, 0, 0));
    kvrhost::Face* top = body->FindFace("Top");
    kvrhost::Face* picked = nullptr;
    for (int i = 0; i < iHoles; ++i) {
      kvrhost::HoleCells hole =
          geometry.Hole(top, {20.0 + 20.0 * (i % side), 20.0 + 20.0 * (i / side)}, {4});
      kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(set, {hole.wall});
      kvrhost::TTRSBuilder::SetTTRS(builder.Dimension(set, kvrhost::DimensionKind::Diameter, 4),
                                    {ttrs});
      if (i == iHoles / 2)
        picked = hole.wall;
    }
    access.Attach(static_cast<kvrhost::ModelObject*>(new kvrhost::BRepAccess(picked, nullptr)));
    KVRTPSInstantiateComponent(1, services.Out());
    container = static_cast<KVRBaseUnknown*>(kvrhost::TTRSBuilder::Container(part));
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  KVRBaseUnknown_var access;
  KVRBaseUnknown* container = nullptr;
  KVRITPSTTRSServices_var services;
};

const int kSizes[] = {1000, 10000};
std::unique_ptr<DrilledPlate> models[2];

// One model at a time: the pick reads the current session's editor, which is the session of
// the model made last, and sessions end in the reverse order of their making.
DrilledPlate& Model(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!models[which]) {
    models[1 - which].reset();
    models[which] = std::make_unique<DrilledPlate>(kSizes[which]);
  }
  ioState.SetLabel(std::to_string(kSizes[which]) + " holes");
  return *models[which];
}

void AnnotationsOfAPick(benchmark::State& ioState, bool iManager) {
  DrilledPlate& model = Model(ioState);
  model.set->NoRGEManager(!iManager);
  {
    // The manager, when there is one, fills its cache on the first pick.
    KVRITPSList_var first;
    model.services->GetTPSLinkedToTTRSOfObject(model.access.get(), first.OutTyped(), nullptr);
    if (!first || first->Size() != 1)
      ioState.SkipWithError("the pick does not give the hole's dimension");
  }
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(
        model.services->GetTPSLinkedToTTRSOfObject(model.access.get(), list.OutTyped(), nullptr));
  }
  model.set->NoRGEManager(false);
}

void AnnotationsOfAPickWithManager(benchmark::State& ioState) {
  AnnotationsOfAPick(ioState, true);
}

void AnnotationsOfAPickByComparison(benchmark::State& ioState) {
  AnnotationsOfAPick(ioState, false);
}

void FillCacheFromContainer(benchmark::State& ioState) {
  DrilledPlate& model = Model(ioState);
  for (auto _ : ioState) {
    KVRIQDMDynamicManagerForRGEs_var manager;
    KVRInstantiateComponent("KVRQDMDynamicManagerForRGEs", KVRIQDMDynamicManagerForRGEs::ClassIID,
                            manager.Out());
    manager->SetRGEContainer(model.container);
    benchmark::DoNotOptimize(manager->FillCacheFromContainer());
  }
}

} // namespace

BENCHMARK(AnnotationsOfAPickWithManager)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnnotationsOfAPickByComparison)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillCacheFromContainer)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 1; i >= 0; --i)
      models[i].reset();
  });
}
