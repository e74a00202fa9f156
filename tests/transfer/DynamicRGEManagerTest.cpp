// The dynamic RGE manager as clients reach it: made by name, filled from the RGE container it
// is given, kept up by register and unregister calls, and cleaned up for good on a state change.
#include "fixture/FaultPlan.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/BRepAccess.h"
#include "geometry/BRepFeature.h"
#include "geometry/Face.h"
#include "geometry/KVRIMfPlane.h"
#include "geometry/KVRIPrtFunctionalShape.h"
#include "geometry/LineCurve.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"
#include "transfer/KVRQDMDynamicManagerForRGEs.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/RGE.h"
#include "ttrs/SupportRGE.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

// A geometry access on several cells, reached too as a mechanical B-rep element: through the
// B-rep accesses of its cells.
class CellsAccess : public ModelObject, public KVRIMfBRep, public KVRIMmiGeometryAccess {
  KVR_DECLARE_CLASS(CellsAccess, ModelObject, KVRIMfBRep, KVRIMmiGeometryAccess)
public:
  explicit CellsAccess(const std::vector<Cell*>& iCells) : ModelObject("KVRTestCellsAccess") {
    for (Cell* cell : iCells)
      _cells.emplace_back(cell->AsCell());
  }
  HRESULT GetSupportFeature(KVRBaseUnknown** oFeature) override {
    if (oFeature)
      *oFeature = nullptr;
    return E_FAIL;
  }
  HRESULT GetBRepAccesses(KVRBaseUnknown*, KVRListValKVRBaseUnknown_var& oAccesses) override {
    for (const KVRCell_var& cell : _cells) {
      KVRBaseUnknown_var access;
      access.Attach(static_cast<ModelObject*>(new BRepAccess(Cell::Of(cell.get()), nullptr)));
      oAccesses.Append(access);
    }
    return S_OK;
  }
  HRESULT GetContract(KVRBaseUnknown** oContract) override {
    if (oContract)
      *oContract = nullptr;
    return E_FAIL;
  }
  HRESULT GetAccessedCells(KVRListPtrKVRCell& ioCells) override {
    for (const KVRCell_var& cell : _cells)
      ioCells.Append(cell);
    return S_OK;
  }

private:
  std::vector<KVRCell_var> _cells;
};

// A part with an annotation set and a dynamic RGE manager of its own.
struct ManagedPart {
  ManagedPart() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    EXPECT_EQ(KVRInstantiateComponent("KVRQDMDynamicManagerForRGEs",
                                      KVRIQDMDynamicManagerForRGEs::ClassIID, manager.Out()),
              S_OK);
  }
  // An RGE on a support other than a face, as the TTRS modeler makes it; registered, so that
  // the manager knows it without the container.
  RGE* RegisteredRGEOn(KVRBaseUnknown* iSupport, unsigned char iCheck = 0,
                       HRESULT iExpected = S_OK) {
    auto* rge = new SupportRGE("RGE.On", iSupport);
    made.emplace_back().Attach(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(rge)));
    EXPECT_EQ(manager->RegisterRGE(made.back().get(), nullptr, iCheck), iExpected);
    return rge;
  }
  void NameContainer() {
    manager->SetRGEContainer(static_cast<KVRBaseUnknown*>(TTRSBuilder::Container(part)));
  }
  // The RGE the manager finds for the geometry, or null.
  KVRBaseUnknown* Found(IUnknown* iGeometry, HRESULT* oResult = nullptr, unsigned char iCheck = 1) {
    KVRIRGE_var rge;
    HRESULT hr = manager->FindRGEOfGeometry(iGeometry, rge.OutTyped(), iCheck);
    if (oResult)
      *oResult = hr;
    return rge ? rge->GetImpl() : nullptr;
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  KVRIQDMDynamicManagerForRGEs_var manager;
  std::vector<KVRBaseUnknown_var> made;
};

