// The datum-reference analyser (TPS 21): reads the compartment texts of a datum reference
// frame against the datums of the frame's set.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"

// What the analysis of a frame's TTRS leaves to the caller, who deletes it.
class KVR_EXPORT KVRTPSDatumReferenceRecord {
public:
  virtual ~KVRTPSDatumReferenceRecord() = default;
};

class KVR_EXPORT KVRITPSDatumReferenceAnalyser : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDatumReferenceAnalyser, KVRBaseUnknown)
public:
  // position 1: the analysis of three texts comes with the attributes issue.
  virtual HRESULT Reserved1() = 0;
  // position 2: the TTRS of the frame whose compartments are the three NUL-terminated texts:
  // oObject (released by the caller) and oRecord (deleted by the caller); oFrame, the frame
  // TTRS with a reference for the caller (null when no compartment has TTRS); ioCompartments,
  // appended to, one TTRS per compartment whose datums have TTRS, in box order.
  virtual HRESULT ComputeFrameTTRS(const char16_t* iText1, const char16_t* iText2,
                                   const char16_t* iText3, IUnknown** oObject,
                                   KVRTPSDatumReferenceRecord** oRecord, IUnknown** oFrame,
                                   KVRListValKVRBaseUnknown_var& ioCompartments) = 0;
  // positions 3 and 4 come with the attributes issue.
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  // position 5: the annotation that the other operations are about.
  virtual HRESULT SetAnnotation(IUnknown* iAnnotation) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDatumReferenceAnalyser);
