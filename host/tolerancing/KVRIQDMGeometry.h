// A constructed geometry: its inputs, its own TTRS, its type, its set and its support.
#pragma once

#include "om/KVRHandler.h"

class KVRIUnknownList;
class KVRITTRSList;

class KVR_EXPORT KVRIQDMGeometry : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRIQDMGeometry, KVRBaseUnknown,
                             "{E702236A-E8EE-426C-AB01-D2DCE4E93223}")
public:
  // position 1: the call every creation makes on a new constructed geometry; it evaluates the
  // geometry again.
  virtual HRESULT PostCreation() = 0;
  // position 2: a new list of the inputs: first the TTRS or element it was built on, then the
  // second element or the reference.
  virtual HRESULT GetInputs(KVRIUnknownList** oInputs) = 0;
  // position 3: replaces its own TTRS list by the TTRS of iList (a null list clears it).
  virtual HRESULT SetOwnTTRSList(KVRITTRSList* iList) = 0;
  // position 4: a new list of its own TTRS; the first represents the constructed geometry.
  virtual HRESULT GetOwnTTRSList(KVRITTRSList** oList) = 0;
  // position 5: the flag byte, 1 for a constructed geometry.
  virtual HRESULT GetGeometryFlag(unsigned char* oFlag) = 0;
  // position 6
  virtual HRESULT GeometryReserved6() { return E_NOTIMPL; }
  // position 7: the constructed-geometry type.
  virtual HRESULT GetGeometryType(int* oType) = 0;
  // position 8: the father (the annotation set that holds it), with a reference.
  virtual HRESULT GetFatherSet(KVRBaseUnknown** oSet) = 0;
  // position 9
  virtual HRESULT GeometryReserved9() { return E_NOTIMPL; }
  // position 10: the support object (the thread, hole or connector of thread parts), with a
  // reference; E_FAIL and null when there is none.
  virtual HRESULT GetSupportObject(KVRBaseUnknown** oSupport) = 0;
};
KVR_DECLARE_HANDLER(KVRIQDMGeometry);

// The constructed-geometry services name the same interface after its role.
using KVRITPSCGFeature = KVRIQDMGeometry;
using KVRITPSCGFeature_var = KVRIQDMGeometry_var;
