// A TTRS of the TTRS modeler.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRRawCollPV.h"

class KVRMathPlane;
class KVRMathRGE;
class KVRTTRSReferenceGeometry;

class KVR_EXPORT KVRITTRS : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRS, KVRBaseUnknown)
public:
  // position 1: the invariance class (0 spherical, 1 cylindrical, 2 planar, 3 prismatic,
  // 4 revolute, 5 complex, 6 none); *oClass is preset to 6.
  virtual HRESULT GetInvarianceClass(int* oClass) = 0;
  // position 2: a new record of the minimum reference elements, deleted by the caller; the
  // answer is negative when there is none.
  virtual int GetReferenceGeometry(KVRTTRSReferenceGeometry** oRecord) = 0;
  // position 3
  virtual HRESULT Reserved3() = 0;
  // position 4: 1 for a TTRS made of TTRS, 0 for one made on RGE.
  virtual int GetCompositionKind() = 0;
  // position 5: appends the elements the TTRS is made of (its RGE or its TTRS).
  virtual HRESULT GetComponents(KVRListValKVRBaseUnknown_var& oComponents) = 0;
  // position 6 (ours): the class flags of the TTRS modeler: 0x8 on an axis system, 0x10 on
  // constructed geometry, 0x200 on faces (through connectors too), 0x2 while an update is due.
  virtual HRESULT GetClassFlags(unsigned int* oFlags) = 0;
  // position 7 (ours): the plane of the TTRS's own geometric representation; E_FAIL for a TTRS
  // without a class.
  virtual HRESULT GetOwnPlane(KVRMathPlane& oPlane) = 0;
  // positions 8 to 10
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  virtual HRESULT Reserved10() = 0;
  // position 11: the TTRS this TTRS represents, with a reference for the caller; null when none.
  virtual HRESULT GetRepresentedTTRS(KVRITTRS** oRepresented) = 0;
  // positions 12 to 19
  virtual HRESULT Reserved12() = 0;
  // position 13: the state of the TTRS's representation (preset to -1; 0 for a TTRS whose
  // representation chain ends with it when its canonicity says so).
  virtual HRESULT GetRepresentationStatus(int* oStatus) = 0;
  virtual HRESULT Reserved14() = 0;
  virtual HRESULT Reserved15() = 0;
  virtual HRESULT Reserved16() = 0;
  virtual HRESULT Reserved17() = 0;
  virtual HRESULT Reserved18() = 0;
  virtual HRESULT Reserved19() = 0;
  // position 20: the status mask of the TTRS modeler (0 for a sound TTRS; the bits 0x1E0A
  // mark a TTRS that is no longer valid).
  virtual HRESULT GetStatusMask(unsigned int* oMask) = 0;
  // position 21: the status query comes with the code that uses it.
  virtual HRESULT Reserved21() = 0;
  // position 22: the mode operation of an edited TTRS: 1 keeps its links, 2 rebuilds them.
  virtual HRESULT SetModeOperation(int iMode) = 0;
  // position 23: 1 when the TTRS stands for a feature of size (its codes' answer), else 0.
  virtual int IsFeatureOfSize() = 0;
  // position 24 (ours): the mathematical RGE of the TTRS, a new object that the caller
  // deletes; E_FAIL and null for a TTRS without a class.
  virtual HRESULT GetMathematicalRGE(KVRMathRGE** oRGE) = 0;
  // position 25 (ours): the modeler-tag paths of the TTRS's geometry, one new KVRRawCollint
  // per cell appended to oPaths (the caller deletes them): the tags stored on each of its RGE
  // ("TTRSZKBIdPart" followed by each id of "TTRSZKBId"), through its TTRS for a TTRS of TTRS.
  virtual HRESULT GetZKBIdPaths(KVRRawCollPV* oPaths) = 0;
  // position 26: iRelated becomes a TTRS related to this one (an axis-system TTRS and the first
  // TTRS of its frame); E_INVALIDARG for null.
  virtual HRESULT AddRelatedTTRS(KVRITTRS* iRelated) = 0;
  // positions 27 and 28 (ours): the two integer operations of the TTRS modeler, which callers
  // give 0 and -1; their effect is the modeler's, the stand-in logs them.
  virtual HRESULT FirstIntegerOperation(int iValue) = 0;
  virtual HRESULT SecondIntegerOperation(int iValue) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRS);
