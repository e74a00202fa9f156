// The TTRS set of an annotation set: its descendants are the set's TTRS, each followed by
// the RGE it stands on. It also carries the version record of the TTRS modeler: four numbers
// (major, minor, service level, naming generation); the first three order the versions, the
// fourth is 15 or more from the ISO 14405:2016 generation on.
#pragma once

#include "feature/KVRIDescendants.h"
#include "feature/ModelObject.h"
#include "om/KVRBaseUnknown_WR.h"

#include <array>

namespace kvrhost {

class Feature;

class KVR_EXPORT TTRSSet : public ModelObject, public KVRIDescendants {
  KVR_DECLARE_CLASS(TTRSSet, ModelObject, KVRIDescendants)
public:
  TTRSSet();

  const std::array<int, 4>& VersionRecord() const { return _version; }
  void SetVersionRecord(const std::array<int, 4>& iVersion) { _version = iVersion; }
  // True when the set's version is older than the model level (iMajor, iMinor, iService).
  bool IsOlderThan(int iMajor, int iMinor, int iService) const;
  // The annotation set whose TTRS these are (weak).
  void SetOwner(Feature* iOwner);

  // KVRIDescendants: the TTRS of the owner in its document's TTRS container.
  void GetAllChildren(const char* iType, KVRListValKVRBaseUnknown_var& oList) override;
  int GetNumberOfChildren() override;
  KVRBaseUnknown_var GetChildAtPosition(int iPosition) override;
  HRESULT Append(KVRBaseUnknown*) override { return E_FAIL; }

private:
  std::array<int, 4> _version{6, 210, 0, 17};
  KVRBaseUnknown_WR _owner;
};

} // namespace kvrhost
