// Product connectors and assembly constraints: a connector stands for an element (an instance
// or a feature) seen from a product; a constraint of a product holds its connectors, its type
// (0 = fix) and its attributes. Both are kept by the product (its extensions).
#pragma once

#include "feature/Feature.h"
#include "feature/KVRILinkableObject.h"
#include "product/KVRIProduct.h"

// Attribute and value of a constraint's reference.
enum KVRCstAttrType : int { KVRCstAttr_Reference = 1 };
enum KVRCstAttrValue : int { KVRCstVal_Reference_Relative = 0, KVRCstVal_Reference_Absolute = 1 };

class KVR_EXPORT KVRICst : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRICst, KVRBaseUnknown)
public:
  // position 1: the constraint's type (0 = fix).
  virtual int GetCstType() = 0;
  // position 2: sets an attribute's value; iUpdate 1 updates the constraint.
  virtual HRESULT SetCstAttrValue(KVRCstAttrType iAttribute, int iValue, int iUpdate) = 0;
  // position 3: the attribute's value, or E_FAIL when it was never set.
  virtual HRESULT GetCstAttrValue(KVRCstAttrType iAttribute, int* oValue) = 0;
};
KVR_DECLARE_HANDLER(KVRICst);

namespace kvrhost {

class KVR_EXPORT Connector : public Feature {
  KVR_DECLARE_CLASS(Connector, Feature)
public:
  Connector(KVRBaseUnknown* iElement, KVRBaseUnknown* iInstance);
  KVRBaseUnknown* Element() const { return _element.Get(); }
  KVRBaseUnknown* Instance() const { return _instance.Get(); }

private:
  KVRBaseUnknown_WR _element;
  KVRBaseUnknown_WR _instance;
};

class KVR_EXPORT Constraint : public Feature, public KVRICst {
  KVR_DECLARE_CLASS(Constraint, Feature, KVRICst)
public:
  Constraint(int iType, const KVRListValKVRBaseUnknown_var& iElements);
  const KVRListValKVRBaseUnknown_var& Elements() const { return _elements; }
  int GetCstType() override { return _type; }
  HRESULT SetCstAttrValue(KVRCstAttrType iAttribute, int iValue, int iUpdate) override;
  HRESULT GetCstAttrValue(KVRCstAttrType iAttribute, int* oValue) override;

private:
  int _type;
  KVRListValKVRBaseUnknown_var _elements;
  int _reference = -1;
};

} // namespace kvrhost

// The connector of (instance, element) seen from iFather, made when missing, with a reference;
// *oStatus (may be null) 0 for a connector found, 1 for one made. E_FAIL for a missing argument
// or a father that is no product.
KVR_EXPORT HRESULT GetProductConnector(KVRILinkableObject* iElement, KVRIProduct* iInstance,
                                       KVRIProduct* iFather, int iMode,
                                       KVRBaseUnknown** oConnector, int* oStatus = nullptr);
// A new constraint of the type on the elements (connectors) in iFather, with a reference.
// iParameter is null for a fix. E_FAIL for no element or a father that is no product.
KVR_EXPORT HRESULT CreateConstraint(int iType, const KVRListValKVRBaseUnknown_var& iElements,
                                    KVRBaseUnknown* iParameter, KVRIProduct* iFather,
                                    KVRBaseUnknown** oConstraint);
