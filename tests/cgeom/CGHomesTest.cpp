// Where constructed geometry lives: its show state.
#include "cgeom/KVRIQDMConstructedGeomServices.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "tolerancing/ConstructedGeometry.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIVisProperties.h"
#include "CGFixture.h"
#include "geometry/KVRGeoFactory.h"
#include "geometry/KVRIPXVTool.h"
#include "geometry/MechanicalRoot.h"
#include "om/KVRIUnknownList.h"
#include "product/KVRProductExt.h"
#include "product/KVRIProduct.h"
#include "product/AssemblyConstraints.h"
#include "product/ProcessContainer.h"
#include "product/ProductInstance.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

using kvrhost::CallLog;
using namespace kvrhost;

namespace {

// Checks where constructed geometry is put, and how it is found, shown and hidden, for each kind
// of editor document. In a part it goes into the part's geometrical set, or under the annotation
// set when the project switch is on. An assembly first gets a fake part to hold it, and a process
// gets a fake product with a fake part under it. Most calls pass a null context, which stands for
// the active document, so the fixtures activate theirs before calling the services. LogSince
// copies the call log from a given index on, for the checks on visualisation calls.
std::vector<std::string> LogSince(std::size_t iFrom) {
  const auto& entries = CallLog::Entries();
  return std::vector<std::string>(entries.begin() + static_cast<long>(iFrom), entries.end());
}

class CGHomesTest : public ::testing::Test {
protected:
  // The constructed geometry comes straight from the builder, so the show tests need no bracket
  // and no creation service. An ASSERT that fails here also keeps the test body from running with
  // null services.
  void SetUp() override {
    ASSERT_SUCCEEDED_HR(KVRQDMInstantiateComponent(40, services.Out()));
    set = b.AnnotationSet(b.Part("Block"), "ISO");
    cg = b.ConstructedGeometry(set, "TPSCGLine", "Axis.1", 7);
  }

  // Answers KVRShowAttr also when the properties cannot be reached or read. A result of shown
  // therefore proves something only for an object that still has its KVRIVisProperties.
  KVRShowAttribut ShowOf(kvrhost::ConstructedGeometry* iCG) {
    KVRIVisProperties_var properties(static_cast<KVRISpecObject*>(iCG));
    KVRVisPropertiesValues values;
    KVRShowAttribut show = KVRShowAttr;
    if (properties && SUCCEEDED(properties->GetPropertiesAtt(values, KVRVisPropertyShow)))
      values.GetShowAttr(show);
    return show;
  }

  kvrhost::ModelBuilder b;
  KVRIQDMConstructedGeomServices_var services;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::ConstructedGeometry* cg = nullptr;
};

} // namespace

TEST_F(CGHomesTest, SetCGShowWritesTheStateAndTellsTheVisualisation) {
  KVRShowAttribut hidden = KVRNoShowAttr;
  // Taken before the call, so that entries logged during set-up do not count towards the single
  // one expected.
  const std::size_t start = CallLog::Entries().size();
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), &hidden), S_OK);
  EXPECT_EQ(ShowOf(cg), KVRNoShowAttr);
  const std::vector<std::string> log = LogSince(start);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("KVRModifyShowAttribut(Axis.1, 1)"), std::string::npos) << log[0];
  KVRShowAttribut shown = KVRShowAttr;
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), &shown), S_OK);
  EXPECT_EQ(ShowOf(cg), KVRShowAttr);
}

TEST_F(CGHomesTest, SetCGShowRefusesWhatItCannotApply) {
  KVRShowAttribut hidden = KVRNoShowAttr;
  EXPECT_EQ(services->SetCGShow(nullptr, &hidden), E_FAIL);
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), nullptr), E_FAIL);
  EXPECT_EQ(ShowOf(cg), KVRShowAttr);
  // From here on cg no longer gives its properties and ShowOf could not read its state, so the
  // check on the unchanged state comes first.
  cg->Withhold(KVRIVisProperties::ClassIID);
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(cg), &hidden), E_FAIL);
  // A second object is needed because cg has already lost its properties. This one keeps them and
  // lacks only the model events.
  kvrhost::ConstructedGeometry* silent = b.ConstructedGeometry(set, "TPSCGPlane", "Plane.1", 12);
  silent->Withhold(KVRIModelEvents::ClassIID);
  EXPECT_EQ(services->SetCGShow(static_cast<KVRISpecObject*>(silent), &hidden), E_FAIL);
  // The state could be written, yet it stays shown: when the visualisation cannot be told, the
  // show state must not change either.
  EXPECT_EQ(ShowOf(silent), KVRShowAttr);
}

