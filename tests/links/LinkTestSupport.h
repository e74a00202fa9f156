// Helpers of the geometry-link tests: tag lists and the names of listed features.
#pragma once

#include "feature/KVRISpecObject.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRRawCollint.h"

#include <initializer_list>
#include <string>
#include <vector>

inline KVRRawCollint Ids(std::initializer_list<int> iIds) {
  KVRRawCollint list;
  for (int id : iIds)
    list.Append(id);
  return list;
}

inline std::string NameOf(IUnknown* iObject) {
  KVRISpecObject_var feature = MakeBaseUnknownVar(iObject);
  KVRUnicodeString name;
  if (feature)
    feature->GetName(name);
  return name.ConvertToChar();
}

// The names of the features of an interface list (0-based) in order.
template <class L> std::vector<std::string> Names(L* iList) {
  std::vector<std::string> names;
  for (int i = 0; iList && i < iList->Size(); ++i)
    names.push_back(NameOf(iList->At(i).get()));
  return names;
}

inline std::vector<std::string> Names(const KVRListValKVRBaseUnknown_var& iList) {
  std::vector<std::string> names;
  for (int i = 1; i <= iList.Size(); ++i)
    names.push_back(NameOf(iList[i].get()));
  return names;
}
