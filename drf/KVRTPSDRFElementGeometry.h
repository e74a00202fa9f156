// What the DRF services hold of one frame element (its invariance class and reference
// geometry), and the masks of an axis-system display object, as plain data behind C entry
// points: for the programs that load the library with dlopen and reach it through its
// components only. They look the entry points up by name in the loaded library.
#pragma once

#include "om/KVRBaseUnknown.h"

// One frame element: the five elements are numbered 0 to 4 in the order box 1, box 2, boxes 1
// and 2 together, box 3, frame.
struct KVRTPSDRFElementGeometry {
  int invarianceClass = 6; // 0 spherical to 5 complex, 6 none (no TTRS)
  // Boxes 1 and 2 together have no point and no direction of their own.
  int hasPointAndDirection = 0;
  double point[3] = {0, 0, 0};
  double lineOrigin[3] = {0, 0, 0};
  double lineDirection[3] = {0, 0, 0};
  double direction[3] = {0, 0, 0};
  double normal[3] = {0, 0, 0};
  double displayCentre[3] = {0, 0, 0};
};

// The element iElement (0 to 4) of the DRF services iServices (any of their interfaces), as the
// last frame computation left it. E_INVALIDARG for a null pointer, an object that is not the
// DRF services or an element outside 0 to 4; oGeometry is then untouched.
extern "C" KVR_EXPORT HRESULT KVRTPSDRFGetElementGeometry(KVRBaseUnknown* iServices,
                                                          int iElement,
                                                          KVRTPSDRFElementGeometry* oGeometry);
using KVRTPSDRFGetElementGeometryFunction = HRESULT (*)(KVRBaseUnknown*, int,
                                                        KVRTPSDRFElementGeometry*);

// The available and constrained degree-of-freedom masks of an axis-system display object.
// E_INVALIDARG for null pointers or another object; the outputs are then untouched.
extern "C" KVR_EXPORT HRESULT KVRTPSAxisSystemVisuGetMasks(KVRBaseUnknown* iObject,
                                                           int* oAvailable, int* oConstrained);
using KVRTPSAxisSystemVisuGetMasksFunction = HRESULT (*)(KVRBaseUnknown*, int*, int*);
