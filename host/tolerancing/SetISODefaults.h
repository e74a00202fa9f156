// The ISO 14405 default size modifiers of an annotation set (D1, D2, D3; none by default) and
// the links of its basic dimensions, whose update is logged.
#pragma once

#include "tolerancing/KVRITPSSetISODefaults.h"

#include <array>

namespace kvrhost {

class KVR_EXPORT SetISODefaults : public KVRITPSSetISODefaultSpecifications,
                                  public KVRITPSSetBasicDimLinks {
  KVR_DECLARE_CLASS(SetISODefaults, KVRBaseUnknown, KVRITPSSetISODefaultSpecifications,
                    KVRITPSSetBasicDimLinks)
public:
  HRESULT GetDefaultModifier(int* oCode) override;
  HRESULT SetDefaultModifier(int iCode) override;
  HRESULT GetType2DefaultModifier(int* oCode) override;
  HRESULT SetType2DefaultModifier(int iCode) override;
  HRESULT SetDefaults(int iD1, int iD2, int iD3) override;
  HRESULT GetDefaultOfCategory(int iCategory, int* oCode) override;

  // Logged as "UpdateBasicDimLinks <annotation>".
  HRESULT UpdateLinks(KVRITPS* iAnnotation) override;

private:
  std::array<int, 3> _defaults{};
};

} // namespace kvrhost