struct ManagedBracket : ManagedPart {
  ManagedBracket() {
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    for (const char* name : {"Top", "Bottom", "Front"})
      TTRSBuilder::TTRS(set, {body->FindFace(name)});
  }
  IUnknown* Face(const char* iName) const {
    return static_cast<ModelObject*>(body->FindFace(iName));
  }
  RGE* RGEOf(const char* iName) const {
    return TTRSBuilder::Container(part)->RGEOf(body->FindFace(iName));
  }
  IUnknown* RGEUnknown(const char* iName) const { return static_cast<Feature*>(RGEOf(iName)); }
  // A geometry access on the named faces, held by the caller.
  KVRBaseUnknown_var Access(std::initializer_list<const char*> iFaces) const {
    std::vector<Cell*> cells;
    for (const char* name : iFaces)
      cells.push_back(body->FindFace(name));
    KVRBaseUnknown_var access;
    access.Attach(static_cast<ModelObject*>(new CellsAccess(cells)));
    return access;
  }

  Body* body = nullptr;
};

} // namespace

KVR_IMPLEMENT_CLASS(CellsAccess, Implementation, "KVRTestCellsAccess")

TEST(DynamicRGEManager, FillsFromItsContainerOnFirstFind) {
  ManagedBracket m;
  ASSERT_TRUE(m.manager);
  EXPECT_EQ(m.manager->GetCacheSize(), 0);
  EXPECT_EQ(m.manager->SetRGEContainer(nullptr), E_FAIL);
  EXPECT_EQ(m.manager->FillCacheFromContainer(), E_FAIL);
  m.NameContainer();
  EXPECT_EQ(m.Found(m.Face("Bottom")), m.RGEOf("Bottom"));
  EXPECT_EQ(m.manager->GetCacheSize(), 3);
  // A B-rep access is found through its cell.
  KVRBaseUnknown_var access;
  access.Attach(static_cast<ModelObject*>(new BRepAccess(m.body->FindFace("Front"), nullptr)));
  EXPECT_EQ(m.Found(access.get()), m.RGEOf("Front"));
  HRESULT hr = S_OK;
  EXPECT_EQ(m.Found(m.Face("Back"), &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(m.Found(nullptr, &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);

  KVRBaseUnknown_var key;
  EXPECT_EQ(m.manager->GetCachedKey(0, key.OutTyped()), S_OK);
  EXPECT_EQ(key->GetImpl(), m.Face("Top"));
  EXPECT_EQ(m.manager->GetCachedKey(0, nullptr), E_FAIL);
  KVRIRGE_var cached;
  EXPECT_EQ(m.manager->GetCachedRGE(2, cached.Out()), S_OK);
  EXPECT_EQ(cached->GetImpl(), m.RGEOf("Front"));
  EXPECT_EQ(m.manager->PrintCacheStats(), S_OK);
  EXPECT_EQ(m.manager->RemoveCachedEntry(-1), E_INVALIDARG);
  EXPECT_EQ(m.manager->RemoveCachedEntry(0), S_OK);
  EXPECT_EQ(m.manager->GetNbRGE(), 2);
}

TEST(DynamicRGEManager, BeforeItsContainerItKnowsOnlyWhatWasRegistered) {
  ManagedBracket m;
  HRESULT hr = S_OK;
  EXPECT_EQ(m.Found(m.Face("Top"), &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), nullptr, 1), S_OK);
  EXPECT_EQ(m.Found(m.Face("Top")), m.RGEOf("Top"));
  EXPECT_EQ(m.manager->GetCacheSize(), 1);
  // Registering again with the check stops at the key already resolved.
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), nullptr, 1), E_FAIL);
  EXPECT_EQ(m.manager->RegisterRGE(nullptr, nullptr, 0), E_FAIL);
}

TEST(DynamicRGEManager, RegisteringForAGivenGeometryNeedsItsEntry) {
  ManagedBracket m;
  m.NameContainer();
  // No entry for the geometry: nothing to take the RGE.
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), m.Face("Back"), 0), E_FAIL);
  // The geometry already resolves and the check is asked for.
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), m.Face("Bottom"), 1), E_FAIL);
  // Without the check the entry takes the new RGE.
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), m.Face("Bottom"), 0), S_OK);
  EXPECT_EQ(m.Found(m.Face("Bottom")), m.RGEOf("Top"));
}

