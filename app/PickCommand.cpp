// vantrel-host pick FACE [--cell] [--no-manager] [--product]: a face of the sample ISO bracket
// picked by its pick path, which ends on the face's B-rep access (with --cell, on the cell
// itself). Prints the RGE that the TTRS services (component 1) find for the pick and the route
// they took (the set's dynamic RGE manager, with --no-manager a comparison of the part's RGE,
// with --cell the RGE pointing at the cell), the TTRS of the pick with their classes, its annotations through
// the TTRS services and through the retrieve services' path search, and the high-level tests
// of the general services along the path. With --product the face is picked under the first
// instance of the bracket in the sample assembly, and the pick is featurized with a connector
// of the assembly, twice: the first pick makes the connector, the second finds it.
#include "app/Commands.h"
#include "feature/Feature.h"
#include "fixture/ModelBuilderTTRS.h"
#include "geometry/BRepAccess.h"
#include "geometry/Face.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMRetrieveServices.h"
#include "services/KVRIQDMServices.h"
#include "services/KVRIQDMTTRSServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSet.h"
#include "transfer/KVRIQDMDynamicManagerForRGEs.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRPickPath.h"
#include "vis/KVRSO.h"
#include "feature/KVRISpecObject.h"
#include "feature/KVRISpecAttrAccess.h"
#include "tree/KVRIRGEGenerateZKBIds.h"
#include "ttrs/RGE.h"
#include "product/Product.h"
#include "product/ProductInstance.h"

#include <memory>

#include <cstdio>
#include <string>

