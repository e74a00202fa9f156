/*
 * Builds the records and supplies the hash and equality callbacks for their table. Both callbacks
 * read only the key, so records with equal keys hash alike whatever their datum or counts.
 */
#include "tolerancing/KVRTPSDRFHashComp.h"


KVRTPSDRFHashComp::KVRTPSDRFHashComp(const KVRUnicodeString& iKey, int iMemberCount)
    : _Key(iKey), _MemberCount(iMemberCount) {}

KVRTPSDRFHashComp::KVRTPSDRFHashComp(const KVRUnicodeString& iKey, int iMemberCount,
                                     const KVRBaseUnknown_var& iDatum, int iStartPosition)
    : _Key(iKey), _MemberCount(iMemberCount), _Datum(iDatum), _StartPosition(iStartPosition) {}

KVRTPSDRFHashComp::~KVRTPSDRFHashComp() = default;

unsigned int KVRTPSDRFHashComp::TPSDRFHashIt(void* iRecord) {
  if (!iRecord)
    return 0;
  // FNV-1a over the key's code units.
  unsigned int hash = 2166136261u;
  // Each unit enters whole, not byte by byte, and the product wraps as unsigned; an empty key
  // returns the starting value.
  for (char16_t unit : static_cast<KVRTPSDRFHashComp*>(iRecord)->_Key.GetUnits()) {
    hash ^= static_cast<unsigned int>(unit);
    hash *= 16777619u;
  }
  return hash;
}

int KVRTPSDRFHashComp::TPSDRFHashCompare(void* iFirst, void* iSecond) {
  // A null matches nothing, not even another null.
  if (!iFirst || !iSecond)
    return 0;
  return static_cast<KVRTPSDRFHashComp*>(iFirst)->_Key.GetUnits() ==
                 static_cast<KVRTPSDRFHashComp*>(iSecond)->_Key.GetUnits()
             ? 1
             : 0;
}
