// The demo host: loads libVantrel.so and then libKVRPeer.so from beside itself, as the host
// application would, and answers requests on the command line.
//
//   vantrel-host                 the tour of the sample model
//   vantrel-host registrations   the metaclasses and dictionary entries of the library
//   vantrel-host tree ...        the specification tree of the sample ISO set
//   vantrel-host update ...      the graphic update of the sample's sets, mode by mode
//   vantrel-host display         display mode, workbench context and headers of the sets
//   vantrel-host frame ...       the axis system and degrees of freedom of a frame of the sample
//   vantrel-host cgeom ...       constructed geometry made on the sample bracket's TTRS
#include "app/Commands.h"
#include "fixture/ModelBuilder.h"
#include "fixture/PluginLoader.h"
#include "fixture/Session.h"
#include "om/KVRDictionary.h"
#include "om/KVRMetaClass.h"
#include "services/KVRIQDMServices.h"
#include "services/KVRITPSServices.h"
#include "tolerancing/KVRComponentTables.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool FromLibrary(const KVRMetaClass* iMeta) {
  return iMeta && iMeta->GetFramework() == "Vantrel";
}

int PrintRegistrations() {
  int classes = 0;
  std::printf("Metaclasses registered by Vantrel (class, kind, late types):\n");
  for (const KVRMetaClass* meta : KVRMetaClass::All()) {
    if (!FromLibrary(meta))
      continue;
    ++classes;
    std::string lateTypes;
    for (const std::string& lateType : meta->GetLateTypes())
      lateTypes += (lateTypes.empty() ? "" : ", ") + lateType;
    std::printf("  %-48s %-16s %s\n", meta->GetName().c_str(),
                KVRMetaClassKindName(meta->GetKind()), lateTypes.c_str());
  }
  if (classes == 0)
    std::printf("  (none)\n");

  int entries = 0;
  std::printf("Dictionary entries of Vantrel (late type, interface, class, creator):\n");
  for (const kvrom::DictionaryRow& row : kvrom::DictionaryRows()) {
    if (!FromLibrary(KVRMetaClass::FindByName(row.entry->className.c_str())))
      continue;
    ++entries;
    std::printf("  %-32s %-40s %-40s %s\n", row.lateType.c_str(), row.entry->interfaceName.c_str(),
                row.entry->className.c_str(), row.entry->creatorName.c_str());
  }
  if (entries == 0)
    std::printf("  (none)\n");
  std::printf("%d metaclasses, %d dictionary entries\n", classes, entries);
  return 0;
}

std::string Text(const KVRUnicodeString& iText) {
  return iText.ConvertToUTF8();
}

// What the general services (components 56 and 0) say of one annotation set of the sample.
void PrintSet(const char* iTitle, kvrhost::AnnotationSet* iSet) {
  KVRIQDMServices_var qdm;
  KVRITPSServices_var tps;
  if (FAILED(KVRQDMInstantiateComponent(56, qdm.Out())) ||
      FAILED(KVRTPSInstantiateComponent(0, tps.Out()))) {
    std::printf("%s: the general services are not available\n", iTitle);
    return;
  }
  KVRBoolean version = 0, iso = 0;
  int level = 0;
  KVRIQDMSet_var set(static_cast<KVRIQDMSet*>(iSet));
  qdm->GetStandardandSetInfo(set, version, iso, level);
  std::printf("%s (standard %s)\n", iTitle, iSet->Standard().c_str());
  std::printf("  standard-version flag %d, ISO flag %d, level %d\n", version, iso, level);

  KVRListValKVRUnicodeString standards;
  qdm->GetListOfReferencedStandards(set, standards);
  std::printf("  referenced standards:\n");
  for (int i = 1; i + 2 <= standards.Size(); i += 3)
    std::printf("    %s:%s  %s\n", Text(standards[i]).c_str(), Text(standards[i + 1]).c_str(),
                Text(standards[i + 2]).c_str());

  std::printf("  annotations (type / super type / icon):\n");
  for (kvrhost::Annotation* annotation : iSet->Annotations()) {
    KVRUnicodeString name, type, superType, icon;
    annotation->GetName(name);
    KVRITPS_var tpsItf(static_cast<KVRITPS*>(annotation));
    qdm->GetNLSType(tpsItf, type);
    qdm->GetNLSSuperType(tpsItf, superType);
    tps->GetNLSIcon(tpsItf, icon);
    std::printf("    %-24s %s / %s / %s\n", Text(name).c_str(), Text(type).c_str(),
                Text(superType).c_str(), Text(icon).c_str());
  }
}

int PrintTour() {
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  PrintSet("Bracket, ISO set", sample.isoSet);
  PrintNumericalFormats(sample.isoSet);
  std::printf("\n");
  PrintSet("Bracket-ASME, ASME set", sample.asmeSet);
  PrintNumericalFormats(sample.asmeSet);
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: vantrel-host [registrations | drf ... | value ... | ttrs | tree ... |"
                       " links [--broken FACE] | update ... | display | frame ... | views ... |"
                       " diagram | cgeom ... | pick FACE ... | dim ...]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  kvrhost::PluginLoader libraries;
  if (!libraries.Loaded()) {
    std::fprintf(stderr, "vantrel-host: %s\n", libraries.Error().c_str());
    return 1;
  }

  int status = 0;
  {
    kvrhost::Session session;
    if (argc < 2) {
      status = PrintTour();
    } else if (std::strcmp(argv[1], "drf") == 0) {
      status = RunDrfCommand(argc, argv);
    } else if (std::strcmp(argv[1], "value") == 0) {
      status = RunValueCommand(argc, argv);
    } else if (std::strcmp(argv[1], "ttrs") == 0) {
      status = RunTTRSCommand(argc, argv);
    } else if (std::strcmp(argv[1], "tree") == 0) {
      status = RunTreeCommand(argc, argv);
    } else if (std::strcmp(argv[1], "links") == 0) {
      status = RunLinksCommand(argc, argv);
    } else if (std::strcmp(argv[1], "update") == 0) {
      status = RunUpdateCommand(argc, argv);
    } else if (std::strcmp(argv[1], "display") == 0) {
      status = RunDisplayCommand(argc, argv);
    } else if (std::strcmp(argv[1], "frame") == 0) {
      status = RunFrameCommand(argc, argv);
    } else if (std::strcmp(argv[1], "views") == 0) {
      status = RunViewsCommand(argc, argv);
    } else if (std::strcmp(argv[1], "diagram") == 0) {
      status = RunDiagramCommand(argc, argv);
    } else if (std::strcmp(argv[1], "cgeom") == 0) {
      status = RunCGeomCommand(argc, argv);
    } else if (std::strcmp(argv[1], "pick") == 0) {
      status = RunPickCommand(argc, argv);
    } else if (std::strcmp(argv[1], "dim") == 0) {
      status = RunDimCommand(argc, argv);
    } else if (std::strcmp(argv[1], "registrations") == 0) {
      status = argc > 2 ? Usage() : PrintRegistrations();
    } else {
      status = Usage();
    }
    std::string leaks = session.LeakReport();
    if (!leaks.empty()) {
      std::fprintf(stderr, "vantrel-host: %s\n", leaks.c_str());
      status = status ? status : 1;
    }
    session.SetLeakHandler([](const std::string&) {});
  }
  // The libraries' exit handlers undo their registrations: nothing of them may stay behind.
  std::string leftovers = libraries.Unload();
  if (!leftovers.empty()) {
    std::fprintf(stderr, "vantrel-host: after unloading the libraries:\n%s", leftovers.c_str());
    status = status ? status : 1;
  }
  return status;
}
