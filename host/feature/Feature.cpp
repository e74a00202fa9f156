/*
 * Implements the feature tree and the keyed access to a feature's attributes. A caller gets a key
 * by name from GetAttrKey and passes it to the readers and writers, which resolve it through
 * AttributeOf before they touch the store. List positions count from 1, and index 0 stands for the
 * single value or, for feature links, the first one. Children are held and get their father and
 * container from AddChild, while links up are weak and checked on use.
 */
#include "feature/Feature.h"

#include "feature/Container.h"
#include "feature/Document.h"
#include "feature/HandOut.h"
#include "feature/LinkIndex.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"

namespace kvrhost {

namespace {

// A key names one attribute of one feature; the feature is not kept alive by its keys.
class AttrKey : public KVRISpecAttrKey {
  KVR_DECLARE_CLASS(AttrKey, KVRBaseUnknown, KVRISpecAttrKey)
public:
  // The name is copied, so the key does not depend on the caller's string.
  AttrKey(Feature* iOwner, std::string iName) : _owner(iOwner), _name(std::move(iName)) {}
  const char* GetAttrName() override { return _name.c_str(); }
  // Compares objects, not names: a key made by one feature is refused by another that has an
  // attribute of the same name.
  bool BelongsTo(Feature* iFeature) const { return _owner.Get() == iFeature; }

private:
  KVRBaseUnknown_WR _owner;
  std::string _name;
};

// Finds the value without copying it, or gives null. With a stored list of 5 and 7, index 2 finds
// 7, index 3 finds nothing, and index 0 finds nothing either, because the attribute holds a list
// and not a single value. The pointer goes into the attribute, so it must be used before the
// attribute is written again.
template <class T> const T* ValueAt(const Attribute* iAttribute, int iIndex) {
  if (!iAttribute)
    return nullptr;
  if (iIndex == 0)
    return std::get_if<T>(&iAttribute->value);
  const auto* list = std::get_if<std::vector<T>>(&iAttribute->value);
  if (!list || iIndex < 1 || iIndex > static_cast<int>(list->size()))
    return nullptr;
  return &(*list)[static_cast<std::size_t>(iIndex - 1)];
}

// Copies the stored list into a new one that the caller owns. Null means that there is no list of
// this type, as for an unset attribute; a stored empty list gives an empty list instead.
template <class T, class L> L* NewList(const Attribute* iAttribute) {
  if (!iAttribute)
    return nullptr;
  const auto* values = std::get_if<std::vector<T>>(&iAttribute->value);
  if (!values)
    return nullptr;
  L* list = new L;
  for (const T& value : *values)
    list->Append(value);
  return list;
}

// The interface collections count from 1 to Size() inclusive, unlike the vector they are copied
// to.
template <class T, class L> std::vector<T> ToVector(const L& iList) {
  std::vector<T> values;
  for (int i = 1; i <= iList.Size(); ++i)
    values.push_back(iList[i]);
  return values;
}

} // namespace

Feature::Feature(const std::string& iLateType, const std::string& iName)
    : ModelObject(iLateType), _name(iName) {
  SetTag(NextModelTag());
  // The attributes are chosen by late type, and must be in the store before GetAttrKey can give
  // keys for them.
  AttributeSchema::Apply(LateType(), _attributes);
}

Feature::~Feature() {
  // Uses the same base pointer as the lookup in GetPointingObjects, so the index can drop its
  // links to this target before the address goes out of use.
  LinkIndex::ForgetTarget(static_cast<KVRBaseUnknown*>(this));
}

Feature* Feature::Father() const {
  // The weak link decides whether the father still lives. The plain pointer is not reset when the
  // father goes, so it must not be used without this test.
  return _father.Get() ? _fatherFeature : nullptr;
}

Container* Feature::GetContainer() const {
  return dynamic_cast<Container*>(_container.Get());
}

void Feature::SetContainer(Container* iContainer) {
  _container = static_cast<KVRBaseUnknown*>(iContainer);
}

Document* Feature::GetDocument() const {
  Container* container = GetContainer();
  return container ? container->GetDocument() : nullptr;
}

void Feature::AddChild(Feature* iChild) {
  if (!iChild)
    return;
  iChild->SetFather(this);
  // The child takes the container this feature has now. A later SetContainer on the father does
  // not reach its children, so the father needs its container first.
  iChild->SetContainer(GetContainer());
  if (!_children)
    _children = std::make_unique<std::vector<KVRBaseUnknown_var>>();
  _children->emplace_back(static_cast<KVRBaseUnknown*>(iChild));
}

// Walks the tree depth first and appends to the caller's list without emptying it. If the first of
// two children has a child of its own, the order is first child, grandchild, second child.
void Feature::GetAllChildren(const char* iType, KVRListValKVRBaseUnknown_var& oList) {
  if (!_children)
    return;
  for (const KVRBaseUnknown_var& child : *_children) {
    auto* feature = dynamic_cast<Feature*>(child.get());
    // A deleted child is skipped together with everything below it.
    if (!feature || feature->IsNull())
      continue;
    if (AnswersInterfaceNamed(child.get(), iType))
      oList.Append(child);
    // Done even when the child itself does not answer the type, since its descendants may.
    feature->GetAllChildren(iType, oList);
  }
}

KVRBaseUnknown_var Feature::GetChildAtPosition(int iPosition) {
  // Also guards the access below: without a child list the count is 0, so no position passes.
  if (iPosition < 1 || iPosition > GetNumberOfChildren())
    return nullptr;
  return (*_children)[static_cast<std::size_t>(iPosition - 1)];
}

HRESULT Feature::Append(KVRBaseUnknown* iChild) {
  // The cast starts from the implementation object, since the caller may pass one of its
  // interfaces. An object that is not a feature is refused.
  auto* feature = iChild ? dynamic_cast<Feature*>(iChild->GetImpl()) : nullptr;
  if (!feature)
    return E_INVALIDARG;
  AddChild(feature);
  return S_OK;
}

bool AnswersInterfaceNamed(KVRBaseUnknown* iObject, const char* iType) {
  if (!iObject || !iType)
    return false;
  // The answer's own type is not known here: its reference goes back through the object.
  void* answer = nullptr;
  if (FAILED(KVROmxQI(iObject, kvrom_detail::IIDFromName(iType), &answer)) || !answer)
    return false;
  iObject->Release();
  return true;
}

// Keeps the order of GetChildAtPosition, but from 0, and includes deleted children, which
// GetAllChildren leaves out.
std::vector<Feature*> Feature::Children() const {
  std::vector<Feature*> children;
  if (!_children)
    return children;
  for (const KVRBaseUnknown_var& child : *_children)
    children.push_back(dynamic_cast<Feature*>(child.get()));
  return children;
}

HRESULT Feature::GetFather(KVRISpecObject** oFather) {
  return HandOut(Father(), oFather);
}

HRESULT Feature::GetFeatContainer(KVRBaseUnknown** oContainer) {
  return HandOutHeld(_container.Get(), oContainer);
}

HRESULT Feature::GetRootFather(KVRISpecObject** oRoot) {
  // A feature without a father is its own root.
  Feature* root = this;
  // A father chain is a tree; the step bound keeps a corrupted chain from looping.
  for (int steps = 0; root->Father() && steps < 100000; ++steps)
    root = root->Father();
  return HandOut(root, oRoot);
}

HRESULT Feature::GetName(KVRUnicodeString& oName) {
  oName = _name;
  return S_OK;
}

HRESULT Feature::SetName(const KVRUnicodeString& iName) {
  _name = iName;
  return S_OK;
}

KVRISpecAttrKey* Feature::GetAttrKey(const char* iName) {
  // No key is made for an unknown name, so a null result also tells that the feature lacks the
  // attribute.
  if (!iName || !_attributes.Find(iName))
    return nullptr;
  return new AttrKey(this, iName);
}

int Feature::IsValidKey(KVRISpecAttrKey* iKey) {
  return AttributeOf(iKey) != nullptr;
}

// The gate for keyed access: a null key, another kind of key or a key of another feature gives
// null, which callers turn into a default or a failure. The attribute is looked up by name each
// time, so a key holds no pointer into the store.
Attribute* Feature::AttributeOf(KVRISpecAttrKey* iKey) {
  auto* key = dynamic_cast<AttrKey*>(iKey);
  if (!key || !key->BelongsTo(this))
    return nullptr;
  return _attributes.Find(key->GetAttrName());
}

int Feature::TestAttributeValue(KVRISpecAttrKey* iKey) {
  Attribute* attribute = AttributeOf(iKey);
  // Tells an unset attribute from one that holds a value; the readers below give the same default
  // for a missing value and a stored zero.
  return attribute && attribute->IsValuated();
}

int Feature::GetInteger(KVRISpecAttrKey* iKey, int iIndex) {
  const int* value = ValueAt<int>(AttributeOf(iKey), iIndex);
  return value ? *value : 0;
}

double Feature::GetDouble(KVRISpecAttrKey* iKey, int iIndex) {
  // The stored type must match exactly: an attribute that holds an integer reads as 0.0 here, with
  // no conversion.
  const double* value = ValueAt<double>(AttributeOf(iKey), iIndex);
  return value ? *value : 0.0;
}

KVRUnicodeString Feature::GetString(KVRISpecAttrKey* iKey, int iIndex) {
  const KVRUnicodeString* value = ValueAt<KVRUnicodeString>(AttributeOf(iKey), iIndex);
  return value ? *value : KVRUnicodeString();
}

KVRRawCollint* Feature::GetListInteger(KVRISpecAttrKey* iKey) {
  return NewList<int, KVRRawCollint>(AttributeOf(iKey));
}

KVRListValKVRUnicodeString* Feature::GetListString(KVRISpecAttrKey* iKey) {
  return NewList<KVRUnicodeString, KVRListValKVRUnicodeString>(AttributeOf(iKey));
}

// Common path of the setters that replace a whole value. It fails for a key that does not resolve
// here or when the store refuses the value.
HRESULT Feature::Write(KVRISpecAttrKey* iKey, AttributeType iType, Attribute::Value iValue) {
  Attribute* attribute = AttributeOf(iKey);
  if (!attribute)
    return E_FAIL;
  return _attributes.Set(attribute->name, iType, std::move(iValue)) ? S_OK : E_FAIL;
}

HRESULT Feature::SetInteger(KVRISpecAttrKey* iKey, int iValue) {
  return Write(iKey, AttributeType::Integer, iValue);
}

HRESULT Feature::SetDouble(KVRISpecAttrKey* iKey, double iValue) {
  return Write(iKey, AttributeType::Double, iValue);
}

HRESULT Feature::SetDoubleAt(KVRISpecAttrKey* iKey, int iIndex, double iValue) {
  Attribute* attribute = AttributeOf(iKey);
  auto* list = attribute ? std::get_if<std::vector<double>>(&attribute->value) : nullptr;
  // Only replaces an entry that exists. With three entries, index 4 fails and the list does not
  // grow, unlike in SetBooleanAt.
  if (!list || iIndex < 1 || iIndex > static_cast<int>(list->size()))
    return E_FAIL;
  (*list)[static_cast<std::size_t>(iIndex - 1)] = iValue;
  return S_OK;
}

HRESULT Feature::SetString(KVRISpecAttrKey* iKey, const KVRUnicodeString& iValue) {
  return Write(iKey, AttributeType::Text, iValue);
}

HRESULT Feature::SetListInteger(KVRISpecAttrKey* iKey, const KVRRawCollint& iValue) {
  return Write(iKey, AttributeType::IntegerList, ToVector<int>(iValue));
}

HRESULT Feature::SetListString(KVRISpecAttrKey* iKey, const KVRListValKVRUnicodeString& iValue) {
  return Write(iKey, AttributeType::TextList, ToVector<KVRUnicodeString>(iValue));
}

HRESULT Feature::Unset(KVRISpecAttrKey* iKey) {
  Attribute* attribute = AttributeOf(iKey);
  if (!attribute)
    return E_FAIL;
  // Only the value goes. The attribute keeps its name and type, so existing keys stay valid and
  // ListOf can start a new list in it.
  attribute->value = std::monostate{};
  return S_OK;
}

HRESULT Feature::Update() {
  if (IsNull() || FaultPlan::IsFailing(FaultPoint::SpecUpdate))
    return E_FAIL;
  // Comes before the count, so an update that raises is not counted, just like one that fails
  // above.
  FaultPlan::RaiseIfSet(FaultPoint::SpecUpdate);
  ++_updates;
  return S_OK;
}

KVRListValKVRBaseUnknown_var* Feature::GetPointingObjects(const IID& iIID, int, int) {
  return LinkIndex::PointingObjects(static_cast<KVRBaseUnknown*>(this), iIID);
}

HRESULT Feature::GetListFeature(KVRISpecAttrKey* iKey, KVRListValKVRBaseUnknown_var& oList) {
  Attribute* attribute = AttributeOf(iKey);
  const auto* values =
      attribute ? std::get_if<std::vector<KVRBaseUnknown_var>>(&attribute->value) : nullptr;
  if (!values)
    return E_FAIL;
  // Appends after whatever the caller's list already holds.
  for (const KVRBaseUnknown_var& value : *values)
    oList.Append(value);
  return S_OK;
}

HRESULT Feature::GetSpecObject(KVRISpecAttrKey* iKey, KVRBaseUnknown** oObject, int iIndex) {
  if (!oObject)
    return E_INVALIDARG;
  *oObject = nullptr;
  Attribute* attribute = AttributeOf(iKey);
  const auto* values =
      attribute ? std::get_if<std::vector<KVRBaseUnknown_var>>(&attribute->value) : nullptr;
  // Index 0 and index 1 both mean the first link, because SetSpecObject stores a single link as a
  // list of one.
  const int position = iIndex == 0 ? 1 : iIndex;
  if (!values || position < 1 || position > static_cast<int>(values->size()))
    return E_FAIL;
  return HandOutHeld((*values)[static_cast<std::size_t>(position - 1)].get(), oObject);
}

int Feature::GetBoolean(KVRISpecAttrKey* iKey, int iIndex) {
  const int* value = ValueAt<int>(AttributeOf(iKey), iIndex);
  // Booleans are kept as integers, and any value other than 0 reads as 1.
  return value && *value ? 1 : 0;
}

KVRDocument* Feature::GetLinkDocument() {
  return GetDocument();
}

HRESULT Feature::SetSpecObject(KVRISpecAttrKey* iKey, KVRBaseUnknown* iObject) {
  // A null object writes an empty list, not a list with a null entry, so the size afterwards is 0.
  std::vector<KVRBaseUnknown_var> value;
  if (iObject)
    value.emplace_back(MakeBaseUnknownVar(iObject));
  return Write(iKey, AttributeType::FeatureList, std::move(value));
}

int Feature::GetListSize(KVRISpecAttrKey* iKey) {
  Attribute* attribute = AttributeOf(iKey);
  if (!attribute)
    return 0;
  // An unset attribute counts 0, a single value 1 and a list its entries. The last branch takes
  // each remaining type of the variant, so a new single-value type must be named in the branch
  // before it.
  return std::visit(
      [](const auto& iValue) -> int {
        using V = std::decay_t<decltype(iValue)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return 0;
        else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, double> ||
                           std::is_same_v<V, KVRUnicodeString>)
          return 1;
        else
          return static_cast<int>(iValue.size());
      },
      attribute->value);
}

