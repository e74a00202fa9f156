// vantrel-host links: the annotations linked to the faces of the sample ISO bracket. For each
// face: the TTRS pointing at its RGE and those composed of them, and its annotations, through
// the library's TTRS services (component 1) and as a feature through its retrieve services;
// then each annotation of the set with its TTRS and their faces.
#include "app/Commands.h"
#include "feature/Feature.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPS.h"
#include "ttrs/KVRTTRSStructServices.h"
#include "ttrs/TTRS.h"

#include <cstdio>
#include <string>

namespace {

std::string NameOf(IUnknown* iObject) {
  KVRBaseUnknown_var object(iObject);
  auto* feature = object ? dynamic_cast<kvrhost::Feature*>(object->GetImpl()) : nullptr;
  return feature ? feature->Name().ConvertToUTF8() : "?";
}

template <class L> std::string Names(L* iList) {
  std::string text;
  for (int i = 0; iList && i < iList->Size(); ++i)
    text += (i > 0 ? ", " : "") + NameOf(iList->At(i).get());
  return text.empty() ? "none" : text;
}

std::string FacesOf(kvrhost::TTRS* iTTRS) {
  KVRListValKVRBaseUnknown_var supports;
  KVRTTRSStructServices::GetComponentsList(KVRITTRS_var(iTTRS), 1, supports);
  std::string text;
  for (int i = 1; i <= supports.Size(); ++i) {
    auto* face = dynamic_cast<kvrhost::Face*>(supports[i] ? supports[i]->GetImpl() : nullptr);
    text += (i > 1 ? ", " : "") + (face ? face->Name() : std::string("?"));
  }
  return text.empty() ? "none" : text;
}

} // namespace

int RunLinksCommand(int iArgc, char**) {
  if (iArgc > 2) {
    std::fprintf(stderr, "usage: vantrel-host links\n");
    return 2;
  }
  KVRITPSTTRSServices_var component;
  KVRTPSInstantiateComponent(1, component.Out());
  KVRIQDMTTRSServices_var services = component.get();
  if (!services) {
    std::fprintf(stderr, "vantrel-host: no TTRS services component\n");
    return 1;
  }
  KVRIQDMRetrieveServices_var retrieve;
  KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                          retrieve.Out());
  if (!retrieve) {
    std::fprintf(stderr, "vantrel-host: no retrieve services component\n");
    return 1;
  }
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(sample.isoPart);
  std::printf("Faces of the sample ISO bracket\n");
  for (kvrhost::Face* face : container->Geometry().Bodies().front()->Faces()) {
    if (face->Name().empty())
      continue;
    KVRIRGE* rge = container->RGEOf(face);
    KVRITTRSList_var pointing, composed;
    services->GetPointingTTRS(rge, pointing.OutTyped());
    for (int i = 0; pointing && i < pointing->Size(); ++i)
      services->GetTTRSComposedOfTTRS(pointing->At(i).get(), composed.OutTyped());
    KVRITPSList_var annotations;
    services->GetAllTPSLinkedToRGE(rge, annotations.OutTyped());
    KVRITPSList_var ofFeature;
    retrieve->GetTPSLinkedToFeature(static_cast<KVRBaseUnknown*>(static_cast<kvrhost::Cell*>(face)),
                                    ofFeature.OutTyped());
    std::printf("%s\n", face->Name().c_str());
    std::printf("  pointing TTRS  %s\n", Names(pointing.get()).c_str());
    std::printf("  composed TTRS  %s\n", Names(composed.get()).c_str());
    std::printf("  annotations    %s\n", Names(annotations.get()).c_str());
    std::printf("  of the feature %s\n", Names(ofFeature.get()).c_str());
  }
  std::printf("Annotations of the sample ISO set\n");
  KVRITPSList_var all;
  static_cast<KVRIQDMSet*>(sample.isoSet)->GetAnnotations(all.OutTyped());
  for (int i = 0; all && i < all->Size(); ++i) {
    KVRITPS_var annotation = all->At(i);
    KVRITTRSList_var ttrsList;
    if (!annotation || FAILED(annotation->GetTTRS(ttrsList.OutTyped())) || !ttrsList ||
        ttrsList->Size() == 0)
      continue;
    std::printf("%s\n", NameOf(annotation.get()).c_str());
    for (int j = 0; j < ttrsList->Size(); ++j) {
      auto* ttrs = dynamic_cast<kvrhost::TTRS*>(ttrsList->At(j)->GetImpl());
      if (ttrs)
        std::printf("  %s on %s\n", NameOf(ttrsList->At(j).get()).c_str(), FacesOf(ttrs).c_str());
    }
  }
  return 0;
}