namespace {

// Gives "?" for null and for an object that is not a Feature. A face needs its own cast to be
// named, which ModelName does.
std::string NameOf(IUnknown* iObject) {
  KVRBaseUnknown_var object(iObject);
  auto* feature = object ? dynamic_cast<kvrhost::Feature*>(object->GetImpl()) : nullptr;
  return feature ? feature->Name().ConvertToUTF8() : "?";
}

// Takes lists counted from 0; the KVRListVal lists in this command count from 1 and are joined by
// their own loop. Null and empty lists both give "none".
template <class L> std::string Names(L* iList) {
  std::string text;
  for (int i = 0; iList && i < iList->Size(); ++i)
    text += (i > 0 ? ", " : "") + NameOf(iList->At(i).get());
  return text.empty() ? "none" : text;
}

// Gives -1 when the set has no manager or the manager does not offer the cache interface, which
// keeps that case apart from an empty cache, 0.
int CacheSize(kvrhost::AnnotationSet* iSet) {
  IUnknown_var manager;
  static_cast<KVRIQDMSet*>(iSet)->GetDynamicRGEManager(manager.OutTyped());
  KVRIQDMDynamicManagerForRGEs_var typed(manager.get());
  return typed ? typed->GetCacheSize() : -1;
}

// The tags the path services store on an RGE: the ids of the part's rep path (its product's
// and its own), then the number of each cell.
std::string StoreTags(KVRBaseUnknown* iRGE, int iProduct, int iPart, int iCell) {
  // The RGE must offer attribute access, as the pointer is used without a test. Two integer lists
  // are written, the path ids with the product before the part, and the cell number alone. For
  // product 4, part 7 and cell 12 the lists are (4, 7) and (12), and the returned text is "4 7 /
  // 12".
  KVRISpecAttrAccess_var attributes(iRGE);
  KVRISpecAttrKey_var prefix, ids;
  // Attach takes over the reference that GetAttrKey returns, so the key is released once when the
  // local goes out of scope.
  prefix.Attach(attributes->GetAttrKey(KVRRGEZKBIdPartAttribute));
  ids.Attach(attributes->GetAttrKey(KVRRGEZKBIdAttribute));
  KVRRawCollint prefixIds, cellIds;
  prefixIds.Append(iProduct);
  prefixIds.Append(iPart);
  cellIds.Append(iCell);
  attributes->SetListInteger(prefix.get(), prefixIds);
  attributes->SetListInteger(ids.get(), cellIds);
  return std::to_string(iProduct) + " " + std::to_string(iPart) + " / " + std::to_string(iCell);
}

std::string ModelName(KVRBaseUnknown* iModel) {
  // Faces are tried first because their name comes from Face, not from Feature; other models go
  // through NameOf. A null model passes through both casts as null and ends as "?".
  auto* object = dynamic_cast<kvrhost::ModelObject*>(iModel);
  if (auto* face = dynamic_cast<kvrhost::Face*>(object))
    return face->Name();
  return iModel ? NameOf(iModel) : "?";
}

// Returns the exit code with the message, so that a caller can leave with "return Usage()".
int Usage() {
  std::fprintf(stderr, "usage: vantrel-host pick FACE [--cell] [--no-manager] [--product]\n");
  return 2;
}

// The pick of the face under the first bracket of the assembly, featurized twice.
int PickInProduct(KVRIQDMTTRSServices* iServices, const std::string& iFaceName) {
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  kvrhost::ModelBuilder::SampleAssembly assembly = builder.SampleBracketAssembly(sample);
  // The assembly's document is made active here, not the part's as in RunPickCommand, because this
  // pick starts at the assembly product.
  builder.Activate(assembly.product.document);
  kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(sample.isoPart);
  kvrhost::Face* face = container->Geometry().Bodies().front()->FindFace(iFaceName);
  if (!face) {
    std::fprintf(stderr, "vantrel-host: no face %s on the sample ISO bracket\n",
                 iFaceName.c_str());
    return 2;
  }
  std::printf("Pick %s of the sample ISO bracket under Bracket.1 of Bracket assembly\n",
              iFaceName.c_str());
  // Each run builds a new access and a new path, because the featurization may replace the leaf of
  // the path it is given. Only the product is shared between the runs, so a connector made by the
  // first is there for the second to find.
  for (int run = 1; run <= 2; ++run) {
    KVRBaseUnknown_var picked;
    picked.Attach(static_cast<kvrhost::ModelObject*>(
        new kvrhost::BRepAccess(face, static_cast<kvrhost::Feature*>(sample.isoPart.part))));
    KVRPathElement_var path;
    path.Attach(new KVRPathElement);
    // The elements go in from root to leaf: assembly, bracket instance, part, access. The leaf
    // must come last, as the code below reads it back from that end.
    path->AddChildElement(static_cast<kvrhost::Feature*>(assembly.product.product));
    path->AddChildElement(static_cast<KVRIProduct*>(assembly.first));
    path->AddChildElement(static_cast<kvrhost::Feature*>(sample.isoPart.part));
    path->AddChildElement(picked.get());
    // Counted just before the call, so that the difference shows whether this run added a
    // connector.
    const size_t before = assembly.product.product->Connectors().size();
    KVRIProduct* product = assembly.product.product;
    KVRPathElement_var back;
    back.Attach(iServices->FeaturizeSelectionInProductWithAConnector(path.get(), product));
    const size_t after = assembly.product.product->Connectors().size();
    // Puts the cursor on the leaf end, so that the first NextFatherElement returns the leaf itself
    // and not its father.
    path->InitToLeafElement();
    KVRBaseUnknown* leaf = path->NextFatherElement();
    // Compares the objects behind the interfaces, since two interface pointers can differ and
    // still belong to one object.
    const bool replaced = leaf && leaf->GetImpl() != picked->GetImpl();
    // The outcome and the status are worked out here, not returned by the service. If the count
    // goes from 0 to 1 and the leaf was replaced, the run prints "made" and status 1; if it then
    // stays at 1 with a replaced leaf, it prints "found" and status 0. An unchanged leaf prints
    // "no connector" whatever the counts are.
    std::printf("  run %d          leaf %s, %s (status %d), same path %s\n", run,
                replaced ? NameOf(leaf).c_str() : "unchanged",
                !replaced ? "no connector" : after > before ? "made" : "found",
                replaced && after > before ? 1 : 0, back.get() == path.get() ? "yes" : "no");
  }
  std::printf("  connectors     %zu in Bracket assembly\n",
              assembly.product.product->Connectors().size());
  return 0;
}

} // namespace

