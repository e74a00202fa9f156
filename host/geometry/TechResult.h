// Technological results of the part model. A hole, pocket, user feature or thread (TechFeature, a
// child of the part feature) holds one result (TechResult, its child) standing for the faces it
// made. The owning feature is also the result's technological body: it builds its pick path
// below the part feature and gives the result as its representative. Results are found again
// from their faces in creation order. The result of a threaded hole or of a thread is a threaded
// result: it gives the thread's values and axis, and its face paths pass through the threadable
// feature, so that the threadable can be found from them. A user feature answers its parameters
// by role ("Threaded").
#pragma once

#include "feature/Feature.h"
#include "geometry/Face.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRIShapeFeatureBody.h"
#include "geometry/KVRITerTechRes.h"
#include "geometry/KVRITerTechResBase.h"
#include "geometry/KVRIPrtTechResThread.h"
#include "geometry/KVRIUdfFeature.h"
#include "math/KVRMathAxis.h"

#include <vector>

namespace kvrhost {

enum class TechResultKind { Hole, Pocket, UserFeature, Thread };

class TechResult;

// What a threaded result gives: the thread diameter, the depth, the diameter it lies on and its
// axis (origin, direction into the material).
struct ThreadValues {
  double diameter = 0.0;
  double depth = 0.0;
  double third = 0.0;
  KVRMathAxis axis;
};

class KVR_EXPORT TechFeature : public Feature,
                               public KVRITerResultOwner,
                               public KVRITerBody,
                               public KVRIUdfFeature,
                               public KVRIShapeFeatureBody,
                               public KVRIGeometricalElement {
  KVR_DECLARE_CLASS(TechFeature, Feature, KVRITerResultOwner, KVRITerBody, KVRIUdfFeature,
                    KVRIShapeFeatureBody, KVRIGeometricalElement)
public:
  TechFeature(TechResultKind iKind, const std::string& iName);

  TechResultKind Kind() const { return _kind; }
  TechResult* Result() const;
  // The thread values of a threaded result; false for a feature whose result has no thread.
  virtual bool Thread(ThreadValues& oValues) const {
    (void)oValues;
    return false;
  }
  // The axis of the feature's result (origin and direction into the material); false without.
  virtual bool Axis(KVRMathAxis& oAxis) const {
    (void)oAxis;
    return false;
  }
  // The threadable feature the result's face paths pass through (null: the part's paths).
  virtual KVRBaseUnknown* PathFeature() { return nullptr; }

  // A parameter of a user feature, under its role; the feature holds it.
  void AddParameter(const std::string& iRole, KVRBaseUnknown* iParameter);
  // A knob: the feature fails its geometrical-element check.
  void SetUnsoundElement() { _unsound = true; }

  // KVRITerResultOwner: the body is the feature itself.
  HRESULT GetTechnologicalBody(KVRBaseUnknown** oBody) override;
  HRESULT GetBodyTag(int& oTag) override;
  // KVRITerBody: the result.
  HRESULT GetRepresentative(KVRBaseUnknown** oRepresentative, KVRBaseUnknown** oOther) override;
  // KVRIUdfFeature, answered by user features only.
  HRESULT GetParameters(KVRListValKVRBaseUnknown_var& oParameters) override;
  HRESULT GetRoleName(KVRBaseUnknown* iParameter, KVRUnicodeString& oRole) override;

  // KVRIShapeFeatureBody: the result.
  HRESULT GetResultFeature(KVRBaseUnknown** oResult) override;
  // KVRIGeometricalElement: the body of the result's faces.
  KVRBody_var GetBodyResult() override;
  bool IsGeometricalElement() override { return !_unsound && GetBodyResult(); }

  void* ResolveInterface(const IID& iIID) override;

private:
  bool _unsound = false;
  TechResultKind _kind;
  struct Role {
    std::string role;
    KVRBaseUnknown_var parameter;
  };
  std::vector<Role> _parameters;
};

class KVR_EXPORT TechResult : public Feature,
                              public KVRITerTechRes,
                              public KVRITerResultOwner,
                              public KVRIPrtTechResThread,
                              public KVRITerTechResBase,
                              public KVRIMfGeometryAccess {
  KVR_DECLARE_CLASS(TechResult, Feature, KVRITerTechRes, KVRITerResultOwner,
                    KVRIPrtTechResThread, KVRITerTechResBase, KVRIMfGeometryAccess)
public:
  // A feature of the kind ("Hole.1", "Pocket.1", "UserFeature.1" counted in the part) under
  // the part feature, holding a new result on the faces; null without a part or faces. A hole
  // is a HoleFeature placed on its first face (the hole's wall), entered from the face "Top".
  static TechResult* Make(Feature* iPart, TechResultKind iKind, const std::vector<Face*>& iFaces);
  // The name the next feature of the kind gets in the part ("Hole.2", ...).
  static std::string NextName(Feature* iPart, TechResultKind iKind);
  // Puts iOwner (made by the caller, who holds it) under the part feature with a new result on
  // the faces; null without a part, an owner or faces.
  static TechResult* Attach(Feature* iPart, TechFeature* iOwner, const std::vector<Face*>& iFaces);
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
  // KVRIPrtTechResThread, answered by threaded results only.
  HRESULT GetFirstValue(double* oValue) override;
  HRESULT GetSecondValue(double* oValue) override;
  HRESULT GetThirdValue(double* oValue) override;
  // KVRITerTechResBase: its faces, in the order given; the owner's axis.
  HRESULT GetFaces(KVRListPtrKVRFace& oFaces, const char* iName) override;
  HRESULT GetAxis(const char* iName, KVRMathAxis& oAxis) override;

  void* ResolveInterface(const IID& iIID) override;
  // KVRIMfGeometryAccess: the accesses of its faces (selector 3), owned by the result.
  HRESULT GetBRepAccesses(KVRListPtrKVRIBRepAccess& oAccesses, int iSelector) override;

private:
  TechFeature* Owner() const;
  bool Thread(ThreadValues& oValues) const;

  TechResultKind _kind;
  std::vector<KVRBaseUnknown_var> _faces;
};

} // namespace kvrhost
