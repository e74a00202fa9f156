// The semantic components of a frame for its exchange: the compartments, groups and datums of
// the frame feature's attributes, each keyed by its position in the frame, with the names of
// its datum reference modifiers.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRISpecAttrAccess.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRTPSDRFHashComp.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSList.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQDMGeneralServices = 56;
// Bit 8 of the geometry bit set marks a sphere; bits 0x1680 circles and cylinders.
constexpr unsigned int kSphericalBit = 0x100;
constexpr unsigned int kCircularBits = 0x1680;

const KVRUnicodeString kMaximumMaterial("maximum_material_requirement");
const KVRUnicodeString kLeastMaterial("least_material_requirement");

// The attributes of a frame feature that the builders read; absent lists stay empty.
struct FrameAttributes {
  std::vector<int> compRules, modifiers, collections, collectionModifiers;
  KVRListValKVRBaseUnknown_var datums;
  KVRISpecAttrAccess_var access;
  KVRISpecAttrKey_var boundaryValues;
  int translation[3] = {0, 0, 0};
  unsigned int degreesOfFreedom[3] = {0, 0, 0};

  // Entry i (from 1) of a list; 0 outside it.
  static int At(const std::vector<int>& iList, int iIndex) {
    return iIndex >= 1 && iIndex <= static_cast<int>(iList.size())
               ? iList[static_cast<std::size_t>(iIndex - 1)]
               : 0;
  }
  KVRBaseUnknown_var Datum(int iIndex) const {
    return iIndex >= 1 && iIndex <= datums.Size() ? datums[iIndex] : KVRBaseUnknown_var();
  }
  double BoundaryValue(int iIndex) const {
    return boundaryValues ? access->GetDouble(boundaryValues, iIndex) : 0.0;
  }
};

KVRISpecAttrKey_var CarriedKey(KVRISpecAttrAccess* iAccess, const char* iName) {
  KVRISpecAttrKey_var key;
  key.Attach(iAccess->GetAttrKey(iName));
  if (key && !iAccess->TestAttributeValue(key))
    key = nullptr;
  return key;
}

std::vector<int> IntegerList(KVRISpecAttrAccess* iAccess, const char* iName) {
  std::vector<int> values;
  KVRISpecAttrKey_var key = CarriedKey(iAccess, iName);
  if (!key)
    return values;
  const std::unique_ptr<KVRRawCollint> list(iAccess->GetListInteger(key));
  if (list)
    for (int i = 1; i <= list->Size(); ++i)
      values.push_back((*list)[i]);
  return values;
}

FrameAttributes ReadFrameAttributes(KVRISpecAttrAccess* iAccess) {
  FrameAttributes attributes;
  attributes.access = iAccess;
  attributes.compRules = IntegerList(iAccess, "CompRules");
  if (KVRISpecAttrKey_var key = CarriedKey(iAccess, "Datums"))
    iAccess->GetListFeature(key, attributes.datums);
  attributes.modifiers = IntegerList(iAccess, "Modifier");
  KVRISpecAttrKey_var values = CarriedKey(iAccess, "BoundaryValue");
  KVRISpecAttrKey_var translation = CarriedKey(iAccess, "DatumTranslation");
  KVRISpecAttrKey_var degrees = CarriedKey(iAccess, "DegreesOfFreedom");
  if (values && translation && degrees) {
    attributes.boundaryValues = values;
    for (int box = 1; box <= 3; ++box) {
      attributes.translation[box - 1] = iAccess->GetBoolean(translation, box);
      attributes.degreesOfFreedom[box - 1] =
          static_cast<unsigned int>(iAccess->GetInteger(degrees, box));
    }
  }
  attributes.collections = IntegerList(iAccess, "Collections");
  attributes.collectionModifiers = IntegerList(iAccess, "CollectionModifiers");
  return attributes;
}

// The table: records in insertion order, a refused record destroyed at once.
class Components {
public:
  explicit Components(KVRSysSimpleHashTable& ioTable) : _table(ioTable) {}

