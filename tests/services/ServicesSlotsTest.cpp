// Every method of the two TTRS-services interfaces, of the two retrieve-services interfaces and
// of the general services, called in the interfaces' order on a bracket with a TTRS, a datum, a
// hole with its technological result and a pick of a face: none may answer "not implemented".
// Methods that answer no HRESULT are held to what a missing body could not give.
#include "fixture/ModelBuilderTTRS.h"
#include "fixture/Session.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "geometry/TechResult.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSRetrieveServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "system/KVRRawCollPV.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/TTRS.h"
#include "vis/KVRHSO.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRPickPath.h"
#include "vis/KVRSO.h"
#include "ServicesFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace kvrhost;

namespace {

// Calls the slots of five service interfaces on one small model and collects each slot's name and
// answer code in a vector, to prove that none answers E_NOTIMPL. The fixture constructor builds
// the model and obtains the services, three Call methods run the slots in a fixed order, and the
// single test checks the number of answers and then each code. Other failure codes pass, so a slot
// only has to be reached and answered. The calls share one model, and some of them change it, so
// later slots see what earlier ones left behind.
struct Answer {
  std::string slot;
  long answer;
};

// Turns a yes-or-no check into an answer code for methods that return no HRESULT. True means built
// and gives S_OK; false gives E_NOTIMPL, which the test's last loop reports under the slot's name.
// If CheckValidTTRS returned 0, for example, the comparison with 1 would be false and that slot
// would fail.
long NotBuilt(bool iBuilt) {
  return iBuilt ? S_OK : static_cast<long>(E_NOTIMPL);
}

class ServicesSlots : public ServicesTest {
protected:
  // The order follows the dependencies: the faces come from the body, the TTRSs from the faces,
  // the datum link from the TTRS, and the result from the hole's wall. The checks are EXPECT
  // because GoogleTest's fatal assertions cannot be used in a constructor.
  ServicesSlots() {
    part = b.Part("Bracket");
    // GetTPSSetsOfCurrentDocument is given no document, so the part's document is activated first.
    b.Activate(part.document);
    set = b.AnnotationSet(part, "ISO", 4);
    GeometryBuilder geometry = TTRSBuilder::Geometry(part);
    body = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    wall = geometry.Hole(body->FindFace("Top"), {15, 10}, {10, Through}).wall;
    top = TTRSBuilder::TTRS(set, {body->FindFace("Top")});
    // Has no annotation linked to it here, unlike top, and is kept apart as the one that
    // RemoveTTRSIfPossible is called on. Top must survive, since almost all the other TTRS slots
    // use it.
    spare = TTRSBuilder::TTRS(set, {body->FindFace("Front")});
    datum = b.Datum(set, "A");
    // Links the datum to the top face's TTRS. CheckValidTTRS must later answer 1 for exactly this
    // pair.
    TTRSBuilder::SetTTRS(datum, {top});
    result = b.TechResult(part, TechResultKind::Hole, {wall});
    access.Attach(static_cast<ModelObject*>(new BRepAccess(body->FindFace("Top"), Object())));
    // The path imitates a pick of the top face: the part's feature first, then the access to the
    // face below it.
    path.Attach(new KVRPathElement);
    path->AddChildElement(Object());
    path->AddChildElement(access.get());
    EXPECT_EQ(KVRTPSInstantiateComponent(1, ttrs.Out()), S_OK);
    // The same component is reached through its second interface, so both forms of a slot act on
    // one object. The retrieve services below are set up in the same way.
    qdmTTRS = ttrs.get();
    EXPECT_EQ(KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                                      qdmRetrieve.Out()),
              S_OK);
    tpsRetrieve = qdmRetrieve.get();
    general = QDMServices();
  }
  KVRBaseUnknown* Object() { return static_cast<Feature*>(part.part); }
  KVRITTRS* TTRSOf(TTRS* iTTRS) { return iTTRS; }
  // Looks up the RGE of the top face, the same face as in top, access and path. Callers keep the
  // result in a local variable so that the raw pointer taken from it stays valid for all their
  // calls.
  KVRIRGE_var RGE() {
    return KVRIRGE_var(
        static_cast<Feature*>(TTRSBuilder::Container(part)->RGEOf(body->FindFace("Top"))));
  }
  KVRITPS* Datum() { return static_cast<KVRITPS*>(datum); }
  // Gives a slot its own copy of the pick, so that whatever it does to the path leaves the shared
  // member as the constructor built it.
  KVRPathElement_var FreshPath() {
    KVRPathElement_var copy;
    copy.Attach(path->Clone());
    return copy;
  }

