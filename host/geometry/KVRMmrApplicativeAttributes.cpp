/*
 * Gathers the attribute names and values of faces into two parallel vectors, in input order.
 */
#include "geometry/KVRMmrApplicativeAttributes.h"

#include "geometry/Face.h"

HRESULT KVRMmrApplicativeAttributes::GetAttributesOnFaces(
    const KVRListPtrKVRIBRepAccess& iFaces, std::vector<KVRListValKVRUnicodeString>& oNames,
    std::vector<KVRListValKVRBaseUnknown_var>& oValues) {
  // Filled locally and moved out only at the end, so E_FAIL leaves the caller's vectors untouched.
  std::vector<KVRListValKVRUnicodeString> names;
  std::vector<KVRListValKVRBaseUnknown_var> values;
  for (int i = 1; i <= iFaces.Size(); ++i) {
    const KVRIBRepAccess_var& access = iFaces[i];
    auto* face =
        dynamic_cast<kvrhost::Face*>(access ? kvrhost::Cell::Of(access->GetCell().get()) : nullptr);
    if (!face)
      return E_FAIL;
    // A face without attributes still gets empty lists, so entry i - 1 keeps matching iFaces[i].
    names.emplace_back();
    for (const KVRUnicodeString& name : face->AttributeNames())
      names.back().Append(name);
    values.emplace_back();
    for (const KVRBaseUnknown_var& value : face->AttributeValues())
      values.back().Append(value);
  }
  oNames = std::move(names);
  oValues = std::move(values);
  return S_OK;
}
