// vantrel-host links: the annotations linked to the faces of the sample ISO bracket. For each
// face: the TTRS pointing at its RGE and those composed of them, and its annotations, through
// the library's TTRS services (component 1) and as a feature through its retrieve services;
// then each annotation of the set with its TTRS and their faces. With --broken FACE, that face's
// RGE is broken under the broken-display mode 1 and the annotations then broken are listed.
#include "app/Commands.h"
#include "feature/Feature.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/Face.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMBrokenAnnotation.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/TolerancingUIServices.h"
#include "ttrs/KVRTTRSStructServices.h"
#include "ttrs/TTRS.h"

#include <cstdio>
#include <string>

namespace {

// Goes from the interface to the object behind it before the cast, so the name comes from the
// host's Feature class. Null and an object that is not a Feature both give "?".
std::string NameOf(IUnknown* iObject) {
  KVRBaseUnknown_var object(iObject);
  auto* feature = object ? dynamic_cast<kvrhost::Feature*>(object->GetImpl()) : nullptr;
  return feature ? feature->Name().ConvertToUTF8() : "?";
}

// For lists counted from 0. A null list and an empty one both give "none", while an item without a
// name source still takes its place as "?".
template <class L> std::string Names(L* iList) {
  std::string text;
  for (int i = 0; iList && i < iList->Size(); ++i)
    text += (i > 0 ? ", " : "") + NameOf(iList->At(i).get());
  return text.empty() ? "none" : text;
}

// The support list counts from 1, unlike the lists that Names takes. A support that is not a host
// Face is kept as "?", so the text has one entry for each support.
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

namespace {

// Breaks the RGE of the face, lets the TTRS services follow its broken state under the
// broken-display mode 1, and lists the annotations of the set that are then broken.
int ListBrokenAnnotations(KVRIQDMTTRSServices* iServices, kvrhost::TTRSContainer* iContainer,
                          kvrhost::AnnotationSet* iSet, const std::string& iFace) {
  // Only the first body is searched, and front() needs the container to have at least one.
  kvrhost::Face* face = iContainer->Geometry().Bodies().front()->FindFace(iFace);
  if (!face) {
    std::fprintf(stderr, "vantrel-host: no face %s on the sample ISO bracket\n", iFace.c_str());
    return 2;
  }
  // A local object, so that it outlives both the status update and the GetBrokenStatus calls
  // below, which must run under the same mode.
  kvrhost::ScopedBrokenDisplayMode mode(1);
  kvrhost::RGE* rge = iContainer->RGEOf(face);
  // Must come before ManageRGEBrokenStatus, which is called to follow the state set here; the
  // annotations are asked for their status only after both steps.
  rge->MarkBroken();
  unsigned char status = 0;
  KVRBaseUnknown_var rgeObject = rge->GetImpl();
  iServices->ManageRGEBrokenStatus(rgeObject.get(), status);
  std::printf("Broken face %s (status %d)\n", iFace.c_str(), status);
  KVRITPSList_var all;
  static_cast<KVRIQDMSet*>(iSet)->GetAnnotations(all.OutTyped());
  std::string broken;
  for (int i = 0; all && i < all->Size(); ++i) {
    KVRIQDMBrokenAnnotation_var annotation = all->At(i).get();
    KVRBoolean flag = 0;
    // An annotation is listed only if it offers the interface, the query succeeds and the flag is
    // set. A failed query therefore leaves it out, the same as one that is not broken.
    if (annotation && SUCCEEDED(annotation->GetBrokenStatus(&flag)) && flag)
      broken += (broken.empty() ? "" : ", ") + NameOf(all->At(i).get());
  }
  std::printf("  broken annotations  %s\n", broken.empty() ? "none" : broken.c_str());
  return 0;
}

} // namespace

// Returns 2 for wrong arguments or an unknown face, 1 when a services component is missing and 0
// otherwise.
int RunLinksCommand(int iArgc, char** iArgv) {
  // The four arguments are the program, "links", "--broken" and the face. With "links --broken"
  // alone iArgc is 3, so broken stays false and the next test prints the usage.
  const bool broken = iArgc == 4 && std::string(iArgv[2]) == "--broken";
  if (iArgc > 2 && !broken) {
    std::fprintf(stderr, "usage: vantrel-host links [--broken FACE]\n");
    return 2;
  }
  KVRITPSTTRSServices_var component;
  KVRTPSInstantiateComponent(1, component.Out());
  KVRIQDMTTRSServices_var services = component.get();
  // The HRESULT of the instantiation is not read; the command goes by whether the interface was
  // obtained.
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
  if (broken)
    return ListBrokenAnnotations(services.get(), container, sample.isoSet, iArgv[3]);
  std::printf("Faces of the sample ISO bracket\n");
  // Walks the first body only, the same one in which ListBrokenAnnotations looks up its face.
  // Faces without a name are passed over, as nothing could identify them in the output.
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
    // The question goes to the face itself here, not to its RGE, so that the two annotation lines
    // printed below can be compared. The cast goes by way of Cell to fix which base pointer of the
    // face is passed.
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
    // An annotation without TTRS is dropped before its name is printed, so this part can show
    // fewer annotations than the set holds. A failed GetTTRS has the same effect.
    if (!annotation || FAILED(annotation->GetTTRS(ttrsList.OutTyped())) || !ttrsList ||
        ttrsList->Size() == 0)
      continue;
    std::printf("%s\n", NameOf(annotation.get()).c_str());
    for (int j = 0; j < ttrsList->Size(); ++j) {
      // FacesOf needs the host's TTRS object, while the name is read through the list item; an
      // item backed by another class prints no line.
      auto* ttrs = dynamic_cast<kvrhost::TTRS*>(ttrsList->At(j)->GetImpl());
      if (ttrs)
        std::printf("  %s on %s\n", NameOf(ttrsList->At(j).get()).c_str(), FacesOf(ttrs).c_str());
    }
  }
  return 0;
}