  std::vector<Answer> CallTTRSServices();
  std::vector<Answer> CallRetrieveServices();
  std::vector<Answer> CallGeneralServices();

  PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  Body* body = nullptr;
  Face* wall = nullptr;
  TTRS* top = nullptr;
  TTRS* spare = nullptr;
  Annotation* datum = nullptr;
  TechResult* result = nullptr;
  KVRBaseUnknown_var access;
  KVRPathElement_var path;
  KVRITPSTTRSServices_var ttrs;
  KVRIQDMTTRSServices_var qdmTTRS;
  KVRIQDMRetrieveServices_var qdmRetrieve;
  KVRITPSRetrieveServices_var tpsRetrieve;
  KVRIQDMServices_var general;
};

// Both TTRS-services interfaces, each in its own order.
std::vector<Answer> ServicesSlots::CallTTRSServices() {
  std::vector<Answer> answers;
  // Answers are appended in call order, and the service call runs while the arguments are
  // evaluated, before its name is stored. Each slot must be recorded exactly once, or the counts
  // in the test no longer match.
  auto slot = [&answers](const std::string& iName, long iAnswer) {
    answers.push_back({iName, iAnswer});
  };
  KVRIRGE_var rge = RGE();
  // Form 0 goes through the QDM interface and form 1 through the TPS interface. Twenty slots are
  // common to both; the QDM form adds two guarded by form == 0 and eight after the break, which
  // makes 30. The prefix keeps the names apart in a failure message.
  for (int form = 0; form < 2; ++form) {
    const std::string prefix = form == 0 ? "QDM " : "TPS ";
    KVRUnicodeString text;
    slot(prefix + "GetTTRSClassNLSName", form == 0 ? qdmTTRS->GetTTRSClassNLSName(top, text)
                                                   : ttrs->GetTTRSClassNLSName(top, text));
    slot(prefix + "GetTTRSNodeType",
         form == 0 ? qdmTTRS->GetTTRSNodeType(top, text) : ttrs->GetTTRSNodeType(top, text));
    {
      // The out variables live in a block of their own, here and below, so each call starts with
      // an empty one and its result is released before the next slot.
      KVRITPSList_var list;
      slot(prefix + "GetTPSLinkedToTTRSCreatingList",
           form == 0 ? qdmTTRS->GetTPSLinkedToTTRSCreatingList(top, list.OutTyped())
                     : ttrs->GetTPSLinkedToTTRSCreatingList(top, list.OutTyped()));
    }
    {
      KVRIUnknownList_var list;
      slot(prefix + "GetComponentsList",
           form == 0 ? qdmTTRS->GetComponentsList(top, KVRTPSScanRGE, list.OutTyped(), nullptr)
                     : ttrs->GetComponentsList(top, KVRTPSScanRGE, list.OutTyped(), nullptr));
    }
    {
      KVRITTRSList_var list;
      slot(prefix + "RetrieveParentTTRS", form == 0
                                              ? qdmTTRS->RetrieveParentTTRS(top, list.OutTyped(), 1)
                                              : ttrs->RetrieveParentTTRS(top, list.OutTyped(), 1));
    }
    {
      KVRITPSList_var list;
      slot(prefix + "GetTPSLinkedToTTRSOfObject",
           form == 0 ? qdmTTRS->GetTPSLinkedToTTRSOfObject(access.get(), list.OutTyped(), nullptr)
                     : ttrs->GetTPSLinkedToTTRSOfObject(access.get(), list.OutTyped(), nullptr));
    }
    {
      KVRITTRSList_var list;
      slot(prefix + "GetTTRSOfSelectedObject",
           form == 0 ? qdmTTRS->GetTTRSOfSelectedObject(access.get(), 0, list.OutTyped(), nullptr)
                     : ttrs->GetTTRSOfSelectedObject(access.get(), 0, list.OutTyped(), nullptr));
    }
    // The four-argument overload is called on the QDM interface only; the two-argument one follows
    // for both forms.
    if (form == 0) {
      KVRIUnknownList_var list;
      int kind = 1;
      slot(prefix + "GetTTRSFromSelection (4)",
           qdmTTRS->GetTTRSFromSelection(access.get(), list.OutTyped(), &kind, nullptr));
    }
    {
      KVRIUnknownList_var list;
      slot(prefix + "GetTTRSFromSelection",
           form == 0 ? qdmTTRS->GetTTRSFromSelection(access.get(), list.OutTyped())
                     : ttrs->GetTTRSFromSelection(access.get(), list.OutTyped()));
    }
    {
      // Not a K2 question: answered E_FAIL.
      KVRIUnknownList_var list;
      slot(prefix + "GetK1SelectionComponents",
           form == 0 ? qdmTTRS->GetK1SelectionComponents(access.get(), list.OutTyped())
                     : ttrs->GetK1SelectionComponents(access.get(), list.OutTyped()));
    }
    {
      KVRITPSList_var list;
      slot(prefix + "GetTPSLinkedToTTRS", form == 0
                                              ? qdmTTRS->GetTPSLinkedToTTRS(top, list.OutTyped())
                                              : ttrs->GetTPSLinkedToTTRS(top, list.OutTyped()));
    }
    {
      KVRITTRSList_var list;
      slot(prefix + "GetPointingTTRS", form == 0
                                           ? qdmTTRS->GetPointingTTRS(rge.get(), list.OutTyped())
                                           : ttrs->GetPointingTTRS(rge.get(), list.OutTyped()));
    }
    {
      KVRITTRSList_var list;
      slot(prefix + "GetTTRSComposedOfTTRS",
           form == 0 ? qdmTTRS->GetTTRSComposedOfTTRS(top, list.OutTyped())
                     : ttrs->GetTTRSComposedOfTTRS(top, list.OutTyped()));
    }
    // The spare TTRS is removed by the first form; the second asks again of the same TTRS.
    slot(prefix + "RemoveTTRSIfPossible",
         form == 0 ? qdmTTRS->RemoveTTRSIfPossible(spare) : ttrs->RemoveTTRSIfPossible(spare));
    {
      KVRITTRSList_var list;
      slot(prefix + "GetRepresentingTTRS",
           form == 0 ? qdmTTRS->GetRepresentingTTRS(top, 0, list.OutTyped(), 0)
                     : ttrs->GetRepresentingTTRS(top, 0, list.OutTyped(), 0));
    }
    // This and the next slot write to top, and both forms write the same values, so the second
    // form repeats the change instead of adding another. The altered TTRS is also the one
    // CheckValidTTRS must still accept later, so different values here can break that slot.
    slot(prefix + "ChangeTTRSProperties",
         form == 0 ? qdmTTRS->ChangeTTRSProperties(top, KVRTTRSComputed, KVRMmrPlanar, 1)
                   : ttrs->ChangeTTRSProperties(top, KVRTTRSComputed, KVRMmrPlanar, 1));
    // The point's height of 10 equals the third size given to PrismaticBracket, and the direction
    // points along z, in keeping with the top face.
    slot(
        prefix + "ChangeTTRSBlocMath",
        form == 0
            ? qdmTTRS->ChangeTTRSBlocMath(top, KVRMathPoint(0, 0, 10), KVRMathDirection(0, 0, 1), 0)
            : ttrs->ChangeTTRSBlocMath(top, KVRMathPoint(0, 0, 10), KVRMathDirection(0, 0, 1), 0));
    {
      // No component of that class: the supports' paths are made, then the creation fails.
      int count = 0;
      // The arrays start null and are not freed in this block, which relies on the creation
      // failing. Giving a class name that exists would mean releasing whatever the call hands
      // back.
      KVRMathPoint* points = nullptr;
      KVRMathVector *firsts = nullptr, *seconds = nullptr;
      int* ints = nullptr;
      double value = 0;
      unsigned char flag = 0;
      slot(prefix + "CreateCurve",
           form == 0 ? qdmTTRS->CreateCurve(top, "KVRNoCurveComponent", &count, &points, &firsts,
                                            &seconds, &ints, &value, &flag, 0)
                     : ttrs->CreateCurve(top, "KVRNoCurveComponent", &count, &points, &firsts,
                                         &seconds, &ints, &value, &flag, 0));
    }
    {
      KVRISpecObject_var geometry;
      slot(prefix + "GetConstructedGeomFromTTRS",
           form == 0 ? qdmTTRS->GetConstructedGeomFromTTRS(top, geometry.OutTyped())
                     : ttrs->GetConstructedGeomFromTTRS(top, geometry.OutTyped()));
    }
    {
      KVRIProduct_var product;
      slot(prefix + "GetRefProduct", form == 0 ? qdmTTRS->GetRefProduct(top, product.OutTyped())
                                               : ttrs->GetRefProduct(top, product.OutTyped()));
    }
    // Only the QDM interface is asked for the ids of a whole path; the RGE overload below is
    // called on both.
    if (form == 0) {
      KVRRawCollint ids;
      slot(prefix + "GetZKBIdPath (path)", qdmTTRS->GetZKBIdPath(path.get(), ids));
    }
    {
      // The context path is not read: the RGE's face gives its one path.
      KVRRawCollPV paths;
      slot(prefix + "GetZKBIdPath (RGE)", form == 0
                                              ? qdmTTRS->GetZKBIdPath(rge.get(), nullptr, &paths)
                                              : ttrs->GetZKBIdPath(rge.get(), nullptr, &paths));
      EXPECT_EQ(paths.Size(), 1);
      // This collection is indexed from 1, so the loop runs up to and including Size(). The
      // entries are untyped pointers to id lists that the caller must delete. The size check above
      // does not stop the test, so the loop goes by the real size and not by the expected 1.
      for (int i = 1; i <= paths.Size(); ++i)
        delete static_cast<KVRRawCollint*>(paths[i]);
    }
    // The remaining eight slots are called on the QDM interface only, so the TPS pass ends here
    // with its 20 answers.
    if (form == 1)
      break;
    unsigned int mode = 0;
    slot(prefix + "AdaptFeaturizeMode", qdmTTRS->AdaptFeaturizeMode(path.get(), mode));
    {
      // A copy is used because the path is handed over for conversion and the shared one is needed
      // by later slots.
      KVRPathElement_var pick = FreshPath();
      KVRIProduct* product = nullptr;
      KVRPathElement* back =
          qdmTTRS->FeaturizeSelectionInProductWithAConnector(pick.get(), product);
      // The method returns a path and no code, so it is judged by identity: with this pick it must
      // give back the very path it received. A null or a different path counts as not built.
      slot(prefix + "FeaturizeSelectionInProductWithAConnector", NotBuilt(back == pick.get()));
      if (back)
        back->Release();
    }
    {
      KVRITPSList_var list;
      slot(prefix + "GetAllTPSLinkedToRGE",
           qdmTTRS->GetAllTPSLinkedToRGE(rge.get(), list.OutTyped()));
    }
    {
      KVRListValKVRBaseUnknown_var views;
      slot(prefix + "GetAllTPSViewLinkedToRGE",
           qdmTTRS->GetAllTPSViewLinkedToRGE(rge.get(), views));
    }
    {
      KVRIQDMSet* qdmSet = set;
      slot(prefix + "ManagePrdQDMSetFilter", qdmTTRS->ManagePrdQDMSetFilter(qdmSet));
    }
    unsigned char status = 0;
    slot(prefix + "ManageRGEBrokenStatus", qdmTTRS->ManageRGEBrokenStatus(rge.get(), status));
    {
      KVRITPSList_var list;
      slot(prefix + "GetTPSGeomLinkedToTTRS",
           qdmTTRS->GetTPSGeomLinkedToTTRS(top, list.OutTyped()));
    }
    {
      KVRListValKVRBaseUnknown_var objects;
      slot(prefix + "GetTPSAndViewsPointingObject",
           qdmTTRS->GetTPSAndViewsPointingObject(static_cast<Feature*>(top), objects));
    }
  }
  return answers;
}

