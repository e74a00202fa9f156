// Row of the component tables for the constructed-geometry services: QDM 40 is the library's
// constructed-geometry services component.
#include "tolerancing/KVRComponentTables.h"

#include "om/IID.h"

namespace {

constexpr int kQDMConstructedGeomServices = 40;
constexpr IID kIQDMConstructedGeomServices = KVR_IID("{03E683BA-00DB-41DC-B788-8D210140376D}");

bool Define() {
  kvrhost::DefineLibraryComponent(KVRComponentFamily::QDM, kQDMConstructedGeomServices,
                                  "KVRTPSConstructedGeomServices", kIQDMConstructedGeomServices);
  return true;
}

const bool kDefined = Define();

} // namespace
