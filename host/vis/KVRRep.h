// Graphic representations: a rep, a 3D rep, and a 3D bag rep that holds child reps. A bag owns
// its children; Destroy takes a rep out of its bag first, then deletes it with its children.
// A 3D rep has a bounding sphere in single precision.
#pragma once

#include "om/KVRTypes.h"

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

class KVR_EXPORT KVRRep {
public:
  KVRRep() = default;
  KVRRep(const KVRRep&) = delete;
  KVRRep& operator=(const KVRRep&) = delete;
  // True for the rep's class name and those of its bases ("KVRRep", "KVR3DRep", "KVR3DBagRep").
  virtual int IsAKindOf(const char* iClassName) const;
  // Takes the rep out of its bag and deletes it.
  void Destroy();

protected:
  virtual ~KVRRep();

private:
  friend class KVR3DBagRep;
  KVR3DBagRep* _father = nullptr;
};

class KVR_EXPORT KVR3DRep : public KVRRep {
public:
  int IsAKindOf(const char* iClassName) const override;
  const KVR3DBoundingSphere& GetBoundingElement() const { return _sphere; }
  void SetBoundingElement(const KVR3DBoundingSphere& iSphere) { _sphere = iSphere; }

private:
  KVR3DBoundingSphere _sphere;
};

class KVR_EXPORT KVR3DBagRep : public KVR3DRep {
public:
  int IsAKindOf(const char* iClassName) const override;
  // The bag takes the child (taken out of its former bag).
  void AddChild(KVRRep* iChild);
  const std::vector<KVRRep*>& GetChildren() const { return _children; }

protected:
  ~KVR3DBagRep() override;

private:
  friend class KVRRep;
  std::vector<KVRRep*> _children;
};
