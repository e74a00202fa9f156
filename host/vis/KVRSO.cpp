/*
 * Keeps objects in the order they were added, each once: adding searches the whole list first.
 * Removing closes the gap, so the objects behind the removed one move down by one index.
 */
#include "vis/KVRSO.h"

#include <algorithm>

void KVRSO::AddElements(KVRBaseUnknown* iObject, int) {
  if (!iObject)
    return;
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  if (std::find(_objects.begin(), _objects.end(), object) == _objects.end())
    _objects.push_back(object);
}

void KVRSO::RemoveElement(KVRBaseUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  _objects.erase(std::remove(_objects.begin(), _objects.end(), object), _objects.end());
}

KVRBaseUnknown* KVRSO::operator[](int iIndex) const {
  if (iIndex < 0 || iIndex >= GetSize())
    return nullptr;
  return _objects[static_cast<std::size_t>(iIndex)].get();
}
