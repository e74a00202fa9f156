// The kinds of grouping sub-nodes of sets and views. The word of each kind is the one of its
// label key ("KVRTPS.SubNode.<kind>"); 14 and 15 are not used.
#pragma once

#include <cstdint>

using KVRTPSSubNodeType = std::uint32_t;

enum : KVRTPSSubNodeType {
  KVRTPSSubNodeCaptures = 1,
  KVRTPSSubNodeViews = 2,
  KVRTPSSubNodeDatums = 3,
  KVRTPSSubNodeReferenceFrames = 4,
  KVRTPSSubNodeGeomTolerances = 5,
  KVRTPSSubNodeDimensions = 6,
  KVRTPSSubNodeRoughness = 7,
  KVRTPSSubNodeWelds = 8,
  KVRTPSSubNodeNotes = 9,
  KVRTPSSubNodePartialAreas = 10,
  KVRTPSSubNodeDeviations = 11,
  KVRTPSSubNodeDistances = 12,
  KVRTPSSubNodeAnalysisVariations = 13,
  KVRTPSSubNodeGeometries = 16,
  KVRTPSSubNodeTTRS = 17,
  KVRTPSSubNodeMorphingVariations = 18,
  KVRTPSSubNodeGravities = 19,
  KVRTPSSubNodeEdgesOfUndefinedShape = 20,
  KVRTPSSubNodeTransitionSpecif = 21,
};

// The members of a sub-node for the specification tree (and the cross-highlight), or for the
// 2D display.
enum KVRTPSSubNodeMemberMode { KVRTPSSubNodeTreeMode = 1, KVRTPSSubNodeDisplayMode = 2 };
