// vantrel-host frame [TEXT1 [TEXT2 [TEXT3]]]: the geometry of a datum reference frame of the
// sample ISO set (A|B|C by default: the bottom, left and front faces of the bracket) as the DRF
// services (component 68) give it: the axis-system status before and after the axis system is
// built to fit the frame, the class and reference geometry of the frame's five elements, the
// axis system the frame then stores, the degree-of-freedom options and choice of each
// compartment, the masks of the display object, and how picking the first option of
// compartment 1, then of compartment 2, narrows the later compartments.
#include "app/Commands.h"
#include "app/HResultName.h"
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFElementGeometry.h"
#include "feature/KVRISpecAttrAccess.h"
#include "fixture/ModelBuilder.h"
#include "geometry/KVRIMf3DAxisSystem.h"
#include "ttrs/KVRIRGE.h"
#include "vis/DisplayTarget.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A coordinate triple; adding 0 turns -0 into 0.
std::string Coords(double iX, double iY, double iZ) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", iX + 0.0, iY + 0.0, iZ + 0.0);
  return text;
}

std::string Coords(const double iCoords[3]) {
  return Coords(iCoords[0], iCoords[1], iCoords[2]);
}

// The entry points that read what the services hold, looked up in the loaded library itself:
// a process-wide lookup would tie the library to the program and keep it from unloading.
struct Readers {
  Readers() {
    library = dlopen("libVantrel.so", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
      return;
    element = reinterpret_cast<KVRTPSDRFGetElementGeometryFunction>(
        dlsym(library, "KVRTPSDRFGetElementGeometry"));
    masks = reinterpret_cast<KVRTPSAxisSystemVisuGetMasksFunction>(
        dlsym(library, "KVRTPSAxisSystemVisuGetMasks"));
  }
  ~Readers() {
    if (library)
      dlclose(library);
  }
  Readers(const Readers&) = delete;
  Readers& operator=(const Readers&) = delete;
  void* library = nullptr;
  KVRTPSDRFGetElementGeometryFunction element = nullptr;
  KVRTPSAxisSystemVisuGetMasksFunction masks = nullptr;
};

const char* ClassName(int iClass) {
  static const char* const kNames[] = {"spherical", "cylindrical", "planar", "prismatic",
                                       "revolute",  "complex",     "none"};
  return iClass >= 0 && iClass <= 6 ? kNames[iClass] : "unknown";
}

// The class and reference geometry of the five frame elements; an element without a TTRS shows
// its class only.
void PrintElements(const Readers& iReaders, KVRIQDMDRFServices* iServices) {
  static const char* const kElements[] = {"compartment 1", "compartment 2", "compartments 1+2",
                                          "compartment 3", "frame"};
  for (int e = 0; e < 5; ++e) {
    KVRTPSDRFElementGeometry geometry;
    if (!iReaders.element || FAILED(iReaders.element(iServices, e, &geometry))) {
      std::printf("  %s: not readable\n", kElements[e]);
      continue;
    }
    if (geometry.invarianceClass == 6) {
      std::printf("  %s: none\n", kElements[e]);
      continue;
    }
    std::string point;
    if (geometry.hasPointAndDirection)
      point = ", point " + Coords(geometry.point);
    std::printf("  %s: %s%s, line %s along %s, normal %s, centre %s\n", kElements[e],
                ClassName(geometry.invarianceClass), point.c_str(),
                Coords(geometry.lineOrigin).c_str(), Coords(geometry.lineDirection).c_str(),
                Coords(geometry.normal).c_str(), Coords(geometry.displayCentre).c_str());
  }
}

// The masks of the display objects the target holds, with their texts.
void PrintMasks(const Readers& iReaders, KVRIQDMDRFServices* iServices,
                const kvrhost::DisplayTarget& iTarget) {
  for (const KVRBaseUnknown_var& object : iTarget.Objects()) {
    int available = 0, constrained = 0;
    if (!iReaders.masks || FAILED(iReaders.masks(object, &available, &constrained)))
      continue;
    KVRUnicodeString availableText, constrainedText;
    iServices->GetDegreesOfFreedomText(availableText, static_cast<unsigned int>(available));
    iServices->GetDegreesOfFreedomText(constrainedText, static_cast<unsigned int>(constrained));
    std::printf("  display object: available %d \"%s\", constrained %d \"%s\"\n", available,
                availableText.ConvertToUTF8().c_str(), constrained,
                constrainedText.ConvertToUTF8().c_str());
  }
}

void PrintStatus(KVRIQDMDRFServices* iServices) {
  unsigned int status = 0;
  KVRString key;
  KVRUnicodeString text;
  const HRESULT hr = iServices->GetAxisSystemStatus(&status, key, text);
  std::printf("  status %s %u, rule key %s, constrained \"%s\"\n", HResultName(hr), status,
              key.IsNull() ? "none" : key.c_str(), text.ConvertToUTF8().c_str());
}

// The axis system the frame stores: its "AxisSystem" attribute holds the TTRS made on the axis
// system, whose RGE stands on it.
void PrintAxisSystem(KVRITPS* iFrame) {
  KVRISpecAttrAccess_var access(iFrame);
  KVRISpecAttrKey_var key;
  if (access)
    key.Attach(access->GetAttrKey("AxisSystem"));
  KVRBaseUnknown_var stored;
  if (!key || FAILED(access->GetSpecObject(key.get(), stored.OutTyped())) || !stored) {
    std::printf("  no axis system stored\n");
    return;
  }
  KVRIMf3DAxisSystem_var axisSystem;
  KVRListValKVRBaseUnknown_var components;
  if (KVRITTRS_var ttrs = stored; ttrs && SUCCEEDED(ttrs->GetComponents(components)))
    for (int c = 1; c <= components.Size() && !axisSystem; ++c)
      if (KVRIRGE_var rge = components[c]; rge) {
        KVRBaseUnknown_var support;
        if (SUCCEEDED(rge->GetSupport(support)))
          axisSystem = support;
      }
  KVRMathAxis axis;
  if (!axisSystem || FAILED(axisSystem->GetMathAxis(axis))) {
    std::printf("  the stored TTRS stands on no axis system\n");
    return;
  }
  const KVRMathPoint o = axis.GetOrigin();
  const KVRMathVector x = axis.GetFirstDirection(), y = axis.GetSecondDirection(),
                      z = axis.GetThirdDirection();
  std::printf("  axis system O %s, X %s, Y %s, Z %s\n",
              Coords(o.GetX(), o.GetY(), o.GetZ()).c_str(),
              Coords(x.GetX(), x.GetY(), x.GetZ()).c_str(),
              Coords(y.GetX(), y.GetY(), y.GetZ()).c_str(),
              Coords(z.GetX(), z.GetY(), z.GetZ()).c_str());
}

// Each compartment's degree-of-freedom options and the position of its choice (none: -1).
void PrintOptions(KVRIQDMDRFServices* iServices) {
  for (int box = 1; box <= 3; ++box) {
    KVRListValKVRUnicodeString options;
    iServices->GetDegreesOfFreedomOptions(box, options);
    std::string texts;
    for (int o = 1; o <= options.Size(); ++o)
      texts += " \"" + options[o].ConvertToUTF8() + "\"";
    std::printf("  compartment %d: %d options, choice %d%s%s\n", box, options.Size(),
                iServices->GetDegreesOfFreedomIndex(box, 0), options.Size() ? ":" : "",
                texts.c_str());
  }
}

void PrintTarget(const kvrhost::DisplayTarget& iTarget) {
  std::string objects;
  for (const KVRBaseUnknown_var& object : iTarget.Objects())
    objects += std::string(" ") + (object ? object->IsA() : "null");
  std::printf("  display target holds %zu%s%s\n", iTarget.Objects().size(),
              objects.empty() ? " objects" : ":", objects.c_str());
}

void Pick(const Readers& iReaders, KVRIQDMDRFServices* iServices,
          const kvrhost::DisplayTarget& iTarget, int iBox) {
  KVRListValKVRUnicodeString options;
  iServices->GetDegreesOfFreedomOptions(iBox, options);
  const std::string text = options.Size() > 1 ? options[2].ConvertToUTF8() : "";
  std::printf("pick option 1 of compartment %d (\"%s\"): %s\n", iBox, text.c_str(),
              HResultName(iServices->SelectDegreesOfFreedomOption(iBox, 1)));
  PrintOptions(iServices);
  PrintMasks(iReaders, iServices, iTarget);
}

} // namespace