TEST(DynamicRGEManager, UnregistersByGeometryOrByRGE) {
  ManagedBracket m;
  m.NameContainer();
  EXPECT_EQ(m.manager->UnregisterRGE(m.RGEUnknown("Top"), m.Face("Top")), S_OK);
  EXPECT_EQ(m.Found(m.Face("Top")), nullptr);
  EXPECT_EQ(m.manager->GetCacheSize(), 2);
  EXPECT_EQ(m.manager->UnregisterRGE(nullptr, m.Face("Top")), E_FAIL);
  // An RGE with its support: its located keys make the manager purge (nothing is dead here).
  EXPECT_EQ(m.manager->UnregisterRGE(m.RGEUnknown("Bottom"), nullptr), S_FALSE);
  EXPECT_EQ(m.manager->GetCacheSize(), 2);
}

TEST(DynamicRGEManager, AnRGEWhoseGeometryWentIsPurgedOnlyWhenCached) {
  ManagedBracket m;
  m.NameContainer();
  EXPECT_EQ(m.manager->GetCacheSize(), 0);
  m.manager->FillCacheFromContainer();
  m.body->FindFace("Front")->Delete();
  // The key went with the face: the entry stays until a purge.
  EXPECT_EQ(m.Found(m.Face("Front")), nullptr);
  EXPECT_EQ(m.manager->GetCacheSize(), 3);
  EXPECT_EQ(m.manager->UnregisterRGE(m.RGEUnknown("Front"), nullptr), S_OK);
  EXPECT_EQ(m.manager->GetCacheSize(), 2);
}

TEST(DynamicRGEManager, AStateChangeCleansItUpForGood) {
  ManagedBracket m;
  m.NameContainer();
  EXPECT_EQ(m.Found(m.Face("Top")), m.RGEOf("Top"));
  KVRBaseUnknown_var base(m.manager.get());
  EXPECT_EQ(base->ChangeComponentState(0, 0, nullptr), S_OK);
  EXPECT_EQ(m.manager->GetCacheSize(), -1);
  EXPECT_EQ(m.Found(m.Face("Top")), nullptr);
  EXPECT_EQ(m.manager->FillCacheFromContainer(), E_FAIL);
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), nullptr, 0), E_FAIL);
  EXPECT_EQ(m.manager->UnregisterRGE(m.RGEUnknown("Top"), nullptr), E_FAIL);
  EXPECT_EQ(m.manager->PrintCacheStats(), E_FAIL);
  EXPECT_EQ(m.manager->RemoveCachedEntry(0), E_FAIL);
  void* rge = nullptr;
  EXPECT_EQ(m.manager->GetCachedRGE(0, &rge), E_FAIL);
}

