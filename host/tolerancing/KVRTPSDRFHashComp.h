// A semantic component of a datum reference frame: a compartment, a group of datums or one
// datum, keyed by its position in the frame ("1", "1-2", "1-2-1"), with the names of its
// datum reference modifiers. Records go in a KVRSysSimpleHashTable through TPSDRFHashIt and
// TPSDRFHashCompare, so that two records of the same key are one entry.
#pragma once

#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"

class KVR_EXPORT KVRTPSDRFHashComp {
public:
  // A compartment or group record.
  KVRTPSDRFHashComp(const KVRUnicodeString& iKey, int iMemberCount);
  // A datum record, whose modifier codes start at iStartPosition.
  KVRTPSDRFHashComp(const KVRUnicodeString& iKey, int iMemberCount, const KVRBaseUnknown_var& iDatum,
                    int iStartPosition);
  ~KVRTPSDRFHashComp();

  // The key's hash; 0 for a null record.
  static unsigned int TPSDRFHashIt(void* iRecord);
  // 1 when both records have the same key.
  static int TPSDRFHashCompare(void* iFirst, void* iSecond);

  KVRUnicodeString _Key;
  int _MemberCount = 0;
  KVRBaseUnknown_var _Datum;
  int _ModifierCount = 0;
  KVRListValKVRUnicodeString _ModifierNames;
  double _Value = 0.0;
  int _StartPosition = 0;
};
