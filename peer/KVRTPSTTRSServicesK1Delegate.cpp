/*
 * Turns each TTRS service call into one line of the call log and one lookup of a scripted answer.
 * The service methods hold no logic of their own: they pass their name and the object they concern
 * to Record and return what it gives, except for one that returns a pointer. Output arguments are
 * not written anywhere but in CreateInstance, so even a scripted success delivers no list, text or
 * flag, and callers must initialise their outputs beforehand.
 */
#include "peer/KVRTPSTTRSServicesK1Delegate.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "ttrs/KVRIRGE.h"

namespace kvrpeer {

// Needs no state of the delegate and is therefore static; what is scripted and logged lives in
// CallLog, so several delegates would share it.
HRESULT KVRTPSTTRSServicesK1Delegate::Record(const char* iMethod, IUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  // One name serves as the start of the log line and as the script key. With a null object,
  // Record("GetRefProduct", nullptr) logs "TPS16.GetRefProduct null" and looks up
  // "TPS16.GetRefProduct", so a script cannot give different answers for different objects.
  const std::string name = std::string("TPS16.") + iMethod;
  kvrhost::CallLog::Record(name + " " + (object ? object->IsA() : "null"));
  return kvrhost::CallLog::Answer(name, S_OK);
}

// A null oPPV is refused before logging. The cast matters because the class has several interface
// bases and void* drops the type: the address handed out is that of the KVRITPSTTRSServices part,
// and the caller must read it as such.
HRESULT KVRTPSTTRSServicesK1Delegate::CreateInstance(void** oPPV) {
  if (!oPPV)
    return E_INVALIDARG;
  kvrhost::CallLog::Record("TPS16 created");
  *oPPV = static_cast<KVRITPSTTRSServices*>(new KVRTPSTTRSServicesK1Delegate);
  return S_OK;
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTTRSClassNLSName(KVRITTRS* iTTRS, KVRUnicodeString&) {
  return Record("GetTTRSClassNLSName", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTTRSNodeType(KVRITTRS* iTTRS, KVRUnicodeString&) {
  return Record("GetTTRSNodeType", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTPSLinkedToTTRSCreatingList(KVRITTRS* iTTRS,
                                                                     KVRITPSList**) {
  return Record("GetTPSLinkedToTTRSCreatingList", iTTRS);
}

// Neither the scan mode nor the two list arguments show in the log, so calls with different modes
// give the same line.
HRESULT KVRTPSTTRSServicesK1Delegate::GetComponentsList(KVRITTRS* iTTRS, KVRTPSScanComponentsMode,
                                                        KVRIUnknownList**, KVRIUnknownList**) {
  return Record("GetComponentsList", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::RetrieveParentTTRS(KVRITTRS* iTTRS, KVRITTRSList**,
                                                         unsigned char) {
  return Record("RetrieveParentTTRS", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTPSLinkedToTTRSOfObject(KVRBaseUnknown* iObject,
                                                                 KVRITPSList**, KVRRawCollint*) {
  return Record("GetTPSLinkedToTTRSOfObject", iObject);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTTRSOfSelectedObject(KVRBaseUnknown* iObject, int,
                                                              KVRITTRSList**, KVRRawCollint*) {
  return Record("GetTTRSOfSelectedObject", iObject);
}

// The "4" separates this overload from the two-argument one, so that each can be scripted and
// counted alone. The fourth argument is an object too, but only iSelected is logged.
HRESULT KVRTPSTTRSServicesK1Delegate::GetTTRSFromSelection(KVRBaseUnknown* iSelected,
                                                           KVRIUnknownList**, int*,
                                                           KVRBaseUnknown*) {
  return Record("GetTTRSFromSelection4", iSelected);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTTRSFromSelection(KVRBaseUnknown* iSelected,
                                                           KVRIUnknownList**) {
  return Record("GetTTRSFromSelection", iSelected);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetK1SelectionComponents(KVRBaseUnknown* iObject,
                                                               KVRIUnknownList**) {
  return Record("GetK1SelectionComponents", iObject);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTPSLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList**) {
  return Record("GetTPSLinkedToTTRS", iTTRS);
}

// iRGE goes to Record as an IUnknown, and the type logged is the one the object itself reports,
// not the interface named in the signature.
HRESULT KVRTPSTTRSServicesK1Delegate::GetPointingTTRS(KVRIRGE* iRGE, KVRITTRSList**) {
  return Record("GetPointingTTRS", iRGE);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTTRSComposedOfTTRS(KVRITTRS* iTTRS, KVRITTRSList**) {
  return Record("GetTTRSComposedOfTTRS", iTTRS);
}

// Nothing is removed: a success here means only that the script, or the default, says so.
HRESULT KVRTPSTTRSServicesK1Delegate::RemoveTTRSIfPossible(KVRITTRS* iTTRS) {
  return Record("RemoveTTRSIfPossible", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetRepresentingTTRS(KVRITTRS* iTTRS, int, KVRITTRSList**,
                                                          unsigned char) {
  return Record("GetRepresentingTTRS", iTTRS);
}

// The TTRS stays as it is, and the requested properties are not logged, so a test can see that a
// change was asked for but not which one.
HRESULT KVRTPSTTRSServicesK1Delegate::ChangeTTRSProperties(KVRITTRS* iTTRS,
                                                           KVRTTRSCanonicityRespecType,
                                                           KVRMmrTTRSClass, unsigned char) {
  return Record("ChangeTTRSProperties", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::ChangeTTRSBlocMath(KVRITTRS* iTTRS, KVRMathPoint,
                                                         KVRMathDirection, double) {
  return Record("ChangeTTRSBlocMath", iTTRS);
}

// No curve arrays are allocated, so there is nothing for the caller to free whatever the answer.
HRESULT KVRTPSTTRSServicesK1Delegate::CreateCurve(KVRITTRS* iTTRS, const char*, int*,
                                                  KVRMathPoint**, KVRMathVector**, KVRMathVector**,
                                                  int**, double*, unsigned char*, unsigned char) {
  return Record("CreateCurve", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetConstructedGeomFromTTRS(KVRITTRS* iTTRS,
                                                                 KVRISpecObject**) {
  return Record("GetConstructedGeomFromTTRS", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetRefProduct(KVRITTRS* iTTRS, KVRIProduct**) {
  return Record("GetRefProduct", iTTRS);
}

// Logs "null" for any path, since the path is not passed on. Both GetZKBIdPath overloads use the
// same name, so one scripted answer applies to both.
HRESULT KVRTPSTTRSServicesK1Delegate::GetZKBIdPath(KVRPathElement*, KVRRawCollint&) {
  return Record("GetZKBIdPath", nullptr);
}

// Logs the type of iRGE, which tells this overload from the other in the log unless iRGE is null.
HRESULT KVRTPSTTRSServicesK1Delegate::GetZKBIdPath(KVRIRGE* iRGE, KVRPathElement*, KVRRawCollPV*) {
  return Record("GetZKBIdPath", iRGE);
}

// The mode is an in-out reference and keeps the caller's value.
HRESULT KVRTPSTTRSServicesK1Delegate::AdaptFeaturizeMode(KVRPathElement*, unsigned int&) {
  return Record("AdaptFeaturizeMode", nullptr);
}

KVRPathElement*
KVRTPSTTRSServicesK1Delegate::FeaturizeSelectionInProductWithAConnector(KVRPathElement*,
                                                                        KVRIProduct*&) {
  // The return type is a pointer, so the scripted answer is dropped: the call is logged, but the
  // result is null whatever the script says, and the product reference keeps its value.
  Record("FeaturizeSelectionInProductWithAConnector", nullptr);
  return nullptr;
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetAllTPSLinkedToRGE(KVRIRGE* iRGE, KVRITPSList**) {
  return Record("GetAllTPSLinkedToRGE", iRGE);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetAllTPSViewLinkedToRGE(KVRIRGE* iRGE,
                                                               KVRListValKVRBaseUnknown_var&) {
  return Record("GetAllTPSViewLinkedToRGE", iRGE);
}

// The set reference is neither replaced nor logged; the line ends in "null" even when the caller
// passes a set.
HRESULT KVRTPSTTRSServicesK1Delegate::ManagePrdQDMSetFilter(KVRIQDMSet*&) {
  return Record("ManagePrdQDMSetFilter", nullptr);
}

HRESULT KVRTPSTTRSServicesK1Delegate::ManageRGEBrokenStatus(KVRBaseUnknown* iRGE, unsigned char&) {
  return Record("ManageRGEBrokenStatus", iRGE);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTPSGeomLinkedToTTRS(KVRITTRS* iTTRS, KVRITPSList**) {
  return Record("GetTPSGeomLinkedToTTRS", iTTRS);
}

HRESULT KVRTPSTTRSServicesK1Delegate::GetTPSAndViewsPointingObject(KVRBaseUnknown* iObject,
                                                                   KVRListValKVRBaseUnknown_var&) {
  return Record("GetTPSAndViewsPointingObject", iObject);
}

} // namespace kvrpeer

using kvrpeer::KVRTPSTTRSServicesK1Delegate;
KVR_IMPLEMENT_CLASS(KVRTPSTTRSServicesK1Delegate, Implementation, "KVRTPSTTRSServicesK1Delegate")