// Each kind of geometry is cached under its own keys: the cells of a geometry access, the
// cells of a B-rep element's accesses, the first cell of a geometrical element's result body
// of its own dimension, and otherwise the geometry itself.
TEST(DynamicRGEManager, GeometryKeysFollowTheKindOfGeometry) {
  ManagedBracket m;
  KVRBaseUnknown_var access = m.Access({"Back", "Left"});
  KVRBaseUnknown_var brep = m.Access({"Left", "Back"});
  dynamic_cast<ModelObject*>(brep.get())->Withhold(KVRIMmiGeometryAccess::ClassIID);
  KVRBaseUnknown_var noCell = m.Access({});
  // A geometry feature is its own key, whatever else it is.
  KVRBaseUnknown_var geometryFeature = m.Access({"Back"});
  dynamic_cast<ModelObject*>(geometryFeature.get())
      ->AddMarker(KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}"));
  kvrhost::BRepFeature* featurized = m.b.BRepFeature(m.part, m.body->FindFace("Front"), nullptr);
  GeometricContainer& geometry = TTRSBuilder::Container(m.part)->Geometry();
  Body* surface = geometry.NewBody(2);
  Face* sphere = GeometryBuilder(geometry).SphereFace(surface, KVRMathPoint(0, 0, 50), 5);
  kvrhost::BodyFeature* partBody = m.b.BodyFeature(m.part, "PartBody");
  kvrhost::ShapeFeature* extrude = m.b.ShapeFeature(partBody, "Extrude", "Extrude.1", surface);
  // A solid's result has no cell of the body's own dimension; a feature may have no result.
  kvrhost::ShapeFeature* pad = m.b.ShapeFeature(partBody, "Pad", "Pad.1", m.body);
  kvrhost::ShapeFeature* pocket = m.b.ShapeFeature(partBody, "Pocket", "Pocket.1", nullptr);
  struct Case {
    const char* what;
    KVRBaseUnknown* geometry;
    std::vector<IUnknown*> keys;
    std::vector<int> kinds;
  };
  auto* featurizedObject = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(featurized));
  auto* padObject = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(pad));
  auto* pocketObject = static_cast<KVRBaseUnknown*>(static_cast<Feature*>(pocket));
  const Case cases[] = {
      {"geometry access", access.get(), {m.Face("Back"), m.Face("Left")}, {1, 1}},
      {"B-rep element", brep.get(), {m.Face("Left"), m.Face("Back")}, {1, 1}},
      {"geometry access without cells", noCell.get(), {noCell->GetImpl()}, {0}},
      {"geometry feature", geometryFeature.get(), {geometryFeature->GetImpl()}, {0}},
      {"featurized face", featurizedObject, {m.Face("Front")}, {1}},
      {"surface result", static_cast<Feature*>(extrude), {static_cast<ModelObject*>(sphere)}, {1}},
      {"solid result", padObject, {padObject}, {0}},
      {"no result", pocketObject, {pocketObject}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVRListValKVRBaseUnknown_var keys;
    KVRRawCollint kinds;
    ASSERT_EQ(KVRQDMDynamicManagerForRGEs::GetGeometryKeys(c.geometry, &keys, &kinds), S_OK);
    ASSERT_EQ(keys.Size(), static_cast<int>(c.keys.size()));
    ASSERT_EQ(kinds.Size(), keys.Size());
    for (int i = 1; i <= keys.Size(); ++i) {
      EXPECT_EQ(keys[i]->GetImpl(), c.keys[i - 1]);
      EXPECT_EQ(kinds[i], c.kinds[i - 1]);
    }
  }
  KVRListValKVRBaseUnknown_var keys;
  KVRRawCollint kinds;
  // A B-rep element whose access list raises is its own key.
  featurized->Withhold(KVRIMmiGeometryAccess::ClassIID);
  kvrhost::Session::Current()->Faults().Raise(FaultPoint::BRepCells);
  EXPECT_EQ(KVRQDMDynamicManagerForRGEs::GetGeometryKeys(featurizedObject, &keys, &kinds), S_OK);
  kvrhost::Session::Current()->Faults().Clear(FaultPoint::BRepCells);
  ASSERT_EQ(keys.Size(), 1);
  EXPECT_EQ(keys[1]->GetImpl(), featurizedObject);
  EXPECT_EQ(KVRQDMDynamicManagerForRGEs::GetGeometryKeys(access.get(), nullptr, &kinds), E_FAIL);
  EXPECT_EQ(KVRQDMDynamicManagerForRGEs::GetGeometryKeys(access.get(), &keys, nullptr), E_FAIL);
  EXPECT_EQ(KVRQDMDynamicManagerForRGEs::GetGeometryKeys(nullptr, &keys, &kinds), E_FAIL);
}

// An RGE on several cells is found from a pick of any of them, and a B-rep element finds the
// RGE of its first cell; a featurized face's RGE comes from the container under its cell.
TEST(DynamicRGEManager, AnRGEOnSeveralCellsIsFoundFromEachOfThem) {
  ManagedBracket m;
  KVRBaseUnknown_var access = m.Access({"Back", "Left"});
  RGE* rge = m.RegisteredRGEOn(access.get());
  EXPECT_EQ(m.manager->GetCacheSize(), 2);
  EXPECT_EQ(m.Found(m.Face("Left")), rge);
  EXPECT_EQ(m.Found(m.Face("Back")), rge);
  m.NameContainer();
  EXPECT_EQ(m.manager->FillCacheFromContainer(), S_OK);
  EXPECT_EQ(m.manager->GetCacheSize(), 5);
  KVRBaseUnknown_var other = m.Access({"Front", "Back"});
  dynamic_cast<ModelObject*>(other.get())->Withhold(KVRIMmiGeometryAccess::ClassIID);
  EXPECT_EQ(m.Found(other.get()), m.RGEOf("Front"));

  ManagedBracket featurized;
  kvrhost::BRepFeature* feature =
      featurized.b.BRepFeature(featurized.part, featurized.body->FindFace("Back"), nullptr);
  RGE* onFeature = TTRSBuilder::Container(featurized.part)->RGEOfSupport(feature);
  ASSERT_NE(onFeature, nullptr);
  featurized.NameContainer();
  EXPECT_EQ(featurized.Found(featurized.Face("Back")), onFeature);
  EXPECT_EQ(featurized.Found(static_cast<Feature*>(feature)), onFeature);
}

