// A part with a bracket, its holes and an annotation set of a standard and level, on which
// the dimension tests put dimensions; and the dimension services of component 73.
#pragma once

#include "dimtext/KVRIQDMDimServices.h"
#include "dimtext/KVRTPSDimServices.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "tolerancing/KVRComponentTables.h"
#include "KVRTestSupport.h"

#include <vector>

struct DimTestModel {
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::Body* block = nullptr;
  std::vector<kvrhost::HoleCells> holes;

  explicit DimTestModel(const char* iStandard = "ISO", int iLevel = 5) {
    part = b.Part("Bracket");
    kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
    block = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    holes = geometry.HolePattern(block->FindFace("Top"), {15, 10}, {10, kvrhost::Through},
                                 kvrhost::Rectangular{2, 2, 30, 20});
    set = b.AnnotationSet(part, iStandard, iLevel);
  }
  kvrhost::Face* Face(const char* iName) { return block->FindFace(iName); }
  kvrhost::TTRS* TTRS(const std::vector<kvrhost::Face*>& iFaces) {
    return kvrhost::TTRSBuilder::TTRS(set, iFaces);
  }
  // A diameter dimension on the TTRS.
  kvrhost::Dimension* Dimension(kvrhost::TTRS* iTTRS) {
    kvrhost::Dimension* dimension = b.Dimension(set, kvrhost::DimensionKind::Diameter, 10.0);
    if (iTTRS)
      kvrhost::TTRSBuilder::SetTTRS(dimension, {iTTRS});
    return dimension;
  }
  static KVRITPSAdvDim* Adv(kvrhost::Dimension* iDimension) { return iDimension; }
  static KVRIQDMDimServices_var Services() {
    KVRIQDMDimServices_var services;
    EXPECT_SUCCEEDED_HR(KVRQDMInstantiateComponent(73, services.Out()));
    return services;
  }
};