HRESULT Feature::SetListDouble(KVRISpecAttrKey* iKey, const std::vector<double>& iValue) {
  return Write(iKey, AttributeType::DoubleList, iValue);
}

namespace {

// The list of an attribute of that type, made empty when the attribute holds none yet.
template <class T> std::vector<T>* ListOf(Attribute* iAttribute, AttributeType iType) {
  // Tests the declared type, because an unset attribute holds no value from which its type could
  // be told.
  if (!iAttribute || iAttribute->type != iType)
    return nullptr;
  if (!iAttribute->IsValuated())
    iAttribute->value = std::vector<T>();
  return std::get_if<std::vector<T>>(&iAttribute->value);
}

} // namespace

HRESULT Feature::SetBooleanAt(KVRISpecAttrKey* iKey, int iIndex, int iValue) {
  std::vector<int>* list = ListOf<int>(AttributeOf(iKey), AttributeType::IntegerList);
  if (!list || iIndex < 1)
    return E_FAIL;
  // Grows the list with zeros up to the index: setting index 3 to true in an empty list gives 0,
  // 0, 1.
  if (static_cast<int>(list->size()) < iIndex)
    list->resize(static_cast<std::size_t>(iIndex), 0);
  (*list)[static_cast<std::size_t>(iIndex - 1)] = iValue ? 1 : 0;
  return S_OK;
}

