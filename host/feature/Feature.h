// The base of every feature: a late type, a name, a container, a father, children and
// attributes. Links up (father, container) are weak; children are held.
#pragma once

#include "feature/AttributeStore.h"
#include "feature/KVRIAlias.h"
#include "feature/KVRIDescendants.h"
#include "feature/KVRILinkableObject.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "feature/LifeCycleObject.h"
#include "feature/ModelObject.h"
#include "om/KVRBaseUnknown_WR.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvrhost {

class Container;
class Document;

class KVR_EXPORT Feature : public ModelObject,
                           public KVRISpecObject,
                           public KVRISpecAttrAccess,
                           public LifeCycleObject,
                           public KVRILinkableObject,
                           public KVRIAlias,
                           public KVRIDescendants {
  KVR_DECLARE_CLASS(Feature, ModelObject, KVRISpecObject, KVRISpecAttrAccess, LifeCycleObject,
                    KVRILinkableObject, KVRIAlias, KVRIDescendants)
public:
  Feature(const std::string& iLateType, const std::string& iName);
  ~Feature() override;

  const KVRUnicodeString& Name() const { return _name; }
  // The alias is the name until one is given.
  void SetAlias(const KVRUnicodeString& iAlias) override { _alias = iAlias; }
  Feature* Father() const;
  void SetFather(Feature* iFather) {
    _father = iFather;
    _fatherFeature = iFather;
  }
  Container* GetContainer() const;
  void SetContainer(Container* iContainer);
  // The document of the feature's container, or null.
  Document* GetDocument() const;
  // Holds the child and makes this feature its father, in the same container.
  void AddChild(Feature* iChild);
  std::vector<Feature*> Children() const;
  AttributeStore& Attributes() { return _attributes; }
  // Makes the feature an object of the K1 generation of the model.
  void MarkK1() { AddKindName("KVRElement"); }

  // KVRISpecObject
  HRESULT GetFather(KVRISpecObject** oFather) override;
  HRESULT GetFeatContainer(KVRBaseUnknown** oContainer) override;
  HRESULT GetRootFather(KVRISpecObject** oRoot) override;
  HRESULT GetName(KVRUnicodeString& oName) override;
  HRESULT SetName(const KVRUnicodeString& iName) override;
  // E_FAIL for a deleted feature or under the fault point SpecUpdate; raises when that point
  // is set to raise.
  HRESULT Update() override;
  // How many times the feature was updated.
  int UpdateCount() const { return _updates; }

  // KVRISpecAttrAccess
  KVRISpecAttrKey* GetAttrKey(const char* iName) override;
  int IsValidKey(KVRISpecAttrKey* iKey) override;
  int TestAttributeValue(KVRISpecAttrKey* iKey) override;
  int GetInteger(KVRISpecAttrKey* iKey, int iIndex = 0) override;
  double GetDouble(KVRISpecAttrKey* iKey, int iIndex = 0) override;
  KVRUnicodeString GetString(KVRISpecAttrKey* iKey, int iIndex = 0) override;
  KVRRawCollint* GetListInteger(KVRISpecAttrKey* iKey) override;
  KVRListValKVRUnicodeString* GetListString(KVRISpecAttrKey* iKey) override;
  HRESULT SetInteger(KVRISpecAttrKey* iKey, int iValue) override;
  HRESULT SetDouble(KVRISpecAttrKey* iKey, double iValue) override;
  HRESULT SetString(KVRISpecAttrKey* iKey, const KVRUnicodeString& iValue) override;
  HRESULT SetListInteger(KVRISpecAttrKey* iKey, const KVRRawCollint& iValue) override;
  HRESULT SetListString(KVRISpecAttrKey* iKey, const KVRListValKVRUnicodeString& iValue) override;
  HRESULT Unset(KVRISpecAttrKey* iKey) override;
  HRESULT GetListFeature(KVRISpecAttrKey* iKey, KVRListValKVRBaseUnknown_var& oList) override;
  HRESULT GetSpecObject(KVRISpecAttrKey* iKey, KVRBaseUnknown** oObject, int iIndex = 0) override;
  int GetBoolean(KVRISpecAttrKey* iKey, int iIndex = 0) override;
  // The objects whose feature-valued attribute entries point at this feature, from the link
  // index: one entry per link, in link order.
  KVRListValKVRBaseUnknown_var* GetPointingObjects(const IID& iIID, int iReserved1,
                                                   int iReserved2) override;
  HRESULT SetSpecObject(KVRISpecAttrKey* iKey, KVRBaseUnknown* iObject) override;
  int IsWritable(KVRISpecAttrKey* iKey) override { return AttributeOf(iKey) ? 1 : 0; }
  int GetListSize(KVRISpecAttrKey* iKey) override;
  HRESULT SetListDouble(KVRISpecAttrKey* iKey, const std::vector<double>& iValue) override;
  HRESULT SetBooleanAt(KVRISpecAttrKey* iKey, int iIndex, int iValue) override;
  HRESULT SetSpecObjectAt(KVRISpecAttrKey* iKey, KVRBaseUnknown* iObject, int iIndex) override;
  HRESULT ClearList(KVRISpecAttrKey* iKey) override;
  HRESULT RemoveAt(KVRISpecAttrKey* iKey, int iIndex) override;
  HRESULT SetDoubleAt(KVRISpecAttrKey* iKey, int iIndex, double iValue) override;

  // KVRIAlias
  KVRUnicodeString GetAlias() override { return _alias ? *_alias : _name; }

  // KVRILinkableObject
  KVRDocument* GetLinkDocument() override;

  // LifeCycleObject
  HRESULT remove(int iMode) override;

  // KVRIDescendants: the feature's children.
  void GetAllChildren(const char* iType, KVRListValKVRBaseUnknown_var& oList) override;
  int GetNumberOfChildren() override {
    return _children ? static_cast<int>(_children->size()) : 0;
  }
  KVRBaseUnknown_var GetChildAtPosition(int iPosition) override;
  HRESULT Append(KVRBaseUnknown* iChild) override;

private:
  // The attribute of one of this feature's keys, or null.
  Attribute* AttributeOf(KVRISpecAttrKey* iKey);
  HRESULT Write(KVRISpecAttrKey* iKey, AttributeType iType, Attribute::Value iValue);

  KVRUnicodeString _name;
  std::optional<KVRUnicodeString> _alias;
  KVRBaseUnknown_WR _father;
  // The father as a feature while it lives: Father() is asked on every set walk, and a cast
  // from its object-modeler part crosses the whole class graph.
  Feature* _fatherFeature = nullptr;
  KVRBaseUnknown_WR _container;
  // Made with the first child: most features of a large model (TTRS, RGE) have none.
  std::unique_ptr<std::vector<KVRBaseUnknown_var>> _children;
  AttributeStore _attributes;
  int _updates = 0;
};

} // namespace kvrhost
