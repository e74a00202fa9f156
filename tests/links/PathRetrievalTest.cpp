// The annotations of a selection path: default annotations of the sets met along the path,
// counterparts of annotations of an older generation, clip-source containers left out, and the
// batch retrieval with its engine. The engine and the previous-annotation service are outside
// components; the tests give their own.
#include "drafting/DraftingConnector.h"
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/Face.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "product/KVRIConnector.h"
#include "product/KVRIProduct.h"
#include "product/ProductInstance.h"
#include "services/KVRIQDMRetrievalEngine.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRTPSRetrieveServices.h"
#include "services/KVRITPSModelSurfaceServices.h"
#include "services/KVRITPSPreviousAnnotationServices.h"
#include "tolerancing/ConstructedGeometry.h"
#include "tolerancing/KVRITPSDefaultAnnotation.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRS.h"
#include "ttrs/TTRSContainer.h"
#include "vis/KVRPathElement.h"
#include "KVRTestSupport.h"
#include "LinkTestSupport.h"
#include "RetrieveServicesAccess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

int gAsked = 0;

// Default annotations: "KVRTestDefault" applies to every selection, "KVRTestDefaultOther" has
// another mode and must never be asked.
class TestDefaultAnnotation : public KVRITPSDefaultAnnotation {
  KVR_DECLARE_CLASS(TestDefaultAnnotation, KVRBaseUnknown, KVRITPSDefaultAnnotation)
public:
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetMode(int* oMode) override {
    *oMode = std::strcmp(GetImpl()->IsA(), "KVRTestDefault") == 0 ? 1 : 2;
    return S_OK;
  }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT AppliesTo(KVRPathElement* iPath, unsigned char* oApplies, KVRITPSList*) override {
    ++gAsked;
    *oApplies = iPath ? 1 : 0;
    return S_OK;
  }
};

// The previous-annotation service: the counterpart of every old annotation is one new note.
class TestPreviousAnnotations : public KVRITPSPreviousAnnotationServices {
  KVR_DECLARE_CLASS(TestPreviousAnnotations, KVRBaseUnknown, KVRITPSPreviousAnnotationServices)
public:
  explicit TestPreviousAnnotations(KVRITPS* iCounterpart) : _counterpart(iCounterpart) {}
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT GetCounterpart(KVRITPS*, KVRBaseUnknown** oObject) override {
    *oObject = _counterpart.get();
    (*oObject)->AddRef();
    return S_OK;
  }

private:
  KVRITPS_var _counterpart;
};

// The model-surface service: every surface stands for one object; the method asked and the
// element above a model surface are noted.
class TestModelSurfaces : public KVRITPSModelSurfaceServices {
  KVR_DECLARE_CLASS(TestModelSurfaces, KVRBaseUnknown, KVRITPSModelSurfaceServices)
public:
  explicit TestModelSurfaces(KVRBaseUnknown* iObject) : _object(iObject) {}
  HRESULT GetObjectsOfModelSurface(KVRBaseUnknown*, KVRBaseUnknown* iAbove,
                                   KVRIUnknownList** oObjects) override {
    asked = "model surface";
    above = iAbove ? iAbove->GetImpl() : nullptr;
    return Give(oObjects);
  }
  HRESULT GetObjectsOfSurface(KVRBaseUnknown*, KVRIUnknownList** oObjects) override {
    asked = "surface";
    return Give(oObjects);
  }

  static inline std::string asked;
  static inline KVRBaseUnknown* above = nullptr;

private:
  HRESULT Give(KVRIUnknownList** oObjects) {
    if (FAILED(KVRCreateKVRIUnknownList(oObjects)))
      return E_FAIL;
    (*oObjects)->Append(_object.get());
    return S_OK;
  }
  KVRBaseUnknown_var _object;
};

