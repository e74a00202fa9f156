#include "tree/KVRENavigateObjectSubNode.h"

#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "feature/KVRIAlias.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRITPSEditorUIQDMSettingAtt.h"
#include "tree/KVRITPSSubNode.h"

#include <memory>
#include <vector>

namespace {

bool SortsByName() {
  KVRITPSEditorUIQDMSettingAtt_var settings;
  if (FAILED(KVRInstantiateComponent("KVRTPSEditorUIQDMSettingCtrl",
                                     KVRITPSEditorUIQDMSettingAtt::ClassIID, settings.Out())) ||
      !settings)
    return false;
  KVRBoolean sort = 0;
  settings->GetSortCapturesAndViewsByName(sort);
  return sort != 0;
}

// The name a member is sorted by: its alias in lower case, the empty text without one.
KVRUnicodeString SortName(IUnknown* iMember) {
  KVRUnicodeString name;
  if (KVRIAlias_var alias(iMember); alias)
    name = alias->GetAlias();
  name.ToLower();
  return name;
}

// Swaps two entries of the list, each by removing it and adding the other in its place.
void SwapMembers(KVRIUnknownList* ioMembers, int iFirst, int iSecond) {
  if (iFirst == iSecond)
    return;
  IUnknown_var first = ioMembers->At(iFirst);
  IUnknown_var second = ioMembers->At(iSecond);
  ioMembers->Remove(iFirst);
  ioMembers->Add(iFirst, second);
  ioMembers->Remove(iSecond);
  ioMembers->Add(iSecond, first);
}

// Puts the members in the order of their names: the distinct names are sorted, then for each
// name in that order the members that carry it are brought forward in turn.
void SortByName(KVRIUnknownList* ioMembers) {
  const int count = ioMembers->Size();
  std::vector<KVRUnicodeString> names;
  for (int i = 0; i < count; ++i)
    names.push_back(SortName(ioMembers->At(i)));
  KVRListValKVRUnicodeString order;
  for (const KVRUnicodeString& name : names)
    if (!order.Locate(name))
      order.Append(name);
  order.QuickSort(&CompareUnicodeStrings);
  const bool distinct = order.Size() == count;
  int fill = 0;
  for (int k = 1; k <= order.Size(); ++k) {
    for (int j = fill; j < count; ++j) {
      if (!names[static_cast<std::size_t>(j)].Compare(order[k]))
        continue;
      SwapMembers(ioMembers, fill, j);
      std::swap(names[static_cast<std::size_t>(fill)], names[static_cast<std::size_t>(j)]);
      ++fill;
      if (distinct)
        break;
    }
  }
}

} // namespace

KVRListValKVRUnicodeString* KVRENavigateObjectSubNode::GetIdentificators() {
  auto* labels = new KVRListValKVRUnicodeString;
  KVRIAlias_var alias(this);
  labels->Append(alias ? alias->GetAlias() : KVRUnicodeString("TPSBase"));
  return labels;
}

KVRListValKVRBaseUnknown_var* KVRENavigateObjectSubNode::GetChildren() {
  auto children = std::make_unique<KVRListValKVRBaseUnknown_var>();
  KVRITPSSubNode_var subNode(this);
  KVRIUnknownList_var members;
  KVRTPSSubNodeType kind = 0;
  if (!subNode || FAILED(subNode->GetMembers(members.OutTyped())) || !members ||
      FAILED(subNode->GetType(&kind)))
    return children.release();
  if (members->Size() > 0 && (kind == KVRTPSSubNodeCaptures || kind == KVRTPSSubNodeViews) &&
      SortsByName())
    SortByName(members);
  for (int i = 0, count = members->Size(); i < count; ++i)
    if (KVRBaseUnknown_var member = MakeBaseUnknownVar(members->At(i)); member)
      children->Append(member);
  return children.release();
}

KVR_IMPLEMENT_CLASS(KVRENavigateObjectSubNode, CodeExtension, "KVRTPSSubNode")
KVR_TIE_ENTRY(KVRINavigateObject, KVRENavigateObjectSubNode)
