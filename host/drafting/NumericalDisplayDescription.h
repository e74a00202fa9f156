// The numerical display descriptions of the drafting standards: the records of a table
// "NUMERICAL_DISPLAY" and the description objects handed out for them.
#pragma once

#include "drafting/KVRDrwNumDispDescr.h"
#include "drafting/KVRIAnnNumericalDescription.h"
#include "feature/ModelObject.h"

#include <limits>
#include <string>
#include <vector>

namespace kvrhost {

// Unit kinds of a description, as its "UnitKind" value gives them.
enum class NumericalUnitKind {
  MetricLength = 1,
  ImperialLength = 2,
  Radian = 3,
  Degree = 4,
  Grade = 5
};

// One part of a value written in several parts (degrees, minutes, seconds): the size of its
// unit in value units (millimetres or radians) and the mark written after it.
struct NumericalDisplayPart {
  double size;
  std::u16string mark;
};

// One entry of a table. Parts are ordered from the largest unit; a value shown in k parts
// uses the first k of them.
struct NumericalDisplayRecord {
  std::string name; // as written in the table, without the blanks that fill it to 16
  NumericalUnitKind kind;
  std::vector<NumericalDisplayPart> parts;
  double baseRatio;
  double groupRatios[3];
  bool leadingZero; // false: 0.5 is written .5
};

// Names of tables are 16 characters, blanks added at the end (a longer name is kept whole).
KVR_EXPORT KVRUnicodeString NumericalDisplayName(const std::string& iName);

// The text of a value under a record: the value-to-text operation of the descriptions. Empty
// for a value that is not a finite number or whose number in the unit of the last part shown
// is not one (1e308 mm in microns).
KVR_EXPORT KVRUnicodeString NumericalDisplayText(const NumericalDisplayRecord& iRecord,
                                                 double iValue, double iStep, int iFactors);

// A description handed out by a table; it keeps its own copy of the record.
class KVR_EXPORT NumericalDisplayDescription : public ModelObject,
                                               public KVRIAnnNumericalDescription,
                                               public KVRDrwNumDispDescr {
  KVR_DECLARE_CLASS(NumericalDisplayDescription, ModelObject, KVRIAnnNumericalDescription,
                    KVRDrwNumDispDescr)
public:
  explicit NumericalDisplayDescription(NumericalDisplayRecord iRecord);

  const NumericalDisplayRecord& Record() const { return _record; }

  HRESULT GetValueString(double iValue, double iStep, int iFactors,
                         KVRUnicodeString& oText) override;
  HRESULT GetName(KVRUnicodeString& oName) override;
  HRESULT GetValue(const char* iValueName, KVRDrwSTDValue& oValue) override;

private:
  NumericalDisplayRecord _record;
  // The last step asked with (none yet) and the decimals it is written with.
  double _step = std::numeric_limits<double>::quiet_NaN();
  int _decimals = 0;
};

} // namespace kvrhost
