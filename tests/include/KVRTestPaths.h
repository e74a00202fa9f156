// Paths made by the tests: one element after the other, from the top.
#pragma once

#include "vis/KVRPathElement.h"

#include <initializer_list>

inline KVRPathElement_var PathTo(std::initializer_list<KVRBaseUnknown*> iObjects) {
  KVRPathElement_var path;
  path.Attach(new KVRPathElement);
  for (KVRBaseUnknown* object : iObjects)
    path->AddChildElement(object);
  return path;
}
