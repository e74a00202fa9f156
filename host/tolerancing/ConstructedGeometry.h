// A constructed geometry of an annotation set (first cut): its type, its set (its father), its
// availability, and the type interface with an identifier per type under the super type of
// constructed geometry, which it also answers as an interface without methods.
#pragma once

#include "feature/Feature.h"
#include "tolerancing/KVRIQDMCGAvailability.h"
#include "tolerancing/KVRIQDMGeometry.h"
#include "tolerancing/KVRITPSType.h"

#include <optional>

namespace kvrhost {

// The super type of every constructed geometry, also its element interface.
inline constexpr IID kConstructedGeometryIID = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

class KVR_EXPORT ConstructedGeometry : public Feature,
                                       public KVRIQDMGeometry,
                                       public KVRIQDMCGAvailability,
                                       public KVRITPSType {
  KVR_DECLARE_CLASS(ConstructedGeometry, Feature, KVRIQDMGeometry, KVRIQDMCGAvailability,
                    KVRITPSType)
public:
  // iLateType "TPSCGPoint", "TPSCGLine", ...; iType its constructed-geometry type number.
  ConstructedGeometry(const std::string& iLateType, const std::string& iName, int iType);

  void SetAvailability(bool iAvailable) { _available = iAvailable; }

  // KVRIQDMGeometry
  HRESULT GetGeometryType(int* oType) override;
  HRESULT GetFatherSet(KVRBaseUnknown** oSet) override;
  // KVRIQDMCGAvailability
  HRESULT GetAvailability(KVRBoolean* oAvailable) override;
  // KVRITPSType
  const IID* GetTypeIID() override { return &_typeIID; }
  const IID* GetSuperTypeIID() override { return &kConstructedGeometryIID; }

  void* ResolveInterface(const IID& iIID) override;

private:
  int _type;
  IID _typeIID;
  std::optional<bool> _available;
};

} // namespace kvrhost
