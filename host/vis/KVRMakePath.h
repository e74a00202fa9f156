// The path of a product in its assembly, as the product services of the host build it.
#pragma once

#include "product/KVRIProduct.h"
#include "vis/KVRPathElement.h"

// A new path from the root down to the product: the product alone for a root product, which
// is what this model's paths start from. The caller owns the path; null for no product.
KVR_EXPORT KVRPathElement* MakePath(KVRIProduct* iProduct);
