// The status of a frame's axis system: GetAxisSystemStatus after BuildAxisSystem, which
// recomputes the frame geometry at each call, on A|B|C and on A-B|C|D (whose frame TTRS is new
// at each computation), in sets of 1,000 and 10,000 datums. Goals: cost(10,000) / cost(1,000)
// at most 12; in one run of 10,000 calls, calls 9,001-10,000 at most 1.2 times calls 1-1,000
// (the TTRS that each computation hands back for removal do not pile up).
#include "drf/KVRIQDMDRFServices.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// A 60 x 40 x 10 bracket whose set holds A (bottom), B (left), C (front) and D (on a hole),
// other datums up to iDatums, and a frame of the given texts with its axis system built.
struct FrameSet {
  FrameSet(int iDatums, const char* i1, const char* i2, const char* i3) {
    kvrhost::PartRef part = builder.Part("Bracket");
    set = builder.AnnotationSet(part, "ISO", 4);
    kvrhost::GeometryBuilder g = kvrhost::TTRSBuilder::Geometry(part);
    kvrhost::Body* body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    kvrhost::Face* hole = g.Hole(body->FindFace("Top"), {15, 20}, {6, kvrhost::Through}).wall;
    const char* faces[] = {"Bottom", "Left", "Front"};
    const char* labels[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
      kvrhost::TTRSBuilder::SetTTRS(builder.Datum(set, labels[i]),
                                    {kvrhost::TTRSBuilder::TTRS(set, {body->FindFace(faces[i])})});
    kvrhost::TTRSBuilder::SetTTRS(builder.Datum(set, "D"),
                                  {kvrhost::TTRSBuilder::TTRS(set, {hole})});
    for (int i = 4; i < iDatums; ++i)
      builder.Datum(set, "Z" + std::to_string(i));
    KVRQDMInstantiateComponent(68, services.Out());
    services->InitWithTPS(builder.Frame(set, i1, i2, i3));
    services->BuildAxisSystem(nullptr);
  }
  void Status() {
    unsigned int status = 0;
    KVRString key;
    KVRUnicodeString text;
    services->GetAxisSystemStatus(&status, key, text);
    benchmark::DoNotOptimize(status);
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = nullptr;
  KVRIQDMDRFServices_var services;
};

const int kSizes[] = {1000, 10000};
const char* const kFrames[][3] = {{"A", "B", "C"}, {"A-B", "C", "D"}};
// One model at a time, each in its own session: the one of the previous case goes first.
std::unique_ptr<FrameSet> model;
int modelCase = -1;

FrameSet& Model(benchmark::State& ioState) {
  const int frame = static_cast<int>(ioState.range(0));
  const int size = static_cast<int>(ioState.range(1));
  if (modelCase != frame * 2 + size) {
    model.reset();
    model = std::make_unique<FrameSet>(kSizes[size], kFrames[frame][0], kFrames[frame][1],
                                       kFrames[frame][2]);
    modelCase = frame * 2 + size;
  }
  ioState.SetLabel(std::string(kFrames[frame][0]) + "|" + kFrames[frame][1] + "|" +
                   kFrames[frame][2] + ", " + std::to_string(kSizes[size]) + " datums");
  return *model;
}

void AxisSystemStatus(benchmark::State& ioState) {
  FrameSet& frameSet = Model(ioState);
  for (auto _ : ioState)
    frameSet.Status();
}

// 10,000 calls on a fresh model in each iteration; the counter is the time of the last 1,000
// over that of the first 1,000.
void AxisSystemStatusDrift(benchmark::State& ioState) {
  const int frame = static_cast<int>(ioState.range(0));
  model.reset();
  modelCase = -1;
  double ratio = 0;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    auto fresh = std::make_unique<FrameSet>(kSizes[0], kFrames[frame][0], kFrames[frame][1],
                                            kFrames[frame][2]);
    ioState.ResumeTiming();
    std::chrono::duration<double> first{}, last{};
    for (int block = 0; block < 10; ++block) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < 1000; ++i)
        fresh->Status();
      const auto spent = std::chrono::steady_clock::now() - start;
      if (block == 0)
        first = spent;
      if (block == 9)
        last = spent;
    }
    ratio = last.count() / first.count();
    ioState.PauseTiming();
    fresh.reset();
    ioState.ResumeTiming();
  }
  ioState.counters["last/first"] = ratio;
  ioState.SetLabel(std::string(kFrames[frame][0]) + "|" + kFrames[frame][1] + "|" +
                   kFrames[frame][2]);
}

} // namespace

BENCHMARK(AxisSystemStatus)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(AxisSystemStatusDrift)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] { model.reset(); });
}