// A retrieval engine that serves nothing itself and raises its stop flag after a number of
// queried paths (never when negative).
class TestEngine : public KVRIQDMRetrievalEngine {
  KVR_DECLARE_CLASS(TestEngine, KVRBaseUnknown, KVRIQDMRetrievalEngine)
public:
  explicit TestEngine(int iStopAfter) : _stopAfter(iStopAfter) {}
  HRESULT Finish(KVRRawCollPV*, KVRRawCollPV*, KVRRawCollPV*) override {
    ++finished;
    return S_OK;
  }
  // With a pending path set, each query leaves that path pending, with empty lists.
  HRESULT QueryPath(KVRPathElement*, int, KVRRawCollPV* ioPaths, KVRRawCollPV* ioTPSLists,
                    KVRRawCollPV* ioTTRSLists, int) override {
    ++queried;
    if (pending) {
      KVRITPSList* tps = nullptr;
      KVRITTRSList* ttrs = nullptr;
      KVRCreateKVRITPSList(&tps);
      KVRCreateKVRITTRSList(&ttrs);
      ioPaths->Append(pending);
      ioTPSLists->Append(tps);
      ioTTRSLists->Append(ttrs);
    }
    return S_OK;
  }
  HRESULT GiveBackPaths(KVRRawCollPV*, KVRRawCollPV*) override { return S_OK; }
  // The pending lists come back to the engine, which notes the annotations and drops them.
  HRESULT GiveBackTPSLists(KVRRawCollPV* iPending, KVRRawCollPV*) override {
    for (int i = 1; i <= iPending->Size(); ++i)
      if (auto* list = static_cast<KVRITPSList*>((*iPending)[i])) {
        givenBack.push_back(Names(list));
        list->Release();
      }
    return S_OK;
  }
  HRESULT GiveBackTTRSLists(KVRRawCollPV* iPending, KVRRawCollPV*) override {
    for (int i = 1; i <= iPending->Size(); ++i)
      if (auto* list = static_cast<KVRITTRSList*>((*iPending)[i]))
        list->Release();
    return S_OK;
  }
  HRESULT SetParameter(double iParameter) override {
    parameter = iParameter;
    return S_OK;
  }
  HRESULT GetStopFlag(unsigned char* oStop) override {
    *oStop = _stopAfter >= 0 && queried >= _stopAfter ? 1 : 0;
    return S_OK;
  }

  static inline int queried = 0, finished = 0;
  static inline double parameter = 0;
  static inline KVRPathElement* pending = nullptr;
  static inline std::vector<std::vector<std::string>> givenBack;

private:
  int _stopAfter;
};

// Releases the lists a batch appended for the caller.
template <class L> void ReleaseLists(KVRRawCollPV& ioLists) {
  for (int i = 1; i <= ioLists.Size(); ++i)
    if (auto* list = static_cast<L*>(ioLists[i]))
      list->Release();
  ioLists = KVRRawCollPV();
}

// The bracket's product, part and its Top face, with a set on the part holding a flatness, a
// default annotation of each mode and an annotation of the older generation.
class PathRetrieval : public ::testing::Test {
protected:
  PathRetrieval() {
    gAsked = 0;
    TestEngine::queried = TestEngine::finished = 0;
    TestEngine::pending = nullptr;
    TestEngine::givenBack.clear();
    part = b.Part("Bracket");
    set = b.AnnotationSet(part, "ISO", 4);
    body = TTRSBuilder::Geometry(part).PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    flatness = b.Tolerance(set, Characteristic::Flatness, 0.05);
    TTRSBuilder::SetTTRS(flatness, {TTRSBuilder::TTRS(set, {body->FindFace("Top")})});
    b.OtherAnnotation(set, "KVRTestDefault", "Default");
    b.OtherAnnotation(set, "KVRTestDefaultOther", "Other default");
    path.Attach(new KVRPathElement);
    path->AddChildElement(static_cast<KVRBaseUnknown*>(part.product));
    path->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(part.part)));
    path->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<Cell*>(body->FindFace("Top"))));
  }
  KVRIQDMRetrieveServices_var Services() {
    KVRIQDMRetrieveServices_var services;
    EXPECT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                                      services.Out()),
              S_OK);
    return services;
  }

  ModelBuilder b;
  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  kvrhost::Annotation* flatness = nullptr;
  KVRHandler<KVRPathElement> path;
};

} // namespace

