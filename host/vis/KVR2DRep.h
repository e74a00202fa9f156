// 2D representations: a 2D rep placed by an optional matrix (two axes and a translation) with
// a bounding box; a 2D bag whose bounding element is the union of its children's boxes under
// their matrices; an annotation rep, which gives a text-block rep of its extent; an annotation
// text rep (its box settable); and the polygon base of frames.
#pragma once

#include "system/KVRUnicodeString.h"
#include "vis/KVRRep.h"

#include <memory>
#include <vector>

// A 2D matrix: x' = tx + x * (first axis) + y * (second axis).
struct KVR_EXPORT KVR2DMatrix {
  double firstAxis[2] = {1.0, 0.0};
  double secondAxis[2] = {0.0, 1.0};
  double translation[2] = {0.0, 0.0};

  KVR2DMatrix() = default;
  KVR2DMatrix(const double iFirstAxis[2], const double iSecondAxis[2],
              const double iTranslation[2]);
  void Apply(double iX, double iY, double& oX, double& oY) const {
    oX = translation[0] + iX * firstAxis[0] + iY * secondAxis[0];
    oY = translation[1] + iX * firstAxis[1] + iY * secondAxis[1];
  }
};

// An axis-aligned box, built from (xMin, xMax, yMin, yMax) in that order. The default box is
// empty and measures 0 × 0.
class KVR_EXPORT KVR2DBoundingBox {
public:
  KVR2DBoundingBox() = default;
  KVR2DBoundingBox(double iXMin, double iXMax, double iYMin, double iYMax);
  bool IsEmpty() const { return _empty; }
  double GetXMin() const { return _empty ? 0.0 : _xMin; }
  double GetXMax() const { return _empty ? 0.0 : _xMax; }
  double GetYMin() const { return _empty ? 0.0 : _yMin; }
  double GetYMax() const { return _empty ? 0.0 : _yMax; }
  double GetWidth() const { return GetXMax() - GetXMin(); }
  double GetHeight() const { return GetYMax() - GetYMin(); }
  double GetCenterX() const { return (GetXMin() + GetXMax()) / 2.0; }
  double GetCenterY() const { return (GetYMin() + GetYMax()) / 2.0; }
  // Grows to cover the other box; an empty one changes nothing.
  void Add(const KVR2DBoundingBox& iOther);
  // The box covering this one's corners under the matrix.
  KVR2DBoundingBox Transformed(const KVR2DMatrix& iMatrix) const;

private:
  double _xMin = 0.0, _xMax = 0.0, _yMin = 0.0, _yMax = 0.0;
  bool _empty = true;
};

class KVR_EXPORT KVR2DRep : public KVRRep {
  KVR_DECLARE_CLASS(KVR2DRep, KVRRep)
public:
  // The rep's matrix, or null when it has none (the identity then).
  const KVR2DMatrix* GetMatrix() const { return _hasMatrix ? &_matrix : nullptr; }
  void SetMatrix(const KVR2DMatrix& iMatrix) {
    _matrix = iMatrix;
    _hasMatrix = true;
  }
  virtual const KVR2DBoundingBox& GetBoundingElement() const { return _box; }
  void SetBoundingElement(const KVR2DBoundingBox& iBox) { _box = iBox; }

private:
  // Kept in the rep: placing a rep reads and writes no block apart.
  KVR2DMatrix _matrix;
  bool _hasMatrix = false;
  KVR2DBoundingBox _box;
};

class KVR_EXPORT KVR2DBagRep : public KVR2DRep {
  KVR_DECLARE_CLASS(KVR2DBagRep, KVR2DRep)
public:
  // The bag takes a reference on the child; a child already in this bag, or the bag itself,
  // is not added.
  void AddChild(KVRRep& iChild) { AddChildRep(iChild); }
  void RemoveChild(KVRRep* iChild) { RemoveChildRep(iChild); }
  const std::vector<KVRRep_var>* GetChildren() const override { return &_children; }
  // Recomputes the bounding element: the union of the 2D children's boxes under their
  // matrices (nested bags recomputed first).
  void ComputeBoundingElement();
};

// The anchor point of a text: 0 is the top left corner.
using KVRAnchorPoint = int;

class KVR_EXPORT KVR2DAnnotationTextRep : public KVR2DRep {
  KVR_DECLARE_CLASS(KVR2DAnnotationTextRep, KVR2DRep)
public:
  // iOption and iExtra are the kernel's text options; the library passes 0 and none.
  KVR2DAnnotationTextRep(const float iPosition[2], const KVRUnicodeString& iText,
                         KVRAnchorPoint iAnchor, float iHeight, int iOption = 0,
                         void* iExtra = nullptr);
  const float* GetPosition() const { return _position; }
  const KVRUnicodeString& GetText() const { return _text; }
  KVRAnchorPoint GetAnchor() const { return _anchor; }
  float GetHeight() const { return _height; }

private:
  float _position[2];
  KVRUnicodeString _text;
  KVRAnchorPoint _anchor;
  float _height;
};

// The rep of an annotation's text block, of a width and height centred on its origin.
class KVR_EXPORT KVR2DAnnotationRep : public KVR2DRep {
  KVR_DECLARE_CLASS(KVR2DAnnotationRep, KVR2DRep)
public:
  KVR2DAnnotationRep(double iWidth = 20.0, double iHeight = 4.0);
  // A new rep of the text block, with one reference for the caller, whose box is the block's.
  KVR2DAnnotationTextRep* TextBlocRep() const;
};

// A closed polyline through its corners, in the kernel's palette colour and thickness.
class KVR_EXPORT KVR2DPolygonBaseRep : public KVR2DRep {
  KVR_DECLARE_CLASS(KVR2DPolygonBaseRep, KVR2DRep)
public:
  // iPoints holds x, y pairs.
  explicit KVR2DPolygonBaseRep(const std::vector<double>& iPoints);
  const std::vector<double>& GetPoints() const { return _points; }

private:
  std::vector<double> _points;
};