HRESULT Feature::SetSpecObjectAt(KVRISpecAttrKey* iKey, KVRBaseUnknown* iObject, int iIndex) {
  // Index 0 replaces the whole list with this one link, while a higher index leaves the other
  // entries as they are.
  if (iIndex == 0)
    return SetSpecObject(iKey, iObject);
  std::vector<KVRBaseUnknown_var>* list =
      ListOf<KVRBaseUnknown_var>(AttributeOf(iKey), AttributeType::FeatureList);
  if (!list || iIndex < 1)
    return E_FAIL;
  // The gap is filled with null entries: writing index 3 in a list of one leaves entry 2 null, so
  // readers of the list must expect nulls.
  if (static_cast<int>(list->size()) < iIndex)
    list->resize(static_cast<std::size_t>(iIndex));
  (*list)[static_cast<std::size_t>(iIndex - 1)] = MakeBaseUnknownVar(iObject);
  return S_OK;
}

HRESULT Feature::ClearList(KVRISpecAttrKey* iKey) {
  Attribute* attribute = AttributeOf(iKey);
  if (!attribute || FaultPlan::IsFailing(FaultPoint::AttributeClear))
    return E_FAIL;
  // Goes by the declared type, so an unset list attribute also ends up with an empty list, not
  // with no value as after Unset. Single-value types are refused.
  switch (attribute->type) {
  case AttributeType::IntegerList:
    attribute->value = std::vector<int>();
    return S_OK;
  case AttributeType::DoubleList:
    attribute->value = std::vector<double>();
    return S_OK;
  case AttributeType::TextList:
    attribute->value = std::vector<KVRUnicodeString>();
    return S_OK;
  case AttributeType::FeatureList:
    attribute->value = std::vector<KVRBaseUnknown_var>();
    return S_OK;
  default:
    return E_FAIL;
  }
}

