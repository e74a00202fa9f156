// A 60 × 40 × 10 bracket with four through holes of diameter 10 at (15, 10), (45, 10),
// (15, 30), (45, 30) and an ISO set, in the editor's part; the constructed-geometry services
// as other libraries reach them.
#pragma once

#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "geometry/GeometricalSet.h"
#include "tolerancing/CGManager.h"
#include "tolerancing/ConstructedGeometry.h"
#include "tolerancing/KVRComponentTables.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Builds a drilled bracket part with an annotation set for each test and gets the services
// component, leaving derived fixtures to pick faces and call it. Leaf and Both turn faces into
// TTRSs within that set; these go to the services together with Context(). CGOf, Manager and
// GeometricalSet then look behind the interfaces at the host's objects, to check what a call left
// there. SetMode turns the project switch on for as long as it lives.
class CGFixture : public ::testing::Test {
public:
  CGFixture() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    kvrhost::GeometryBuilder g = kvrhost::TTRSBuilder::Geometry(part);
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    // body must be set first, since Face("Top") searches it. Steps of 30 in x and 20 in y from
    // (15, 10) put the far hole at (45, 30).
    for (const kvrhost::HoleCells& hole : g.HolePattern(Face("Top"), {15, 10}, {10, kvrhost::Through},
                                                        kvrhost::Rectangular{2, 2, 30, 20}))
      holes.push_back(hole.wall);
    EXPECT_SUCCEEDED_HR(KVRQDMInstantiateComponent(40, services.Out()));
  }

  kvrhost::Face* Face(const char* iName) { return body->FindFace(iName); }
  kvrhost::TTRS* Leaf(std::vector<kvrhost::Face*> iFaces) {
    return kvrhost::TTRSBuilder::TTRS(set, iFaces);
  }
  kvrhost::TTRS* Leaf(const char* iName) { return Leaf({Face(iName)}); }
  kvrhost::TTRS* Both(kvrhost::TTRS* iA, kvrhost::TTRS* iB) {
    return kvrhost::TTRSBuilder::Combine(set, iA, iB);
  }
  static KVRITTRS* AsTTRS(kvrhost::TTRS* iTTRS) { return iTTRS; }
  // The editor's context: the part's product.
  KVRBaseUnknown* Context() { return part.product; }
  static kvrhost::ConstructedGeometry* CGOf(KVRBaseUnknown* iObject) {
    return iObject ? dynamic_cast<kvrhost::ConstructedGeometry*>(iObject->GetImpl()) : nullptr;
  }
  // false looks for an existing manager without making one, so a test can also check that there is
  // none.
  kvrhost::CGManager* Manager() { return kvrhost::CGManager::OfContext(Context(), false); }
  // Null when there is no manager or it gives no set. The caller gets no reference of its own:
  // recorded drops its one on return.
  kvrhost::GeometricalSet* GeometricalSet() {
    kvrhost::CGManager* manager = Manager();
    KVRBaseUnknown_var recorded;
    if (!manager || FAILED(manager->GetGeometricalSet(recorded.OutTyped())))
      return nullptr;
    return dynamic_cast<kvrhost::GeometricalSet*>(recorded->GetImpl());
  }

  // Declared first and so destroyed last, after services has let go of its component.
  kvrhost::ModelBuilder b;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::Body* body = nullptr;
  std::vector<kvrhost::Face*> holes;
  KVRIQDMConstructedGeomServices_var services;
};

// Set mode for the scope: the project switch on.
struct SetMode {
  kvrhost::ScopedProjectSwitch on{"TPSWJT14CG", 14, true};
};
