#include "om/KVRInstantiateComponent.h"

#include "om/KVRMetaClass.h"
#include "om/KVRObject.h"

#include <map>

namespace {

struct NamedComponents {
  std::map<std::string, kvrom::ComponentFactory> host;
  std::map<std::string, kvrom::ComponentFactory> overrides;
};

NamedComponents& Named() {
  static NamedComponents* named = new NamedComponents;
  return *named;
}

// The object whose class factory makes the component: an instance of the implementation
// registered on that late type, or a plain object of the late type for a code extension.
KVRBaseUnknown_var FactoryHolder(const char* iName) {
  KVRBaseUnknown_var holder;
  if (const KVRMetaClass* meta = KVRMetaClass::FindImplementationOfLateType(iName))
    holder.Attach(meta->CreateInstance());
  if (!holder)
    holder.Attach(new KVRObject(iName));
  return holder;
}

} // namespace

namespace kvrom {

void RegisterNamedComponent(const std::string& iName, ComponentFactory iFactory) {
  Named().host[iName] = std::move(iFactory);
}

void UnregisterNamedComponent(const std::string& iName) {
  Named().host.erase(iName);
}

void OverrideNamedComponent(const std::string& iName, ComponentFactory iFactory) {
  Named().overrides[iName] = std::move(iFactory);
}

void ClearNamedOverrides() {
  Named().overrides.clear();
}

const ComponentFactory* FindNamedOverride(const std::string& iName) {
  auto it = Named().overrides.find(iName);
  return it == Named().overrides.end() ? nullptr : &it->second;
}

} // namespace kvrom

HRESULT KVRInstantiateComponent(const char* iName, const IID& iIID, void** oPPV) {
  if (!oPPV)
    return E_INVALIDARG;
  *oPPV = nullptr;
  // A caller may hand on a class name it was given without looking at it: no name is a plain
  // failure, an empty one a bad argument.
  if (!iName)
    return E_FAIL;
  if (!*iName)
    return E_INVALIDARG;

  if (const kvrom::ComponentFactory* factory = kvrom::FindNamedOverride(iName)) {
    if (!*factory)
      return E_FAIL;
    HRESULT hr = (*factory)(iIID, oPPV);
    return FAILED(hr) || *oPPV ? hr : E_FAIL;
  }
  auto host = Named().host.find(iName);
  if (host != Named().host.end() && host->second) {
    HRESULT hr = host->second(iIID, oPPV);
    return FAILED(hr) || *oPPV ? hr : E_FAIL;
  }

  KVRICreateInstance_var factory = FactoryHolder(iName);
  if (!factory)
    return E_FAIL;
  KVRBaseUnknown_var component;
  HRESULT hr = factory->CreateInstance(component.Out());
  if (FAILED(hr) || !component)
    return FAILED(hr) ? hr : E_FAIL;
  return component->QueryInterface(iIID, oPPV);
}
