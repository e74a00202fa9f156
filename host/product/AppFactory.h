// The product application factory (an extension of the plain late type "KVRPrdAppFactory")
// and the objects it makes: pointing objects, which remember one object, and link objects,
// which remember an object and the instance it is seen through.
#pragma once

#include "feature/Feature.h"
#include "feature/ModelObject.h"
#include "product/KVRIPrdAppFactory.h"
#include "product/KVRIPrdPointing.h"

namespace kvrhost {

class KVR_EXPORT PointingObject : public ModelObject, public KVRIPrdPointing {
  KVR_DECLARE_CLASS(PointingObject, ModelObject, KVRIPrdPointing)
public:
  explicit PointingObject(KVRBaseUnknown* iPointed, std::string iLateType = "KVRPrdPointing");

  KVRBaseUnknown* Pointed() const { return _pointed.get(); }

  HRESULT GetPointedObject(KVRBaseUnknown** oObject) override;

private:
  KVRBaseUnknown_var _pointed;
};

// Points at the linkable object; the instance tells in which occurrence.
class KVR_EXPORT LinkObject : public PointingObject {
  KVR_DECLARE_CLASS(LinkObject, PointingObject)
public:
  LinkObject(KVRIProduct* iInstance, KVRBaseUnknown* iLinkable);

  KVRIProduct* Instance() const { return _instance.get(); }

private:
  KVRIProduct_var _instance;
};

// A link the product application keeps from an RGE (its father) to the object it stands for:
// a feature that points at the object.
class KVR_EXPORT ProductLinkFeature : public Feature, public KVRIPrdPointing {
  KVR_DECLARE_CLASS(ProductLinkFeature, Feature, KVRIPrdPointing)
public:
  ProductLinkFeature(KVRBaseUnknown* iPointed, const std::string& iName);

  HRESULT GetPointedObject(KVRBaseUnknown** oObject) override;

private:
  KVRBaseUnknown_var _pointed;
};

class KVR_EXPORT AppFactory : public KVRIPrdAppFactory {
  KVR_DECLARE_CLASS(AppFactory, KVRBaseUnknown, KVRIPrdAppFactory)
public:
  HRESULT CreatePointingObject(KVRBaseUnknown* iObject, KVRBaseUnknown** oPointing) override;
  HRESULT CreateLinkObject(KVRIProduct* iInstance, KVRILinkableObject* iLinkable,
                           KVRBaseUnknown** oLink) override;
  HRESULT GetPointingObjects(KVRBaseUnknown* iObject,
                             KVRListValKVRBaseUnknown_var** oList) override;
};

} // namespace kvrhost
