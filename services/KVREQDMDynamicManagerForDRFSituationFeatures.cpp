/*
 * Keeps a frame's situation features in a hash table, found again by datum text, modifier and
 * compartment. Adding and looking up both turn the datum text into a normalised key through the
 * DRF services, set up with the annotation given to SetTPS, so SetTPS belongs before either. The
 * table holds plain pointers to entries that this class allocates and deletes. Callers can also
 * walk the entries by position, which skips the validity check made on lookup.
 */
#include "services/KVREQDMDynamicManagerForDRFSituationFeatures.h"

#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFServicesImpl.h"
#include "om/KVRRegistration.h"
#include "system/KVRSysSimpleHashTable.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/KVRITTRS.h"

#include <new>

namespace {

constexpr int kQDMDRFServices = 68;
// The status bits of a TTRS that is no longer valid: 2, 8, 512, 1024, 2048 and 4096.
constexpr unsigned int kInvalidTTRSStatus = 0x1E0A;

// The compartments of a frame.
bool IsCompartment(const unsigned int* iCompartment) {
  // A null pointer is refused before it is read; 1, 2 and 3 pass, while 0 and 4 do not.
  return iCompartment && *iCompartment >= 1 && *iCompartment <= 3;
}

// FNV-1a over the code units of a text.
unsigned int HashUnits(unsigned int iHash, const std::u16string& iUnits) {
  for (const char16_t unit : iUnits) {
    // Each unit is mixed in as two bytes, low byte first: 'A' (0x41) gives 0x41, then 0. The
    // unsigned product wraps around, as the hash intends.
    iHash = (iHash ^ (unit & 0xFFu)) * 16777619u;
    iHash = (iHash ^ (unit >> 8)) * 16777619u;
  }
  return iHash;
}

KVRQDMSituationFeatureEntry* AsEntry(void* iEntry) {
  return static_cast<KVRQDMSituationFeatureEntry*>(iEntry);
}

} // namespace

// If the allocation fails, _table stays null and the methods that need it return E_FAIL, so
// construction itself does not throw for it.
KVREQDMDynamicManagerForDRFSituationFeatures::KVREQDMDynamicManagerForDRFSituationFeatures()
    : _table(new (std::nothrow) KVRSysSimpleHashTable(0, HashEntry, CompareEntries)) {}

KVREQDMDynamicManagerForDRFSituationFeatures::~KVREQDMDynamicManagerForDRFSituationFeatures() {
  if (_table) {
    // The entries go before the table, because their pointers can be reached only through it.
    for (int i = _table->Size() - 1; i >= 0; --i)
      delete AsEntry(_table->Get(i));
    delete _table;
    _table = nullptr;
  }
  _annotation = nullptr;
}

// Must use the same fields as CompareEntries, or equal entries could land in different places and
// not be found. The feature and the original datum text stay out, so replacing a feature does not
// move its entry.
unsigned int KVREQDMDynamicManagerForDRFSituationFeatures::HashEntry(void* iEntry) {
  const KVRQDMSituationFeatureEntry* entry = AsEntry(iEntry);
  if (!entry)
    return 0;
  // The texts of the identity, the key's end marked so that "AB" + "C" and "A" + "BC" differ.
  unsigned int hash = HashUnits(2166136261u, entry->key.GetUnits());
  hash = (hash ^ 0xFFu) * 16777619u;
  hash = HashUnits(hash, entry->modifier.GetUnits());
  return (hash ^ entry->compartment) * 16777619u;
}

// Returns 1 for equal and 0 for different, the reverse of the strcmp habit; a null entry equals
// nothing.
int KVREQDMDynamicManagerForDRFSituationFeatures::CompareEntries(void* iFirst, void* iSecond) {
  const KVRQDMSituationFeatureEntry* first = AsEntry(iFirst);
  const KVRQDMSituationFeatureEntry* second = AsEntry(iSecond);
  if (!first || !second)
    return 0;
  return first->key == second->key && first->compartment == second->compartment &&
                 first->modifier == second->modifier
             ? 1
             : 0;
}

bool KVREQDMDynamicManagerForDRFSituationFeatures::ComputeKey(const KVRUnicodeString& iDatumFeature,
                                                              KVRUnicodeString& oKey) const {
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMDRFServices, services.Out())) || !services)
    return false;
  // Null if SetTPS has given no annotation yet. The key is computed with the annotation held at
  // this moment, so changing it between adding and looking up may change the key for the same
  // text.
  KVRITPS_var annotation = _annotation;
  services->InitWithTPS(annotation);
  // The library's own services read the set once for both steps.
  const KVRBaseUnknown_var object = MakeBaseUnknownVar(services.get());
  if (auto* own = dynamic_cast<KVRTPSDRFServicesImpl*>(object.get()))
    return SUCCEEDED(own->SituationFeatureKey(iDatumFeature, oKey));
  // For another implementation of the services, the two steps are made here: tokens of kinds 2 and
  // 0 are removed, then the rest is normalised in place.
  KVRRawCollint kinds;
  kinds.Append(2);
  kinds.Append(0);
  if (FAILED(services->RemoveTokensOfKinds(iDatumFeature, kinds, oKey)))
    return false;
  // Where the normalisation leaves its output untouched, the text without modifiers is the key.
  return SUCCEEDED(services->NormalizeText(oKey, oKey));
}

