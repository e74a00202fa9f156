// Graphic representations: a rep, a 3D rep with its bounding sphere in single precision, and
// a 3D bag that holds child reps (with a reference each). A rep may sit in several bags; it
// names its model object weakly (its model identificator) and carries its state flags,
// colours and display modes. Destroy takes a rep out of every bag and out of the visualisation
// extension that caches it (the owners of a held rep); a rep that none of them held is its
// caller's, whose reference Destroy releases. Other references still held keep it alive.
#pragma once

#include "feature/ModelObjectPool.h"
#include "om/KVRBaseUnknown_WR.h"
#include "om/KVRHandler.h"

#include <algorithm>
#include <cstddef>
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

// The model object a rep stands for, held weakly: GetId is null once the object is gone.
class KVR_EXPORT KVRModelIdentificator {
public:
  KVRModelIdentificator() = default;
  explicit KVRModelIdentificator(IUnknown* iObject) : _object(iObject) {}
  KVRBaseUnknown* GetId() const { return _object.Get(); }
  // True when the identificator was given an object (alive or not).
  bool IsSet() const { return !_object.IsNull() || _object.IsGone(); }

private:
  KVRBaseUnknown_WR _object;
};

class KVRExtIVisu;
class KVRRep;
KVR_DECLARE_HANDLER(KVRRep);

class KVR_EXPORT KVRRep : public virtual KVRBaseUnknown {
  KVR_DECLARE_CLASS(KVRRep, KVRBaseUnknown)
  // Reps are cut from large blocks in the order they are made: the reps of a large diagram
  // lie together, on few pages, and start on a cache line.
  KVR_POOLED_OBJECTS
public:
  KVRRep() = default;
  KVRRep(const KVRRep&) = delete;
  KVRRep& operator=(const KVRRep&) = delete;
  ~KVRRep() override;

  // The model object the rep stands for, or null (also once it is gone).
  KVRBaseUnknown* GetModel() const { return _identificator.GetId(); }
  void SetModel(KVRBaseUnknown* iModel) { _identificator = KVRModelIdentificator(iModel); }
  const KVRModelIdentificator& GetIdentificator() const { return _identificator; }

  // The ZKB id of the rep (0 until given): the modeler tag its model object is known by.
  int GetZKBId() const { return _zkbId; }
  void SetZKBId(int iId) { _zkbId = iId; }
  // The children of a bag, in the order they were added; null for a rep that is no bag.
  virtual const std::vector<KVRRep_var>* GetChildren() const { return nullptr; }
  // A bag's children by position (none for a rep that is no bag).
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  KVRRep* GetChild(int iIndex) const {
    return iIndex >= 0 && iIndex < GetChildCount() ? _children[iIndex].get() : nullptr;
  }
  // The bags that hold the rep.
  int GetNbParents() const { return static_cast<int>(_parents.size()); }
  KVRRep* GetParent(int iIndex) const {
    return iIndex >= 0 && iIndex < GetNbParents() ? _parents[iIndex] : nullptr;
  }
  // Takes the rep out of every bag that holds it and out of the extension that caches it;
  // when neither held it, releases the caller's reference.
  void Destroy();
  bool IsDestroyed() const { return _destroyed; }
  // True while a bag or a visualisation extension's cache holds the rep.
  bool IsHeld() const { return !_parents.empty() || _cache; }

  // State flags of the visualisation kernel (bit 0x08 among them).
  unsigned int GetStateFlags() const { return _flags; }
  void SetStateFlags(unsigned int iFlags) { _flags = iFlags; }
  void SetColorRGBA(int iRed, int iGreen, int iBlue, int iAlpha) {
    _rgba[0] = iRed;
    _rgba[1] = iGreen;
    _rgba[2] = iBlue;
    _rgba[3] = iAlpha;
    _hasRGBA = true;
  }
  // False when no colour was given; the components are then left alone.
  bool GetColorRGBA(int& oRed, int& oGreen, int& oBlue, int& oAlpha) const {
    if (!_hasRGBA)
      return false;
    oRed = _rgba[0];
    oGreen = _rgba[1];
    oBlue = _rgba[2];
    oAlpha = _rgba[3];
    return true;
  }
  // A colour of the kernel's palette, by index (-1 when none was given).
  void SetColor(int iIndex) { _colorIndex = iIndex; }
  int GetColor() const { return _colorIndex; }
  void SetThickness(int iThickness) { _thickness = iThickness; }
  int GetThickness() const { return _thickness; }
  void SetInheritanceMode(int iMode) { _inheritance = iMode; }
  int GetInheritanceMode() const { return _inheritance; }
  void SetShowMode(int iFirst, int iSecond) {
    _showMode[0] = iFirst;
    _showMode[1] = iSecond;
  }
  void GetShowMode(int& oFirst, int& oSecond) const {
    oFirst = _showMode[0];
    oSecond = _showMode[1];
  }

protected:
  // The child list of bags: a reference per child; a child already there, or the bag
  // itself, is not added again.
  bool AddChildRep(KVRRep& iChild);
  bool RemoveChildRep(KVRRep* iChild);
  std::vector<KVRRep_var> _children;

private:
  friend class KVRExtIVisu;
  // The bags that hold the rep, in the order they took it: most reps have one, kept in the rep
  // itself, so that adding a rep to a bag and taking it out read no block apart.
  class Parents {
  public:
    std::size_t size() const { return _first ? 1 + _more.size() : 0; }
    bool empty() const { return !_first; }
    KVRRep* operator[](std::size_t iIndex) const {
      return iIndex == 0 ? _first : _more[iIndex - 1];
    }
    KVRRep* back() const { return _more.empty() ? _first : _more.back(); }
    bool Contains(const KVRRep* iParent) const {
      return iParent &&
             (_first == iParent || std::find(_more.begin(), _more.end(), iParent) != _more.end());
    }
    void Add(KVRRep* iParent) {
      if (!_first)
        _first = iParent;
      else
        _more.push_back(iParent);
    }
    void Remove(const KVRRep* iParent) {
      std::erase(_more, iParent);
      if (_first != iParent)
        return;
      _first = nullptr;
      if (!_more.empty()) {
        _first = _more.front();
        _more.erase(_more.begin());
      }
    }

  private:
    KVRRep* _first = nullptr;
    std::vector<KVRRep*> _more;
  };
  KVRModelIdentificator _identificator;
  Parents _parents;
  // The extension whose cache holds the rep, or null.
  KVRExtIVisu* _cache = nullptr;
  unsigned int _flags = 0;
  int _rgba[4] = {0, 0, 0, 0};
  bool _hasRGBA = false;
  bool _destroyed = false;
  int _colorIndex = -1;
  int _thickness = 1;
  int _inheritance = 0;
  int _showMode[2] = {1, 1};
  int _zkbId = 0;
};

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
  // The bag takes a reference on the child; a child already in this bag, or the bag itself,
  // is not added.
  void AddChild(KVRRep& iChild) { AddChildRep(iChild); }
  void RemoveChild(KVRRep* iChild) { RemoveChildRep(iChild); }
  const std::vector<KVRRep_var>* GetChildren() const override { return &_children; }
};