// Both retrieve-services interfaces.
std::vector<Answer> ServicesSlots::CallRetrieveServices() {
  std::vector<Answer> answers;
  auto slot = [&answers](const std::string& iName, long iAnswer) {
    answers.push_back({iName, iAnswer});
  };
  KVRIRGE_var rge = RGE();
  {
    // No retrieval engine in this session: the batch fails before reading anything.
    KVRRawCollPV paths, tpsLists, ttrsLists;
    // The collection holds plain pointers; the path itself is kept alive by the fixture's member.
    paths.Append(path.get());
    unsigned char stop = 0;
    slot("QDM RetrieveTPSAndTTRSOfPaths",
         qdmRetrieve->RetrieveTPSAndTTRSOfPaths(&paths, &tpsLists, &ttrsLists, 0.5, &stop));
    // With no lists produced there is also nothing in the collection for this block to delete.
    EXPECT_EQ(tpsLists.Size(), 0);
  }
  // Seven slots are common to both retrieve interfaces. The QDM interface has one more before the
  // loop and one after it, hence 9 and 7 answers.
  for (int form = 0; form < 2; ++form) {
    const std::string prefix = form == 0 ? "QDM " : "TPS ";
    {
      KVRITPSList_var list;
      slot(prefix + "GetTPSOfPath",
           form == 0 ? qdmRetrieve->GetTPSOfPath(path.get(), nullptr, list.OutTyped())
                     : tpsRetrieve->GetTPSOfPath(path.get(), nullptr, list.OutTyped()));
    }
    {
      // The service hands back a list through a pointer to a pointer, and the caller deletes it.
      // It starts null so that the delete has no effect if the call sets nothing. GetFeaturesOfTPS
      // below follows the same rule.
      KVRListValKVRBaseUnknown_var* list = nullptr;
      slot(prefix + "GetTPSOfFeature", form == 0 ? qdmRetrieve->GetTPSOfFeature(Object(), &list, 0)
                                                 : tpsRetrieve->GetTPSOfFeature(Object(), &list));
      delete list;
    }
    {
      KVRITPSList_var list;
      slot(prefix + "GetTPSLinkedToFeature",
           form == 0 ? qdmRetrieve->GetTPSLinkedToFeature(Object(), list.OutTyped())
                     : tpsRetrieve->GetTPSLinkedToFeature(Object(), list.OutTyped()));
    }
    {
      KVRListValKVRBaseUnknown_var* list = nullptr;
      slot(prefix + "GetFeaturesOfTPS", form == 0 ? qdmRetrieve->GetFeaturesOfTPS(Datum(), &list)
                                                  : tpsRetrieve->GetFeaturesOfTPS(Datum(), &list));
      delete list;
    }
    {
      KVRITPSList_var list;
      KVRIUnknownList_var components;
      slot(prefix + "GetRelatedTPSAndComponents",
           form == 0 ? qdmRetrieve->GetRelatedTPSAndComponents(Datum(), list.OutTyped(),
                                                               components.OutTyped())
                     : tpsRetrieve->GetRelatedTPSAndComponents(Datum(), list.OutTyped(),
                                                               components.OutTyped()));
    }
    {
      // The pick path belongs to the caller, so it is deleted after the answer is recorded; a call
      // that makes none leaves the null, which delete accepts.
      KVRPickPath* pick = nullptr;
      slot(prefix + "GetPickPathFromZKBIds",
           form == 0 ? qdmRetrieve->GetPickPathFromZKBIds(&pick, nullptr, nullptr, Object())
                     : tpsRetrieve->GetPickPathFromZKBIds(&pick, nullptr, nullptr, Object()));
      delete pick;
    }
    {
      KVRPickPath* pick = nullptr;
      slot(prefix + "GetPickPathOfRGE",
           form == 0 ? qdmRetrieve->GetPickPathOfRGE(&pick, rge.get(), nullptr, nullptr)
                     : tpsRetrieve->GetPickPathOfRGE(&pick, rge.get(), nullptr, nullptr));
      delete pick;
    }
  }
  // These outputs only give the call somewhere to write. Their values are not checked, only the
  // answer code.
  unsigned char flag = 0;
  KVRMathTransformation position;
  KVRBaseUnknown_var context;
  slot("QDM IsSetInActiveContext",
       qdmRetrieve->IsSetInActiveContext(set, &flag, &position, context.OutTyped()));
  return answers;
}

