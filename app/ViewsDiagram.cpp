// What the views demo prints of the visualisation of a set: its 2D diagram (one framed column
// per TTRS with annotations, the set frame and title) and an off-screen 3D manager fed every
// annotation of the set twice. The diagram is read from the reps the library builds (host rep
// classes); the off-screen manager is the library's exported class, reached the way another
// library would call it.
//
// vantrel-host diagram: both, on the sample ISO set (until the views command takes them over).
#include "app/Commands.h"
#include "feature/KVRIAlias.h"
#include "fixture/ModelBuilder.h"
#include "om/KVRMetaClass.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS2DGeoVisu.h"
#include "tolerancing/KVRITPSList.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVR2DRep.h"
#include "vis/KVRI3DGeoVisu.h"
#include "visu/KVR2DDiagramParts.h"
#include "visu/KVRQDMVisuMngr.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string AliasOf(IUnknown* iObject) {
  KVRIAlias_var alias(iObject);
  return alias ? alias->GetAlias().ConvertToUTF8() : std::string("?");
}

std::string Number(double iValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", iValue + 0.0);
  return text;
}

// The frame polygon and the title of a diagram bag, when it has them.
const KVR2DPolygonBaseRep* FrameOf(const KVRRep& iBag) {
  for (const KVRRep_var& child : *iBag.GetChildren())
    if (auto* frame = dynamic_cast<const KVR2DPolygonBaseRep*>(child.get()))
      return frame;
  return nullptr;
}

const KVR2DAnnotationTextRep* TitleOf(const KVRRep& iBag) {
  for (const KVRRep_var& child : *iBag.GetChildren())
    if (auto* title = dynamic_cast<const KVR2DAnnotationTextRep*>(child.get()))
      return title;
  return nullptr;
}

// The annotations of a column, targets left out, as the column stacks them.
std::string ColumnLabel(KVRITPSTTRSServices* iServices, KVRITTRS* iTTRS) {
  KVRITPSList_var annotations;
  if (!iServices || FAILED(iServices->GetTPSLinkedToTTRS(iTTRS, annotations.OutTyped())) ||
      !annotations)
    return "?";
  std::string label;
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var annotation = annotations->At(i);
    if (!annotation || KVRAnswersInterface(annotation, kKVRDatumTargetIID))
      continue;
    label += (label.empty() ? "" : ", ") + AliasOf(annotation);
  }
  return label;
}

// A member of the library's exported off-screen manager, looked up in the loaded library.
template <class F> F ManagerMember(void* iLibrary, const char* iSymbol) {
  return iLibrary ? reinterpret_cast<F>(dlsym(iLibrary, iSymbol)) : nullptr;
}

const char* Result(HRESULT iResult) {
  return iResult == S_OK ? "S_OK" : iResult == E_FAIL ? "E_FAIL" : "failure";
}

} // namespace

void PrintSetDiagram(kvrhost::AnnotationSet* iSet) {
  KVRIQDMSet* set = iSet;
  std::printf("2D diagram of the set \"%s\"\n", AliasOf(set).c_str());
  KVRRep_var root = KVRDiagramRepOf(set);
  KVRITTRSList_var ttrsList;
  KVRITPSTTRSServices_var services;
  KVRTPSInstantiateComponent(1, services.Out());
  if (!root || FAILED(set->GetTTRSList(ttrsList.OutTyped())) || !ttrsList) {
    std::printf("  no diagram\n");
    return;
  }
  for (int i = 0, count = ttrsList->Size(); i < count; ++i) {
    KVRITTRS_var ttrs = ttrsList->At(i);
    KVRRep_var column = KVRDiagramRepOf(ttrs);
    auto* column2D = dynamic_cast<KVR2DRep*>(column.get());
    const KVR2DPolygonBaseRep* frame = column2D ? FrameOf(*column2D) : nullptr;
    if (!frame)
      continue;
    const KVR2DMatrix* matrix = column2D->GetMatrix();
    const KVR2DBoundingBox& box = frame->GetBoundingElement();
    std::printf(
        "  column %s: at y %s, %s high, frame x %s to %s\n", ColumnLabel(services, ttrs).c_str(),
        Number(matrix ? matrix->translation[1] : 0.0).c_str(), Number(box.GetHeight()).c_str(),
        Number(box.GetXMin()).c_str(), Number(box.GetXMax()).c_str());
  }
  if (const KVR2DPolygonBaseRep* frame = FrameOf(*root)) {
    const KVR2DBoundingBox& box = frame->GetBoundingElement();
    std::printf("  set frame: x %s to %s, y %s to %s\n", Number(box.GetXMin()).c_str(),
                Number(box.GetXMax()).c_str(), Number(box.GetYMin()).c_str(),
                Number(box.GetYMax()).c_str());
  }
  if (const KVR2DAnnotationTextRep* title = TitleOf(*root))
    std::printf("  title \"%s\", %s high\n", title->GetText().ConvertToUTF8().c_str(),
                Number(title->GetHeight()).c_str());
}

