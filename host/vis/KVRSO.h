// A set of objects (pick paths most often), each held with a reference, numbered from 0.
#pragma once

#include "om/KVRHandler.h"

#include <vector>

class KVR_EXPORT KVRSO {
public:
  KVRSO() = default;
  KVRSO(const KVRSO& iOther) = default;
  KVRSO& operator=(const KVRSO& iOther) = default;
  ~KVRSO() = default;

  // Adds the object once (iMode 1 as the library calls it).
  void AddElements(KVRBaseUnknown* iObject, int iMode = 1);
  void RemoveElement(KVRBaseUnknown* iObject);
  void Empty() { _objects.clear(); }
  int GetSize() const { return static_cast<int>(_objects.size()); }
  // The object at 0-based iIndex, no reference for the caller; null out of range.
  KVRBaseUnknown* operator[](int iIndex) const;

private:
  std::vector<KVRBaseUnknown_var> _objects;
};
