// Size dimensions of 1,000 and 10,000: the feature counts of one TTRS of that many split holes
// (two tangent halves each; grouping asks adjacency only of cells sharing a border cell, so
// cost(10,000) / cost(1,000) at most 12), the repetition identifier of a before text of that
// many characters with an identifier every 10 (at most 12), and the "SCS" text of that many
// restricted areas, half of them duplicates (at most 15).
#include "dimtext/KVRIQDMDimServices.h"
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilderTTRS.h"
#include "tolerancing/KVRComponentTables.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The range argument of each benchmark, 0 or 1, indexes this array and also holes and areas below,
// so a new size needs a longer holes and areas, a wider DenseRange and longer loops in main.
const int kSizes[] = {1000, 10000};

// Members are destroyed from last to first, so the services and the builder go before the session
// they were made in; keep session declared first.
struct SplitHoles {
  explicit SplitHoles(int iHoles) {
    kvrhost::PartRef part = builder.Part("Plate");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 6);
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    const int side = 100;
    // Holes sit on a pitch of 10, 100 to a row, and the extra row leaves room for a partly filled
    // last one. With 1,000 holes the block is 1000 by 110, and hole 999 is centred at (995, 95).
    kvrhost::Body* plate =
        geometry.PrismaticBracket({10.0 * side, 10.0 * (iHoles / side + 1), 10}, KVRMathPoint(0, 0, 0));
    kvrhost::Face* top = plate->FindFace("Top");
    std::vector<kvrhost::Face*> walls;
    for (int i = 0; i < iHoles; ++i) {
      kvrhost::SplitHoleCells hole = geometry.Hole(
          top, {5.0 + 10.0 * (i % side), 5.0 + 10.0 * (i / side)}, {4, 3}, kvrhost::InHalves);
      // Both halves go into the same list, so 10,000 holes give one TTRS of 20,000 faces.
      walls.push_back(hole.walls[0]);
      walls.push_back(hole.walls[1]);
    }
    dimension = builder.Dimension(set, kvrhost::DimensionKind::Diameter, 4);
    kvrhost::TTRSBuilder::SetTTRS(dimension, {kvrhost::TTRSBuilder::TTRS(set, walls)});
    KVRQDMInstantiateComponent(73, services.Out());
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::Dimension* dimension = nullptr;
  KVRIQDMDimServices_var services;
};

struct Areas {
  explicit Areas(int iAreas) {
    kvrhost::PartRef part = builder.Part("Part");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 6);
    // 7919 shares no factor with 500 or 5,000, so the first half of the loop uses each name once,
    // in scattered order, and the second half repeats that sequence. With 1,000 areas, i = 1 and i
    // = 501 both give "Area.419". iAreas must be at least 2, or the modulus is zero.
    for (int i = 0; i < iAreas; ++i)
      areas.Append(KVRBaseUnknown_var(static_cast<KVRITPS*>(builder.OtherAnnotation(
          set, "KVRTPSRestrictedArea", "Area." + std::to_string((i * 7919) % (iAreas / 2))))));
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  KVRListValKVRBaseUnknown_var areas;
};

// Built on first use and kept, because the library may call a benchmark function several times
// while it settles the iteration count. Being globals, they would outlive the libraries if main
// did not reset them.
std::unique_ptr<SplitHoles> holes[2];
std::unique_ptr<Areas> areas[2];

void FeatureCountsOfSplitHoles(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!holes[which])
    holes[which] = std::make_unique<SplitHoles>(kSizes[which]);
  SplitHoles& model = *holes[which];
  ioState.SetLabel(std::to_string(kSizes[which]) + " split holes");
  for (auto _ : ioState) {
    int components = 0, surfaces = 0;
    KVRRawCollint counts;
    model.services->GetFeatureCounts(model.dimension, static_cast<KVRTPSSubSizeCase>(13),
                                     components, surfaces, counts);
    benchmark::DoNotOptimize(counts);
  }
}

void RepetitionIdentifierOfALongText(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  std::string text;
  // The number stays within 10 to 99, so each piece has nine characters. For 1,000 characters, 112
  // pieces make 1,008 and the resize cuts the last one short.
  while (static_cast<int>(text.size()) < kSizes[which])
    text += std::to_string(text.size() % 90 + 10) + "X HOLE ";
  text.resize(kSizes[which]);
  const KVRUnicodeString input(text.c_str());
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  ioState.SetLabel(std::to_string(kSizes[which]) + " characters");
  for (auto _ : ioState) {
    // Each pass starts from the same text, whatever the previous call did to its copy; the copying
    // is part of the measured time.
    KVRUnicodeString copy = input;
    benchmark::DoNotOptimize(
        services.CheckReplaceOrAddRepetitiveIdentifier(copy, 4, KVRUnicodeString("X"), 0));
  }
}

void SCSTextOfRestrictedAreas(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  if (!areas[which])
    areas[which] = std::make_unique<Areas>(kSizes[which]);
  KVRTPSSemanticDimBAULTextServices services(nullptr);
  ioState.SetLabel(std::to_string(kSizes[which]) + " areas");
  for (auto _ : ioState)
    benchmark::DoNotOptimize(services.GetSCSStringFromRAList(areas[which]->areas));
}

} // namespace

// Benchmarks run in the order they are registered, so the holes models are made before the areas;
// the cleanup in main relies on this.
BENCHMARK(FeatureCountsOfSplitHoles)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepetitionIdentifierOfALongText)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SCSTextOfRestrictedAreas)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  kvrhost::CallLog::SetRecording(false);
  return KVRRunBenchmarks(argc, argv, [] {
    // The sessions end in the reverse order of their making.
    for (int i = 1; i >= 0; --i)
      areas[i].reset();
    // A filtered run may leave some entries null, and resetting those does nothing.
    for (int i = 1; i >= 0; --i)
      holes[i].reset();
  });
}
