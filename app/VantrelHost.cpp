// The demo host: loads libVantrel.so from beside itself, as the host application would,
// and answers requests on the command line.
//
//   vantrel-host                 the tour of the sample model
//   vantrel-host registrations   the metaclasses and dictionary entries of the library
#include "fixture/Session.h"
#include "om/KVRDictionary.h"
#include "om/KVRMetaClass.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return ".";
  path[length] = '\0';
  std::string text(path);
  std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? "." : text.substr(0, slash);
}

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

int Usage() {
  std::fprintf(stderr, "usage: vantrel-host [registrations]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  std::string library = ExecutableDirectory() + "/libVantrel.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    std::fprintf(stderr, "vantrel-host: cannot load %s: %s\n", library.c_str(), dlerror());
    return 1;
  }

  int status = 0;
  {
    kvrhost::Session session;
    if (argc < 2 || std::strcmp(argv[1], "registrations") == 0) {
      // Until the sample model exists, the tour is the list of registrations.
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
  // The library's exit handlers undo its registrations: nothing of it may stay behind.
  dlclose(handle);
  for (const KVRMetaClass* meta : KVRMetaClass::All())
    if (FromLibrary(meta)) {
      std::fprintf(stderr, "vantrel-host: %s is still registered after unload\n", meta->GetName().c_str());
      status = status ? status : 1;
    }
  return status;
}
