// Pick paths of the part-design objects (KVRIBuildPath, extensions of their late types): a part
// feature is a path of its own; an axis system lies below the part feature of its document;
// a B-rep access below its owning feature, ending at its cell; an RGE where its support is.
// A feature below a body feature of the part has that body feature in its path. A product is a
// path of its own, and a part's object asked below a product lies under the instances that
// place the part there.
#pragma once

#include "vis/KVRIBuildPath.h"

#include <vector>

namespace kvrhost {

class KVR_EXPORT BuildPaths : public KVRIBuildPath {
  KVR_DECLARE_CLASS(BuildPaths, KVRBaseUnknown, KVRIBuildPath)
public:
  HRESULT ExtractPathElement(KVRPathElement* iContext, KVRPathElement** oPath) override;

private:
  // The objects from the top of the object's own path down to it.
  static std::vector<KVRBaseUnknown*> OwnPath(KVRBaseUnknown* iObject);
};

} // namespace kvrhost
