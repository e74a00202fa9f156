/*
 * Climbs from a feature through its fathers, testing each by conversion to a KVRIMechanicalTool
 * handle.
 */
#include "geometry/KVRMfProceduralServices.h"

#include "feature/Feature.h"
#include "geometry/KVRIMechanicalTool.h"

#include <unordered_set>

KVRBaseUnknown_var KVRMfProceduralServices::GetMechanicalTool(KVRBaseUnknown* iFeature, int) {
  auto* feature = dynamic_cast<kvrhost::Feature*>(iFeature ? iFeature->GetImpl() : nullptr);
  std::unordered_set<const kvrhost::Feature*> met;
  // A feature met twice ends the walk, so a cycle among the fathers gives null instead of an
  // endless loop.
  for (; feature && met.insert(feature).second; feature = feature->Father())
    if (KVRIMechanicalTool_var tool = static_cast<KVRBaseUnknown*>(feature); tool)
      return KVRBaseUnknown_var(tool.get());
  return KVRBaseUnknown_var();
}