// The general services, slot by slot.
std::vector<Answer> ServicesSlots::CallGeneralServices() {
  std::vector<Answer> answers;
  auto slot = [&answers](const std::string& iName, long iAnswer) {
    answers.push_back({iName, iAnswer});
  };
  KVRIQDMServices* s = general.get();
  KVRUnicodeString text;
  slot("GetNLSType", s->GetNLSType(Datum(), text));
  slot("GetNLSSuperType", s->GetNLSSuperType(Datum(), text));
  slot("GetNLSIcon", s->GetNLSIcon(Datum(), text));
  int argument = 0;
  slot("DispatchToGenerationDelegate", s->DispatchToGenerationDelegate(Datum(), &argument));
  {
    KVRITPSList_var sets;
    // Fetches the input for UpdateTolerancingSets. The answer is left unrecorded on purpose: this
    // method has its own slot just below, and a second entry would raise the total above 37.
    s->GetTPSSetsOfCurrentDocument(sets.OutTyped());
    slot("UpdateTolerancingSets", s->UpdateTolerancingSets(KVRTPSGraphicRedraw, sets.get(), 0));
  }
  {
    KVRITPSList_var sets;
    slot("GetTPSSetsOfCurrentDocument", s->GetTPSSetsOfCurrentDocument(sets.OutTyped()));
  }
  slot("SetVisu3dModeForAllTPSSets", s->SetVisu3dModeForAllTPSSets(1, 0));
  slot("SetWorkbenchContextForAllTPSSets", s->SetWorkbenchContextForAllTPSSets(0));
  // Reused as the output of all the yes-or-no slots that take a flag. Its value is not tested, so
  // nothing depends on what an earlier call left in it.
  KVRBoolean flag = 0;
  slot("EvaluateWorkbenchContext", s->EvaluateWorkbenchContext(KVRUnicodeString("Part"), flag));
  {
    KVRPathElement* context = nullptr;
    slot("GetContextPath", s->GetContextPath(set, &context));
    // The path comes back as a raw pointer, and held takes it over so that it is released at the
    // end of the block. The other raw results in this method are attached in the same way.
    KVRPathElement_var held;
    held.Attach(context);
  }
  slot("ConvertToParallelOnScreen", s->ConvertToParallelOnScreen(set, 1, 0));
  double first = 0, second = 0;
  slot("ConvertTolerance", s->ConvertTolerance(0.1, u"ISO", u"ASME", &first, &second));
  slot("DispatchToK2Delegate", s->DispatchToK2Delegate(&argument, nullptr));
  double length = 1, angle = 1;
  slot("ConvertParamUnitToMKS", s->ConvertParamUnitToMKS(length, angle));
  // The hole's technological result, seen as a plain object. The slots about technological results
  // use it, while the part and body checks are given the part's feature instead.
  KVRBaseUnknown* hole = static_cast<Feature*>(result);
  slot("IsHighLevelFeature", s->IsHighLevelFeature(hole, flag));
  slot("IsHighLevelPartFeature", s->IsHighLevelPartFeature(Object(), flag));
  slot("IsHighLevelUDFFeature", s->IsHighLevelUDFFeature(hole, flag));
  slot("IsHighLevelBodyFeature", s->IsHighLevelBodyFeature(Object(), flag));
  {
    KVRPathElement* resultPath = nullptr;
    slot("ExtractTRPathElement", s->ExtractTRPathElement(result, &resultPath));
    KVRPathElement_var held;
    held.Attach(resultPath);
    // A set of faces made for the caller, which is why it is deleted straight after the answer is
    // recorded.
    KVRSO* faces = nullptr;
    slot("RetrieveFacesfromTR", s->RetrieveFacesfromTR(KVRBaseUnknown_var(hole), &faces));
    delete faces;
    KVRBaseUnknown_var object(hole);
    slot("GetReferenceGeomFromConnector", s->GetReferenceGeomFromConnector(object));
    KVRHSO hso;
    slot("AddTRGeometryToHSO", s->AddTRGeometryToHSO(hole, &hso, 1, 0));
    KVRBaseUnknown* found = nullptr;
    // The path ends on the top face, not on the hole's wall from which the result was made. The
    // slot therefore only has to answer; found may stay null.
    KVRPathElement_var facePath = FreshPath();
    slot("GetTRGeomFromFace", s->GetTRGeomFromFace(facePath.get(), &found));
    KVRBaseUnknown_var heldResult;
    heldResult.Attach(found);
  }
  slot("IsHighLevelTTRS", s->IsHighLevelTTRS(top, flag));
  slot("CheckViewOrCapture", s->CheckViewOrCapture(Datum()));
  {
    KVRITPSList_var list;
    slot("GetTPSLinkedToHighLevelGeom",
         s->GetTPSLinkedToHighLevelGeom(ttrs.get(), path.get(), list.OutTyped()));
  }
  {
    KVRPathElement* resultPath = nullptr;
    // The path is extracted a second time because the connector slot needs one leading to the
    // result and the earlier one ended with its block. The answer is not recorded, since
    // ExtractTRPathElement already has its slot.
    s->ExtractTRPathElement(result, &resultPath);
    KVRPathElement_var held;
    // Attached before the next call, so the path stays held while the connector is made and is
    // released afterwards.
    held.Attach(resultPath);
    slot("CreateDrwConnectorOnTR", s->CreateDrwConnectorOnTR(resultPath));
  }
  // The expected 1 comes from the constructor, which linked this datum to this TTRS. Taking
  // another pair here would turn a correct refusal into a reported missing body.
  slot("CheckValidTTRS", NotBuilt(s->CheckValidTTRS(Datum(), top) == 1));
  slot("IsTTRSGeometryValidForAllTPS", s->IsTTRSGeometryValidForAllTPS(hole, flag));
  {
    KVRListValKVRBaseUnknown_var features;
    slot("GetImpactingFeatureList", s->GetImpactingFeatureList(access.get(), features));
  }
  {
    KVRBoolean version = 0, iso = 0;
    int level = 0;
    slot("GetStandardandSetInfo", s->GetStandardandSetInfo(Datum(), version, iso, level));
  }
  {
    KVRListValKVRUnicodeString texts, names;
    slot("GetListOfReferencedStandards", s->GetListOfReferencedStandards(set, texts));
    slot("GetListOfEngSymbolsForNotes", s->GetListOfEngSymbolsForNotes(set, names, texts));
  }
  {
    // The image bytes come back as an array that the caller frees with delete[]. The null start
    // covers a symbol for which no image is returned.
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    KVRBoolean normal = 0;
    KVRUnicodeString symbol("Diameter");
    slot("GetEngSymbolImage", s->GetEngSymbolImage(set, symbol, bytes, size, normal));
    delete[] bytes;
  }
  KVRBaseUnknown* setObject = static_cast<KVRIQDMSet*>(set);
  // An ISO set is neither ASME nor ANSI; the two support tests answer a flag.
  const KVRBoolean iso2016 = s->Is_ISO_14405_2016_Supported(setObject);
  // Either flag value is accepted, so the result does not depend on which edition the set is taken
  // to follow; only a value other than 0 or 1 is reported.
  slot("Is_ISO_14405_2016_Supported", NotBuilt(iso2016 == 0 || iso2016 == 1));
  // Here one value is required: the constructor made the set with the standard "ISO", so the
  // answer must be 0.
  slot("IsAsmeOrAnsiStandard", NotBuilt(s->IsAsmeOrAnsiStandard(setObject) == 0));
  const KVRBoolean asme2018 = s->Is_ASME_145_2018_Supported(setObject, 0);
  slot("Is_ASME_145_2018_Supported", NotBuilt(asme2018 == 0 || asme2018 == 1));
  return answers;
}

} // namespace

