// Small pieces shared by the 2D diagram classes.
#pragma once

#include "tolerancing/KVRITPS2DGeoVisu.h"

#include <cstddef>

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

// Starts to load the lines of iSize bytes from iObject (nothing for null).
inline void KVRPrefetchLines(const void* iObject, std::size_t iSize) {
  if (!iObject)
    return;
  const char* start = static_cast<const char*>(iObject);
  for (std::size_t offset = 0; offset < iSize; offset += 64)
    __builtin_prefetch(start + offset);
  __builtin_prefetch(start + iSize - 1);
}