namespace {

class CGHomes : public CGFixture {
public:
  // Makes a cylindrical axis on one hole in the part. Where it lands depends on the switch at the
  // time of the call, so a test that wants set mode declares its SetMode first. EXPECT is used
  // because ASSERT cannot return from a function with a result; on failure the test goes on with
  // what came back.
  KVRISpecObject_var Axis(int iHole) {
    KVRISpecObject_var axis;
    EXPECT_EQ(services->CreateAxisCG(Leaf({holes[iHole]}), Context(), axis.OutTyped(),
                                     KVRQDMCGCylindricalAxis, nullptr, 0),
              S_OK);
    return axis;
  }
};

TEST_F(CGHomes, ContainerOfAPartDocumentIsItsOwn) {
  KVRIPrtContainer_var container;
  ASSERT_EQ(services->GetCGContainer(nullptr, 0, container.OutTyped()), S_OK);
  // Implementations are compared, since an interface pointer need not equal the pointer to the
  // object behind it.
  EXPECT_EQ(container->GetImpl(), part.document->RootContainer());
  EXPECT_TRUE(Manager()) << "mode 0 makes the manager";
  EXPECT_EQ(services->GetCGContainer(nullptr, 0, nullptr), E_FAIL);
}

TEST_F(CGHomes, OpenBodyIsFoundOnlyOnceMadeAndBecomesCurrentWhenAsked) {
  KVRIPXVTool_var gs;
  // The third argument is the mode: 1 only looks for the set and fails when there is none, 0 makes
  // it.
  EXPECT_EQ(services->GetOrCreateCGOpenBody(0, nullptr, 1, gs.OutTyped(), nullptr), E_FAIL);
  EXPECT_FALSE(gs);
  // The leading 1 asks for the set to become the part's current feature, which is checked below.
  // It is the mode 0 that makes the set.
  ASSERT_EQ(services->GetOrCreateCGOpenBody(1, nullptr, 0, gs.OutTyped(), nullptr), S_OK);
  EXPECT_EQ(gs->GetImpl(), static_cast<KVRBaseUnknown*>(GeometricalSet()));
  EXPECT_EQ(GeometricalSet()->Father(), part.part);
  EXPECT_EQ(MechanicalRoot::CurrentFeatureOf(part.part), gs->GetImpl());
  KVRIPXVTool_var again;
  // The same find-only call that failed at the start now succeeds, and gives the set already made.
  ASSERT_EQ(services->GetOrCreateCGOpenBody(0, nullptr, 1, again.OutTyped(), nullptr), S_OK);
  EXPECT_TRUE(KVRComCmp(again.get(), gs.get()));
}

TEST_F(CGHomes, AllCGsOfBothModesAndTheCallersList) {
  Axis(0);
  Axis(1);
  KVRIUnknownList_var made;
  EXPECT_EQ(services->GetAllCGs(made.OutTyped(), nullptr), S_OK);
  EXPECT_EQ(made->Size(), 2);
  // A list the caller gave is filled, and the answer is E_FAIL; what it held stays once.
  KVRIUnknownList_var given;
  ASSERT_SUCCEEDED_HR(KVRCreateKVRIUnknownList(given.OutTyped()));
  // The list starts with one of the two axes in it, which lets the test see both the merge and the
  // handling of a duplicate.
  given->Append(made->At(1).get());
  KVRIUnknownList* callers = given.get();
  EXPECT_EQ(services->GetAllCGs(&callers, nullptr), E_FAIL);
  // One entry held plus two found, less the one they share, makes 2. The caller's entry keeps its
  // place at the front.
  ASSERT_EQ(given->Size(), 2);
  EXPECT_TRUE(KVRComCmp(given->At(0).get(), made->At(1).get()));
  // A product in work mode 1 is passed over.
  kvrhost::SetProductWorkMode(part.product, 1);
  KVRIUnknownList_var skipped;
  // Nothing is found, but the call still succeeds and hands out a new, empty list.
  EXPECT_EQ(services->GetAllCGs(skipped.OutTyped(), static_cast<KVRIProduct*>(part.product)),
            S_OK);
  EXPECT_EQ(skipped->Size(), 0);
  kvrhost::SetProductWorkMode(part.product, 0);
  // The empty list now goes back in as the caller's own. E_FAIL is the answer although both axes
  // are added, so a caller that passes a list has to look at its contents and not at the result.
  KVRIUnknownList* again = skipped.get();
  EXPECT_EQ(services->GetAllCGs(&again, static_cast<KVRIProduct*>(part.product)), E_FAIL);
  EXPECT_EQ(skipped->Size(), 2);
  EXPECT_EQ(services->GetAllCGs(nullptr, nullptr), E_FAIL);
}

TEST_F(CGHomes, AllCGsOfASetWithoutGeometricalSet) {
  // Must come before the axes are made: they then go under the annotation set and the listing has
  // to find them there.
  SetMode mode;
  Axis(0);
  Axis(2);
  KVRIUnknownList_var all;
  EXPECT_EQ(services->GetAllCGs(all.OutTyped(), nullptr), S_OK);
  EXPECT_EQ(all->Size(), 2);
}

TEST_F(CGHomes, ManagerAndPartContainers) {
  IUnknown_var manager;
  // The query does not make a manager. One exists only after Axis has created something in the
  // part.
  EXPECT_EQ(services->GetConstructedGeomManager(nullptr, manager.OutTyped()), E_FAIL);
  Axis(0);
  ASSERT_EQ(services->GetConstructedGeomManager(nullptr, manager.OutTyped()), S_OK);
  EXPECT_TRUE(KVRComCmp(manager.get(), static_cast<KVRBaseUnknown*>(static_cast<Feature*>(Manager()))));
  KVRRawCollPV containers;
  unsigned char isPart = 0;
  ASSERT_EQ(services->GetPartContainers(static_cast<KVRIProduct*>(part.product), &containers,
                                        &isPart),
            S_OK);
  EXPECT_EQ(isPart, 1);
  // This collection counts from 1, unlike the interface lists read with At(0).
  ASSERT_EQ(containers.Size(), 1);
  KVRIPrtContainer_var held;
  // The collection holds bare pointers and releases nothing, so the caller takes over each
  // container's reference. Attach does so without adding another.
  held.Attach(static_cast<KVRIPrtContainer*>(containers[1]));
  EXPECT_EQ(held->GetImpl(), part.document->RootContainer());
  // A product of parts lists each part's container.
  kvrhost::ProductRef assembly = b.Product("Assembly");
  b.Instance(assembly, part, "Bracket.1");
  b.Instance(assembly, b.Part("Other"), "Other.1");
  KVRRawCollPV both;
  ASSERT_EQ(services->GetPartContainers(static_cast<KVRIProduct*>(assembly.product), &both,
                                        &isPart),
            S_OK);
  EXPECT_EQ(isPart, 0);
  EXPECT_EQ(both.Size(), 2);
  // Each container is taken over just to be released at the end of the pass; otherwise its
  // reference would leak.
  for (int i = 1; i <= both.Size(); ++i) {
    KVRIPrtContainer_var each;
    each.Attach(static_cast<KVRIPrtContainer*>(both[i]));
  }
  KVRRawCollPV none;
  // A product without instances has no part container to give, and that counts as a failure, not
  // as an empty success.
  EXPECT_EQ(services->GetPartContainers(static_cast<KVRIProduct*>(b.Product("Empty").product),
                                        &none, nullptr),
            E_FAIL);
}

TEST_F(CGHomes, GeometricFactoryOfTheCGsSet) {
  // The switch puts the axis directly under the annotation set, from whose document the factory is
  // found. The next test makes the same axis without it.
  SetMode mode;
  KVRISpecObject_var axis = Axis(0);
  KVRGeoFactory_var factory;
  unsigned char created = 0;
  ASSERT_EQ(services->GetGeometricFactory(KVRITPSCGFeature_var(axis.get()), factory.OutTyped(),
                                          &created),
            S_OK);
  // The part already has its geometry container, so that one's factory is given and the flag stays
  // 0.
  EXPECT_EQ(created, 0);
  EXPECT_EQ(factory->GetImpl(), static_cast<KVRBaseUnknown*>(&TTRSBuilder::Container(part)->Geometry()));
  // A set whose document has no geometry: a new container.
  kvrhost::ProductRef assembly = b.Product("Assembly");
  kvrhost::AnnotationSet* bare = b.AnnotationSet(assembly, "ISO");
  kvrhost::ConstructedGeometry* point = b.ConstructedGeometry(bare, "TPSCGPoint", "Point.9", 0);
  KVRGeoFactory_var made;
  ASSERT_EQ(services->GetGeometricFactory(point, made.OutTyped(), &created), S_OK);
  EXPECT_EQ(created, 1);
  EXPECT_NE(made->GetImpl(), factory->GetImpl());
}

TEST_F(CGHomes, GeometricFactoryOfACGWhoseFatherIsNoSet) {
  // With the switch off, the axis goes into the part's geometrical set. Its father is then no
  // annotation set, and the factory lookup fails without creating anything.
  KVRISpecObject_var axis = Axis(0);
  KVRGeoFactory_var factory;
  unsigned char created = 0;
  EXPECT_EQ(services->GetGeometricFactory(KVRITPSCGFeature_var(axis.get()), factory.OutTyped(),
                                          &created),
            E_FAIL);
  EXPECT_EQ(created, 0);
}

} // namespace

