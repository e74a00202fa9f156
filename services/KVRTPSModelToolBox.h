// Static services on the model of annotations for other libraries and subsystems: the link
// between an annotation and its drafting object, geometric tests on TTRS, the classes of
// drafting tolerance formats, the recursive search of displayed children, the representation
// of a chain of TTRS, visual properties of a restricted area's geometry and hyperlinks.
#pragma once

#include "drafting/KVRIDrwDimDimension.h"
#include "feature/KVRISpecObject.h"
#include "math/KVRMathPlane.h"
#include "system/KVRUnicodeString.h"
#include "tolerancing/KVRIQDMRestrictedArea.h"
#include "tolerancing/KVRITPS.h"
#include "ttrs/KVRITTRS.h"
#include "vis/KVRIVisProperties.h"
#include "vis/KVRRep.h"

class KVR_EXPORT KVRTPSModelToolBox {
public:
  static HRESULT AddDelegationBetweenTPSDFT(KVRITPS* iAnnotation);
  // 1 when the plane is coplanar with the planar TTRS's plane, 0 otherwise.
  static unsigned char CheckIfCoplanerWithTTRS(const KVRMathPlane& iPlane,
                                               const KVRITTRS_var& iTTRS);
  // The class of the value's tolerance format (writes its name): 2 two-line numerical, 3 and
  // 4 the two result forms, 5 to 7 the alphanumerical ones, 8 a blank name, 1 any other, 0
  // none.
  static int GetDimTolFormatType(const KVRIDrwDimValueComponent_var& iValue,
                                 KVRUnicodeString& oFormatName);
  static HRESULT GetParentDraftingAnnot(KVRISpecObject_var iFeature, KVRBaseUnknown_var& oParent);
  // Adds to the bag the rep of the TTRS and those of the TTRS it represents in turn.
  static HRESULT GetTTRSRep(KVRITTRS* iTTRS, KVR3DBagRep* iBag);
  // 0 when the displayed children of the feature must be searched recursively.
  static HRESULT IsRecusiveSearchOfDisplayedChildrenNeeded(KVRISpecObject_var& iFeature);
  // Brings an angle in radians into [0, 2π].
  static void ModifyInputAngle(double& ioAngle);
  static HRESULT TestCoplanarPlanes(const KVRMathPlane& iFirst, const KVRMathPlane& iSecond,
                                    unsigned char* oCoplanar);
  static HRESULT TransferAllVisPropToTTRSGeom(const KVRIQDMRestrictedArea_var& iArea);
  static HRESULT TransferVisPropToTTRSGeom(const KVRIQDMRestrictedArea_var& iArea,
                                           KVRVisPropertiesValues& iValues,
                                           KVRVisPropertyType& iType, int& iGeometryType);
  static HRESULT ValuateHyperlinksOnTargetFromSource(const KVRBaseUnknown_var& iSource,
                                                     const KVRBaseUnknown_var& iTarget);
};
