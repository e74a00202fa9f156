// vantrel-host display: the display mode and workbench context of the sample's sets around
// SetVisu3dModeForAllTPSSets(0, 5) and SetWorkbenchContextForAllTPSSets(3), the command
// headers and the parallel-to-screen setting, and the availability of the assembly-set
// command around RefreshCreateSetHeader(1).
#include "app/Commands.h"
#include "fixture/ModelBuilder.h"
#include "fixture/Session.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMHeaderServices.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRSettingRepository.h"
#include "tolerancing/KVRComponentTables.h"

#include <cstdio>

namespace {

// Reads both values from the sets at each call, so that calling it before and after a service
// shows what that service changed. The zeros are what prints if a getter writes nothing.
void PrintSets(const char* iTitle, const std::vector<kvrhost::AnnotationSet*>& iSets) {
  std::printf("%s\n", iTitle);
  for (kvrhost::AnnotationSet* set : iSets) {
    KVRBoolean mode = 0;
    int context = 0;
    set->Get3DVisuMode(&mode);
    set->GetWorkbenchContext(&context);
    std::printf("  %-12s 3D mode %d, workbench context %d\n",
                set->GetAlias().ConvertToUTF8().c_str(), mode, context);
  }
}

void PrintHeaders() {
  for (const char* name : {"TPSMirror", "TPSVisu2D", "KVRTPSNewPrdQDMHdr"}) {
    // The lookup may give null, which is printed as "absent" and has to be tested before the
    // header is asked for its availability.
    KVRCommandHeader* header = KVRCommandHeader::GetHeaderFromList(name, 0);
    std::printf("  header %-20s %s\n", name,
                !header ? "absent" : header->IsAvailable() ? "available" : "unavailable");
  }
}

} // namespace

// The command takes no options: with the program and command names iArgc is 2, and anything more
// is a usage error.
int RunDisplayCommand(int iArgc, char**) {
  if (iArgc > 2) {
    std::fprintf(stderr, "usage: vantrel-host display\n");
    return 2;
  }
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  // The aliases are what PrintSets shows, and tell the two sets apart in the output.
  sample.isoSet->SetAlias("ISO set");
  sample.lightSet->SetAlias("Light set");
  // Gives one set a context of its own before the first listing, so that the later call for all
  // sets has a visible starting point.
  sample.isoSet->SetWorkbenchContext(1);
  const std::vector<kvrhost::AnnotationSet*> sets{sample.isoSet, sample.lightSet};

  KVRIQDMServices_var services;
  KVRIQDMHeaderServices_var headers;
  // The tests run from left to right and stop at the first failure, so the header services are not
  // requested without the general ones. One message covers both.
  if (FAILED(KVRQDMInstantiateComponent(56, services.Out())) || !services ||
      FAILED(KVRInstantiateComponent("KVRQDMHeaderServices", KVRIQDMHeaderServices::ClassIID,
                                     headers.Out())) ||
      !headers) {
    std::fprintf(stderr, "vantrel-host: no general or header services\n");
    return 1;
  }
  PrintSets("Sets of Bracket.KVRPart", sets);
  std::printf("SetVisu3dModeForAllTPSSets(0, 5): %s\n",
              SUCCEEDED(services->SetVisu3dModeForAllTPSSets(0, 5)) ? "success" : "failure");
  PrintSets("Sets after it", sets);
  std::printf("SetWorkbenchContextForAllTPSSets(3): %s\n",
              SUCCEEDED(services->SetWorkbenchContextForAllTPSSets(3)) ? "success" : "failure");
  PrintSets("Sets after it", sets);
  PrintHeaders();

  std::printf("ConvertToParallelOnScreen(ISO set, 1, 0): %s\n",
              SUCCEEDED(services->ConvertToParallelOnScreen(sample.isoSet, 1, 0)) ? "success"
                                                                                 : "failure");
  // Read back after the conversion above, to show what the repository then holds. It prints as 0
  // if there is no such repository or the read writes nothing.
  unsigned int parallel = 0;
  if (KVRSettingRepository* browser = KVRSettingRepository::GetRepository("KVRTPSBrowser"))
    browser->ReadSetting("PARALLEL_ON_SCREEN_SETTING", parallel);
  std::printf("  setting KVRTPSBrowser PARALLEL_ON_SCREEN_SETTING = %u\n", parallel);

  KVRBoolean available = 0;
  // The first of three readings, taken before the refresh as the basis for comparison.
  headers->IsAssemblySetAvailable(available);
  std::printf("IsAssemblySetAvailable: %d\n", available);
  std::printf("RefreshCreateSetHeader(1): %s\n",
              SUCCEEDED(headers->RefreshCreateSetHeader(1)) ? "success" : "failure");
  headers->IsAssemblySetAvailable(available);
  std::printf("IsAssemblySetAvailable: %d (after the refresh)\n", available);
  // Asked again with nothing done in between, which shows whether the answer after the refresh
  // lasts beyond one reading.
  headers->IsAssemblySetAvailable(available);
  std::printf("IsAssemblySetAvailable: %d\n", available);
  return 0;
}