namespace {

// An assembly of the bracket, made the editor's document.
class CGAssemblyHomes : public CGFixture {
public:
  // CGFixture has already built the bracket when this runs. From the activation on, a null context
  // means the assembly and no longer the part.
  CGAssemblyHomes() {
    assembly = b.Product("Assembly");
    b.Instance(assembly, part, "Bracket.1");
    b.Activate(assembly.document);
  }
  // The fake part's document was opened by the host, not the builder: it is closed here.
  ~CGAssemblyHomes() override {
    // The bracket's document belongs to the builder and is skipped; what is left is the fake
    // part's, if a test made one. The base members still exist at this point, so the session can
    // be used.
    for (kvrhost::ProductInstance* instance : assembly.product->Instances())
      if (kvrhost::Document* document = instance->Reference()->OwnerDocument();
          document != part.document)
        kvrhost::Session::Current()->Documents().Close(document);
  }
  kvrhost::ProductRef assembly;
};

TEST_F(CGAssemblyHomes, ProductDocumentGetsAFakePartWhoseContainerHoldsTheCG) {
  KVRIPrtContainer_var container;
  // Mode 1 only looks for the fake part, and a failed search must not add an instance to the
  // assembly.
  EXPECT_EQ(services->GetCGContainer(nullptr, 1, container.OutTyped()), E_FAIL)
      << "mode 1 without fake part";
  EXPECT_EQ(assembly.product->Instances().size(), 1u) << "nothing created";
  ASSERT_EQ(services->GetCGContainer(nullptr, 0, container.OutTyped()), S_OK);
  ASSERT_EQ(assembly.product->Instances().size(), 2u);
  // The new instance is appended, so it is the last one, after Bracket.1.
  kvrhost::ProductInstance* fake = assembly.product->Instances().back();
  EXPECT_EQ(fake->Name().ConvertToUTF8(), "Assembly.Constructed Geometry Part");
  int state = 0;
  fake->GetStructureState(&state);
  EXPECT_EQ(state, 2);
  kvrhost::Document* fakeDocument = fake->Reference()->OwnerDocument();
  EXPECT_EQ(container->GetImpl(), fakeDocument->RootContainer());
  // The constructed geometry goes into the fake part's geometrical set.
  KVRISpecObject_var axis;
  // The hole belongs to the bracket, but the context is the assembly, and it is the context that
  // decides where the axis is stored.
  ASSERT_EQ(services->CreateAxisCG(Leaf({holes[0]}), assembly.product, axis.OutTyped(),
                                   KVRQDMCGCylindricalAxis, nullptr, 0),
            S_OK);
  kvrhost::ConstructedGeometry* cg = CGOf(axis);
  ASSERT_TRUE(cg && cg->Father());
  EXPECT_EQ(cg->Father()->GetDocument(), fakeDocument);
  // The same fake part serves again; the assembly's listing finds the CG.
  ASSERT_EQ(services->GetCGContainer(nullptr, 1, container.OutTyped()), S_OK);
  EXPECT_EQ(assembly.product->Instances().size(), 2u);
  KVRIUnknownList_var all;
  EXPECT_EQ(services->GetAllCGs(all.OutTyped(), nullptr), S_OK);
  EXPECT_EQ(all->Size(), 1);
}

TEST_F(CGAssemblyHomes, FakePartIsFixedByAHiddenAbsoluteConstraint) {
  EXPECT_EQ(services->FixCGInProduct(nullptr, nullptr), E_FAIL);
  KVRISpecObject_var fake;
  // Making the fake part also fixes it: the constraint examined below comes from this call, not
  // from an explicit FixCGInProduct.
  ASSERT_EQ(services->CreateCGFakePart(nullptr, fake.OutTyped()), S_OK);
  kvrhost::Constraint* fix = nullptr;
  for (kvrhost::Feature* extension : assembly.product->Extensions())
    if (auto* constraint = dynamic_cast<kvrhost::Constraint*>(extension))
      fix = constraint;
  ASSERT_TRUE(fix);
  EXPECT_EQ(fix->GetCstType(), 0);
  int reference = -1;
  ASSERT_SUCCEEDED_HR(fix->GetCstAttrValue(KVRCstAttr_Reference, &reference));
  EXPECT_EQ(reference, KVRCstVal_Reference_Absolute);
  KVRIVisProperties_var properties(static_cast<KVRICst*>(fix));
  KVRVisPropertiesValues values;
  // Starts as shown, so the hidden state expected below must really have been read.
  KVRShowAttribut show = KVRShowAttr;
  ASSERT_SUCCEEDED_HR(properties->GetPropertiesAtt(values, KVRVisPropertyShow));
  values.GetShowAttr(show);
  EXPECT_EQ(show, KVRNoShowAttr);
  // The connector of the fake part is found again, not made twice.
  ASSERT_EQ(services->FixCGInProduct(KVRIProduct_var(fake.get()),
                                     static_cast<KVRIProduct*>(assembly.product)),
            S_OK);
  // Creating the fake part already made one connector. A count of 2 would mean that fixing it
  // again had added another.
  int connectors = 0;
  for (kvrhost::Feature* extension : assembly.product->Extensions())
    connectors += dynamic_cast<kvrhost::Connector*>(extension) ? 1 : 0;
  EXPECT_EQ(connectors, 1);
  KVRISpecObject_var product;
  // The active document is an assembly here. A fake product is made for a process, so the request
  // fails even with a valid output.
  EXPECT_EQ(services->CreateCGFakeProduct(product.OutTyped()), E_FAIL);
  EXPECT_EQ(services->CreateCGFakeProduct(nullptr), E_FAIL);
}

} // namespace

