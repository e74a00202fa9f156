/*
 * Makes the navigation bases answer KVRINavigateObject for annotations, views, captures and sets.
 * A call on the interface reaches NavigateTie, which forwards it to the extension object, and the
 * extension inherits its answer from its base. The registrations decide which object types get
 * which extension.
 */
#include "peer/KVRNavigatePeer.h"

#include "frame/KVRINavigateObject.h"
#include "om/KVRRegistration.h"

namespace {

template <class C> class NavigateTie : public KVRTie<KVRINavigateObject, C> {
public:
  using KVRTie<KVRINavigateObject, C>::KVRTie;
  // The list pointer is passed on unchanged, so the base's rule on who owns it holds for the
  // caller too.
  KVRListValKVRUnicodeString* GetIdentificators() override {
    return this->Impl()->GetIdentificators();
  }
  KVRListValKVRBaseUnknown_var* GetChildren() override { return this->Impl()->GetChildren(); }
};

} // namespace

using kvrpeer::KVRENavigateObjectSet;
using kvrpeer::KVRENavigateObjectTPS;
// KVRTPSSet is absent from this list because it has its own extension, built on the set base.
KVR_IMPLEMENT_CLASS(KVRENavigateObjectTPS, CodeExtension, "KVRTPSDatum")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSTarget")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSReferenceFrame")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSToleranceWithDRF")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSToleranceWithoutDRF")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSDimension")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSCoordDim")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSText")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSView")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSExtractionView")
KVR_EXTENSION_OF(KVRENavigateObjectTPS, "KVRTPSCapture")
KVR_TIE_FORWARDER_ENTRY(KVRINavigateObject, KVRENavigateObjectTPS,
                        NavigateTie<KVRENavigateObjectTPS>)
KVR_IMPLEMENT_CLASS(KVRENavigateObjectSet, CodeExtension, "KVRTPSSet")
KVR_TIE_FORWARDER_ENTRY(KVRINavigateObject, KVRENavigateObjectSet,
                        NavigateTie<KVRENavigateObjectSet>)
