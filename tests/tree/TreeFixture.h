// The sub-nodes of sets and views reached as the tree reaches them, on models made by the
// builder.
#pragma once

#include "feature/KVRIAlias.h"
#include "fixture/CallLog.h"
#include "fixture/ModelBuilder.h"
#include "tree/KVRETPSSubNodeManager.h"
#include "tree/KVRITPSSubNode.h"
#include "tree/KVRITPSSubNodeManager.h"
#include "tree/KVRTPSSubNode.h"
#include "KVRTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Gives tests static helpers that lead from interface pointers to the sub-node objects behind them
// and reduce lists to names and kinds that can be compared as vectors. Managers are reached
// through a sub-node: SubNodeOf recovers the implementation, and its GetManager leads on. A query
// that fails comes back as nullptr or an empty vector, so a test that expects emptiness cannot
// tell it from a failure.
class TreeTest : public ::testing::Test {
public:
  kvrhost::Session& Session() { return *kvrhost::Session::Current(); }

  // The manager of a set, through its sub-nodes.
  static KVRETPSSubNodeManager* ManagerOf(kvrhost::AnnotationSet* iSet) {
    KVRITPSSubNodeManager_var manager(static_cast<KVRIQDMSet*>(iSet));
    KVRIUnknownList_var list;
    // A set without sub-nodes gives nullptr as well, since its manager is reached through the
    // first element of the list.
    if (!manager || FAILED(manager->ListSubNodes(list.OutTyped())) || !list || list->Size() == 0)
      return nullptr;
    return SubNodeOf(list->At(0))->GetManager();
  }
  // The manager of a view, through the sub-node of a datum.
  static KVRETPSSubNodeManager* ManagerOf(kvrhost::View* iView, kvrhost::Annotation* iDatum) {
    KVRITPSSubNodeManager_var manager(static_cast<KVRITPS*>(iView));
    KVRITPSSubNode_var subNode;
    if (!manager ||
        FAILED(manager->GetSubNodeOfObject(static_cast<KVRITPS*>(iDatum), subNode.OutTyped())))
      return nullptr;
    return SubNodeOf(subNode)->GetManager();
  }
  static KVRTPSSubNode* SubNodeOf(IUnknown* iObject) {
    KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
    // The dynamic_cast goes from the implementation object to the class wanted; an object of
    // another class gives nullptr.
    return object ? dynamic_cast<KVRTPSSubNode*>(object->GetImpl()) : nullptr;
  }
  static std::string NameOf(IUnknown* iObject) {
    KVRIAlias_var alias(iObject);
    // An object without an alias still yields an entry, so the names keep the length and positions
    // of the list.
    return alias ? alias->GetAlias().ConvertToUTF8() : "?";
  }
  static std::vector<std::string> Names(KVRIUnknownList* iList) {
    std::vector<std::string> names;
    // A null list fails the loop condition at once and gives an empty vector. KVRIUnknownList
    // counts from 0, unlike the KVRBaseUnknown lists, which count from 1.
    for (int i = 0; iList && i < iList->Size(); ++i)
      names.push_back(NameOf(iList->At(i)));
    return names;
  }
  static std::vector<KVRTPSSubNodeType> Kinds(KVRIUnknownList* iList) {
    std::vector<KVRTPSSubNodeType> kinds;
    for (int i = 0; iList && i < iList->Size(); ++i)
      kinds.push_back(SubNodeOf(iList->At(i))->Type());
    return kinds;
  }
  // The members of one kind in a mode, by name; empty when the query fails.
  static std::vector<std::string> Members(KVRETPSSubNodeManager* iManager, KVRTPSSubNodeType iKind,
                                          int iMode = KVRTPSSubNodeTreeMode) {
    KVRIUnknownList_var list;
    if (!iManager || FAILED(iManager->GetMembersOfKind(iKind, iMode, list.OutTyped())))
      return {};
    return Names(list);
  }
  static std::vector<KVRTPSSubNodeType> NonEmpty(IUnknown* iOwner) {
    KVRITPSSubNodeManager_var manager(iOwner);
    KVRIUnknownList_var list;
    if (!manager || FAILED(manager->ListNonEmptySubNodes(list.OutTyped())))
      return {};
    return Kinds(list);
  }

  kvrhost::ModelBuilder b;
};