  KVRTPSDRFHashComp* Insert(KVRTPSDRFHashComp* iRecord) {
    if (_table.Insert(iRecord) == 1)
      return iRecord;
    delete iRecord;
    return nullptr;
  }
  KVRTPSDRFHashComp* Group(const std::string& iKey, int iMembers) {
    return Insert(new KVRTPSDRFHashComp(KVRUnicodeString(iKey), iMembers));
  }
  KVRTPSDRFHashComp* Datum(const std::string& iKey, const KVRBaseUnknown_var& iDatum,
                           int iStart = 0) {
    return Insert(new KVRTPSDRFHashComp(KVRUnicodeString(iKey), 0, iDatum, iStart));
  }
  int Size() const { return _table.Size(); }
  KVRTPSDRFHashComp* At(int iIndex) const {
    return static_cast<KVRTPSDRFHashComp*>(_table.Get(iIndex));
  }

private:
  KVRSysSimpleHashTable& _table;
};

void AddName(KVRTPSDRFHashComp& ioRecord, const KVRUnicodeString& iName) {
  ioRecord._ModifierNames.Append(iName);
  ioRecord._ModifierCount = ioRecord._ModifierNames.Size();
}

// The number of entries equal to 2 that directly follow entry u (1-based) among the first
// iUsed entries.
int RunOfTwos(const std::vector<int>& iRules, int iUsed, int iU) {
  int run = 0;
  for (int v = iU + 1; v <= iUsed && FrameAttributes::At(iRules, v) == 2; ++v)
    ++run;
  return run;
}

// The compartments, groups and datums of "CompRules" and "Datums", as far as the material
// text asks; a datum record without datum is kept only when iKeepNullDatums is set.
void BuildBaseStructure(Components& ioTable, const FrameAttributes& iAttributes,
                        const std::u16string& iMaterial, bool iKeepNullDatums) {
  if (iMaterial.empty())
    return;
  const std::vector<int>& rules = iAttributes.compRules;
  int used = static_cast<int>(rules.size());
  if (iMaterial[0] == u'1' || iMaterial[0] == u'2') {
    const int wanted = iMaterial[0] == u'1' ? 1 : 2;
    int ones = 0;
    for (int u = 1; u <= static_cast<int>(rules.size()); ++u)
      if (rules[static_cast<std::size_t>(u - 1)] == 1 && ++ones == wanted) {
        used = u - 1;
        break;
      }
  }
  const auto datumRecord = [&](const std::string& iKey, int& ioCursor) {
    KVRBaseUnknown_var datum = iAttributes.Datum(ioCursor++);
    if (datum || iKeepNullDatums)
      ioTable.Datum(iKey, datum);
  };
  int d = 1;
  if (used == 0) {
    datumRecord("1", d);
    return;
  }
  int k = 1, member = 0;
  std::string key = "1";
  for (int u = 1; u <= used; ++u) {
    const int r = FrameAttributes::At(rules, u);
    if (r == 1) {
      if (u == 1) {
        datumRecord("1", d);
        k = 2;
      }
      const int run = RunOfTwos(rules, used, u);
      key = std::to_string(k++);
      if (run != 0)
        ioTable.Group(key, run + 1);
      else
        datumRecord(key, d);
      member = 0;
    } else if (r == 2) {
      if (u == 1) {
        ioTable.Group("1", 2 + RunOfTwos(rules, used, u));
        k = 2;
      }
      const int members = (u == 1 || FrameAttributes::At(rules, u - 1) != 2) ? 2 : 1;
      for (int m = 0; m < members; ++m)
        datumRecord(key + "-" + std::to_string(++member), d);
    }
  }
}


// The class test of a datum: its first TTRS answers KVRITTRSAdvanced (handed out) with the
// TTRS class 1.
bool DatumClassTest(const KVRBaseUnknown_var& iDatum, KVRITTRSAdvanced_var& oAdvanced) {
  oAdvanced = nullptr;
  KVRITPS_var datum = iDatum;
  KVRITTRSList_var list;
  if (!datum || FAILED(datum->GetTTRS(list.OutTyped())) || !list || list->Size() == 0)
    return false;
  oAdvanced = list->At(0);
  int cls = 0;
  return oAdvanced && SUCCEEDED(oAdvanced->GetTTRSClass(&cls)) && cls == 1;
}