// The three groups run as separate statements, which fixes their order. The TTRS group goes first,
// changes top and asks for the removal of spare, and the other two work on the model it leaves.
TEST_F(ServicesSlots, EverySlotOfTheSelectionAndGeneralServicesIsBuilt) {
  const std::vector<Answer> ttrsAnswers = CallTTRSServices();
  const std::vector<Answer> retrieveAnswers = CallRetrieveServices();
  const std::vector<Answer> generalAnswers = CallGeneralServices();
  // 30 slots of the QDM form and 20 of the TPS form, 9 + 7 retrieve slots, 37 general.
  EXPECT_EQ(ttrsAnswers.size(), 30u + 20u);
  // The counts guard the loop below: a slot left out of a Call method would otherwise go
  // unnoticed. For the retrieve services the QDM total is 1 + 7 + 1. Adding or removing a slot
  // means changing the matching number.
  EXPECT_EQ(retrieveAnswers.size(), 9u + 7u);
  EXPECT_EQ(generalAnswers.size(), 37u);
  // Goes through the addresses of the three vectors to avoid copying them. Only E_NOTIMPL fails,
  // so S_FALSE, E_FAIL and other codes count as built, and the slot's name identifies the method
  // in the message.
  for (const std::vector<Answer>* answers : {&ttrsAnswers, &retrieveAnswers, &generalAnswers})
    for (const Answer& a : *answers)
      EXPECT_NE(a.answer, static_cast<long>(E_NOTIMPL)) << a.slot;
}
