// Graphic representations: a rep, a 3D rep with its bounding sphere in single precision, and
// a 3D bag that holds child reps (with a reference each). Destroy takes a rep out of its bag
// and drops the caller's reference; a bag's children go with it.
#pragma once

#include "om/KVRHandler.h"

#include <vector>

class KVR_EXPORT KVR3DBoundingSphere {
public:
  KVR3DBoundingSphere() = default;
  KVR3DBoundingSphere(const float iCentre[3], float iRadius);
  const float* GetCenter() const { return _centre; }
  float GetRadius() const { return _radius; }

private:
  float _centre[3] = {0.0f, 0.0f, 0.0f};
  float _radius = 0.0f;
};

class KVR3DBagRep;

class KVR_EXPORT KVRRep : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRRep, KVRBaseUnknown)
public:
  KVRRep() = default;
  KVRRep(const KVRRep&) = delete;
  KVRRep& operator=(const KVRRep&) = delete;
  // The model object the rep stands for (held weakly), or null.
  KVRBaseUnknown* GetModel() const { return _model; }
  void SetModel(KVRBaseUnknown* iModel) { _model = iModel; }
  // The ZKB id of the rep (0 until given): the modeler tag its model object is known by.
  int GetZKBId() const { return _zkbId; }
  void SetZKBId(int iId) { _zkbId = iId; }
  // The children of a bag, in the order they were added; null for a rep that is no bag.
  virtual const std::vector<KVRHandler<KVRRep>>* GetChildren() const { return nullptr; }
  // Takes the rep out of its bag and releases the caller's reference.
  void Destroy();

private:
  friend class KVR3DBagRep;
  KVRBaseUnknown* _model = nullptr;
  int _zkbId = 0;
  // The bag that holds the rep (it keeps the rep alive), or null.
  KVR3DBagRep* _father = nullptr;
};
KVR_DECLARE_HANDLER(KVRRep);

class KVR_EXPORT KVR3DRep : public KVRRep {
  KVR_DECLARE_CLASS(KVR3DRep, KVRRep)
public:
  const KVR3DBoundingSphere& GetBoundingElement() const { return _sphere; }
  void SetBoundingElement(const KVR3DBoundingSphere& iSphere) { _sphere = iSphere; }

private:
  KVR3DBoundingSphere _sphere;
};

class KVR_EXPORT KVR3DBagRep : public KVR3DRep {
  KVR_DECLARE_CLASS(KVR3DBagRep, KVR3DRep)
public:
  KVR3DBagRep() = default;
  ~KVR3DBagRep() override;
  // The bag takes a reference on the child and takes it out of its former bag; a child
  // already in this bag, or the bag itself, is not added.
  void AddChild(KVRRep& iChild);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  KVRRep* GetChild(int iIndex) const {
    return iIndex >= 0 && iIndex < GetChildCount() ? _children[iIndex].get() : nullptr;
  }
  const std::vector<KVRRep_var>* GetChildren() const override { return &_children; }

private:
  friend class KVRRep;
  void RemoveChild(KVRRep* iChild);
  std::vector<KVRRep_var> _children;
};
