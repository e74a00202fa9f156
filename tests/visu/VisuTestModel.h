// What the visualisation tests share: a bracket part with an ISO set, and readers of reps.
#pragma once

#include "fixture/ModelBuilderTTRS.h"
#include "vis/KVR2DRep.h"

#include <gtest/gtest.h>

#include <vector>

// A bracket part with its body and an ISO set of level 4.
class VisuTestModel : public ::testing::Test {
protected:
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part = b.Part("Bracket");
  kvrhost::AnnotationSet* set = b.AnnotationSet(part, "ISO", 4);
  kvrhost::Body* body =
      kvrhost::TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
};

// The y translation of a 2D rep (0 without a matrix).
inline double TranslationY(const KVRRep* iRep) {
  auto* rep2D = dynamic_cast<const KVR2DRep*>(iRep);
  return rep2D && rep2D->GetMatrix() ? rep2D->GetMatrix()->translation[1] : 0.0;
}

// The children of a bag that are of class C, in order.
template <class C> std::vector<C*> ChildrenOfKind(const KVRRep& iBag) {
  std::vector<C*> found;
  for (const KVRRep_var& child : *iBag.GetChildren())
    if (auto* typed = dynamic_cast<C*>(child.get()))
      found.push_back(typed);
  return found;
}
