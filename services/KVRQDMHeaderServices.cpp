/*
 * Decides whether the command that creates an annotation set may be offered, and lets a caller
 * force one positive answer. A refresh stores its flag in a variable shared by all instances and
 * then wakes the command header; the next availability test, on whichever instance, uses the flag
 * up. Without a flag the test goes from the UI-active path to its part, then to the first set of
 * the part's document. The two ties at the end forward the interface calls to the implementation.
 */
#include "services/KVRQDMHeaderServices.h"

#include "feature/KVRILinkableObject.h"
#include "feature/KVRIPrtPart.h"
#include "frame/FrameState.h"
#include "frame/KVRFrmEditor.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMHeaderServices.h"
#include "services/KVRITPSDocument.h"
#include "tolerancing/KVRIQDMSet.h"

#include <new>

namespace {

constexpr const char* kCreateSetHeader = "KVRTPSNewPrdQDMHdr";

// Set by a refresh, consumed by the next availability test.
KVRBoolean gRefreshFlag = 0;

// Whether the first set of the part's document is a set of an assembly.
bool PartHasAssemblySet(KVRBaseUnknown* iPart) {
  KVRILinkableObject_var linkable(iPart);
  // An element that is not linkable gives a null document, which the test below turns into false.
  KVRITPSDocument_var document(linkable ? linkable->GetLinkDocument() : nullptr);
  KVRITPSList_var sets;
  if (!document || FAILED(document->GetSets(sets.OutTyped(), 0, 0)) || !sets || sets->Size() < 1)
    return false;
  // At counts from 0, and the size test above guarantees that item 0 exists.
  KVRIQDMSet_var set = sets->At(0);
  KVRBaseUnknown_var assembly;
  // Success of the query is not enough: it must also hand out an assembly object.
  return set && SUCCEEDED(set->IsAssemblySet(assembly.OutTyped())) && assembly;
}

} // namespace

KVRQDMHeaderServices::KVRQDMHeaderServices() = default;

KVRQDMHeaderServices::~KVRQDMHeaderServices() = default;

HRESULT KVRQDMHeaderServices::CreateInstance(void** oObject) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = nullptr;
  auto* services = new (std::nothrow) KVRQDMHeaderServices;
  if (!services)
    return E_FAIL;
  *oObject = static_cast<KVRBaseUnknown*>(services);
  return S_OK;
}

HRESULT KVRQDMHeaderServices::IsAssemblySetAvailable(KVRBoolean& oAvailable) {
  // The answer starts as yes, so each early return below offers the command; only a set found on
  // the part turns it to 0.
  oAvailable = 1;
  if (gRefreshFlag) {
    // Cleared before returning, so one refresh forces one test and not those after it.
    gRefreshFlag = 0;
    return S_OK;
  }
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  if (!KVRCommandHeader::GetHeaderFromList(kCreateSetHeader, 0) || !editor)
    return S_OK;
  KVRPathElement_var path;
  path.Attach(editor->GetUIActiveObject().Clone());
  KVRBaseUnknown_var part;
  if (path)
    part.Attach(path->FindElement(KVRIPrtPart::ClassIID));
  if (part && PartHasAssemblySet(part))
    oAvailable = 0;
  return S_OK;
}

HRESULT KVRQDMHeaderServices::RefreshCreateSetHeader(KVRBoolean iFlag) const {
  KVRCommandHeader* header = KVRCommandHeader::GetHeaderFromList(kCreateSetHeader, 0);
  if (!header)
    return S_OK;
  // Stored before the header is woken, so a test run from within BecomeAvailable already sees it.
  // A 0 here cancels a pending refresh. The method can be const because the flag lies outside the
  // object.
  gRefreshFlag = iFlag;
  header->BecomeAvailable();
  return S_OK;
}

class TIEKVRICreateInstanceKVRQDMHeaderServices
    : public KVRTie<KVRICreateInstance, KVRQDMHeaderServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreateInstance(void** oObject) override { return Impl()->CreateInstance(oObject); }
};

class TIEKVRIQDMHeaderServicesKVRQDMHeaderServices
    : public KVRTie<KVRIQDMHeaderServices, KVRQDMHeaderServices> {
public:
  using KVRTie::KVRTie;
  HRESULT RefreshCreateSetHeader(KVRBoolean iFlag) override {
    return Impl()->RefreshCreateSetHeader(iFlag);
  }
  HRESULT IsAssemblySetAvailable(KVRBoolean& oAvailable) override {
    return Impl()->IsAssemblySetAvailable(oAvailable);
  }
};

KVR_IMPLEMENT_CLASS(KVRQDMHeaderServices, Implementation, "KVRQDMHeaderServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRQDMHeaderServices,
                        TIEKVRICreateInstanceKVRQDMHeaderServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMHeaderServices, KVRQDMHeaderServices,
                        TIEKVRIQDMHeaderServicesKVRQDMHeaderServices)
