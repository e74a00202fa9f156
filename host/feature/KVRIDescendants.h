// The children of a feature: its direct children (count, child, append) and its descendants
// of a type at every level.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"

class KVR_EXPORT KVRIDescendants : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIDescendants, KVRBaseUnknown)
public:
  // position 1: the descendants at every level that answer the interface named iType, depth
  // first in creation order, appended to oList.
  virtual void GetAllChildren(const char* iType, KVRListValKVRBaseUnknown_var& oList) = 0;
  // position 2: the number of direct children.
  virtual int GetNumberOfChildren() = 0;
  // position 3: the direct child at iPosition (1-based), or null.
  virtual KVRBaseUnknown_var GetChildAtPosition(int iPosition) = 0;
  // position 4: appends a direct child.
  virtual HRESULT Append(KVRBaseUnknown* iChild) = 0;
};
KVR_DECLARE_HANDLER(KVRIDescendants);

namespace kvrhost {

// Whether the object answers the interface named iType.
KVR_EXPORT bool AnswersInterfaceNamed(KVRBaseUnknown* iObject, const char* iType);

} // namespace kvrhost
