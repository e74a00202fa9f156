// UpdateCapture of a capture that shows 1,000 and 10,000 annotations, one view per ten of them,
// seen from its reference plane: once with every view's code unchanged (no redraw), once with
// the transformation turning every view over, so that each view stores a new code and redraws
// its annotations. Goal for each: cost(10,000) / cost(1,000) at most 12.
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRInstantiateComponent.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRIQDMModelCaptureServices.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {1000, 10000};

struct LargeCapture {
  explicit LargeCapture(int iCount) {
    part = builder.Part("Bracket");
    set = builder.AnnotationSet(part, "ISO", 5);
    std::vector<kvrhost::Annotation*> shown;
    kvrhost::View* view = nullptr;
    for (int i = 0; i < iCount; ++i) {
      if (i % 10 == 0)
        view = builder.View(set, "View." + std::to_string(i / 10 + 1));
      kvrhost::Annotation* text = builder.Text(set, "T" + std::to_string(i));
      view->Add(text);
      shown.push_back(text);
    }
    capture = builder.Capture(set, "Capture", shown);
    capture->SetReferencePlane(KVRMathPlane());
    path.Attach(new KVRPathElement);
    path->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(set)));
    path->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Feature*>(capture)));
    KVRInstantiateComponent("KVRTPSModelCaptureServicesImpl", KVRIQDMModelCaptureServices::ClassIID,
                            services.Out());
    // The first update values every view, as the host's first display does.
    services->UpdateCapture(path.get(), nullptr);
    KVRCleaner::EndTransaction();
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::Capture* capture = nullptr;
  KVRPathElement_var path;
  KVRIQDMModelCaptureServices_var services;
};

std::unique_ptr<LargeCapture> captures[2];

LargeCapture& Large(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!captures[which])
    captures[which] = std::make_unique<LargeCapture>(kSizes[which]);
  ioState.SetLabel(std::to_string(kSizes[which]) + " annotations");
  return *captures[which];
}

void UpdateCaptureUnchanged(benchmark::State& ioState) {
  LargeCapture& model = Large(ioState);
  for (auto _ : ioState)
    benchmark::DoNotOptimize(model.services->UpdateCapture(model.path.get(), nullptr));
}

void UpdateCaptureTurningEveryView(benchmark::State& ioState) {
  LargeCapture& model = Large(ioState);
  // A mirror turns the views over; the next round, without it, turns them back.
  KVRMathTransformation mirror(KVRMathPlane(KVRMathPoint(0, 0, 0), KVRMathVector(1, 0, 0)));
  bool mirrored = false;
  for (auto _ : ioState) {
    mirrored = !mirrored;
    benchmark::DoNotOptimize(
        model.services->UpdateCapture(model.path.get(), mirrored ? &mirror : nullptr));
    ioState.PauseTiming();
    KVRCleaner::EndTransaction();
    ioState.ResumeTiming();
  }
}

} // namespace

BENCHMARK(UpdateCaptureUnchanged)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateCaptureTurningEveryView)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // The host's call log would describe each call from the model; the library's cost is measured.
  kvrhost::CallLog::SetRecording(false);
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 1; i >= 0; --i)
      captures[i].reset();
  });
}