// Cells that do not hang together make no RGE to reference when connectivity is checked.
TEST(DynamicRGEManager, AnRGEOnCellsApartIsRefusedWhenConnectivityIsChecked) {
  ManagedBracket m;
  KVRBaseUnknown_var apart = m.Access({"Left", "Right"});
  RGE* rge = m.RegisteredRGEOn(apart.get());
  HRESULT hr = S_OK;
  KVRIRGE_var found;
  hr = m.manager->FindRGEOfGeometry(m.Face("Right"), found.OutTyped(), 1);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_FALSE(found);
  EXPECT_EQ(m.Found(m.Face("Right"), &hr, 0), rge);
  EXPECT_EQ(hr, S_OK);
  // Registering over it with the check finds nothing in the way.
  EXPECT_EQ(m.manager->RegisterRGE(m.RGEUnknown("Top"), m.Face("Right"), 1), S_OK);
  EXPECT_EQ(m.Found(m.Face("Right")), m.RGEOf("Top"));
  // Neighbouring cells pass.
  KVRBaseUnknown_var together = m.Access({"Front", "Bottom"});
  RGE* joined = m.RegisteredRGEOn(together.get());
  EXPECT_EQ(m.Found(m.Face("Front")), joined);
}

namespace {

constexpr IID kGeometryFeature = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

KVRBaseUnknown* Object(Feature* iFeature) {
  return iFeature;
}

// A bracket whose shape went through several features: each state is the result of one
// feature, its faces made from the faces of the same name in the state before (their first
// fathers) and first made by that feature.
struct ShapeHistory : ManagedPart {
  ShapeHistory() { partBody = b.BodyFeature(part, "PartBody"); }
  // The next state of the shape, by a feature of the body feature (the part body by default).
  kvrhost::ShapeFeature* NextState(const char* iType, const char* iName,
                                   kvrhost::BodyFeature* iOwner = nullptr) {
    Body* result =
        TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    kvrhost::ShapeFeature* feature =
        b.ShapeFeature(iOwner ? iOwner : partBody, iType, iName, result);
    for (Face* face : result->Faces())
      face->SetHistory(states.empty() ? nullptr : states.back()->Result()->FindFace(face->Name()),
                       Object(feature));
    states.push_back(feature);
    return feature;
  }
  static Face* FaceOf(kvrhost::ShapeFeature* iState, const char* iName) {
    return iState->Result()->FindFace(iName);
  }
  // The B-rep access of a face of a state, reached through its feature.
  static KVRBaseUnknown_var Pick(Cell* iCell, Feature* iFeature) {
    KVRBaseUnknown_var access;
    access.Attach(static_cast<ModelObject*>(new BRepAccess(iCell, Object(iFeature))));
    return access;
  }
  static KVRBaseUnknown_var Pick(kvrhost::ShapeFeature* iState, const char* iFace) {
    return Pick(FaceOf(iState, iFace), iState);
  }
  // An RGE of the container on a face of a state.
  RGE* RGEOn(kvrhost::ShapeFeature* iState, const char* iFace) {
    TTRSBuilder::TTRS(set, {FaceOf(iState, iFace)});
    return TTRSBuilder::Container(part)->RGEOf(FaceOf(iState, iFace));
  }
  kvrhost::BodyFeature* partBody = nullptr;
  std::vector<kvrhost::ShapeFeature*> states;
};

std::vector<IUnknown*> KeysOf(KVRBaseUnknown* iGeometry) {
  KVRListValKVRBaseUnknown_var keys;
  KVRRawCollint kinds;
  EXPECT_EQ(KVRQDMDynamicManagerForRGEs::GetGeometryKeys(iGeometry, &keys, &kinds), S_OK);
  std::vector<IUnknown*> found;
  for (int i = 1; i <= keys.Size(); ++i) {
    found.push_back(keys[i]->GetImpl());
    EXPECT_EQ(kinds[i], 1);
  }
  return found;
}

} // namespace

