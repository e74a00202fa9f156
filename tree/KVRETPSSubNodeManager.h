// The grouping sub-nodes of one annotation set or view: a data extension of the set and view
// late types, made on first demand, that makes one sub-node per kind and sorts the members of
// its set or view into them. It answers KVRITPSSubNodeManager through a forwarder. Every query
// it makes is made on itself, so the object model answers with the interfaces of the extended
// set or view.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRIUnknownList.h"
#include "tolerancing/KVRITPSGeometryList.h"
#include "tolerancing/KVRITPSList.h"
#include "tree/KVRTPSSubNodeType.h"

#include <array>

class KVRITPSSubNode;
class KVRTPSSubNode;

class KVR_EXPORT KVRETPSSubNodeManager : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRETPSSubNodeManager, KVRBaseUnknown)
public:
  // Kinds are numbered up to 21; counts are indexed by kind.
  static constexpr int kKindCount = 22;
  using KindCounts = std::array<int, kKindCount>;
  // The kinds in the order of the table of sub-nodes.
  static constexpr std::array<KVRTPSSubNodeType, 19> kTableOrder = {
      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 16, 17, 20, 21};

  KVRETPSSubNodeManager();
  ~KVRETPSSubNodeManager() override;

  // KVRITPSSubNodeManager
  HRESULT ListSubNodes(KVRIUnknownList** oSubNodes);
  HRESULT ListNonEmptySubNodes(KVRIUnknownList** oSubNodes);
  HRESULT GetSubNodeOfObject(IUnknown* iObject, KVRITPSSubNode** oSubNode);

  // The members of one kind in a mode (tree or display) as a new list; E_FAIL for a null or
  // already filled output, kinds 4 and 17 in display mode, and a kind without members.
  HRESULT GetMembersOfKind(KVRTPSSubNodeType iKind, int iMode, KVRIUnknownList** oMembers);
  // Counts the members of every kind into ioCounts and, for a requested kind (0: none) and an
  // output, appends that kind's members (the output made on the first one). E_FAIL without an
  // annotation list.
  HRESULT ClassifyMembers(KVRITPSList* iAnnotations, KVRITPSGeometryList* iGeometries,
                          KindCounts& ioCounts, KVRTPSSubNodeType iKind, int iMode,
                          KVRIUnknownList** ioMembers);
  // The geometries in the order of their set: S_OK with a new ordered list, or S_FALSE with the
  // input list itself (one more reference) when it is no reordering of a leading part of the
  // set's geometries.
  HRESULT OrderGeometriesAsInSet(KVRITPSGeometryList* iGeometries,
                                 KVRITPSGeometryList** ioOrdered);

  // Deletion (state 2) deletes the sub-nodes, in table order, before the base's change.
  HRESULT ChangeComponentState(int iFromState, int iToState, const void* iContext) override;

  // The sub-node of a kind, or null.
  KVRTPSSubNode* SubNode(KVRTPSSubNodeType iKind) const;

private:
  // ClassifyMembers; without counts (null) only the requested kind's members are looked for.
  HRESULT Classify(KVRITPSList* iAnnotations, KVRITPSGeometryList* iGeometries,
                   KindCounts* ioCounts, KVRTPSSubNodeType iKind, int iMode,
                   KVRIUnknownList** ioMembers);
  static int TablePosition(KVRTPSSubNodeType iKind);
  HRESULT AppendSubNode(KVRIUnknownList* ioList, KVRTPSSubNodeType iKind) const;

  std::array<KVRBaseUnknown_var, 19> _subNodes;
};
