// Annotations linked to geometry on parts of 1,000 and 10,000 faces, each with its own TTRS
// and a dimension, all in one pattern TTRS with a position tolerance: the annotations of one
// face's RGE (indexed links: cost(10,000) / cost(1,000) at most 3), and those of a face whose
// TTRS carries as many annotations as the part has faces (no quadratic merge: at most 12); and
// the annotations of one face as a feature through the retrieve services, which walk the RGE of
// the part's TTRS set (at most 12).
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/GeometricContainer.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct LinkedPart {
  explicit LinkedPart(int iFaces) {
    kvrhost::PartRef part = builder.Part("Plate");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 4);
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(part);
    kvrhost::Body* body = container->Geometry().NewBody();
    std::vector<kvrhost::Face*> faces;
    for (int i = 0; i < iFaces; ++i) {
      faces.push_back(geometry.SphereFace(body, KVRMathPoint(10.0 * i, 0, 0), 2));
      kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(set, {faces.back()});
      kvrhost::TTRSBuilder::SetTTRS(builder.Dimension(set, kvrhost::DimensionKind::Diameter, 4),
                                    {ttrs});
    }
    kvrhost::TTRS* pattern = kvrhost::TTRSBuilder::TTRS(set, faces);
    kvrhost::TTRSBuilder::SetTTRS(builder.Tolerance(set, kvrhost::Characteristic::Position, 0.1),
                                  {pattern});
    // A face whose TTRS carries iFaces annotations.
    kvrhost::Face* busy = geometry.SphereFace(body, KVRMathPoint(0, 50, 0), 2);
    kvrhost::TTRS* busyTTRS = kvrhost::TTRSBuilder::TTRS(set, {busy});
    for (int i = 0; i < iFaces; ++i)
      kvrhost::TTRSBuilder::SetTTRS(builder.Text(set, "note"), {busyTTRS});
    oneFace = container->RGEOf(faces[faces.size() / 2]);
    oneFaceObject = static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Cell*>(faces[faces.size() / 2]));
    KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                            retrieve.Out());
    busyFace = container->RGEOf(busy);
    KVRITPSTTRSServices_var component;
    KVRTPSInstantiateComponent(1, component.Out());
    services = component.get();
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  KVRIRGE* oneFace = nullptr;
  KVRIRGE* busyFace = nullptr;
  KVRBaseUnknown* oneFaceObject = nullptr;
  KVRIQDMTTRSServices_var services;
  KVRIQDMRetrieveServices_var retrieve;
};

const int kSizes[] = {1000, 10000};
std::unique_ptr<LinkedPart> models[2];

LinkedPart& Model(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!models[which])
    models[which] = std::make_unique<LinkedPart>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " faces");
  return *models[which];
}

void AnnotationsOfOneFace(benchmark::State& ioState) {
  LinkedPart& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(model.services->GetAllTPSLinkedToRGE(model.oneFace, list.OutTyped()));
  }
}

void AnnotationsOfABusyFace(benchmark::State& ioState) {
  LinkedPart& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(model.services->GetAllTPSLinkedToRGE(model.busyFace, list.OutTyped()));
  }
}

void AnnotationsOfOneFaceAsAFeature(benchmark::State& ioState) {
  LinkedPart& model = Model(ioState);
  for (auto _ : ioState) {
    KVRITPSList_var list;
    benchmark::DoNotOptimize(
        model.retrieve->GetTPSLinkedToFeature(model.oneFaceObject, list.OutTyped()));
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
