// The codes of a TTRS that the TTRS modeler derives from its geometry: its class, type code,
// geometry sub-type, prismatic sub-kind, geometry bit set and feature-of-size answer.
#pragma once

#include "om/KVRHandler.h"

class KVR_EXPORT KVRITTRSAdvanced : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITTRSAdvanced, KVRBaseUnknown)
public:
  // position 1 (ours): the TTRS class; 1 for a TTRS of a feature of size.
  virtual HRESULT GetTTRSClass(int* oClass) = 0;
  // position 2: the type code: 10 planar, 19 spherical, 20 cylindrical, 4 torus, 5 cone for a
  // TTRS on one face; XYR for an association (class digits, the smaller first, then the
  // relation of the two).
  virtual HRESULT GetTypeCode(int* oCode) = 0;
  // position 3: the geometry sub-type (cylinder 8, sphere 2, plane 7, torus 4).
  virtual HRESULT GetGeometrySubType(int* oSubType) = 0;
  // position 4 (ours): the prismatic sub-kind.
  virtual HRESULT GetPrismaticSubKind(int* oKind) = 0;
  // position 5: the geometry bit set, one bit per kind of surface the TTRS stands on.
  virtual HRESULT GetGeometryBits(unsigned int* oBits) = 0;
  // position 6 (ours): 1 for a feature of size, 0 otherwise.
  virtual HRESULT GetFeatureOfSize(int* oAnswer) = 0;
};
KVR_DECLARE_HANDLER(KVRITTRSAdvanced);
