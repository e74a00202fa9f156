// Reading the pointing relations of the feature modeler, shared by the TTRS services classes:
// the objects pointing at a feature that answer an interface, and the annotations and views
// pointing at an object.
#pragma once

#include "feature/KVRISpecAttrAccess.h"

#include <memory>

// The objects pointing at iObject that answer iIID, as its attribute access gives them (null
// when there are none); oHasAccess tells whether the object has an attribute access.
std::unique_ptr<KVRListValKVRBaseUnknown_var> KVRTPSPointingObjects(IUnknown* iObject,
                                                                    const IID& iIID,
                                                                    bool* oHasAccess = nullptr);

// Appends to oObjects the annotations, then the views, pointing at iObject. A null object is
// an impossible state reported with the given source and line.
HRESULT KVRTPSGetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                           KVRListValKVRBaseUnknown_var& oObjects,
                                           const char* iSource, int iLine);