// Returns S_OK for a new entry and S_FALSE when an entry with the same identity existed and took
// the new feature.
HRESULT KVREQDMDynamicManagerForDRFSituationFeatures::AddSituationFeature(
    const KVRUnicodeString& iDatumFeature, const KVRUnicodeString& iModifier,
    unsigned int* iCompartment, KVRBaseUnknown* iFeature) {
  if (iDatumFeature.IsNull() || !IsCompartment(iCompartment))
    return E_INVALIDARG;
  KVRUnicodeString key;
  if (!_table || !ComputeKey(iDatumFeature, key))
    return E_FAIL;
  auto* entry = new (std::nothrow)
      KVRQDMSituationFeatureEntry{key, *iCompartment, iFeature, iDatumFeature, iModifier};
  if (!entry)
    return E_FAIL;
  const int inserted = _table->Insert(entry);
  if (inserted == 1)
    return S_OK;
  // The lookup must come before the delete, since the rejected entry is itself the search key. Any
  // result other than 0 or 1 counts as a failure.
  KVRQDMSituationFeatureEntry* existing = inserted == 0 ? AsEntry(_table->Locate(entry)) : nullptr;
  delete entry;
  if (!existing)
    return E_FAIL;
  // Only the feature is replaced; the entry keeps the datum text of the first call, which
  // GetSituationFeatureAt then reports.
  existing->feature = iFeature;
  return S_FALSE;
}

HRESULT KVREQDMDynamicManagerForDRFSituationFeatures::GetSituationFeature(
    const KVRUnicodeString& iDatumFeature, const KVRUnicodeString& iModifier,
    unsigned int* iCompartment, KVRBaseUnknown** oFeature) {
  if (iDatumFeature.IsNull() || !IsCompartment(iCompartment))
    return E_INVALIDARG;
  if (!oFeature)
    return E_INVALIDARG;
  // A local entry holding just the identity fields is enough for the search; it never enters the
  // table.
  KVRQDMSituationFeatureEntry probe;
  if (!_table || !ComputeKey(iDatumFeature, probe.key))
    return E_FAIL;
  probe.compartment = *iCompartment;
  probe.modifier = iModifier;
  const KVRQDMSituationFeatureEntry* found = AsEntry(_table->Locate(&probe));
  if (!found || !found->feature)
    return E_FAIL;
  // Only a TTRS that the TTRS modeler still holds valid is a situation feature.
  KVRITTRS_var ttrs = found->feature;
  if (!ttrs)
    return E_FAIL;
  // Starts at 0, so a call that writes no mask leaves the feature valid. A status of 9 shares bit
  // 8 with the mask and is refused; 5 shares none and passes.
  unsigned int status = 0;
  ttrs->GetStatusMask(&status);
  if (status & kInvalidTTRSStatus)
    return E_FAIL;
  return found->feature->QueryInterface(KVRBaseUnknown::ClassIID,
                                        reinterpret_cast<void**>(oFeature));
}

HRESULT
KVREQDMDynamicManagerForDRFSituationFeatures::GetSituationFeatureCount(unsigned int* oCount) {
  if (!_table)
    return E_FAIL;
  if (!oCount)
    return E_INVALIDARG;
  *oCount = static_cast<unsigned int>(_table->Size());
  return S_OK;
}

// Positions start at 1: with three entries, 1 to 3 are read at indices 0 to 2, 4 gives E_FAIL and
// 0 gives E_INVALIDARG.
HRESULT KVREQDMDynamicManagerForDRFSituationFeatures::GetSituationFeatureAt(
    int* iPosition, KVRUnicodeString& oDatumFeature, KVRUnicodeString& oModifier,
    unsigned int& oCompartment, KVRBaseUnknown_var& oFeature) {
  if (!iPosition || *iPosition < 1)
    return E_INVALIDARG;
  if (!_table || *iPosition > _table->Size())
    return E_FAIL;
  const KVRQDMSituationFeatureEntry* entry = AsEntry(_table->Get(*iPosition - 1));
  if (!entry)
    return E_FAIL;
  oDatumFeature = entry->datumFeature;
  oModifier = entry->modifier;
  oCompartment = entry->compartment;
  oFeature = entry->feature;
  // An entry without a feature still fills the outputs, so its texts and compartment can be read
  // despite E_FAIL.
  return entry->feature ? S_OK : E_FAIL;
}

// Null is ignored and still returns S_OK, so the annotation can be replaced but not cleared.
HRESULT KVREQDMDynamicManagerForDRFSituationFeatures::SetTPS(KVRBaseUnknown* iObject) {
  if (iObject)
    _annotation = iObject;
  return S_OK;
}

KVR_IMPLEMENT_CLASS(KVREQDMDynamicManagerForDRFSituationFeatures, DataExtension,
                    "KVRQDMDRFSituationFeatures")
KVR_BOA_ENTRY(KVRIQDMDynamicManagerForDRFSituationFeatures,
              KVREQDMDynamicManagerForDRFSituationFeatures)
