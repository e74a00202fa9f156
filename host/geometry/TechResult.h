// Technological results of the part model. A hole, pocket or user feature (TechFeature, a child
// of the part feature) holds one result (TechResult, its child) standing for the faces it made.
// The owning feature is also the result's technological body: it builds its pick path below
// the part feature and gives the result as its representative. Results are found again from
// their faces in creation order.
#pragma once

#include "feature/Feature.h"
#include "geometry/Face.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRIShapeFeatureBody.h"
#include "geometry/KVRITerTechRes.h"

#include <vector>

namespace kvrhost {

enum class TechResultKind { Hole, Pocket, UserFeature };

class TechResult;

class KVR_EXPORT TechFeature : public Feature,
                               public KVRITerResultOwner,
                               public KVRITerBody,
                               public KVRIShapeFeatureBody,
                               public KVRIGeometricalElement {
  KVR_DECLARE_CLASS(TechFeature, Feature, KVRITerResultOwner, KVRITerBody, KVRIShapeFeatureBody,
                    KVRIGeometricalElement)
public:
  TechFeature(TechResultKind iKind, const std::string& iName);

  TechResult* Result() const;
  // A knob: the feature fails its geometrical-element check.
  void SetUnsoundElement() { _unsound = true; }

  // KVRITerResultOwner: the body is the feature itself.
  HRESULT GetTechnologicalBody(KVRBaseUnknown** oBody) override;
  HRESULT GetBodyTag(int& oTag) override;
  // KVRITerBody: the result.
  HRESULT GetRepresentative(KVRBaseUnknown** oRepresentative, KVRBaseUnknown** oOther) override;
  // KVRIShapeFeatureBody: the result.
  HRESULT GetResult(KVRBaseUnknown** oResult) override;
  // KVRIGeometricalElement: the body of the result's faces.
  KVRBody_var GetBodyResult() override;
  bool IsGeometricalElement() override { return !_unsound && GetBodyResult(); }

private:
  bool _unsound = false;
};

class KVR_EXPORT TechResult : public Feature,
                              public KVRITerTechRes,
                              public KVRITerResultOwner,
                              public KVRIMfGeometryAccess {
  KVR_DECLARE_CLASS(TechResult, Feature, KVRITerTechRes, KVRITerResultOwner, KVRIMfGeometryAccess)
public:
  // A feature of the kind ("Hole.1", "Pocket.1", "UserFeature.1" counted in the part) under
  // the part feature, holding a new result on the faces; null without a part or faces.
  static TechResult* Make(Feature* iPart, TechResultKind iKind, const std::vector<Face*>& iFaces);
  // The live results whose faces hold iFace, in creation order.
  static std::vector<TechResult*> ResultsOf(const Face* iFace);

  TechResult(TechResultKind iKind, const std::vector<Face*>& iFaces);
  ~TechResult() override;

  TechResultKind Kind() const { return _kind; }
  std::vector<Face*> Faces() const;
  // The part feature the result's faces are reached through.
  Feature* Part() const;

  // KVRITerResultOwner: the body of the owning feature.
  HRESULT GetTechnologicalBody(KVRBaseUnknown** oBody) override;
  HRESULT GetBodyTag(int& oTag) override;
  // KVRIMfGeometryAccess: the accesses of its faces (selector 3), owned by the result.
  HRESULT GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) override;

private:
  TechResultKind _kind;
  std::vector<KVRBaseUnknown_var> _faces;
};

} // namespace kvrhost
