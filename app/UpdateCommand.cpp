// vantrel-host update [MODE...] [--behind]: the graphic update of the sample's sets. The sets
// of the ISO part are shown and their annotations connected as the host does when it loads
// them; then each mode (0 to 8 by default) runs UpdateTolerancingSets on all sets of the
// current document through component 56, and the notifications with their targets, the
// redraws, the disconnections and the stored mirror codes are printed.
//   --behind  the viewpoint looks at the part from behind before the modes run
#include "app/Commands.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "fixture/Session.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRITPSVisuUpdate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vantrel-host update [MODE...] [--behind]\n");
  return 2;
}

bool ParseMode(const char* iText, int& oMode) {
  char* end = nullptr;
  const long mode = std::strtol(iText, &end, 10);
  if (!*iText || *end || mode < -1000 || mode > 1000)
    return false;
  oMode = static_cast<int>(mode);
  return true;
}

bool IsPrinted(const std::string& iEntry) {
  for (const char* prefix : {"Dispatch ", "Commit ", "Redraw ", "DeconnectTo ", "MirrorCode "})
    if (iEntry.rfind(prefix, 0) == 0)
      return true;
  return false;
}

// Shows the set and connects its annotations under their fathers.
void Show(kvrhost::AnnotationSet* iSet) {
  KVRI3DGeoVisu_var visu(static_cast<KVRIQDMSet*>(iSet));
  KVRRep_var rep;
  if (visu)
    visu->GiveRep(rep.OutTyped());
  for (kvrhost::Annotation* annotation : iSet->Annotations())
    if (KVRITPSVisuUpdate_var update(static_cast<KVRITPS*>(annotation)); update)
      update->Connect(nullptr);
}

} // namespace

int RunUpdateCommand(int iArgc, char** iArgv) {
  std::vector<int> modes;
  bool behind = false;
  for (int i = 2; i < iArgc; ++i) {
    int mode = 0;
    if (std::strcmp(iArgv[i], "--behind") == 0)
      behind = true;
    else if (ParseMode(iArgv[i], mode))
      modes.push_back(mode);
    else
      return Usage();
  }
  if (modes.empty())
    for (int mode = 0; mode <= 8; ++mode)
      modes.push_back(mode);

  kvrhost::Session* session = kvrhost::Session::Current();
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  sample.isoSet->SetAlias("ISO set");
  sample.lightSet->SetAlias("Light set");
  Show(sample.isoSet);
  Show(sample.lightSet);
  if (behind)
    session->Frame().Viewpoint().Set(KVRMathPoint(0, 0, -100), KVRMathVector(0, 0, 1),
                                     KVRMathVector(0, 1, 0));

  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(56, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no general services\n");
    return 1;
  }
  std::printf("Graphic update of the sets of %s, seen from %s\n", "Bracket.KVRPart",
              behind ? "behind" : "the front");
  for (int mode : modes) {
    kvrhost::CallLog::Clear();
    const HRESULT hr =
        services->UpdateTolerancingSets(static_cast<KVRTPSGraphicUpdateMode>(mode), nullptr, 0);
    std::printf("mode %d: %s\n", mode, SUCCEEDED(hr) ? "success" : "failure");
    for (const std::string& entry : kvrhost::CallLog::Entries())
      if (IsPrinted(entry))
        std::printf("  %s\n", entry.c_str());
    KVRCleaner::EndTransaction();
  }
  return 0;
}
