/*
 * Builds a one-element path on the product's implementation object, or none for null.
 */
#include "vis/KVRMakePath.h"

KVRPathElement* MakePath(KVRIProduct* iProduct) {
  if (!iProduct)
    return nullptr;
  auto* path = new KVRPathElement;
  path->AddChildElement(iProduct->GetImpl());
  return path;
}
