// How the host's specification tree shows a product or an instance: the product's name, and
// below it its instances, then the annotation sets of its document made for it (an instance
// shows what its reference product shows).
#pragma once

#include "frame/KVRINavigateObject.h"

namespace kvrhost {

class KVR_EXPORT ProductNavigation : public KVRINavigateObject {
  KVR_DECLARE_CLASS(ProductNavigation, KVRBaseUnknown, KVRINavigateObject)
public:
  KVRListValKVRUnicodeString* GetIdentificators() override;
  KVRListValKVRBaseUnknown_var* GetChildren() override;
};

} // namespace kvrhost
