// The attributes of one feature: each declared with a name and a type, valuated or not.
// AttributeSchema holds, per late type, the attributes its features declare when created.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kvrhost {

enum class AttributeType { Integer, Double, Text, IntegerList, TextList, FeatureList, DoubleList };

struct Attribute {
  using Value = std::variant<std::monostate, int, double, KVRUnicodeString, std::vector<int>,
                             std::vector<KVRUnicodeString>, std::vector<KVRBaseUnknown_var>,
                             std::vector<double>>;
  std::string name;
  AttributeType type;
  Value value; // monostate while not valuated

  bool IsValuated() const { return value.index() != 0; }
};

class KVR_EXPORT AttributeStore {
public:
  // Declares an attribute without value; declaring a name again keeps the first declaration.
  void Declare(const std::string& iName, AttributeType iType);
  // By a view of the name: readers pass their keys as literals, without a string made per read.
  Attribute* Find(std::string_view iName);
  const Attribute* Find(std::string_view iName) const;
  const std::vector<Attribute>& All() const;

  // Declares when needed, then writes; false when the name is declared with another type.
  bool Set(const std::string& iName, AttributeType iType, Attribute::Value iValue);
  void Unset(const std::string& iName);

private:
  // Made with the first declaration: most features of a large model have no attribute.
  std::unique_ptr<std::vector<Attribute>> _attributes;
};

class KVR_EXPORT AttributeSchema {
public:
  static void Declare(const std::string& iLateType, const std::string& iName, AttributeType iType);
  // Declares in the store every attribute of the late type's rows.
  static void Apply(const std::string& iLateType, AttributeStore& ioStore);
};

} // namespace kvrhost
