// Body operations of the geometric modeler that the tolerancing model uses for temporary
// geometry: bodies of copies of cells, of a TTRS's cells or of a plane, and the wire body of
// two bodies' intersection (planar faces cut by a planar face give line edges). The bodies are
// made by the factory's container, and the caller removes them through the factory.
#pragma once

#include "geometry/KVRBody.h"
#include "geometry/KVRGeoFactory.h"
#include "geometry/KVRListPtrKVRCell.h"
#include "math/KVRMathPlane.h"

class KVRITTRS;

class KVR_EXPORT KVRTPSZKBOperatorsToolBox {
public:
  // A solid body holding a copy of each face and edge of the list (with a reference for the
  // caller); E_FAIL and null without a factory or without cells to copy.
  static HRESULT CreateBodyFromCellList(KVRGeoFactory* iFactory, const KVRListPtrKVRCell& iCells,
                                        KVRBody** oBody);
  // The same for the cells of a TTRS's RGE; iMode is -1 (every cell).
  static HRESULT CreateBodyFromTTRS(KVRGeoFactory* iFactory, KVRITTRS* iTTRS, KVRBody** oBody,
                                    int iMode);
  // A surface body of one face on the plane, 20,000 across about its origin.
  static HRESULT CreateBodyFromPlane(KVRGeoFactory* iFactory, KVRITTRS* iTTRS,
                                     KVRMathPlane* iPlane, KVRBody** oBody);
  // A wire body with a line edge for each pair of non-parallel planar faces of the two bodies;
  // E_FAIL and null when no pair meets.
  static HRESULT GetIntersectionWireFrameBody(KVRGeoFactory* iFactory, KVRBody* iFirst,
                                              KVRBody* iSecond, KVRBody** oBody);
};
