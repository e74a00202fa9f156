// The constructed-geometry manager of a document: a member of the document's TTRS container
// that records the geometrical set, fake part, fake product and holder of its constructed
// geometry (held weakly: each belongs to its own part or product).
#pragma once

#include "feature/Feature.h"
#include "tolerancing/KVRITPSCGManager.h"

namespace kvrhost {

class Document;

class KVR_EXPORT CGManager : public Feature, public KVRITPSCGManager {
  KVR_DECLARE_CLASS(CGManager, Feature, KVRITPSCGManager)
public:
  CGManager();

  // The manager of the document that the context belongs to (a product, a feature, an
  // annotation set or the document itself), or null; iCreate makes a missing one.
  static CGManager* OfContext(KVRBaseUnknown* iContext, bool iCreate);
  // The document of a context, or null.
  static Document* DocumentOf(KVRBaseUnknown* iContext);

  HRESULT GetGeometricalSet(KVRBaseUnknown** oSet) override;
  HRESULT SetGeometricalSet(KVRBaseUnknown* iSet) override;
  HRESULT GetFakePart(KVRBaseUnknown** oPart) override;
  HRESULT SetFakePart(KVRBaseUnknown* iPart) override;
  HRESULT GetFakeProduct(KVRBaseUnknown** oProduct) override;
  HRESULT SetFakeProduct(KVRBaseUnknown* iProduct) override;
  HRESULT GetHolder(KVRBaseUnknown** oHolder) override;
  HRESULT SetHolder(KVRBaseUnknown* iHolder) override;

private:
  KVRBaseUnknown_WR _geometricalSet;
  KVRBaseUnknown_WR _fakePart;
  KVRBaseUnknown_WR _fakeProduct;
  KVRBaseUnknown_WR _holder;
};

} // namespace kvrhost
