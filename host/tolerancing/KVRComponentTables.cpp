/*
 * Makes components by family and number from two maps, the defined rows and the session overrides.
 * Both public entry points go through Instantiate, which looks at the overrides first and then at
 * the row, using either its host factory or its library late type.
 */
#include "tolerancing/KVRComponentTables.h"

#include <map>
#include <string>
#include <utility>

namespace {

// An empty factory is what marks a library row; lateType and iid are read only in that case.
struct Row {
  std::string lateType; // library rows
  IID iid;
  kvrom::ComponentFactory factory; // host rows
};

using Key = std::pair<KVRComponentFamily, int>;

struct Tables {
  std::map<Key, Row> rows;
  std::map<Key, kvrom::ComponentFactory> overrides;
};

Tables& TheTables() {
  // Created on first use and never deleted, so rows can be defined from static initialisers in any
  // order.
  static Tables* tables = new Tables;
  return *tables;
}

HRESULT Instantiate(KVRComponentFamily iFamily, int iNumber, void** oComponent) {
  if (!oComponent)
    return E_INVALIDARG;
  *oComponent = nullptr;
  Tables& tables = TheTables();
  Key key{iFamily, iNumber};
  const kvrom::ComponentFactory* factory = nullptr;
  auto over = tables.overrides.find(key);
  // An override wins even for a number that has no row.
  if (over != tables.overrides.end()) {
    factory = &over->second;
  } else {
    auto row = tables.rows.find(key);
    if (row == tables.rows.end())
      return E_FAIL;
    if (!row->second.factory)
      return KVRInstantiateComponent(row->second.lateType.c_str(), row->second.iid, oComponent);
    factory = &row->second.factory;
  }
  // Reached with an empty factory only when an override removed the number.
  if (!*factory)
    return E_FAIL;
  HRESULT hr = (*factory)(IID{}, oComponent);
  // A factory that reports success but gives no object is turned into a failure, so success
  // guarantees a non-null component.
  if (SUCCEEDED(hr) && !*oComponent)
    return E_FAIL;
  return hr;
}

} // namespace

HRESULT KVRTPSInstantiateComponent(int iNumber, void** oComponent) {
  return Instantiate(KVRComponentFamily::TPS, iNumber, oComponent);
}

HRESULT KVRQDMInstantiateComponent(int iNumber, void** oComponent) {
  return Instantiate(KVRComponentFamily::QDM, iNumber, oComponent);
}

namespace kvrhost {

void DefineLibraryComponent(KVRComponentFamily iFamily, int iNumber, const char* iLateType,
                            const IID& iIID) {
  TheTables().rows[{iFamily, iNumber}] = Row{iLateType ? iLateType : "", iIID, nullptr};
}

void DefineHostComponent(KVRComponentFamily iFamily, int iNumber,
                         kvrom::ComponentFactory iFactory) {
  // The factory must not be null, or Instantiate would take this for a library row with an empty
  // late type.
  TheTables().rows[{iFamily, iNumber}] = Row{"", IID{}, std::move(iFactory)};
}

void OverrideComponent(KVRComponentFamily iFamily, int iNumber, kvrom::ComponentFactory iFactory) {
  TheTables().overrides[{iFamily, iNumber}] = std::move(iFactory);
}

void RemoveComponent(KVRComponentFamily iFamily, int iNumber) {
  // The row itself stays, hidden by the null override, so ClearComponentOverrides brings the
  // number back.
  OverrideComponent(iFamily, iNumber, nullptr);
}

void ClearComponentOverrides() {
  TheTables().overrides.clear();
}

} // namespace kvrhost