// Below level 2: the material letters of the compartments ("L", "M" or "S", one per
// compartment the text exchanges) on the datums of a feature-of-size class.
void ApplyMaterialLetters(Components& ioTable, const std::u16string& iMaterial) {
  std::u16string letters;
  if (!iMaterial.empty() && iMaterial[0] == u'1')
    letters = iMaterial.substr(1, 1);
  else if (!iMaterial.empty() && iMaterial[0] == u'2')
    letters = iMaterial.substr(1, 2);
  else
    letters = iMaterial.substr(0, 3);
  letters.resize(3, u'S');
  if (letters == u"SSS")
    return;
  for (int i = 0; i < ioTable.Size(); ++i) {
    KVRTPSDRFHashComp* record = ioTable.At(i);
    const std::u16string& key = record->_Key.GetUnits();
    if (record->_MemberCount != 0 || key.empty() || key[0] < u'1' || key[0] > u'3')
      continue;
    const char16_t letter = letters[static_cast<std::size_t>(key[0] - u'1')];
    KVRITTRSAdvanced_var advanced;
    if ((letter != u'L' && letter != u'M') || !DatumClassTest(record->_Datum, advanced))
      continue;
    const KVRUnicodeString& name = letter == u'L' ? kLeastMaterial : kMaximumMaterial;
    if (record->_ModifierNames.Size() == 0)
      record->_ModifierNames.Append(name);
    else
      record->_ModifierNames[1] = name;
    record->_ModifierCount = 1;
  }
}

// The second name of a legacy code with a boundary value, by the TTRS's bit flags.
KVRUnicodeString BoundaryShapeName(const KVRBaseUnknown_var& iDatum) {
  KVRITTRSAdvanced_var advanced;
  DatumClassTest(iDatum, advanced);
  unsigned int bits = 0;
  if (advanced)
    advanced->GetGeometryBits(&bits);
  if (bits & kSphericalBit)
    return KVRUnicodeString("spherical");
  if (bits & kCircularBits)
    return KVRUnicodeString("circular_or_cylindrical");
  return KVRUnicodeString("distance");
}

// Level 2 and the legacy model: the names of the codes of "Modifier", the translation flags
// and the degree-of-freedom masks. Stops at an unknown code.
HRESULT ApplyLegacyNames(Components& ioTable, const FrameAttributes& iAttributes,
                         KVRBoolean iISO) {
  static const char* const kAxes[] = {"x", "y", "z", "u", "v", "w"};
  int j = 0, compartment = 1;
  for (int i = 0; i < ioTable.Size(); ++i) {
    KVRTPSDRFHashComp* record = ioTable.At(i);
    if (record->_Datum && ++j <= static_cast<int>(iAttributes.modifiers.size())) {
      const int code = FrameAttributes::At(iAttributes.modifiers, j);
      if (code >= 1 && code <= 4) {
        const bool withValue = code == 2 || code == 4;
        if (withValue && iISO)
          return E_FAIL;
        AddName(*record, code <= 2 ? kMaximumMaterial : kLeastMaterial);
        if (withValue) {
          AddName(*record, BoundaryShapeName(record->_Datum));
          record->_Value = iAttributes.BoundaryValue(j);
        }
      } else if ((code == 5 || code == 6) && !iISO) {
        AddName(*record, KVRUnicodeString("basic"));
      } else if (code != 0) {
        return E_FAIL;
      }
    }
    const std::u16string& key = record->_Key.GetUnits();
    if (iISO || (key != u"1" && key != u"2" && key != u"3"))
      continue;
    if (compartment <= 3) {
      const std::size_t at = static_cast<std::size_t>(compartment - 1);
      if (iAttributes.translation[at] == 1)
        AddName(*record, KVRUnicodeString("translation"));
      for (int axis = 0; axis < 6; ++axis)
        if (iAttributes.degreesOfFreedom[at] & (1u << axis))
          AddName(*record, KVRUnicodeString(std::string("degree_of_freedom_constraint_") +
                                            kAxes[axis]));
    }
    ++compartment;
  }
  return S_OK;
}