TEST_F(PathRetrieval, ThePathGivesTheDefaultAnnotationsOfItsSetsOnce) {
  KVRIQDMRetrieveServices_var services = Services();
  KVRITPSList_var found;
  ASSERT_EQ(services->GetTPSOfPath(path.get(), nullptr, found.OutTyped()), S_OK);
  // The leaf's own annotations come first, through the selection services of the TTRS modeler.
  const std::vector<std::string> expected{"Flatness 0.05", "Default"};
  EXPECT_EQ(Names(found.get()), expected);
  EXPECT_EQ(gAsked, 1) << "the other mode is never asked";
  // The caller's list keeps what it held and gains each annotation once.
  ASSERT_EQ(services->GetTPSOfPath(path.get(), nullptr, found.OutTyped()), S_OK);
  EXPECT_EQ(Names(found.get()), expected);
  EXPECT_EQ(services->GetTPSOfPath(nullptr, nullptr, found.OutTyped()), E_FAIL);
  EXPECT_EQ(services->GetTPSOfPath(path.get(), nullptr, nullptr), E_FAIL);
}

TEST_F(PathRetrieval, ALeafThatIsNoLinkableObjectDeliversNothing) {
  KVRHandler<KVRPathElement> other;
  other.Attach(new KVRPathElement);
  other->AddChildElement(static_cast<KVRBaseUnknown*>(part.product));
  KVRHandler<KVRPathElement> leaf;
  leaf.Attach(new KVRPathElement);
  other->AddChildElement(leaf.get());
  KVRIQDMRetrieveServices_var services = Services();
  KVRITPSList_var found;
  EXPECT_EQ(services->GetTPSOfPath(other.get(), nullptr, found.OutTyped()), E_FAIL);
  EXPECT_FALSE(found);
}

TEST_F(PathRetrieval, AnnotationsOfAClipSourceAreLeftOut) {
  // The annotations' container becomes a clip source: nothing is delivered.
  ASSERT_NE(flatness->GetContainer(), nullptr);
  flatness->GetContainer()->AddKindName("KVRClipSource");
  KVRIQDMRetrieveServices_var services = Services();
  KVRITPSList_var found;
  ASSERT_EQ(services->GetTPSOfPath(path.get(), nullptr, found.OutTyped()), S_OK);
  EXPECT_TRUE(Names(found.get()).empty());
}

TEST_F(PathRetrieval, AnOldAnnotationGainsItsCounterpartWhichIsNotExaminedAgain) {
  // The counterpart is itself of the older class: examined again, it would be added again.
  kvrhost::Annotation* counterpart = b.OtherAnnotation(set, "KVR_151_1", "New");
  Session::Current()->OverrideComponent(
      KVRComponentFamily::TPS, 9, [counterpart](const IID&, void** o) {
        *o = static_cast<KVRITPSPreviousAnnotationServices*>(
            new TestPreviousAnnotations(static_cast<KVRITPS*>(counterpart)));
        return S_OK;
      });
  KVRITPSList_var list;
  ASSERT_EQ(KVRCreateKVRITPSList(list.OutTyped()), S_OK);
  KVRBaseUnknown_var old(static_cast<KVRITPS*>(b.OtherAnnotation(set, "KVR_151_1", "Old")));
  KVRBaseUnknown_var tolerance(static_cast<KVRITPS*>(flatness));
  list->Append(old.get());
  list->Append(tolerance.get());
  KVRITPSList* held = list.get();
  EXPECT_EQ(KVRTPSRetrieveServicesAccess::AddCounterparts(Services().get(), &held), S_OK);
  EXPECT_EQ(Names(list.get()), (std::vector<std::string>{"Old", "Flatness 0.05", "New"}));
  EXPECT_EQ(KVRTPSRetrieveServicesAccess::AddCounterparts(Services().get(), nullptr), E_FAIL);
}