int RunFrameCommand(int iArgc, char** iArgv) {
  if (iArgc > 2 && std::strcmp(iArgv[2], "--legacy") == 0)
    return RunFrameLegacyCommand(iArgc, iArgv);
  // At most three texts, and no options: a text never starts with "--".
  bool bad = iArgc > 5;
  for (int a = 2; a < iArgc && !bad; ++a)
    bad = std::strncmp(iArgv[a], "--", 2) == 0;
  if (bad) {
    std::fprintf(stderr, "usage: vantrel-host frame [TEXT1 [TEXT2 [TEXT3]]]\n");
    return 2;
  }
  std::vector<std::string> texts{"A", "B", "C"};
  if (iArgc > 2)
    texts.assign(iArgv + 2, iArgv + iArgc);
  texts.resize(3);

  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = builder.SampleModel().isoSet;
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(68, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no DRF services component\n");
    return 1;
  }
  kvrhost::ReferenceFrame* frame = builder.Frame(set, texts[0], texts[1], texts[2]);
  services->InitWithTPS(frame);
  // The services work on the compartment texts they hold.
  for (int box = 1; box <= 3; ++box)
    services->StoreBoxText(box, texts[static_cast<std::size_t>(box - 1)]);
  std::printf("frame \"%s\" | \"%s\" | \"%s\" of the sample ISO set\n", texts[0].c_str(),
              texts[1].c_str(), texts[2].c_str());
  const Readers readers;
  std::printf("before the axis system:\n");
  PrintStatus(services);
  PrintElements(readers, services);

  KVRBaseUnknown_var target;
  auto* display = new kvrhost::DisplayTarget;
  target.Attach(static_cast<kvrhost::ModelObject*>(display));
  std::printf("build the axis system: %s\n", HResultName(services->BuildAxisSystem(target)));
  PrintAxisSystem(frame);
  PrintStatus(services);
  PrintOptions(services);
  PrintTarget(*display);
  PrintMasks(readers, services, *display);

  Pick(readers, services, *display, 1);
  Pick(readers, services, *display, 2);

  std::printf("remove the display object: %s\n",
              HResultName(services->RemoveAxisSystemVisu(target)));
  PrintTarget(*display);
  return 0;
}
