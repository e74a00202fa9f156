/*
 * Maps a sub-node kind to its label key and icon name through one constant table that both lookups
 * search with Find.
 */
#include "tree/KVRTPSSubNodeResources.h"

namespace {

struct Row {
  KVRTPSSubNodeType kind;
  const char* key;
  const char* icon;
};

// Rows are matched by kind, not by position, so their order is free and the gap at 14 and 15 does
// no harm. A new kind needs a row here to get a label and icon.
constexpr Row kRows[] = {
    {1, "KVRTPS.SubNode.Captures", "I_TPSStnCapture"},
    {2, "KVRTPS.SubNode.Views", "I_TPSStnAnnotPln"},
    {3, "KVRTPS.SubNode.Datums", "I_TPSStnDatum"},
    {4, "KVRTPS.SubNode.ReferenceFrames", "I_TPSStnDatumRefFrame"},
    {5, "KVRTPS.SubNode.GeomTolerances", "I_TPSStnGeometricTolerance"},
    {6, "KVRTPS.SubNode.Dimensions", "I_TPSStnDimension"},
    {7, "KVRTPS.SubNode.Roughness", "I_TPSStnRoughness"},
    {8, "KVRTPS.SubNode.Welds", "I_TPSStnWeld"},
    {9, "KVRTPS.SubNode.Notes", "I_TPSStnText"},
    {10, "KVRTPS.SubNode.PartialAreas", "I_TPSStnRestrictedArea"},
    {11, "KVRTPS.SubNode.Deviations", "I_TPSStnDeviation"},
    {12, "KVRTPS.SubNode.Distances", "I_TPSStnDistancePointPoint"},
    {13, "KVRTPS.SubNode.AnalysisVariations", "I_TPSStnAnaGeomVar"},
    {16, "KVRTPS.SubNode.Geometries", "I_TPSStnGeometry"},
    {17, "KVRTPS.SubNode.TTRS", "I_TPSStnTTRS"},
    {18, "KVRTPS.SubNode.MorphingVariations", "I_TPSStnMorphingVar"},
    {19, "KVRTPS.SubNode.Gravities", "I_TPSStnGravities"},
    {20, "KVRTPS.SubNode.EdgesOfUndefinedShape", "I_Y5T_StnEdgeUndefShape"},
    {21, "KVRTPS.SubNode.TransitionSpecif", "I_Y5T_StnTransitionSpecification"},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a kind without a
// row.
const Row* Find(KVRTPSSubNodeType iKind) {
  for (const Row& row : kRows)
    if (row.kind == iKind)
      return &row;
  return nullptr;
}

} // namespace

const char* KVRTPSSubNodeResources::LabelKey(KVRTPSSubNodeType iKind) {
  const Row* row = Find(iKind);
  return row ? row->key : nullptr;
}

// An unknown kind, 14 for example, gives an empty string here but null from LabelKey, so only the
// label key needs a null test.
const char* KVRTPSSubNodeResources::IconName(KVRTPSSubNodeType iKind) {
  const Row* row = Find(iKind);
  return row ? row->icon : "";
}