TEST_F(PathRetrieval, TheBatchNeedsItsEngineAndReadsItsStopFlagOnceItHasOne) {
  KVRRawCollPV paths, tpsLists, ttrsLists;
  paths.Append(path.get());
  unsigned char stop = 7;
  EXPECT_EQ(Services()->RetrieveTPSAndTTRSOfPaths(&paths, &tpsLists, &ttrsLists, 0.5, &stop),
            E_FAIL);
  EXPECT_EQ(stop, 7) << "no engine: nothing happens";
  EXPECT_EQ(tpsLists.Size(), 0);

  Session::Current()->OverrideComponent(KVRComponentFamily::QDM, 51, [](const IID&, void** o) {
    *o = static_cast<KVRIQDMRetrievalEngine*>(new TestEngine(1));
    return S_OK;
  });
  KVRIQDMRetrieveServices_var services = Services();
  // Collections that are not empty on entry: the new lists are still appended and the flag read.
  tpsLists.Append(nullptr);
  EXPECT_EQ(services->RetrieveTPSAndTTRSOfPaths(&paths, &tpsLists, &ttrsLists, 0.5, &stop), E_FAIL);
  EXPECT_EQ(tpsLists.Size(), 2);
  EXPECT_EQ(ttrsLists.Size(), 1);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(TestEngine::parameter, 0.5);
  EXPECT_EQ(TestEngine::finished, 0);
  tpsLists.RemovePosition(1);
  ReleaseLists<KVRITPSList>(tpsLists);
  ReleaseLists<KVRITTRSList>(ttrsLists);

  // The engine stops the batch after the first path: every path counts as served.
  paths.Append(path.get());
  ASSERT_EQ(services->RetrieveTPSAndTTRSOfPaths(&paths, &tpsLists, &ttrsLists, 1.0, &stop), S_OK);
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(TestEngine::queried, 1);
  EXPECT_EQ(TestEngine::finished, 1);
  ASSERT_EQ(tpsLists.Size(), 2);
  ReleaseLists<KVRITPSList>(tpsLists);
  ReleaseLists<KVRITTRSList>(ttrsLists);
}

// The defaults of a path are added after the leaf's own links were read, which the selection
// services of the TTRS modeler give.
TEST_F(PathRetrieval, WithoutAStopEveryPathIsServedAndTheDefaultsFollowTheLeafsOwnLinks) {
  Session::Current()->OverrideComponent(KVRComponentFamily::QDM, 51, [](const IID&, void** o) {
    *o = static_cast<KVRIQDMRetrievalEngine*>(new TestEngine(-1));
    return S_OK;
  });
  KVRRawCollPV paths, tpsLists, ttrsLists;
  paths.Append(path.get());
  unsigned char stop = 7;
  EXPECT_EQ(Services()->RetrieveTPSAndTTRSOfPaths(&paths, &tpsLists, &ttrsLists, 0, &stop),
            S_OK);
  EXPECT_EQ(stop, 0);
  ASSERT_EQ(tpsLists.Size(), 1);
  EXPECT_EQ(Names(static_cast<KVRITPSList*>(tpsLists[1])),
            (std::vector<std::string>{"Flatness 0.05", "Default"}));
  EXPECT_EQ(TestEngine::queried, 1);
  EXPECT_EQ(TestEngine::finished, 1);
  ReleaseLists<KVRITPSList>(tpsLists);
  ReleaseLists<KVRITTRSList>(ttrsLists);
}

