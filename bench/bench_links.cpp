// Annotations linked to geometry on plates of 1,000 and 10,000 holes, each with its own TTRS
// and a dimension, all in one pattern TTRS with a position tolerance: the annotations of one
// hole's RGE (indexed links: cost(10,000) / cost(1,000) at most 3), and those of a hole whose
// TTRS carries as many annotations as the plate has holes (no quadratic merge: at most 12); and
// the annotations of one hole's face as a feature through the retrieve services, which walk the
// RGE of the part's TTRS set (at most 12).
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/GeometricContainer.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LinkedPart {
  explicit LinkedPart(int iHoles) {
    kvrhost::PartRef part = builder.Part("Plate");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 4);
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(part);
    // Rows of 100 blind holes 10 apart, and one more row for the busy hole.
    const int rows = iHoles / 100;
    kvrhost::Body* plate =
        geometry.PrismaticBracket({1010, 10.0 * (rows + 2), 10}, KVRMathPoint(0, 0, 0));
    kvrhost::Face* top = plate->FindFace("Top");
    std::vector<kvrhost::HoleCells> holes =
        geometry.HolePattern(top, {5, 5}, {4, 5}, kvrhost::Rectangular{100, rows, 10, 10});
    if (static_cast<int>(holes.size()) != iHoles) {
      std::fprintf(stderr, "bench_links: %zu holes made of %d\n", holes.size(), iHoles);
      std::abort();
    }
    std::vector<kvrhost::Face*> walls;
    for (const kvrhost::HoleCells& hole : holes) {
      walls.push_back(hole.wall);
      kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(set, {hole.wall});
      kvrhost::TTRSBuilder::SetTTRS(builder.Dimension(set, kvrhost::DimensionKind::Diameter, 4),
                                    {ttrs});
    }
    kvrhost::TTRS* pattern = kvrhost::TTRSBuilder::TTRS(set, walls);
    kvrhost::TTRSBuilder::SetTTRS(builder.Tolerance(set, kvrhost::Characteristic::Position, 0.1),
                                  {pattern});
    // A hole whose TTRS carries iHoles annotations.
    kvrhost::Face* busy = geometry.Hole(top, {5, 10.0 * rows + 5}, {4, 5}).wall;
    kvrhost::TTRS* busyTTRS = kvrhost::TTRSBuilder::TTRS(set, {busy});
    for (int i = 0; i < iHoles; ++i)
      kvrhost::TTRSBuilder::SetTTRS(builder.Text(set, "note"), {busyTTRS});
    kvrhost::Face* one = walls[walls.size() / 2];
    oneHole = container->RGEOf(one);
    oneHoleObject = static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Cell*>(one));
    busyHole = container->RGEOf(busy);
    KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                            retrieve.Out());
    KVRITPSTTRSServices_var component;
    KVRTPSInstantiateComponent(1, component.Out());
    services = component.get();
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  KVRIRGE* oneHole = nullptr;
  KVRIRGE* busyHole = nullptr;
  KVRBaseUnknown* oneHoleObject = nullptr;
  KVRIQDMTTRSServices_var services;
  KVRIQDMRetrieveServices_var retrieve;
};

const int kSizes[] = {1000, 10000};
std::unique_ptr<LinkedPart> models[2];

// One model lives at a time: each has its own session, and a session must be the current one
// while its model is asked.
LinkedPart& Model(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!models[which]) {
    models[1 - which].reset();
    models[which] = std::make_unique<LinkedPart>(kSizes[which]);
  }
  ioState.SetLabel(std::to_string(kSizes[which]) + " holes");
  return *models[which];
}

void AnnotationsOfOneFace(benchmark::State& ioState) {
  LinkedPart& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(model.services->GetAllTPSLinkedToRGE(model.oneHole, list.OutTyped()));
  }
}

void AnnotationsOfABusyFace(benchmark::State& ioState) {
  LinkedPart& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(model.services->GetAllTPSLinkedToRGE(model.busyHole, list.OutTyped()));
  }
}

void AnnotationsOfOneFaceAsAFeature(benchmark::State& ioState) {
  LinkedPart& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(
        model.retrieve->GetTPSLinkedToFeature(model.oneHoleObject, list.OutTyped()));
  }
}

} // namespace

BENCHMARK(AnnotationsOfOneFaceAsAFeature)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnnotationsOfOneFace)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnnotationsOfABusyFace)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 1; i >= 0; --i)
      models[i].reset();
  });
}
