// Constructed geometry made from TTRS on parts of 1,000 and 10,000 holes: a CylindricalAxis
// from each hole's TTRS through the constructed-geometry services (component 40), in
// annotation-set and in geometrical-set mode, then GetAllCGs over the part. The reuse check,
// the mode choice, the names and the listing must not scan what earlier creations made: goal
// cost(10,000) / cost(1,000) at most 12 in each mode.
#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "fixture/ModelBuilderTTRS.h"
#include "om/KVRIUnknownList.h"
#include "tolerancing/KVRComponentTables.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A part with iHoles through holes of diameter 2 in rows of 100 on a block's top face, one TTRS
// per hole, in the editor's part.
struct HolesPart {
  explicit HolesPart(int iHoles, bool iSetMode) {
    if (iSetMode)
      mode.emplace("TPSWJT14CG", 14, true);
    part = builder.Part("Holes");
    set = builder.AnnotationSet(part, "ISO", 4);
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    const int rows = (iHoles + 99) / 100;
    kvrhost::Body* body =
        geometry.PrismaticBracket({1010, 10.0 * rows + 10, 10}, KVRMathPoint(0, 0, 0));
    for (const kvrhost::HoleCells& hole :
         geometry.HolePattern(body->FindFace("Top"), {5, 5}, {2, kvrhost::Through},
                              kvrhost::Rectangular{100, rows, 10, 10}))
      if (static_cast<int>(holes.size()) < iHoles)
        holes.push_back(kvrhost::TTRSBuilder::TTRS(set, {hole.wall}));
    KVRQDMInstantiateComponent(40, services.Out());
  }
  kvrhost::Session session;
  std::optional<kvrhost::ScopedProjectSwitch> mode;
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  std::vector<kvrhost::TTRS*> holes;
  KVRIQDMConstructedGeomServices_var services;
};

void AxesThenAllCGs(benchmark::State& ioState) {
  const int holes = static_cast<int>(ioState.range(0));
  const bool setMode = ioState.range(1) != 0;
  ioState.SetLabel(std::to_string(holes) + " holes, " +
                   (setMode ? "annotation-set mode" : "geometrical-set mode"));
  int listed = 0;
  for (auto _ : ioState) {
    ioState.PauseTiming();
    auto model = std::make_unique<HolesPart>(holes, setMode);
    ioState.ResumeTiming();
    for (kvrhost::TTRS* hole : model->holes) {
      KVRITPSCGFeature_var cg;
      unsigned char supported = 0;
      model->services->CreateAxisFromTTRS(hole, model->part.product, KVRQDMCGCylindricalAxis,
                                          cg.OutTyped(), &supported, 0);
    }
    {
      KVRIUnknownList_var all;
      model->services->GetAllCGs(all.OutTyped(), nullptr);
      listed = all ? all->Size() : 0;
    }
    ioState.PauseTiming();
    model.reset();
    ioState.ResumeTiming();
  }
  ioState.counters["listed"] = listed;
}

} // namespace

BENCHMARK(AxesThenAllCGs)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) { return KVRRunBenchmarks(argc, argv); }