// Under an instance, the connectors that the products above the leaf hold to it, and the
// drafting connectors made in the path's product to a constructed-geometry leaf, give their
// annotations too.
TEST_F(PathRetrieval, TheConnectorsPointingAtTheLeafGiveTheirAnnotations) {
  using ::testing::Contains;
  using ::testing::Not;
  ProductRef assembly = b.Product("Bracket assembly");
  ProductInstance* instance = b.Instance(assembly, part, "Bracket.1");
  b.Activate(assembly.document);
  auto pathTo = [&](KVRBaseUnknown* iLeaf) {
    KVRHandler<KVRPathElement> under;
    under.Attach(new KVRPathElement);
    under->AddChildElement(static_cast<KVRBaseUnknown*>(assembly.product));
    under->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(instance)));
    under->AddChildElement(iLeaf);
    return under;
  };
  auto annotationsOf = [&](KVRPathElement* iPath) {
    KVRITPSList_var found;
    EXPECT_EQ(Services()->GetTPSOfPath(iPath, nullptr, found.OutTyped()), S_OK);
    return Names(found.get());
  };
  TTRSContainer* container = TTRSBuilder::Container(part);

  // A product connector to an element under Top's RGE, which carries the flatness.
  KVRBaseUnknown_var element;
  auto* feature = new Feature("KVRElement", "Element");
  element.Attach(static_cast<KVRBaseUnknown*>(feature));
  container->RGEOf(body->FindFace("Top"))->AddChild(feature);
  KVRHandler<KVRPathElement> toElement = pathTo(element.get());
  EXPECT_THAT(annotationsOf(toElement.get()), Not(Contains("Flatness 0.05")));
  KVRIConnector_var connector;
  int status = -1;
  ASSERT_EQ(
      GetProductConnector(element.get(), KVRIProduct_var(static_cast<Feature*>(instance)).get(),
                          KVRIProduct_var(static_cast<KVRBaseUnknown*>(assembly.product)).get(), 0,
                          connector.OutTyped(), &status, 0),
      S_OK);
  EXPECT_EQ(status, 1);
  EXPECT_THAT(annotationsOf(toElement.get()), Contains("Flatness 0.05"));

  // Drafting connectors to a constructed geometry: the one made in the instance counts.
  KVRBaseUnknown_var cg;
  cg.Attach(static_cast<Feature*>(ConstructedGeometry::Make(1, "CG.1", {})));
  auto annotatedConnector = [&](KVRBaseUnknown* iProduct, const char* iLabel) {
    KVRBaseUnknown_var made;
    made.Attach(static_cast<Feature*>(new DraftingConnector(cg.get(), iProduct)));
    TTRS* ttrs = container->NewTTRS(std::vector<RGE*>{container->RGEOfSupport(made.get())});
    ttrs->SetOwnerSet(static_cast<Feature*>(set));
    TTRSBuilder::SetTTRS(b.Datum(set, iLabel), {ttrs});
    return made;
  };
  KVRBaseUnknown_var inInstance = annotatedConnector(static_cast<Feature*>(instance), "K");
  KVRBaseUnknown_var inAssembly =
      annotatedConnector(static_cast<KVRBaseUnknown*>(assembly.product), "L");
  KVRHandler<KVRPathElement> toCG = pathTo(cg.get());
  const std::vector<std::string> found = annotationsOf(toCG.get());
  EXPECT_THAT(found, Contains("K"));
  EXPECT_THAT(found, Not(Contains("L")));
}

