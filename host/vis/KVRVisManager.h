// The visualisation manager of the session, absent when the session says so. A committed
// notification is logged as "Commit <notification>". Roots are attached per viewpoint for a
// list of visualisation interfaces (KVRI2DGeoVisu, KVRI3DGeoVisu): the root's extension follows
// the notifications dispatched on the root from then on, and its rep is built.
#pragma once

#include "om/KVRTypes.h"
#include "vis/KVRRep.h"

#include <vector>

class KVRNotification;
class KVR3DViewpoint;
class KVRPathElement;
class KVRRepPath;

using KVRListValIID = std::vector<IID>;

class KVR_EXPORT KVRVisManager {
public:
  // The manager, or null when the session has none.
  static KVRVisManager* GetVisManager();
  HRESULT Commit(KVRNotification& iNotification, KVR3DViewpoint* iViewpoint = nullptr);

  // Attaches the top of iPath for iViewpoint: for each listed interface the root answers, its
  // extension is subscribed and its rep built. E_FAIL for a null path or viewpoint or an empty
  // path. The root and the viewpoint are not held.
  HRESULT AttachTo(KVRPathElement* iPath, KVR3DViewpoint* iViewpoint,
                   const KVRListValIID& iInterfaces);
  // Forgets the attachments of the viewpoint; a null or unknown viewpoint changes nothing.
  HRESULT DetachFrom(KVR3DViewpoint* iViewpoint);
  // The rep of the identified object through the interface of the attachment whose root is a
  // model father of the object, with a reference for the caller; E_FAIL and null when the
  // object is gone, under no attached root, or gives no rep.
  HRESULT BuildRep(const KVRModelIdentificator& iIdentificator, KVRRep** oRep);
  // Rep paths of a path of model objects, along its main line. Each element below the first
  // gets the rep under the rep of the element above that stands for it (searched depth first);
  // an element without one (a feature shown through its part's cells) is passed over, except
  // the leaf, which then leaves a null hole.
  // BuildRepPath: iRootRep stands for the element iPath is positioned on, and the walk goes on
  // from there. E_FAIL for a null rep or a null or empty path.
  HRESULT BuildRepPath(KVRRep* iRootRep, KVRPathElement* iPath, KVRRepPath& oRepPath);
  // The rep path of iPath from the first element of its main line attached to iViewpoint, whose
  // rep is the root rep; each element above it adds the rep of its 3D visualisation, or a hole.
  // The three modes are kept for callers ((0, 1, 0) and (0, 0, 0) answer alike). E_FAIL for a
  // null or empty path, a null viewpoint, or no attached element giving a rep.
  HRESULT GenerateRepPathFromPathElement(KVRPathElement* iPath, KVR3DViewpoint* iViewpoint,
                                         KVRRepPath& oRepPath, int iMode1 = 0, int iMode2 = 1,
                                         int iMode3 = 0);
  // The number of live attachments.
  int AttachmentCount();
};

// The rep of iObject through one visualisation interface (KVRI2DGeoVisu or KVRI3DGeoVisu),
// with a reference for the caller; null when the object does not answer it or gives none.
KVR_EXPORT KVRRep* KVRGiveRepThrough(IUnknown* iObject, const IID& iInterface);

// The notifications handed over until the current transaction ends; then they are deleted.
class KVR_EXPORT KVRCleaner {
public:
  static void DeleteOnTransactionEnd(KVRNotification* iNotification);
  // Ends the transaction: deletes the notifications handed over (the session's end does too).
  static void EndTransaction();
  static int PendingCount();
};
