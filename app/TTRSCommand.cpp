// vantrel-host ttrs: the TTRS of the sample ISO set (a bracket with four holes). For each TTRS:
// its composition and invariance class, its components (RGE or sub-TTRS), the TTRS it
// represents, the TTRS that represent it (through the library's TTRS services, component
// 1) and the annotations that point at it (through the host's pointing-objects query).
#include "app/Commands.h"
#include "feature/Feature.h"
#include "fixture/ModelBuilderTTRS.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRITPS.h"
#include "ttrs/TTRS.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Indexed directly by the class value, so the seven names must stay in the order of the KVRMmr
// constants, with KVRMmrSpherical at 0 and KVRMmrNoClass at 6.
const char* const kClassNames[] = {"spherical", "cylindrical", "planar", "prismatic",
                                   "revolute",  "complex",     "none"};

// A value outside the range gives "?", which keeps it apart from "none", the name of a class in
// its own right.
const char* ClassName(int iClass) {
  return iClass >= KVRMmrSpherical && iClass <= KVRMmrNoClass ? kClassNames[iClass] : "?";
}

// The object's name; with its late type in front when iWithType is set.
std::string NameOf(IUnknown* iObject, bool iWithType = false) {
  KVRBaseUnknown_var object(iObject);
  auto* feature = object ? dynamic_cast<kvrhost::Feature*>(object->GetImpl()) : nullptr;
  // Null and objects that are not Features end here, so "?" comes without a type even when
  // iWithType is set.
  if (!feature)
    return "?";
  std::string name = feature->Name().ConvertToUTF8();
  return iWithType ? feature->LateType() + " \"" + name + "\"" : name;
}

// Counts from 1, as KVRListVal lists do.
std::string Names(const KVRListValKVRBaseUnknown_var& iObjects, bool iWithType = false) {
  std::string text;
  for (int i = 1; i <= iObjects.Size(); ++i)
    text += (i > 1 ? ", " : "") + NameOf(iObjects[i].get(), iWithType);
  return text.empty() ? "none" : text;
}

void PrintTTRS(kvrhost::TTRS* iTTRS, KVRITPSTTRSServices* iServices) {
  KVRITTRS* ttrs = iTTRS;
  // Both values are preset because the HRESULTs are not read: a call that writes nothing prints
  // "none" for the invariance class and "computed" for the canonicity.
  int invariance = KVRMmrNoClass;
  ttrs->GetInvarianceClass(&invariance);
  KVRTTRSCanonicityRespecType canonicity = KVRTTRSComputed;
  iTTRS->GetCanonicityType(&canonicity);
  std::printf("%s\n", NameOf(ttrs).c_str());
  std::printf("  class            %s, %s\n",
              ttrs->GetCompositionKind() == kvrhost::TTRS::OnRGE ? "on RGE" : "of TTRS",
              canonicity == KVRTTRSUserDefined ? "user-defined" : "computed");
  std::printf("  invariance class %s\n", ClassName(invariance));

  KVRListValKVRBaseUnknown_var components;
  ttrs->GetComponents(components);
  std::printf("  components       %s\n", Names(components).c_str());

  KVRITTRS_var represented;
  ttrs->GetRepresentedTTRS(represented.OutTyped());
  std::printf("  represents       %s\n", represented ? NameOf(represented.get()).c_str() : "none");

  // The service returns a list counted from 0; its items are copied into a KVRListVal so that
  // Names can print them. A failed call or a null list leaves the copy empty, which prints "none".
  KVRListValKVRBaseUnknown_var representing;
  KVRITTRSList_var list;
  if (SUCCEEDED(iServices->GetRepresentingTTRS(ttrs, 1 | 2, list.OutTyped(), 0)) && list)
    for (int i = 0; i < list->Size(); ++i)
      representing.Append(KVRBaseUnknown_var(list->At(i).get()));
  std::printf("  represented by   %s\n", Names(representing).c_str());

  // The caller owns the returned list, so the unique_ptr deletes it. Null and an empty list print
  // the same "none". The type is shown because annotations of different types can point at one
  // TTRS.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> annotations(
      iTTRS->ListPointingObjects(KVRITPS::ClassIID));
  std::printf("  annotations      %s\n", annotations ? Names(*annotations, true).c_str() : "none");
}

} // namespace

int RunTTRSCommand(int iArgc, char**) {
  // The command takes no options, so one further argument is enough for the usage and exit code 2.
  if (iArgc > 2) {
    std::fprintf(stderr, "usage: vantrel-host ttrs\n");
    return 2;
  }
  KVRITPSTTRSServices_var services;
  if (FAILED(KVRTPSInstantiateComponent(1, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no TTRS services component\n");
    return 1;
  }
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  KVRIQDMSet* set = sample.isoSet;
  KVRITTRSList_var ttrsList;
  // Only a failed call or a null list is an error; an empty list goes on, prints the title alone
  // and returns 0.
  if (FAILED(set->GetTTRSList(ttrsList.OutTyped())) || !ttrsList) {
    std::fprintf(stderr, "vantrel-host: the sample set has no TTRS\n");
    return 1;
  }
  std::printf("TTRS of the sample ISO set\n");
  for (int i = 0; i < ttrsList->Size(); ++i) {
    KVRITTRS_var ttrs = ttrsList->At(i).get();
    // PrintTTRS needs the host's class for the canonicity and the pointing objects, so an item
    // backed by another class is passed over.
    if (auto* model = ttrs ? dynamic_cast<kvrhost::TTRS*>(ttrs->GetImpl()) : nullptr)
      PrintTTRS(model, services);
  }
  return 0;
}