// The name of a stored ISO modifier code; empty for a code without one.
const char* ISOModifierName(int iCode) {
  switch (iCode) {
  case 1:
    return "maximum_material_requirement";
  case 3:
    return "least_material_requirement";
  case 6:
  case 8:
    return "projected";
  case 7:
    return "distance_variable";
  case 9:
    return "contacting_feature";
  case 10:
    return "point";
  case 11:
    return "line";
  case 12:
    return "plane";
  case 13:
    return "orientation";
  default:
    return nullptr;
  }
}

// The position after the group that starts at iPosition: past its codes (above 0) and the
// entry that ends it.
int PastGroup(const std::vector<int>& iList, int iPosition) {
  const int size = static_cast<int>(iList.size());
  while (iPosition <= size && FrameAttributes::At(iList, iPosition) > 0)
    ++iPosition;
  return iPosition + 1;
}

// The ISO 5459:2011 form: compartments, common datums and collections from "CompRules" and
// "Collections", their modifiers from "Modifier" and "CollectionModifiers". Stops at an
// unknown code.
HRESULT BuildISOComponents(Components& ioTable, const FrameAttributes& iAttributes) {
  const int n = iAttributes.datums.Size();
  const std::vector<int>& rules = iAttributes.compRules;
  const std::vector<int>& collections = iAttributes.collections;
  const std::vector<int>& groups = iAttributes.collectionModifiers;
  // Compartment ranges (first and last datum).
  std::vector<std::pair<int, int>> compartments;
  int start = 1, walked = 0;
  for (int u = 1; u <= static_cast<int>(rules.size()) && u <= n - 1; ++u, ++walked)
    if (rules[static_cast<std::size_t>(u - 1)] == 1) {
      compartments.emplace_back(start, u);
      start = u + 1;
    }
  compartments.emplace_back(start, walked + 1);
  // Adjusted collections: a common datum gets an extra opening and closing around it.
  std::vector<int> adjusted(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 1; i <= n; ++i)
    adjusted[static_cast<std::size_t>(i - 1)] = FrameAttributes::At(collections, i);
  std::vector<bool> extraClosing(adjusted.size(), false);
  for (const auto& [first, last] : compartments) {
    if (first >= last || first < 1 || last > n)
      continue;
    bool common = FrameAttributes::At(collections, first) == 0;
    int sum = 0;
    for (int i = first; i < last && !common; ++i) {
      sum += FrameAttributes::At(collections, i);
      common = sum == 0;
    }
    if (!common)
      continue;
    adjusted[static_cast<std::size_t>(first - 1)] -= 1;
    adjusted[static_cast<std::size_t>(last - 1)] += 1;
    extraClosing[static_cast<std::size_t>(last - 1)] = true;
  }
  // The group of codes of each closing parenthesis, in the order the closings occur.
  std::vector<int> closingGroups;
  int cursor = 1;
  const int groupsSize = static_cast<int>(groups.size());
  for (int i = 1; i <= n; ++i) {
    const int a = adjusted[static_cast<std::size_t>(i - 1)];
    const bool extra = extraClosing[static_cast<std::size_t>(i - 1)];
    for (int c = 0; c < a - (extra ? 1 : 0); ++c) {
      if (cursor > groupsSize || FrameAttributes::At(groups, cursor) == 0) {
        closingGroups.push_back(0);
        ++cursor;
        continue;
      }
      while (cursor <= groupsSize) {
        const int code = FrameAttributes::At(groups, cursor++);
        closingGroups.push_back(code);
        if (code == -1)
          break;
      }
    }
    if (extra && a > 0)
      closingGroups.push_back(0);
  }
  // Records: one counter per nesting level, the open groups on a stack.
  struct Made {
    KVRTPSDRFHashComp* record;
    bool group;
  };
  std::vector<Made> made;
  std::vector<int> counters(2, 0);
  std::vector<KVRTPSDRFHashComp*> open;
  std::size_t level = 1;
  int inModifiers = 1, inGroups = 1;
  const auto keyOf = [&]() {
    std::string key;
    for (std::size_t l = 1; l <= level; ++l) {
      if (l > 1)
        key += '-';
      key += std::to_string(counters[l]);
    }
    return key;
  };
  for (int i = 1; i <= n; ++i) {
    const int a = adjusted[static_cast<std::size_t>(i - 1)];
    for (int o = 0; o < -a; ++o) {
      ++counters[level];
      KVRTPSDRFHashComp* group = ioTable.Group(keyOf(), 0);
      open.push_back(group);
      made.push_back({group, true});
      if (++level >= counters.size())
        counters.resize(level + 1, 0);
    }
    ++counters[level];
    made.push_back({ioTable.Datum(keyOf(), iAttributes.Datum(i), inModifiers), false});
    for (int c = 0; c < a && level > 1; ++c) {
      if (!open.empty()) {
        if (KVRTPSDRFHashComp* group = open.back()) {
          group->_MemberCount = counters[level];
          group->_StartPosition = inGroups;
        }
        open.pop_back();
      }
      inGroups = PastGroup(closingGroups, inGroups);
      counters[level] = 0;
      --level;
    }
    inModifiers = PastGroup(iAttributes.modifiers, inModifiers);
  }
  // Names, from each record's start position in its list.
  for (const Made& entry : made) {
    KVRTPSDRFHashComp* record = entry.record;
    if (!record)
      continue;
    const std::vector<int>& codes = entry.group ? closingGroups : iAttributes.modifiers;
    // A group never closed has no start position and so no names.
    for (int at = record->_StartPosition;
         at >= 1 && at <= static_cast<int>(codes.size()) && FrameAttributes::At(codes, at) > 0;
         ++at) {
      const int code = FrameAttributes::At(codes, at);
      const char* name = ISOModifierName(code);
      if (!name)
        return E_FAIL;
      AddName(*record, KVRUnicodeString(name));
      if (code != 6 && code != 8)
        continue;
      if (KVRIQDMDatumSimple_var datum = record->_Datum) {
        KVRBoolean hidden = 0, valued = 0;
        double offset = DBL_MAX, length = DBL_MAX;
        // A length that is not valued gives no value (the platform answers the largest
        // double for it).
        if (SUCCEEDED(datum->GetProjectedExtensionData(&hidden, &valued, &offset, &length)) &&
            valued && length != DBL_MAX)
          record->_Value = length / 1000.0;
      }
    }
  }
  return S_OK;
}

} // namespace

