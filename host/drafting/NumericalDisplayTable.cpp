/*
 * Builds the fixed numerical display descriptions and looks them up by position or by name.
 * StandardRecords makes the records once, and NumericalDisplayTableOf shares the resulting table
 * among the standards it knows. Entry and Find wrap a record in a new description object, so two
 * calls for one record give two objects. getAnnNumericalDecription comes from the other side: it
 * goes from a drafting container to its annotation standard and asks that standard for the entry.
 */
#include "drafting/NumericalDisplayTable.h"

#include "drafting/KVRIDrwAccessContainer.h"

#include <numbers>

namespace kvrhost {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The descriptions every standard of the stand-in offers. Lengths are written from
// millimetres and angles from radians. Base and group ratios give the unit of the first part
// shown: millimetres for metric lengths, inches for imperial lengths.
std::vector<NumericalDisplayRecord> StandardRecords() {
  // Part sizes are in value units, so a value divided by a size gives the number of those units. A
  // part with the empty mark writes its number alone.
  const std::u16string none;
  const NumericalDisplayPart degree{kRadiansPerDegree, u"\u00B0"};
  const NumericalDisplayPart minute{kRadiansPerDegree / 60.0, u"'"};
  const NumericalDisplayPart second{kRadiansPerDegree / 3600.0, u"\""};
  using K = NumericalUnitKind;
  // Parts must run from the largest unit down, since the text is split in that order. With
  // NUM.FTIN, 1000 mm at step 0.01 in two parts is 39.37 inches, split into 3 whole feet and 3.37
  // inches: 3'3.37". NUM.INCH has leadingZero false, so 12.7 mm is written .5.
  return {
      {"NUM.DIMM", K::MetricLength, {{1.0, none}}, 1.0, {1.0, 1.0, 1.0}, true},
      {"NUM.MICRON", K::MetricLength, {{0.001, none}}, 0.001, {1.0, 1.0, 1.0}, true},
      {"NUM.CM", K::MetricLength, {{10.0, none}}, 10.0, {1.0, 1.0, 1.0}, true},
      {"NUM.METER", K::MetricLength, {{1000.0, none}}, 1000.0, {1.0, 1.0, 1.0}, true},
      {"NUM.KM", K::MetricLength, {{1.0e6, none}}, 1.0e6, {1.0, 1.0, 1.0}, true},
      {"NUM.INCH", K::ImperialLength, {{kMillimetresPerInch, none}}, 1.0, {1.0, 1.0, 1.0}, false},
      {"NUM.FTIN",
       K::ImperialLength,
       {{12.0 * kMillimetresPerInch, u"'"}, {kMillimetresPerInch, u"\""}},
       1.0,
       {12.0, 12.0, 12.0},
       true},
      {"NUM.DEG", K::Degree, {degree}, 1.0, {1.0, 1.0, 1.0}, true},
      {"NUM.ADMS", K::Degree, {degree, minute, second}, 1.0, {1.0, 1.0, 1.0}, true},
      {"NUM.RAD", K::Radian, {{1.0, none}}, 1.0, {1.0, 1.0, 1.0}, true},
      {"NUM.GRAD", K::Grade, {{std::numbers::pi / 200.0, none}}, 1.0, {1.0, 1.0, 1.0}, true},
  };
}

} // namespace

KVRIAnnNumericalDescription_var NumericalDisplayTable::Entry(int iPosition) const {
  if (iPosition < 1 || iPosition > Count())
    return nullptr;
  KVRIAnnNumericalDescription_var description;
  description.Attach(new NumericalDisplayDescription(_records[iPosition - 1]));
  return description;
}

const NumericalDisplayRecord*
NumericalDisplayTable::FindRecord(const KVRUnicodeString& iName) const {
  // Both names are filled to 16 characters before they are compared, so NUM.DIMM matches with or
  // without its trailing blanks. The comparison is case-sensitive, and the first of two equal
  // names wins.
  const KVRUnicodeString name = NumericalDisplayName(iName.ConvertToUTF8());
  for (const NumericalDisplayRecord& record : _records)
    if (NumericalDisplayName(record.name) == name)
      return &record;
  // A record found above is answered as a pointer into the table's own vector, valid only as long
  // as the table.
  return nullptr;
}

KVRIAnnNumericalDescription_var NumericalDisplayTable::Find(const KVRUnicodeString& iName) const {
  const NumericalDisplayRecord* record = FindRecord(iName);
  if (!record)
    return nullptr;
  KVRIAnnNumericalDescription_var description;
  description.Attach(new NumericalDisplayDescription(*record));
  return description;
}

const NumericalDisplayTable* NumericalDisplayTableOf(const std::string& iStandard) {
  // Built on the first call and kept until the program ends, so the record pointers it gives stay
  // valid between calls.
  static const NumericalDisplayTable table(StandardRecords());
  for (const char* standard : {"ISO", "ASME", "JIS", "ANSI", "ISO_3D"})
    if (iStandard == standard)
      return &table;
  return nullptr;
}

} // namespace kvrhost

HRESULT getAnnNumericalDecription(KVRBaseUnknown* iDraftingContainer, const KVRUnicodeString& iName,
                                  const KVRAnnConfiguration&,
                                  KVRIAnnNumericalDescription_var& oDescription) {
  // Cleared first, so that each failing path leaves the caller with null. The steps below ignore
  // the returned codes and test the handlers instead: one that stays null skips the rest and ends
  // in E_FAIL.
  oDescription = nullptr;
  KVRIDrwAccessContainer_var container;
  if (iDraftingContainer)
    iDraftingContainer->QueryInterface(KVRIDrwAccessContainer::ClassIID, container.Out());
  KVRIAnnotationStandard_var standard;
  if (container)
    container->GetAnnotationStandard(standard.OutTyped());
  KVRDrwNumDispDescr_var entry;
  if (standard)
    standard->GetTableEntryByName(kvrhost::NumericalDisplayTable::TableName, iName,
                                  entry.OutTyped());
  if (entry)
    entry->QueryInterface(KVRIAnnNumericalDescription::ClassIID, oDescription.Out());
  return oDescription ? S_OK : E_FAIL;
}
