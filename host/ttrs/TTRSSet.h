// The TTRS set of an annotation set. For now it carries the version record of the TTRS
// modeler: four numbers (major, minor, service level, naming generation); the first three
// order the versions, the fourth is 15 or more from the ISO 14405:2016 generation on.
#pragma once

#include "feature/ModelObject.h"

#include <array>

namespace kvrhost {

class KVR_EXPORT TTRSSet : public ModelObject {
  KVR_DECLARE_CLASS(TTRSSet, ModelObject)
public:
  TTRSSet();

  const std::array<int, 4>& VersionRecord() const { return _version; }
  void SetVersionRecord(const std::array<int, 4>& iVersion) { _version = iVersion; }
  // True when the set's version is older than the model level (iMajor, iMinor, iService).
  bool IsOlderThan(int iMajor, int iMinor, int iService) const;

private:
  std::array<int, 4> _version{6, 210, 0, 17};
};

} // namespace kvrhost
