/*
 * Keeps a feature's attributes as a list of named, typed values, and the process-wide rows that
 * say which attributes a late type starts with. AttributeSchema::Apply copies those rows into a
 * store as declarations without values; Set later fills them in. A declared type never changes,
 * and Set checks both the type and the value against it.
 */
#include "feature/AttributeStore.h"

#include <map>
#include <utility>

namespace kvrhost {

namespace {

struct Row {
  std::string name;
  AttributeType type;
};

std::map<std::string, std::vector<Row>>& Rows() {
  // Created on first use and never deleted, so static objects may still use the rows while the
  // program starts or ends.
  static auto* rows = new std::map<std::string, std::vector<Row>>;
  return *rows;
}

// A monostate value matches no type, so Set refuses it; clearing a value goes through Unset.
bool HoldsType(const Attribute::Value& iValue, AttributeType iType) {
  switch (iType) {
  case AttributeType::Integer:
    return std::holds_alternative<int>(iValue);
  case AttributeType::Double:
    return std::holds_alternative<double>(iValue);
  case AttributeType::Text:
    return std::holds_alternative<KVRUnicodeString>(iValue);
  case AttributeType::IntegerList:
    return std::holds_alternative<std::vector<int>>(iValue);
  case AttributeType::TextList:
    return std::holds_alternative<std::vector<KVRUnicodeString>>(iValue);
  case AttributeType::FeatureList:
    return std::holds_alternative<std::vector<KVRBaseUnknown_var>>(iValue);
  case AttributeType::DoubleList:
    return std::holds_alternative<std::vector<double>>(iValue);
  }
  return false;
}

} // namespace

void AttributeStore::Declare(const std::string& iName, AttributeType iType) {
  if (Find(iName))
    return;
  if (!_attributes)
    _attributes = std::make_unique<std::vector<Attribute>>();
  // Growing the vector may move its elements, so a pointer got from Find must not be kept across a
  // Declare or a Set of a new name.
  _attributes->push_back({iName, iType, {}});
}

const std::vector<Attribute>& AttributeStore::All() const {
  static const std::vector<Attribute> none;
  return _attributes ? *_attributes : none;
}

Attribute* AttributeStore::Find(std::string_view iName) {
  return const_cast<Attribute*>(std::as_const(*this).Find(iName));
}

const Attribute* AttributeStore::Find(std::string_view iName) const {
  for (const Attribute& attribute : All())
    if (attribute.name == iName)
      return &attribute;
  return nullptr;
}

bool AttributeStore::Set(const std::string& iName, AttributeType iType, Attribute::Value iValue) {
  Declare(iName, iType);
  Attribute* attribute = Find(iName);
  // Declare has run by now, so a refused value can still leave a new attribute: Set("a", Integer,
  // 2.0) answers false but leaves "a" declared as Integer, not valuated.
  if (attribute->type != iType || !HoldsType(iValue, iType))
    return false;
  attribute->value = std::move(iValue);
  return true;
}

void AttributeStore::Unset(const std::string& iName) {
  if (Attribute* attribute = Find(iName))
    attribute->value = std::monostate{};
}

void AttributeSchema::Declare(const std::string& iLateType, const std::string& iName,
                              AttributeType iType) {
  std::vector<Row>& rows = Rows()[iLateType];
  for (const Row& row : rows)
    if (row.name == iName)
      return;
  rows.push_back({iName, iType});
}

void AttributeSchema::Apply(const std::string& iLateType, AttributeStore& ioStore) {
  // Looked up with find, because operator[] would add an empty row list for each unknown late
  // type.
  auto found = Rows().find(iLateType);
  if (found == Rows().end())
    return;
  for (const Row& row : found->second)
    ioStore.Declare(row.name, row.type);
}

} // namespace kvrhost
