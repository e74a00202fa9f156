/*
 * Derives modifier values for a switch between the ISO and ASME standards from counts, case
 * numbers and the modifier code read from a record. Each method logs its call before it decides,
 * so calls that end in a failure or a default are recorded too.
 */
#include "tolerancing/KVRTPSDimFOS.h"

#include "fixture/CallLog.h"
#include "tolerancing/KVRIQDMISOSizesModifiers.h"

#include <initializer_list>
#include <string>

namespace {

// Arguments follow the name, separated by spaces: operation X with 2 and 1 is recorded as
// "DimFOS.X 2 1".
void Log(const char* iOperation, std::initializer_list<int> iArguments) {
  std::string text = std::string("DimFOS.") + iOperation;
  for (int argument : iArguments)
    text += " " + std::to_string(argument);
  kvrhost::CallLog::Record(text);
}

// Returns 0 for a null record, and also when the getter writes nothing.
int CTOf(KVRIQDMISOSizesModifiers* iRecord) {
  int code = 0;
  if (iRecord)
    iRecord->GetCTorCFModifier(&code);
  return code;
}

} // namespace

int KVRTPSDimFOS::GetUFModValueOnSwitchStandardToISO(int iSubSizeCase, int iComponents,
                                                     int iSurfaces, int iTotal) {
  Log("GetUFModValueOnSwitchStandardToISO", {iSubSizeCase, iComponents, iSurfaces, iTotal});
  // Tested before the comparison, so a total of 1 gives -2 even with 0 components. Otherwise 2
  // components of 4 give 1, and 4 of 4 give 0.
  if (iTotal <= 1)
    return -2;
  return iTotal > iComponents ? 1 : 0;
}

int KVRTPSDimFOS::GetCTModValueOnSwitchStandardToISO(KVRIQDMISOSizesModifiers* iRecord,
                                                     int iSubSizeCase) {
  Log("GetCTModValueOnSwitchStandardToISO", {iSubSizeCase});
  // Sub-size case 0 gives 0 without reading the record.
  return iSubSizeCase ? CTOf(iRecord) : 0;
}

int KVRTPSDimFOS::GetNXmodValueOnSwitchStandardToISO(int iSizeCase, int iSubSizeCase, int iUF,
                                                     int iComponents, int iTotal) {
  Log("GetNXmodValueOnSwitchStandardToISO", {iSizeCase, iSubSizeCase, iUF, iComponents, iTotal});
  // With 3 components, iUF 1 gives 3; any other value, -2 included, gives 0.
  return iUF == 1 ? iComponents : 0;
}

int KVRTPSDimFOS::GetCFModValueOnSwitchStandardToASME(KVRIQDMISOSizesModifiers* iRecord,
                                                      int iSubSizeCase, int iComponents,
                                                      int iSurfaces, int iTotal) {
  Log("GetCFModValueOnSwitchStandardToASME", {iSubSizeCase, iComponents, iSurfaces, iTotal});
  // Code 1 with 3 components gives 1; a single component or a null record gives 0.
  return CTOf(iRecord) == 1 && iComponents > 1 ? 1 : 0;
}

int KVRTPSDimFOS::GetNXmodValueOnSwitchStandardToASME(int iSubSizeCase, int iCF) {
  Log("GetNXmodValueOnSwitchStandardToASME", {iSubSizeCase, iCF});
  return iCF;
}

HRESULT KVRTPSDimFOS::UpdatedDimAttributeValuesForAddDimRep(KVRBaseUnknown* iDimension) {
  // The log shows only whether a dimension was given, as 1 or 0.
  Log("UpdatedDimAttributeValuesForAddDimRep", {iDimension ? 1 : 0});
  return iDimension ? S_OK : E_FAIL;
}

HRESULT KVRTPSDimFOS::UpdatedDimAttributeValuesForAddDRT2Description(KVRBaseUnknown* iDimension) {
  Log("UpdatedDimAttributeValuesForAddDRT2Description", {iDimension ? 1 : 0});
  return iDimension ? S_OK : E_FAIL;
}
