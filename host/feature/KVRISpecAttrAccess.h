// Attributes of a feature. A declared attribute has a key; it may hold a value or not
// ("valuated"), and a read of an unvaluated attribute fails quietly. Lists count from 1.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRRawCollint.h"
#include "system/KVRUnicodeString.h"

#include <vector>

// The key of one declared attribute of one feature.
class KVR_EXPORT KVRISpecAttrKey : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRISpecAttrKey, KVRBaseUnknown)
public:
  // position 1
  virtual const char* GetAttrName() = 0;
};
KVR_DECLARE_HANDLER(KVRISpecAttrKey);

class KVR_EXPORT KVRISpecAttrAccess : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRISpecAttrAccess, KVRBaseUnknown)
public:
  // position 1: the key of a declared attribute with a reference for the caller; null when the
  // feature declares no attribute of that name.
  virtual KVRISpecAttrKey* GetAttrKey(const char* iName) = 0;
  // position 2: 1 when the key is one of this feature's keys.
  virtual int IsValidKey(KVRISpecAttrKey* iKey) = 0;
  // position 3: 1 when the attribute holds a value.
  virtual int TestAttributeValue(KVRISpecAttrKey* iKey) = 0;
  // positions 4 to 6: a single value (iIndex 0) or the list entry at iIndex (from 1). A read
  // that cannot be answered gives 0, 0.0 or the empty text.
  virtual int GetInteger(KVRISpecAttrKey* iKey, int iIndex = 0) = 0;
  virtual double GetDouble(KVRISpecAttrKey* iKey, int iIndex = 0) = 0;
  virtual KVRUnicodeString GetString(KVRISpecAttrKey* iKey, int iIndex = 0) = 0;
  // positions 7 and 8: the whole list as a new list that the reader deletes; null when the
  // attribute is not a valuated list of that type.
  virtual KVRRawCollint* GetListInteger(KVRISpecAttrKey* iKey) = 0;
  virtual KVRListValKVRUnicodeString* GetListString(KVRISpecAttrKey* iKey) = 0;
  // positions 9 to 13: writes; E_FAIL for a foreign key or a value of another type.
  virtual HRESULT SetInteger(KVRISpecAttrKey* iKey, int iValue) = 0;
  virtual HRESULT SetDouble(KVRISpecAttrKey* iKey, double iValue) = 0;
  virtual HRESULT SetString(KVRISpecAttrKey* iKey, const KVRUnicodeString& iValue) = 0;
  virtual HRESULT SetListInteger(KVRISpecAttrKey* iKey, const KVRRawCollint& iValue) = 0;
  virtual HRESULT SetListString(KVRISpecAttrKey* iKey,
                                const KVRListValKVRUnicodeString& iValue) = 0;
  // position 14: the attribute keeps its key and loses its value.
  virtual HRESULT Unset(KVRISpecAttrKey* iKey) = 0;
  // position 15: the entries of a list of features (null entries included) appended to oList.
  virtual HRESULT GetListFeature(KVRISpecAttrKey* iKey, KVRListValKVRBaseUnknown_var& oList) = 0;
  // position 16: the feature stored in a feature attribute, with a reference for the caller: the
  // single value for iIndex 0 (the first entry), the list entry at iIndex (from 1) otherwise.
  // E_FAIL and null when the attribute holds no feature there.
  virtual HRESULT GetSpecObject(KVRISpecAttrKey* iKey, KVRBaseUnknown** oObject,
                                int iIndex = 0) = 0;
  // position 17: a boolean attribute (an integer attribute read as 0 or 1); 0 when it cannot
  // be read.
  virtual int GetBoolean(KVRISpecAttrKey* iKey, int iIndex = 0) = 0;
  // position 18 (ours): a new list, deleted by the caller, of the objects pointing at this
  // feature through a feature-valued attribute entry that answer iIID, one entry per link, in
  // the order the links were made; null when there are none. iReserved1 and iReserved2 are 0.
  virtual KVRListValKVRBaseUnknown_var* GetPointingObjects(const IID& iIID, int iReserved1,
                                                           int iReserved2) = 0;
  // position 19 (ours): a feature attribute takes iObject as its single value (null clears
  // it); E_FAIL for a foreign key or an attribute of another type.
  virtual HRESULT SetSpecObject(KVRISpecAttrKey* iKey, KVRBaseUnknown* iObject) = 0;
  // position 20 (ours): 1 when the attribute may be written (every declared attribute of the
  // stand-in), 0 otherwise.
  virtual int IsWritable(KVRISpecAttrKey* iKey) = 0;
  // position 21 (ours): the number of entries of a list attribute (a single value counts 1);
  // 0 when it holds none or cannot be read.
  virtual int GetListSize(KVRISpecAttrKey* iKey) = 0;
  // position 22 (ours): the whole list of reals; E_FAIL for a foreign key or another type.
  virtual HRESULT SetListDouble(KVRISpecAttrKey* iKey, const std::vector<double>& iValue) = 0;
  // position 23 (ours): entry iIndex (from 1) of a boolean (integer) list takes 0 or 1; the list
  // grows with 0 entries up to iIndex. E_FAIL for a foreign key, another type or iIndex below 1.
  virtual HRESULT SetBooleanAt(KVRISpecAttrKey* iKey, int iIndex, int iValue) = 0;
  // position 24 (ours): a feature attribute takes iObject at iIndex: the single value for 0,
  // list entry iIndex (from 1) otherwise, the list growing with null entries up to it.
  virtual HRESULT SetSpecObjectAt(KVRISpecAttrKey* iKey, KVRBaseUnknown* iObject, int iIndex) = 0;
  // position 25 (ours): a list attribute becomes an empty list; E_FAIL for a foreign key, a
  // single-valued attribute, or under the fault point AttributeClear.
  virtual HRESULT ClearList(KVRISpecAttrKey* iKey) = 0;
  // position 26 (ours): the list entry at iIndex (from 1) goes; E_FAIL when there is none.
  virtual HRESULT RemoveAt(KVRISpecAttrKey* iKey, int iIndex) = 0;
  // position 27 (ours): writes the entry iIndex (from 1) of a valued list of reals; E_FAIL for
  // a foreign key, an unvalued attribute or an index outside the list.
  virtual HRESULT SetDoubleAt(KVRISpecAttrKey* iKey, int iIndex, double iValue) = 0;
};
KVR_DECLARE_HANDLER(KVRISpecAttrAccess);
