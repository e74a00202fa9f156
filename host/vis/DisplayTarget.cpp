/*
 * Keeps the objects of a target in a list without duplicates, in the order they were first added.
 * Both calls wrap the raw pointer in a KVRBaseUnknown_var before they log and search, so the list
 * is compared with values of its own type.
 */
#include "vis/DisplayTarget.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "vis/KVRNotification.h"

#include <algorithm>
#include <string>

namespace kvrhost {

DisplayTarget::DisplayTarget() : ModelObject("KVRDisplayTarget") {}

HRESULT DisplayTarget::AddObject(KVRBaseUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  if (!object)
    return E_INVALIDARG;
  // Logged before the duplicate test: adding an object twice gives two log lines, one entry and
  // S_OK both times.
  CallLog::Record("AddObject " + DescribeObject(GetImpl()) + " " + DescribeObject(object.get()));
  if (std::find(_objects.begin(), _objects.end(), object) == _objects.end())
    _objects.push_back(object);
  return S_OK;
}

HRESULT DisplayTarget::RemoveObject(KVRBaseUnknown* iObject, int iMode) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  if (!object)
    return E_INVALIDARG;
  CallLog::Record("RemoveObject " + DescribeObject(GetImpl()) + " " +
                  DescribeObject(object.get()) + " " + std::to_string(iMode));
  // iMode plays no part in the search; an object not in the list is logged all the same, then
  // answered with E_FAIL.
  auto found = std::find(_objects.begin(), _objects.end(), object);
  if (found == _objects.end())
    return E_FAIL;
  _objects.erase(found);
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DisplayTarget;
KVR_IMPLEMENT_CLASS(DisplayTarget, Implementation, "KVRDisplayTarget")
