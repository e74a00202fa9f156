// The annotation standard of a drafting container: its tables of typed entries.
#pragma once

#include "drafting/KVRDrwNumDispDescr.h"

class KVR_EXPORT KVRIAnnotationStandard : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIAnnotationStandard, KVRBaseUnknown)
public:
  // position 1: the number of entries of a table; E_FAIL and 0 for a table it lacks.
  virtual HRESULT GetTableCount(const char* iTable, int& oCount) = 0;
  // position 2: entry 1 to count, with a reference; E_FAIL and null outside.
  virtual HRESULT GetTableEntry(const char* iTable, int iPosition, KVRDrwNumDispDescr** oEntry) = 0;
  // position 3: the entry of that 16-character name (a shorter name is filled up), with a
  // reference; E_FAIL and null when none.
  virtual HRESULT GetTableEntryByName(const char* iTable, const KVRUnicodeString& iName,
                                      KVRDrwNumDispDescr** oEntry) = 0;
};
KVR_DECLARE_HANDLER(KVRIAnnotationStandard);
