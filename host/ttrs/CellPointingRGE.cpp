#include "ttrs/CellPointingRGE.h"

#include "feature/Document.h"
#include "geometry/Cell.h"
#include "om/KVRRegistration.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRSContainer.h"

namespace kvrhost {

KVRListValKVRBaseUnknown_var* CellPointingRGE::ListPointingObjects(const IID& iIID) {
  Cell* cell = Cell::Of(GetImpl());
  auto* document = cell ? dynamic_cast<Document*>(cell->GetLinkDocument()) : nullptr;
  TTRSContainer* container = document ? TTRSContainer::Of(document) : nullptr;
  RGE* rge = container ? container->FindRGEOn(GetImpl()) : nullptr;
  if (!rge)
    return nullptr;
  // The answer points at an interface whose type is not known here: the reference it added
  // goes back through the RGE itself.
  KVRBaseUnknown* object = static_cast<Feature*>(rge);
  void* answer = nullptr;
  if (FAILED(object->QueryInterface(iIID, &answer)) || !answer)
    return nullptr;
  object->Release();
  auto* list = new KVRListValKVRBaseUnknown_var;
  list->Append(KVRBaseUnknown_var(static_cast<Feature*>(rge)));
  return list;
}

} // namespace kvrhost

using kvrhost::CellPointingRGE;
KVR_IMPLEMENT_CLASS(CellPointingRGE, DataExtension, "KVRFace")
KVR_EXTENSION_OF(CellPointingRGE, "KVREdge")
KVR_EXTENSION_OF(CellPointingRGE, "KVRVertex")
KVR_BOA_ENTRY(KVRIPointingObjects, CellPointingRGE)