// A surface of an older generation stands for the objects the model-surface service gives:
// their annotations join those of the path. The leaf here (Back) has none of its own.
TEST_F(PathRetrieval, ASurfaceOfAnOlderGenerationGivesTheAnnotationsOfWhatStandsForIt) {
  TestModelSurfaces::asked.clear();
  Face* back = body->FindFace("Back");
  ASSERT_TRUE(back->IsAKindOf("KVRSolFsur"));
  KVRHandler<KVRPathElement> backPath;
  backPath.Attach(new KVRPathElement);
  backPath->AddChildElement(static_cast<KVRBaseUnknown*>(part.product));
  backPath->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<Feature*>(part.part)));
  backPath->AddChildElement(static_cast<KVRBaseUnknown*>(static_cast<Cell*>(back)));
  // Without the service, the face's own annotations only (none).
  KVRITPSList_var found;
  ASSERT_EQ(Services()->GetTPSOfPath(backPath.get(), nullptr, found.OutTyped()), S_OK);
  EXPECT_EQ(Names(found.get()), (std::vector<std::string>{"Default"}));
  KVRBaseUnknown* topCell = static_cast<Cell*>(body->FindFace("Top"));
  Session::Current()->OverrideComponent(
      KVRComponentFamily::TPS, 11, [topCell](const IID&, void** o) {
        *o = static_cast<KVRITPSModelSurfaceServices*>(new TestModelSurfaces(topCell));
        return S_OK;
      });
  struct {
    const char* kind;
    const char* asked;
    KVRBaseUnknown* above;
  } cases[] = {{"KVRSolFsur", "surface", nullptr},
               {"KVRModelSurface", "model surface",
                static_cast<KVRBaseUnknown*>(static_cast<Feature*>(part.part))}};
  for (const auto& c : cases) {
    back->AddKindName(c.kind);
    TestModelSurfaces::asked.clear();
    TestModelSurfaces::above = nullptr;
    KVRITPSList_var list;
    ASSERT_EQ(Services()->GetTPSOfPath(backPath.get(), nullptr, list.OutTyped()), S_OK) << c.kind;
    EXPECT_EQ(Names(list.get()), (std::vector<std::string>{"Flatness 0.05", "Default"})) << c.kind;
    EXPECT_EQ(TestModelSurfaces::asked, c.asked) << c.kind;
    EXPECT_EQ(TestModelSurfaces::above, c.above) << c.kind;
  }
}

// A path the engine leaves pending gets the annotations of its leaf, handed back to the engine.
TEST_F(PathRetrieval, APendingPathIsResolvedThroughItsLeafAndHandedBack) {
  Session::Current()->OverrideComponent(KVRComponentFamily::QDM, 51, [](const IID&, void** o) {
    *o = static_cast<KVRIQDMRetrievalEngine*>(new TestEngine(-1));
    return S_OK;
  });
  TestEngine::pending = path.get();
  KVRRawCollPV paths, tpsLists, ttrsLists;
  paths.Append(path.get());
  unsigned char stop = 7;
  EXPECT_EQ(Services()->RetrieveTPSAndTTRSOfPaths(&paths, &tpsLists, &ttrsLists, 0, &stop), S_OK);
  EXPECT_EQ(TestEngine::givenBack, (std::vector<std::vector<std::string>>{{"Flatness 0.05"}}));
  ReleaseLists<KVRITPSList>(tpsLists);
  ReleaseLists<KVRITTRSList>(ttrsLists);
}

using TestDefaultAnnotation = ::TestDefaultAnnotation;
using TestPreviousAnnotations = ::TestPreviousAnnotations;
using TestEngine = ::TestEngine;
using TestModelSurfaces = ::TestModelSurfaces;
KVR_IMPLEMENT_CLASS(TestDefaultAnnotation, DataExtension, "KVRTestDefault")
KVR_EXTENSION_OF(TestDefaultAnnotation, "KVRTestDefaultOther")
KVR_TIE_ENTRY(KVRITPSDefaultAnnotation, TestDefaultAnnotation)
KVR_IMPLEMENT_CLASS(TestPreviousAnnotations, Implementation, "KVRNull")
KVR_IMPLEMENT_CLASS(TestEngine, Implementation, "KVRNull")
KVR_IMPLEMENT_CLASS(TestModelSurfaces, Implementation, "KVRNull")