// A face picked on the latest state finds the RGE that was made on an earlier state of it,
// through the features its cell comes from; when several states carry an RGE, the earliest
// one's is handed out. A client registering a new RGE there is told one is in the way.
TEST(DynamicRGEManager, AnRGEMadeOnAnEarlierStateIsFoundThroughTheRelatedFeatures) {
  ShapeHistory h;
  kvrhost::ShapeFeature* pad = h.NextState("Pad", "Pad.1");
  kvrhost::ShapeFeature* pocket = h.NextState("Pocket", "Pocket.1");
  RGE* onPad = h.RGEOn(pad, "Top");
  h.NameContainer();
  HRESULT hr = E_FAIL;
  EXPECT_EQ(h.Found(ShapeHistory::Pick(pocket, "Top").get(), &hr), onPad);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(h.manager->GetCacheSize(), 1);
  EXPECT_EQ(h.Found(ShapeHistory::Pick(pocket, "Bottom").get(), &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  // A B-rep feature of the latest face is searched through its corresponding access.
  kvrhost::BRepFeature* featurized =
      h.b.BRepFeature(h.part, ShapeHistory::FaceOf(pocket, "Top"), Object(pocket));
  EXPECT_EQ(h.Found(Object(featurized)), onPad);

  kvrhost::ShapeFeature* fillet = h.NextState("EdgeFillet", "EdgeFillet.1");
  KVRBaseUnknown_var filletTop = ShapeHistory::Pick(fillet, "Top");
  h.RegisteredRGEOn(filletTop.get(), 1, E_FAIL);
  RGE* onPocket = h.RegisteredRGEOn(ShapeHistory::FaceOf(pocket, "Top"));
  EXPECT_EQ(h.Found(ShapeHistory::Pick(pocket, "Top").get()), onPocket);
  EXPECT_EQ(h.Found(ShapeHistory::Pick(fillet, "Top").get()), onPad);
}

// The search back finds nothing when the earlier face became several faces, when the picked
// face's feature is of type "PXVGeom" and the earlier one is not, when the correspondence
// query raises, and when the pick has no feature.
TEST(DynamicRGEManager, TheSearchBackNeedsOneImageOfTheEarlierFace) {
  struct Case {
    const char* what;
    void (*prepare)(ShapeHistory&, kvrhost::ShapeFeature* iPad, kvrhost::ShapeFeature* iPocket);
    bool found;
  };
  const Case cases[] = {
      {"one image", [](ShapeHistory&, kvrhost::ShapeFeature*, kvrhost::ShapeFeature*) {}, true},
      {"split face",
       [](ShapeHistory&, kvrhost::ShapeFeature* iPad, kvrhost::ShapeFeature* iPocket) {
         ShapeHistory::FaceOf(iPocket, "Bottom")
             ->SetHistory(ShapeHistory::FaceOf(iPad, "Top"), Object(iPocket));
       },
       false},
      {"wireframe pick",
       [](ShapeHistory&, kvrhost::ShapeFeature*, kvrhost::ShapeFeature* iPocket) {
         iPocket->AddKindName("PXVGeom");
       },
       false},
      {"wireframe pick and history",
       [](ShapeHistory&, kvrhost::ShapeFeature* iPad, kvrhost::ShapeFeature* iPocket) {
         iPocket->AddKindName("PXVGeom");
         iPad->AddKindName("PXVGeom");
       },
       true},
      {"raising correspondence",
       [](ShapeHistory&, kvrhost::ShapeFeature*, kvrhost::ShapeFeature*) {
         kvrhost::Session::Current()->Faults().Raise(FaultPoint::BRepCells);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeHistory h;
    kvrhost::ShapeFeature* pad = h.NextState("Pad", "Pad.1");
    kvrhost::ShapeFeature* pocket = h.NextState("Pocket", "Pocket.1");
    RGE* onPad = h.RGEOn(pad, "Top");
    h.NameContainer();
    c.prepare(h, pad, pocket);
    HRESULT hr = S_OK;
    EXPECT_EQ(h.Found(ShapeHistory::Pick(pocket, "Top").get(), &hr), c.found ? onPad : nullptr);
    EXPECT_EQ(hr, c.found ? S_OK : E_FAIL);
    kvrhost::Session::Current()->Faults().Clear(FaultPoint::BRepCells);
  }
  ShapeHistory h;
  kvrhost::ShapeFeature* pad = h.NextState("Pad", "Pad.1");
  h.RGEOn(pad, "Top");
  h.NameContainer();
  EXPECT_EQ(h.Found(ShapeHistory::Pick(ShapeHistory::FaceOf(pad, "Bottom"), nullptr).get()),
            nullptr);
}

// A picked cell without an RGE of its own finds the RGE of its feature when the feature stands
// for its cells: a result of the cell's dimension as its lowest, and a plane for a face.
TEST(DynamicRGEManager, AFeatureStandsForItsCellsOfItsLowDimension) {
  struct Case {
    const char* what;
    bool plane;
    bool edge;     // the pick is the wire's edge, else the face
    bool freeEdge; // the result also holds an edge that bounds no face
    bool found;
  };
  const Case cases[] = {
      {"plane face", true, false, false, true},
      {"face of no plane", false, false, false, false},
      {"wire edge", false, true, false, true},
      {"face of a result with a free edge", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeHistory h;
    GeometricContainer& geometry = TTRSBuilder::Container(h.part)->Geometry();
    Body* result = geometry.NewBody(2);
    Cell* picked = nullptr;
    Vertex* start = result->AddVertex(KVRMathPoint(0, 0, 0));
    Vertex* end = result->AddVertex(KVRMathPoint(10, 0, 0));
    Edge* edge = result->AddEdge(
        MakeGeometry<LineCurve>(KVRMathPoint(0, 0, 0), KVRMathPoint(10, 0, 0)), start, end);
    if (c.edge) {
      picked = edge;
    } else {
      picked = GeometryBuilder(geometry).SphereFace(result, KVRMathPoint(0, 0, 50), 5);
      if (!c.freeEdge)
        result->Bound(picked, edge);
    }
    kvrhost::ShapeFeature* feature = h.b.ShapeFeature(h.partBody, "Plane", "Plane.1", result);
    picked->SetHistory(nullptr, Object(feature));
    feature->AddMarker(kGeometryFeature);
    if (c.plane)
      feature->AddMarker(KVRIMfPlane::ClassIID);
    RGE* onFeature = h.RegisteredRGEOn(Object(feature));
    EXPECT_EQ(h.Found(ShapeHistory::Pick(picked, feature).get()), c.found ? onFeature : nullptr);
  }
}

// A face of a functional shape is also keyed by its state in the shape's last single child,
// so that an RGE there is found from a pick of an earlier state.
TEST(DynamicRGEManager, AFaceOfAFunctionalShapeIsKeyedByItsLatestState) {
  ShapeHistory h;
  kvrhost::BodyFeature* shape = h.b.BodyFeature(h.part, "Shape.1");
  kvrhost::ShapeFeature* first = h.NextState("Pad", "Pad.1", shape);
  KVRBaseUnknown_var picked = ShapeHistory::Pick(first, "Top");
  IUnknown* firstTop = static_cast<ModelObject*>(ShapeHistory::FaceOf(first, "Top"));
  shape->AddMarker(KVRIPrtFunctionalShape::ClassIID);
  // The only child is the picked face's own feature: nothing more.
  EXPECT_EQ(KeysOf(picked.get()), std::vector<IUnknown*>{firstTop});

  kvrhost::ShapeFeature* last = h.NextState("Draft", "Draft.1", shape);
  IUnknown* lastTop = static_cast<ModelObject*>(ShapeHistory::FaceOf(last, "Top"));
  EXPECT_EQ(KeysOf(picked.get()), (std::vector<IUnknown*>{firstTop, lastTop}));
  RGE* onLast = h.RegisteredRGEOn(ShapeHistory::FaceOf(last, "Top"));
  EXPECT_EQ(h.Found(picked.get()), onLast);

  // A raising correspondence query adds nothing; neither does a shape that is no functional
  // shape.
  kvrhost::Session::Current()->Faults().Raise(FaultPoint::BRepCells);
  EXPECT_EQ(KeysOf(picked.get()), std::vector<IUnknown*>{firstTop});
  kvrhost::Session::Current()->Faults().Clear(FaultPoint::BRepCells);
  shape->Withhold(KVRIPrtFunctionalShape::ClassIID);
  EXPECT_EQ(KeysOf(picked.get()), std::vector<IUnknown*>{firstTop});
  EXPECT_EQ(h.Found(picked.get()), nullptr);
}
