// The general services' standard queries asked with a dimension or a TTRS, not only a set.
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/TTRSSet.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Asks the same standard questions with a dimension, its TTRS and their annotation set, and
// expects one answer from all objects of a model. Each case builds its own part with a drilled
// block, ties the dimension to the hole's TTRS and writes the generation into the TTRS set before
// the services are asked.
struct Case {
  const char* standard;
  int level;
  int generation;
  bool asme;
  bool iso14405;
};

} // namespace

TEST(StandardOfObject, DimensionTTRSAndSetOfEachStandard) {
  // Level and generation both count for ISO 14405: ISO level 6 passes with generation 17 but fails
  // with 14, and level 5 fails even with 17.
  const Case cases[] = {{"ISO", 6, 17, false, true},  {"ISO", 6, 14, false, false},
                        {"ISO", 5, 17, false, false}, {"JIS", 7, 15, false, true},
                        {"ASME", 7, 17, true, true},  {"ANSI", 3, 17, true, false}};
  for (const Case& c : cases) {
    kvrhost::ModelBuilder b;
    kvrhost::PartRef part = b.Part("P");
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    kvrhost::Body* block = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    kvrhost::HoleCells hole = geometry.Hole(block->FindFace("Top"), {15, 10}, {10});
    kvrhost::AnnotationSet* set = b.AnnotationSet(part, c.standard, c.level);
    kvrhost::TTRS* ttrs = kvrhost::TTRSBuilder::TTRS(set, {hole.wall});
    kvrhost::Dimension* dimension = b.Dimension(set, kvrhost::DimensionKind::Diameter, 10);
    kvrhost::TTRSBuilder::SetTTRS(dimension, {ttrs});
    set->GetTTRSSet()->SetVersionRecord({6, 210, 0, c.generation});
    KVRIQDMServices_var services;
    ASSERT_SUCCEEDED_HR(KVRQDMInstantiateComponent(56, services.Out()));
    // Each cast picks the interface through which the services receive the object.
    KVRBaseUnknown* objects[] = {static_cast<KVRITPSAdvDim*>(dimension),
                                 static_cast<KVRITTRS*>(ttrs), static_cast<KVRIQDMSet*>(set)};
    for (KVRBaseUnknown* object : objects) {
      EXPECT_EQ(services->IsAsmeOrAnsiStandard(object) != 0, c.asme) << c.standard;
      // The TTRS is left out of the ISO 14405 question. The same cast as in the array yields the
      // same address, so the comparison finds it.
      if (object != static_cast<KVRITTRS*>(ttrs)) {
        EXPECT_EQ(services->Is_ISO_14405_2016_Supported(object) != 0, c.iso14405)
            << c.standard << " " << c.level << " " << c.generation;
      }
    }
  }
}
