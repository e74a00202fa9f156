// The dynamic RGE manager as clients reach it: made by name, filled from the RGE container it
// is given, kept up by register and unregister calls, and cleaned up for good on a state change.
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "om/KVRInstantiateComponent.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/RGE.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

using namespace kvrhost;

namespace {

struct ManagedBracket {
  ManagedBracket() {
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    for (const char* name : {"Top", "Bottom", "Front"})
      TTRSBuilder::TTRS(set, {body->FindFace(name)});
    EXPECT_EQ(KVRInstantiateComponent("KVRQDMDynamicManagerForRGEs",
                                      KVRIQDMDynamicManagerForRGEs::ClassIID, manager.Out()),
              S_OK);
  }
  IUnknown* Face(const char* iName) const {
    return static_cast<ModelObject*>(body->FindFace(iName));
  }
  RGE* RGEOf(const char* iName) const {
    return TTRSBuilder::Container(part)->RGEOf(body->FindFace(iName));
  }
  IUnknown* RGEUnknown(const char* iName) const { return static_cast<Feature*>(RGEOf(iName)); }
  void NameContainer() {
    manager->SetRGEContainer(static_cast<KVRBaseUnknown*>(TTRSBuilder::Container(part)));
  }
  // The RGE the manager finds for the geometry, or null.
  KVRBaseUnknown* Found(IUnknown* iGeometry, HRESULT* oResult = nullptr,
                        unsigned char iCheck = 1) {
    KVRIRGE_var rge;
    HRESULT hr = manager->FindRGEOfGeometry(iGeometry, rge.OutTyped(), iCheck);
    if (oResult)
      *oResult = hr;
    return rge ? rge->GetImpl() : nullptr;
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  KVRIQDMDynamicManagerForRGEs_var manager;
};

} // namespace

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