void PrintOffScreenVisualisation(kvrhost::AnnotationSet* iSet) {
  std::printf("Off-screen 3D manager fed every annotation twice\n");
  void* library = dlopen("libVantrel.so", RTLD_NOW | RTLD_NOLOAD);
  using Init = HRESULT (*)(void*, KVRQDMVisuMngrMode);
  using Visualize = HRESULT (*)(void*, KVRBaseUnknown*, KVRRep**);
  using Destroy = HRESULT (*)(void*);
  auto init = ManagerMember<Init>(library, "_ZN14KVRQDMVisuMngr4InitE18KVRQDMVisuMngrMode");
  auto visualize =
      ManagerMember<Visualize>(library, "_ZN14KVRQDMVisuMngr9VisualizeEP14KVRBaseUnknownPP6KVRRep");
  auto destroy = ManagerMember<Destroy>(library, "_ZN14KVRQDMVisuMngr7DestroyEv");
  const KVRMetaClass* meta = KVRMetaClass::FindByName("KVRQDMVisuMngr");
  KVRBaseUnknown_var manager;
  if (meta)
    manager.Attach(meta->CreateInstance());
  if (!init || !visualize || !destroy || !manager) {
    std::printf("  no off-screen manager\n");
    if (library)
      dlclose(library);
    return;
  }
  // The manager's members take the manager object itself.
  void* self = dynamic_cast<void*>(manager.get());
  std::printf("  Init(3D): %s\n", Result(init(self, KVRQDMVisuMngrMode3D)));
  KVRITPSList_var annotations;
  static_cast<KVRIQDMSet*>(iSet)->GetAnnotations(annotations.OutTyped());
  for (int i = 0, count = annotations ? annotations->Size() : 0; i < count; ++i) {
    KVRBaseUnknown_var annotation = annotations->At(i);
    std::string answers;
    for (int pass = 0; pass < 2; ++pass) {
      KVRRep_var rep;
      const HRESULT result = visualize(self, annotation, rep.OutTyped());
      answers += std::string(pass ? ", " : "") + Result(result) + " " +
                 (rep ? rep->ClassName() : "no rep");
    }
    std::printf("  %s: %s\n", AliasOf(annotation).c_str(), answers.c_str());
  }
  KVRI3DGeoVisu_var visu(manager.get());
  KVRRep_var root;
  if (visu)
    visu->GetExistingRep(root.OutTyped());
  std::printf("  root %s with %d children\n", root ? root->ClassName() : "none",
              root && root->GetChildren() ? static_cast<int>(root->GetChildren()->size()) : 0);
  const HRESULT destroyed = destroy(self);
  const HRESULT again = init(self, KVRQDMVisuMngrMode3D);
  std::printf("  Destroy: %s; Init again: %s\n", Result(destroyed), Result(again));
  manager = nullptr;
  dlclose(library);
}

int RunDiagramCommand(int iArgc, char**) {
  if (iArgc > 2) {
    std::fprintf(stderr, "usage: vantrel-host diagram\n");
    return 2;
  }
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  PrintSetDiagram(sample.isoSet);
  std::printf("\n");
  PrintOffScreenVisualisation(sample.isoSet);
  return 0;
}