// Returns 2 for wrong arguments or an unknown face, 1 when a component is missing and 0 otherwise.
// Results that fail later are printed and do not change the exit code.
int RunPickCommand(int iArgc, char** iArgv) {
  if (iArgc < 3)
    return Usage();
  const std::string faceName = iArgv[2];
  bool cellPick = false, noManager = false, inProduct = false;
  // Options may come in any order and be repeated; the first unknown one ends the command before a
  // model is built.
  for (int i = 3; i < iArgc; ++i) {
    const std::string option = iArgv[i];
    if (option == "--cell")
      cellPick = true;
    else if (option == "--no-manager")
      noManager = true;
    else if (option == "--product")
      inProduct = true;
    else
      return Usage();
  }
  KVRITPSTTRSServices_var ttrsServices;
  KVRTPSInstantiateComponent(1, ttrsServices.Out());
  KVRIQDMTTRSServices_var qdmTTRSServices = ttrsServices.get();
  KVRIQDMRetrieveServices_var retrieve;
  KVRInstantiateComponent("KVRTPSRetrieveServices", KVRIQDMRetrieveServices::ClassIID,
                          retrieve.Out());
  KVRIQDMServices_var general;
  KVRQDMInstantiateComponent(56, general.Out());
  // The HRESULTs of the four requests are not read; this one test on the pointers stands for them
  // all, so the code below can use each without a check.
  if (!ttrsServices || !qdmTTRSServices || !retrieve || !general) {
    std::fprintf(stderr, "vantrel-host: a services component is missing\n");
    return 1;
  }

  // Leaves before the other two flags are read, so --cell and --no-manager are accepted with
  // --product but have no effect.
  if (inProduct)
    return PickInProduct(qdmTTRSServices.get(), faceName);

  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  builder.Activate(sample.isoPart.document);
  kvrhost::TTRSContainer* container = kvrhost::TTRSBuilder::Container(sample.isoPart);
  kvrhost::Face* face = container->Geometry().Bodies().front()->FindFace(faceName);
  if (!face) {
    std::fprintf(stderr, "vantrel-host: no face %s on the sample ISO bracket\n", faceName.c_str());
    return 2;
  }
  // Must run before GetTTRSFromSelection, or the selection would still find the manager.
  if (noManager)
    sample.isoSet->NoRGEManager();

  // The pick path: the part's product, the part, then the face's access or the cell.
  KVRBaseUnknown_var picked;
  // The face belongs to the geometry, so it is assigned and the variable holds a reference of its
  // own. The access is created here, so Attach takes over the reference it was born with;
  // assigning it would leave one too many.
  if (cellPick)
    picked = static_cast<kvrhost::ModelObject*>(face);
  else
    picked.Attach(static_cast<kvrhost::ModelObject*>(new kvrhost::BRepAccess(face, nullptr)));
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  path->AddChildElement(static_cast<KVRBaseUnknown*>(sample.isoPart.product));
  path->AddChildElement(static_cast<kvrhost::Feature*>(sample.isoPart.part));
  path->AddChildElement(picked.get());

  std::printf("Pick %s of the sample ISO bracket (%s)\n", faceName.c_str(),
              cellPick ? "cell" : "B-rep access");
  KVRIUnknownList_var rges;
  HRESULT hr = ttrsServices->GetTTRSFromSelection(picked.get(), rges.OutTyped());
  // Derived from the options, not reported by the services. The cell test comes first, so --cell
  // with --no-manager prints "pointing RGE".
  const char* route = cellPick ? "pointing RGE" : noManager ? "comparison" : "manager";
  std::printf("  RGE            %s (%s, 0x%08X)\n", Names(rges.get()).c_str(), route,
              static_cast<unsigned>(hr));
  // Read after the selection, so the number includes what that call put in the cache. The other
  // two routes print no such line.
  if (!cellPick && !noManager)
    std::printf("  manager cache  %d entries\n", CacheSize(sample.isoSet));

  // Only the first RGE is used for the tags and the pick path. The tags are written before
  // GetPickPathOfRGE gets the same RGE, so keep the two steps in this order.
  if (rges && rges->Size() > 0) {
    KVRBaseUnknown_var rge = MakeBaseUnknownVar(rges->At(0).get());
    std::printf("  tags           %s\n",
                StoreTags(rge.get(), static_cast<int>(sample.isoPart.product->Tag()),
                          static_cast<int>(sample.isoPart.part->Tag()), face->Number())
                    .c_str());
    KVRPathElement_var context;
    context.Attach(new KVRPathElement);
    context->AddChildElement(static_cast<KVRBaseUnknown*>(sample.isoPart.product));
    KVRPickPath* pickPath = nullptr;
    hr = retrieve->GetPickPathOfRGE(&pickPath, rge.get(), context.get(), nullptr);
    // The pick path comes back as a raw pointer that the caller deletes. It stays usable through
    // pickPath until the end of this block, and null is accepted.
    std::unique_ptr<KVRPickPath> owned(pickPath);
    std::string reps;
    for (int i = 0; pickPath && i < pickPath->GetSize(); ++i)
      reps += (i > 0 ? " / " : "") + ModelName(pickPath->GetRep(i)->GetModel());
    std::printf("  pick path      %s (0x%08X)\n", reps.empty() ? "none" : reps.c_str(),
                static_cast<unsigned>(hr));
  }

  KVRITTRSList_var ttrs;
  // The HRESULT is not read: a null list and an empty one both end in the "none" line below the
  // loop.
  ttrsServices->GetTTRSOfSelectedObject(picked.get(), 0, ttrs.OutTyped(), nullptr);
  for (int i = 0; ttrs && i < ttrs->Size(); ++i) {
    // Declared inside the loop, so a class name cannot carry over from one TTRS to the next.
    KVRUnicodeString className;
    qdmTTRSServices->GetTTRSClassNLSName(ttrs->At(i).get(), className);
    std::printf("  TTRS           %s %s\n", NameOf(ttrs->At(i).get()).c_str(),
                className.ConvertToUTF8().c_str());
  }
  if (!ttrs || ttrs->Size() == 0)
    std::printf("  TTRS           none\n");

  KVRITPSList_var linked;
  // Asked with the picked object alone, while GetTPSOfPath below gets the whole path; printing
  // both shows where the two searches differ.
  ttrsServices->GetTPSLinkedToTTRSOfObject(picked.get(), linked.OutTyped(), nullptr);
  std::printf("  annotations    %s\n", Names(linked.get()).c_str());
  KVRITPSList_var ofPath;
  retrieve->GetTPSOfPath(path.get(), nullptr, ofPath.OutTyped());
  std::printf("  of the path    %s\n", Names(ofPath.get()).c_str());

  std::string highLevel;
  // The walk goes from the leaf up to the root and stops at null. The path has three elements, so
  // the line has three flags: the pick, the part, the product. For example, "0, 0, 1" would mark
  // only the product as high level.
  path->InitToLeafElement();
  for (KVRBaseUnknown* object = path->NextFatherElement(); object;
       object = path->NextFatherElement()) {
    KVRBoolean flag = 0;
    general->IsHighLevelFeature(object, flag);
    highLevel += std::string(highLevel.empty() ? "" : ", ") + (flag ? "1" : "0");
  }
  std::printf("  high level     %s (leaf first)\n", highLevel.c_str());
  KVRBoolean valid = 0;
  general->IsTTRSGeometryValidForAllTPS(picked.get(), valid);
  std::printf("  valid for all  %d\n", valid);

  // The technological result behind the face: its faces, and the validity of hole and result.
  KVRBaseUnknown_var result;
  KVRPathElement_var copy;
  // A clone is handed over, so path keeps its own elements whatever the call does to its argument.
  copy.Attach(path->Clone());
  general->GetTRGeomFromFace(copy.get(), result.OutTyped());
  // A face without a result is a normal outcome: the command ends with 0 and prints none of the
  // lines below.
  if (!result) {
    std::printf("  result         none\n");
    return 0;
  }
  KVRISpecObject_var resultFeature = result;
  KVRISpecObject_var owner;
  // If the result offers no KVRISpecObject, owner stays null and its name is printed as "?".
  if (resultFeature)
    resultFeature->GetFather(owner.OutTyped());
  KVRBoolean resultHighLevel = 0;
  general->IsHighLevelFeature(result.get(), resultHighLevel);
  std::printf("  result         of %s (high level %d)\n", NameOf(owner.get()).c_str(),
              resultHighLevel);
  KVRSO* faces = nullptr;
  general->RetrieveFacesfromTR(result, &faces);
  // Takes ownership of the set that RetrieveFacesfromTR returned through the raw pointer; faces
  // stays valid for the loop.
  std::unique_ptr<KVRSO> ownedFaces(faces);
  std::string faceNames;
  for (int i = 0; faces && i < faces->GetSize(); ++i) {
    auto* facePath = dynamic_cast<KVRPathElement*>((*faces)[i]);
    // Each entry is a path, and the face is its leaf, so the cursor is set to the leaf end before
    // the first read.
    facePath->InitToLeafElement();
    auto* cell = dynamic_cast<kvrhost::Face*>(facePath->NextFatherElement()->GetImpl());
    faceNames += (i > 0 ? ", " : "") + (cell ? cell->Name() : std::string("?"));
  }
  std::printf("  result faces   %s\n", faceNames.empty() ? "none" : faceNames.c_str());
  KVRBoolean ownerValid = 0, resultValid = 0;
  general->IsTTRSGeometryValidForAllTPS(owner.get(), ownerValid);
  general->IsTTRSGeometryValidForAllTPS(result.get(), resultValid);
  std::printf("  valid for all  hole %d, result %d\n", ownerValid, resultValid);
  // The features that made the face, reached through the feature that owns the result.
  KVRBaseUnknown_var ownedAccess;
  // A second access to the same face, this time built with the owner as its feature; the one in
  // picked has null there or is the bare cell.
  ownedAccess.Attach(
      static_cast<kvrhost::ModelObject*>(new kvrhost::BRepAccess(face, owner.get())));
  KVRListValKVRBaseUnknown_var impacting;
  hr = general->GetImpactingFeatureList(ownedAccess.get(), impacting);
  std::string impactingNames;
  // This list counts from 1, so the separator is left out at i = 1, not at 0.
  for (int i = 1; i <= impacting.Size(); ++i)
    impactingNames += (i > 1 ? ", " : "") + NameOf(impacting[i].get());
  std::printf("  impacting      %s (0x%08X)\n",
              impactingNames.empty() ? "none" : impactingNames.c_str(), static_cast<unsigned>(hr));
  return 0;
}
