// Small pieces shared by the 2D diagram classes.
#pragma once

#include "tolerancing/KVRITPS2DGeoVisu.h"

// Whether the object answers the interface (a method-less marker among them).
inline bool KVRAnswersInterface(IUnknown* iObject, const IID& iIID) {
  IUnknown_var answer;
  return iObject && SUCCEEDED(iObject->QueryInterface(iIID, answer.Out())) && answer;
}

// The 2D diagram rep of an object (its KVRITPS2DGeoVisu's), or null.
inline KVRRep_var KVRDiagramRepOf(IUnknown* iObject) {
  KVRITPS2DGeoVisu_var visu(iObject);
  KVRRep_var rep;
  if (visu)
    visu->GiveRep(rep.OutTyped());
  return rep;
}

// The datum-target interface: targets take no place in a column.
inline constexpr IID kKVRDatumTargetIID = KVR_IID("{75A60F96-4006-11D3-A92C-006094B99C4B}");
