#include "tree/KVREAliasSubNode.h"

#include "feature/KVRISpecObject.h"
#include "frame/KVRRecord.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRAllocString.h"
#include "system/KVRGetEnv.h"
#include "system/KVRMsgCatalog.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPS.h"
#include "tolerancing/KVRITPSSet.h"
#include "ttrs/KVRITTRSVersionningServices.h"
#include "tree/KVRTPSSubNode.h"
#include "tree/KVRTPSSubNodeResources.h"

#include <cwchar>

namespace {

// The first member of the sub-node in tree mode, as an annotation.
KVRITPS_var FirstMember(KVRTPSSubNode* iSubNode) {
  KVRIUnknownList_var members;
  if (FAILED(iSubNode->GetMembers(members.OutTyped())) || !members || members->Size() == 0)
    return KVRITPS_var();
  return KVRITPS_var(members->At(0).get());
}

// True when the record decides the old key: while recording, the level is written; while
// replaying, a record made before the level existed keeps the old key.
bool RecordKeepsOldKey(const char* iLevel) {
  KVRRecord* record = KVRRecord::GetMain();
  if (!record)
    return false;
  if (record->IsCapture())
    record->SetSoftwareLevel(iLevel, 1);
  return record->IsReplay() && record->GetSoftwareLevel(iLevel) < 1;
}

// True when the member is a feature whose TTRS versioning level is below 11 and the new datum
// names are not asked for by the environment.
bool HasOldNaming(KVRITPS* iMember) {
  if (!KVRISpecObject_var(iMember))
    return false;
  KVRITTRSVersionningServices_var versions;
  if (FAILED(CreateKVRITTRSVersionningServices(versions.OutTyped())) || !versions)
    return false;
  int major = 0, minor = 0, service = 0, level = 0;
  if (FAILED(versions->GetVersion(iMember, &major, &minor, &service, &level)))
    return false;
  return level < 11 && !KVRGetEnv("QDM_DATUM_FEATURE_NAME");
}

bool IsISOOrJIS(const wchar_t* iName) {
  return iName && (std::wcscmp(iName, L"ISO") == 0 || std::wcscmp(iName, L"JIS") == 0);
}

// The ISO flag of the member's standard: from the general services for a feature, else from
// the standard name of the member's set.
bool IsISOStandard(KVRITPS* iMember) {
  if (KVRISpecObject_var(iMember)) {
    KVRIQDMServices_var services;
    if (FAILED(KVRQDMInstantiateComponent(56, services.Out())) || !services)
      return false;
    KVRBoolean version = 0, iso = 0;
    int level = 0;
    services->GetStandardandSetInfo(iMember, version, iso, level);
    return iso != 0;
  }
  KVRITPSSet_var set;
  if (FAILED(iMember->GetSet(set.OutTyped())) || !set)
    return false;
  KVRIQDMSet_var qdmSet(set.get());
  wchar_t* name = nullptr;
  if (!qdmSet || FAILED(qdmSet->GetStandard(&name)))
    return false;
  const bool iso = IsISOOrJIS(name);
  KVRFreeWideString(name);
  return iso;
}

const char* DatumsKey(KVRTPSSubNode* iSubNode) {
  if (RecordKeepsOldKey("KVR_QDM_New_Datum_Node"))
    return "KVRTPS.SubNode.Datums";
  KVRITPS_var member = FirstMember(iSubNode);
  if (!member)
    return "";
  return HasOldNaming(member) ? "KVRTPS.SubNode.Datums" : "KVRTPS.SubNode.NewDatums";
}

const char* ReferenceFramesKey(KVRTPSSubNode* iSubNode) {
  if (RecordKeepsOldKey("KVR_QDM_New_DRF_Node"))
    return "KVRTPS.SubNode.ReferenceFrames";
  KVRITPS_var member = FirstMember(iSubNode);
  if (!member)
    return "";
  if (HasOldNaming(member))
    return "KVRTPS.SubNode.ReferenceFrames";
  return IsISOStandard(member) ? "KVRTPS.SubNode.ReferenceFramesISO"
                               : "KVRTPS.SubNode.ReferenceFramesASME";
}

} // namespace

KVRUnicodeString KVREAliasSubNode::GetAlias() {
  KVRUnicodeString label;
  KVRBaseUnknown* impl = GetImpl();
  auto* subNode = impl && impl->IsAKindOf("KVRTPSSubNode") ? dynamic_cast<KVRTPSSubNode*>(impl)
                                                            : nullptr;
  if (subNode) {
    const KVRTPSSubNodeType kind = subNode->Type();
    const char* key = kind == KVRTPSSubNodeDatums           ? DatumsKey(subNode)
                      : kind == KVRTPSSubNodeReferenceFrames ? ReferenceFramesKey(subNode)
                                                             : KVRTPSSubNodeResources::LabelKey(kind);
    label = KVRMsgCatalog::BuildMessage("KVRTPS", key ? key : "");
  }
  return label.IsNull() ? KVRUnicodeString("KVRTPSSubNode") : label;
}

KVR_IMPLEMENT_CLASS(KVREAliasSubNode, CodeExtension, "KVRTPSSubNode")
KVR_TIE_ENTRY(KVRIAlias, KVREAliasSubNode)