HRESULT KVRTPSDRFServicesImpl::GetSemanticComponents(const KVRBaseUnknown_var& iAnnotation,
                                                     KVRSysSimpleHashTable** ioTable,
                                                     const KVRUnicodeString& iMaterialCondition) {
  if (!ioTable)
    return E_INVALIDARG;
  if (!iAnnotation)
    return E_FAIL;
  if (KVRSysSimpleHashTable* previous = *ioTable) {
    for (int i = 0; i < previous->Size(); ++i)
      delete static_cast<KVRTPSDRFHashComp*>(previous->Get(i));
    delete previous;
    *ioTable = nullptr;
  }
  *ioTable = new (std::nothrow) KVRSysSimpleHashTable(1, KVRTPSDRFHashComp::TPSDRFHashIt,
                                                      KVRTPSDRFHashComp::TPSDRFHashCompare);
  if (!*ioTable)
    return E_FAIL;
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) || !services)
    return E_FAIL;
  KVRITPS_var annotation = iAnnotation;
  if (!annotation)
    return E_FAIL;
  KVRBoolean standardVersion = 0, iso = 0;
  int level = 0;
  services->GetStandardandSetInfo(annotation.get(), standardVersion, iso, level);
  KVRISpecAttrAccess_var access = MakeBaseUnknownVar(iAnnotation.get());
  if (!access)
    return E_FAIL;
  const FrameAttributes attributes = ReadFrameAttributes(access);
  Components table(**ioTable);
  const std::u16string& material = iMaterialCondition.GetUnits();
  if (level < 2) {
    BuildBaseStructure(table, attributes, material, false);
    ApplyMaterialLetters(table, material);
  } else if (level == 2 || iso == 0) {
    BuildBaseStructure(table, attributes, material, true);
    ApplyLegacyNames(table, attributes, iso);
  } else if (iso == 1 && !material.empty()) {
    BuildISOComponents(table, attributes);
  }
  return S_OK;
}