HRESULT Feature::RemoveAt(KVRISpecAttrKey* iKey, int iIndex) {
  Attribute* attribute = AttributeOf(iKey);
  if (!attribute || iIndex < 1)
    return E_FAIL;
  return std::visit(
      [&](auto& iValue) -> HRESULT {
        using V = std::decay_t<decltype(iValue)>;
        if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, int> ||
                      std::is_same_v<V, double> || std::is_same_v<V, KVRUnicodeString>) {
          // Unset and single values have no entries to remove; Unset is the way to drop a single
          // value.
          return E_FAIL;
        } else {
          if (iIndex > static_cast<int>(iValue.size()))
            return E_FAIL;
          // Later entries move down by one: removing index 2 from 4, 7, 9 leaves 4, 9, with 9 now
          // at index 2. To remove several, start from the highest index.
          iValue.erase(iValue.begin() + (iIndex - 1));
          return S_OK;
        }
      },
      attribute->value);
}

HRESULT Feature::remove(int) {
  // The mode makes no difference here.
  Delete();
  return S_OK;
}

} // namespace kvrhost

using kvrhost::AttrKey;
using kvrhost::Feature;
KVR_IMPLEMENT_CLASS(Feature, Implementation, "Feature")
KVR_IMPLEMENT_CLASS(AttrKey, Implementation, "KVRSpecAttrKey")
