// Technological results: the result feature that a hole, pocket or user feature makes, the
// interfaces it and its owner answer, and the services that tie results to face paths.
#pragma once

#include "om/KVRHandler.h"

class KVRPathElement;
class KVRSO;
class KVRIUnknownList;

// A technological result. Its queries go through the technological-result services.
class KVR_EXPORT KVRITerTechRes : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITerTechRes, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRITerTechRes);

// The technological result of a hole.
class KVR_EXPORT KVRIPrtTechResHole : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIPrtTechResHole, KVRBaseUnknown)
};
KVR_DECLARE_HANDLER(KVRIPrtTechResHole);

// The owner of a result's technological body, asked of the result and of the feature that
// holds it.
class KVR_EXPORT KVRITerResultOwner : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITerResultOwner, KVRBaseUnknown,
                             "{F71E272F-0ACB-480E-B634-95A3E45FC02C}")
public:
  // position 1: the technological body, one reference for the caller.
  virtual HRESULT GetTechnologicalBody(KVRBaseUnknown** oBody) = 0;
  // position 2: the integer tag of the geometric body that holds the result's faces (0 and
  // E_FAIL when it has none).
  virtual HRESULT GetBodyTag(int& oTag) = 0;
};
KVR_DECLARE_HANDLER(KVRITerResultOwner);

// A technological body.
class KVR_EXPORT KVRITerBody : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITerBody, KVRBaseUnknown, "{DD404FC5-8FFC-4B39-AA23-AB7647B50A0F}")
public:
  // position 1: the object that stands for the result in a path (one reference for the caller)
  // and a second object (always null here).
  virtual HRESULT GetRepresentative(KVRBaseUnknown** oRepresentative, KVRBaseUnknown** oOther) = 0;
};
KVR_DECLARE_HANDLER(KVRITerBody);

class KVR_EXPORT KVRITerTechnoResultServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITerTechnoResultServices, KVRBaseUnknown)
public:
  // position 1: the results whose faces hold the leaf of the path (a face, or a B-rep access of
  // one), in creation order, in a new list for the caller. E_FAIL for a null path or out list.
  virtual HRESULT GetResultsOfPath(KVRPathElement* iPath, KVRIUnknownList** oResults) = 0;
  // position 2: the paths of the result's faces in a new set the caller deletes, each ending on
  // a B-rep access of the face; iOption is 0. E_FAIL for a null or non-result object or out set.
  virtual HRESULT GetResultPaths(KVRBaseUnknown* iResult, KVRSO** oPaths, int iOption) = 0;
};
KVR_DECLARE_HANDLER(KVRITerTechnoResultServices);

// New technological-result services, one reference for the caller.
KVR_EXPORT HRESULT KVRCreateKVRITerTechnoResultServices(KVRITerTechnoResultServices** oServices);
