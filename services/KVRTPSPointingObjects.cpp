/*
 * Finds the objects that point to a given one by asking its attribute access for pointers of one
 * interface. The second function runs this query for annotations and then for views, merging both
 * into the caller's list.
 */
#include "services/KVRTPSPointingObjects.h"

#include "common/KVRAssertionReport.h"
#include "common/KVRHandlerHelpers.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSView.h"

// The caller owns the list. It is null without attribute access or when the query returns none;
// oHasAccess, which may be null, tells the two apart.
std::unique_ptr<KVRListValKVRBaseUnknown_var> KVRTPSPointingObjects(IUnknown* iObject,
                                                                    const IID& iIID,
                                                                    bool* oHasAccess) {
  KVRISpecAttrAccess_var access = KVRQueryVar<KVRISpecAttrAccess>(iObject);
  if (oHasAccess)
    *oHasAccess = static_cast<bool>(access);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> list;
  if (access)
    list.reset(access->GetPointingObjects(iIID, 0, 0));
  return list;
}

HRESULT KVRTPSGetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                           KVRListValKVRBaseUnknown_var& oObjects,
                                           const char* iSource, int iLine) {
  if (!iObject) {
    KVR_ASSERT_REPORT_AT(KVRAssertTagPointer, "", iSource, iLine);
    return E_UNEXPECTED;
  }
  // Results are appended without clearing oObjects, annotations before views.
  for (const IID* iid : {&KVRITPS::ClassIID, &KVRITPSView::ClassIID}) {
    std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing = KVRTPSPointingObjects(iObject, *iid);
    for (int i = 1; pointing && i <= pointing->Size(); ++i)
      if ((*pointing)[i])
        oObjects.Append((*pointing)[i]);
  }
  return S_OK;
}
