// Graphic representations: a rep, a 3D rep and a 3D bag that holds child reps (with a
// reference each).
#pragma once

#include "om/KVRHandler.h"

#include <vector>

class KVR_EXPORT KVRRep : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRRep, KVRBaseUnknown)
public:
  KVRRep() = default;
  // The model object the rep stands for (held weakly), or null.
  KVRBaseUnknown* GetModel() const { return _model; }
  void SetModel(KVRBaseUnknown* iModel) { _model = iModel; }
  // The children of a bag, in the order they were added; null for a rep that is no bag.
  virtual const std::vector<KVRHandler<KVRRep>>* GetChildren() const { return nullptr; }

private:
  KVRBaseUnknown* _model = nullptr;
};
KVR_DECLARE_HANDLER(KVRRep);

class KVR_EXPORT KVR3DRep : public KVRRep {
  KVR_DECLARE_CLASS(KVR3DRep, KVRRep)
};

class KVR_EXPORT KVR3DBagRep : public KVR3DRep {
  KVR_DECLARE_CLASS(KVR3DBagRep, KVR3DRep)
public:
  void AddChild(KVRRep& iChild) { _children.emplace_back(&iChild); }
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  KVRRep* GetChild(int iIndex) const {
    return iIndex >= 0 && iIndex < GetChildCount() ? _children[iIndex].get() : nullptr;
  }
  const std::vector<KVRRep_var>* GetChildren() const override { return &_children; }

private:
  std::vector<KVRRep_var> _children;
};
