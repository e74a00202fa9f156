// Five creators of the constructed-geometry services (component 40) that hand the new
// constructed geometry out as its element interface.
#pragma once

#include "cgeom/KVRQDMCGType.h"
#include "om/KVRHandler.h"
#include "system/KVRRawCollPV.h"

class KVRITPSCGElement;
class KVRITTRS;

// Shorter calls to the same creations: the implementation forwards them to
// KVRIQDMConstructedGeomServices and asks for no reuse, so a success gives new geometry. oCG must
// be given and may stay unwritten on failure, so set it to null first.
class KVR_EXPORT KVRITPSConstructedGeomServices : public virtual KVRBaseUnknown {
  KVR_DECLARE_INTERFACE_BASE(KVRITPSConstructedGeomServices, KVRBaseUnknown,
                             "{623DBA9D-2460-4C9A-A65B-3FEED5FE8E92}")
public:
  // Takes types 0 to 5; oSupported may be null.
  virtual HRESULT CreatePointFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                      KVRQDMCGType iType, KVRITPSCGElement** oCG,
                                      unsigned char* oSupported) = 0;
  // Takes types 6 to 11.
  virtual HRESULT CreateAxisFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                     KVRQDMCGType iType, KVRITPSCGElement** oCG,
                                     unsigned char* oSupported) = 0;
  // iReference: any interface of the reference constructed geometry; needed unless iType is 30.
  virtual HRESULT CreateCircleFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                       KVRQDMCGType iType, KVRBaseUnknown* iReference,
                                       KVRITPSCGElement** oCG, unsigned char* oSupported) = 0;
  // Takes types 12 to 19. iParameters gives type 16 its angle, as a pointer to radians in the
  // first entry.
  virtual HRESULT CreatePlaneFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                      KVRQDMCGType iType, KVRITPSCGElement** oCG,
                                      KVRRawCollPV* iParameters, unsigned char* oSupported) = 0;
  // Takes types 22 to 25; type 24 needs a composed TTRS.
  virtual HRESULT CreateCylinderFromTTRS(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                         KVRQDMCGType iType, KVRITPSCGElement** oCG,
                                         unsigned char* oSupported) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSConstructedGeomServices);
