// The table "NUMERICAL_DISPLAY" of a drafting standard, reached by the standard's name.
#pragma once

#include "drafting/NumericalDisplayDescription.h"

#include <string>
#include <vector>

namespace kvrhost {

class KVR_EXPORT NumericalDisplayTable {
public:
  explicit NumericalDisplayTable(std::vector<NumericalDisplayRecord> iRecords)
      : _records(std::move(iRecords)) {}

  static constexpr const char* TableName = "NUMERICAL_DISPLAY";

  int Count() const { return static_cast<int>(_records.size()); }
  // Entries 1 to Count, each a new description owned by the caller; null outside.
  KVRIAnnNumericalDescription_var Entry(int iPosition) const;
  // The entry whose 16-character name equals the name filled up to 16 characters; null when
  // none does.
  KVRIAnnNumericalDescription_var Find(const KVRUnicodeString& iName) const;
  const NumericalDisplayRecord* FindRecord(const KVRUnicodeString& iName) const;

private:
  std::vector<NumericalDisplayRecord> _records;
};

// The table of a standard ("ISO", "ASME", "JIS", "ANSI", "ISO_3D"); null for another name.
KVR_EXPORT const NumericalDisplayTable* NumericalDisplayTableOf(const std::string& iStandard);

} // namespace kvrhost
