// Questions about datum reference frames, answered through the annotation interfaces only:
// which frame an annotation uses, which annotations of a set use a frame, the TTRS of a
// frame's datums, and the datums needed to reach the invariance class of the whole frame.
// Made on the stack by its callers; it keeps no state.
#pragma once

#include "om/KVRBaseUnknown.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSList.h"
#include "tolerancing/KVRITPSReferenceFrame.h"
#include "ttrs/KVRITTRSList.h"

class KVR_EXPORT KVRTPSDatumReferenceFrameServices : public virtual KVRBaseUnknown {
public:
  static const KVRMetaClass* MetaObject();
  const KVRMetaClass* GetMetaObject() const override;
  // The class identifier of the metaclass, the class name, and no instance: the object modeler
  // never makes one.
  static const IID& ClassId();
  static const char* ClassName();
  static KVRBaseUnknown* CreateItself();

  KVRTPSDatumReferenceFrameServices();
  ~KVRTPSDatumReferenceFrameServices() override;
  // Only the base part is copied.
  KVRTPSDatumReferenceFrameServices(const KVRTPSDatumReferenceFrameServices&);
  KVRTPSDatumReferenceFrameServices& operator=(const KVRTPSDatumReferenceFrameServices&);

  // The frame of an annotation: the annotation itself when it is a frame, else the frame of a
  // tolerance with a frame (the caller owns the reference).
  HRESULT GetDatumReferenceFrame(KVRITPS* iAnnotation, KVRITPSReferenceFrame** oFrame);
  // Appends to *ioList (made when null) the annotations of the frame's set that use the frame.
  HRESULT GetListOfAnnotationsPointingDRF(KVRITPSReferenceFrame* iFrame, KVRITPSList** ioList);
  // The first TTRS of each datum of a frame, all or nothing.
  HRESULT RetrieveDatums(KVRITPS* iAnnotation, KVRITTRSList** ioList);
  // The TTRS of the datums that each change the class of the combination, until the class of
  // the frame's own TTRS is reached (at most three).
  HRESULT RetrieveCharacteristicDatums(KVRITPS* iAnnotation, KVRITTRSList** ioList);
};
