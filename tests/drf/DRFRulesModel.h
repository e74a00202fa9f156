// A bracket with datums on real TTRS for the datum references, modifier rules and analysis of
// compartment texts, and DRF services initialised with a frame of its ISO 5459:2011 set.
#pragma once

#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFServicesImpl.h"
#include "feature/KVRISpecObject.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "system/KVRMsgCatalog.h"
#include "ttrs/KVRITTRSList.h"


#include <string>
#include <vector>

namespace drftest {

inline KVRIQDMDRFServices_var NewServices() {
  KVRIQDMDRFServices_var services;
  KVRQDMInstantiateComponent(68, services.Out());
  return services;
}

// The implementation object behind the interface (the identity of every interface).
inline KVRTPSDRFServicesImpl* Impl(const KVRIQDMDRFServices_var& iServices) {
  return dynamic_cast<KVRTPSDRFServicesImpl*>(MakeBaseUnknownVar(iServices.get()).get());
}

// A handler of interface I on a model object (null for none).
template <class I, class T> KVRHandler<I> Handle(T* iObject) {
  KVRHandler<I> handler;
  if (iObject)
    handler = static_cast<I*>(iObject);
  return handler;
}

inline std::vector<std::string> Texts(const KVRListValKVRUnicodeString& iList) {
  std::vector<std::string> texts;
  for (int i = 1; i <= iList.Size(); ++i)
    texts.push_back(iList[i].ConvertToUTF8());
  return texts;
}

// The feature names of objects (empty for one that is no feature).
inline std::vector<std::string> FeatureNames(const KVRListValKVRBaseUnknown_var& iObjects) {
  std::vector<std::string> names;
  for (int i = 1; i <= iObjects.Size(); ++i) {
    KVRISpecObject_var feature = iObjects[i];
    KVRUnicodeString name;
    if (feature)
      feature->GetName(name);
    names.push_back(name.ConvertToUTF8());
  }
  return names;
}

inline std::vector<int> Ints(const KVRRawCollint& iList) {
  std::vector<int> values;
  for (int i = 1; i <= iList.Size(); ++i)
    values.push_back(iList[i]);
  return values;
}

inline KVRUnicodeString Rule(const char* iKey, std::vector<KVRUnicodeString> iParameters = {}) {
  return KVRMsgCatalog::BuildMessage("KVRTPSRules", iKey, iParameters.data(),
                                     static_cast<int>(iParameters.size()));
}

inline std::string Text(const char* iKey) {
  return Rule(iKey).ConvertToUTF8();
}

// The first-failure message of a rule key with its parameters.
inline std::string Message(const char* iKey, std::vector<KVRUnicodeString> iParameters) {
  return Rule(iKey, std::move(iParameters)).ConvertToUTF8();
}

// A 60 x 40 x 10 bracket with two through holes on its top face, a hole in its front face and a
// sphere above it, in a part
// whose set of the standard and level holds:
//   A (bottom plane) and B (left plane), simple; C contacting (front plane); P projected 25
//   (back plane); H projected with hidden values (right plane); D on the first hole (along z),
//   K on a hole in the front face (along y); S on the sphere; E from the collection of both top
//   holes, written E-E;
// the frame of the services, which other tests give texts; the TTRS of every face.
struct RulesModel {
  explicit RulesModel(const std::string& iStandard = "ISO", int iLevel = 4) {
    part = builder.Part("Bracket");
    set = builder.AnnotationSet(part, iStandard, iLevel);
    kvrhost::GeometryBuilder g = kvrhost::TTRSBuilder::Geometry(part);
    body = g.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
    hole1 = g.Hole(body->FindFace("Top"), {15, 20}, {6, kvrhost::Through}).wall;
    hole2 = g.Hole(body->FindFace("Top"), {45, 20}, {6, kvrhost::Through}).wall;
    side = g.Hole(body->FindFace("Front"), {10, 5}, {4, 10}).wall;
    sphere = g.SphereFace(body, KVRMathPoint(30, 20, 30), 5);
    A = Datum("A", TTRS("Bottom"));
    B = Datum("B", TTRS("Left"));
    C = Datum("C", TTRS("Front"));
    C->Contacting();
    P = Datum("P", TTRS("Back"));
    P->Projected(25.0);
    H = Datum("H", TTRS("Right"));
    H->Projected(10.0).HideProjectedValues();
    D = Datum("D", TTRS({hole1}));
    K = Datum("K", TTRS({side}));
    S = Datum("S", TTRS({sphere}));
    E = builder.CollectionDatum(set, "E", "E-E");
    kvrhost::TTRSBuilder::SetTTRS(E, {TTRS({hole1, hole2})});
    frame = builder.Frame(set, "A");
    services = NewServices();
    services->InitWithTPS(frame);
  }

  kvrhost::TTRS* TTRS(const char* iFace) { return TTRS({body->FindFace(iFace)}); }
  kvrhost::TTRS* TTRS(const std::vector<kvrhost::Face*>& iFaces) {
    return kvrhost::TTRSBuilder::TTRS(set, iFaces);
  }
  kvrhost::DatumAnnotation* Datum(const char* iLabel, kvrhost::TTRS* iTTRS) {
    kvrhost::DatumAnnotation* datum = builder.Datum(set, iLabel);
    kvrhost::TTRSBuilder::SetTTRS(datum, {iTTRS});
    return datum;
  }
  // The first TTRS of a datum.
  static kvrhost::TTRS* DatumTTRS(kvrhost::DatumAnnotation* iDatum) {
    KVRITTRSList_var list;
    if (!iDatum || FAILED(iDatum->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
      return nullptr;
    return dynamic_cast<kvrhost::TTRS*>(list->At(0).get());
  }
  KVRTPSDRFServicesImpl* Services() { return Impl(services); }
  static KVRBaseUnknown_var Object(kvrhost::Annotation* iAnnotation) {
    return KVRBaseUnknown_var(Handle<KVRITPS>(iAnnotation));
  }
  static KVRBaseUnknown_var Object(kvrhost::TTRS* iTTRS) {
    return KVRBaseUnknown_var(Handle<KVRITTRS>(iTTRS));
  }

  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::Body* body = nullptr;
  kvrhost::Face* hole1 = nullptr;
  kvrhost::Face* hole2 = nullptr;
  kvrhost::Face* side = nullptr;
  kvrhost::Face* sphere = nullptr;
  kvrhost::DatumAnnotation *A = nullptr, *B = nullptr, *C = nullptr, *P = nullptr, *H = nullptr,
                           *D = nullptr, *K = nullptr, *S = nullptr, *E = nullptr;
  kvrhost::ReferenceFrame* frame = nullptr;
  KVRIQDMDRFServices_var services;
};

} // namespace drftest