namespace {

// A process document, made the editor's document.
class CGProcessHomes : public CGFixture {
public:
  CGProcessHomes() {
    process = b.Process("Process");
    b.Activate(process.document);
  }
  // The documents the host opened for the fake product and part are closed here.
  ~CGProcessHomes() override {
    // The documents are collected first and closed afterwards, because closing one while walking
    // the session's list would change that list under the loop.
    std::vector<kvrhost::Document*> opened;
    // rfind from position 0 is a test for the prefix "Product", which a name starting with
    // "Process" does not pass. The fake part's document is caught by "Constructed" in its name.
    for (kvrhost::Document* document : kvrhost::Session::Current()->Documents().Documents())
      if (document->Name().rfind("Product", 0) == 0 || document->Name().find("Constructed") != std::string::npos)
        opened.push_back(document);
    for (kvrhost::Document* document : opened)
      kvrhost::Session::Current()->Documents().Close(document);
  }
  kvrhost::ProductRef process;
};

TEST_F(CGProcessHomes, ProcessGetsAFakeProductAndUnderItAFakePart) {
  KVRIPrtContainer_var container;
  // One call makes the whole chain: the manager of the process, the fake product it records, and
  // the fake part under that product whose container is returned.
  ASSERT_EQ(services->GetCGContainer(nullptr, 0, container.OutTyped()), S_OK);
  KVRBaseUnknown_var fakeProduct;
  ASSERT_TRUE(kvrhost::CGManager::OfContext(process.product, false));
  ASSERT_SUCCEEDED_HR(kvrhost::CGManager::OfContext(process.product, false)->GetFakeProduct(fakeProduct.OutTyped()));
  auto* product = dynamic_cast<kvrhost::Product*>(fakeProduct->GetImpl());
  ASSERT_TRUE(product);
  EXPECT_EQ(product->Name().ConvertToUTF8(), "Constructed Geometry Product");
  auto* processContainer = dynamic_cast<kvrhost::ProcessContainer*>(process.document->RootContainer());
  // The list returned by GetProductList is owned by the caller, so a unique_ptr deletes it.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> products(processContainer->GetProductList());
  ASSERT_EQ(products->Size(), 1);
  ASSERT_EQ(product->Instances().size(), 1u);
  kvrhost::Document* partDocument = product->Instances().front()->Reference()->OwnerDocument();
  EXPECT_EQ(container->GetImpl(), partDocument->RootContainer());
  // An empty manager in set mode: the fake product leaves the process, the manager goes.
  SetMode mode;
  KVRIPXVTool_var gs;
  ASSERT_EQ(services->GetOrCreateCGOpenBody(0, nullptr, 0, gs.OutTyped(), nullptr), S_OK);
  // More than a query: it answers 0 and also clears away the manager, which has no constructed
  // geometry, together with its fake product.
  EXPECT_EQ(services->CheckConstructedGeomManager(nullptr), 0);
  // Fetched again, because the list read earlier was taken while the fake product was still in the
  // process.
  products.reset(processContainer->GetProductList());
  EXPECT_EQ(products->Size(), 0);
  EXPECT_FALSE(kvrhost::CGManager::OfContext(process.product, false));
}

} // namespace
