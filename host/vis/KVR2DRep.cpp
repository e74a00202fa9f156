/*
 * Computes the boxes of 2D reps and builds the simple reps that carry them. Points and transformed
 * corners become boxes of zero size, and Add merges these into a union that starts empty. A bag
 * applies this to its children, while the annotation and polygon reps set their box once, on
 * construction.
 */
#include "vis/KVR2DRep.h"

#include "om/KVRRegistration.h"

#include <algorithm>

KVR2DMatrix::KVR2DMatrix(const double iFirstAxis[2], const double iSecondAxis[2],
                         const double iTranslation[2])
    : firstAxis{iFirstAxis[0], iFirstAxis[1]}, secondAxis{iSecondAxis[0], iSecondAxis[1]},
      translation{iTranslation[0], iTranslation[1]} {}

// The bounds are sorted, so x values 5 and 2 give a box from 2 to 5. The result counts as not
// empty even at zero size, which lets a single point take part in a union.
KVR2DBoundingBox::KVR2DBoundingBox(double iXMin, double iXMax, double iYMin, double iYMax)
    : _xMin(std::min(iXMin, iXMax)), _xMax(std::max(iXMin, iXMax)), _yMin(std::min(iYMin, iYMax)),
      _yMax(std::max(iYMin, iYMax)), _empty(false) {}

void KVR2DBoundingBox::Add(const KVR2DBoundingBox& iOther) {
  if (iOther._empty)
    return;
  // The zeros of an empty box are no real extent: merged with x from 5 to 6 they would give 0 to
  // 6, so the other box is copied instead.
  if (_empty) {
    *this = iOther;
    return;
  }
  _xMin = std::min(_xMin, iOther._xMin);
  _xMax = std::max(_xMax, iOther._xMax);
  _yMin = std::min(_yMin, iOther._yMin);
  _yMax = std::max(_yMax, iOther._yMax);
}

KVR2DBoundingBox KVR2DBoundingBox::Transformed(const KVR2DMatrix& iMatrix) const {
  if (_empty)
    return *this;
  KVR2DBoundingBox result;
  const double xs[2] = {_xMin, _xMax};
  const double ys[2] = {_yMin, _yMax};
  // A turn can make any corner the extreme one, so all four are mapped. With axes (0, 1) and (-1,
  // 0), the box x 0 to 2, y 0 to 1 becomes x -1 to 0, y 0 to 2.
  for (double x : xs)
    for (double y : ys) {
      double tx = 0.0, ty = 0.0;
      iMatrix.Apply(x, y, tx, ty);
      result.Add(KVR2DBoundingBox(tx, tx, ty, ty));
    }
  return result;
}

void KVR2DBagRep::ComputeBoundingElement() {
  KVR2DBoundingBox box;
  for (const KVRRep_var& child : _children) {
    auto* child2D = dynamic_cast<KVR2DRep*>(child.get());
    if (!child2D)
      continue;
    // GetBoundingElement answers the stored box, so a nested bag must be refreshed before its box
    // is read.
    if (auto* bag = dynamic_cast<KVR2DBagRep*>(child2D))
      bag->ComputeBoundingElement();
    const KVR2DMatrix* matrix = child2D->GetMatrix();
    box.Add(matrix ? child2D->GetBoundingElement().Transformed(*matrix)
                   : child2D->GetBoundingElement());
  }
  // The box is in the bag's own coordinates: its own matrix is left for the parent to apply.
  // Without 2D children it is empty.
  SetBoundingElement(box);
}

KVR2DAnnotationTextRep::KVR2DAnnotationTextRep(const float iPosition[2],
                                               const KVRUnicodeString& iText,
                                               KVRAnchorPoint iAnchor, float iHeight, int, void*)
    : _position{iPosition[0], iPosition[1]}, _text(iText), _anchor(iAnchor), _height(iHeight) {}

KVR2DAnnotationRep::KVR2DAnnotationRep(double iWidth, double iHeight) {
  // Centred on the origin: the default 20 by 4 gives x -10 to 10 and y -2 to 2.
  SetBoundingElement(KVR2DBoundingBox(-iWidth / 2.0, iWidth / 2.0, -iHeight / 2.0, iHeight / 2.0));
}

KVR2DAnnotationTextRep* KVR2DAnnotationRep::TextBlocRep() const {
  const float origin[2] = {0.0f, 0.0f};
  auto* block = new KVR2DAnnotationTextRep(origin, KVRUnicodeString(), 0,
                                           static_cast<float>(GetBoundingElement().GetHeight()));
  block->SetBoundingElement(GetBoundingElement());
  return block;
}

KVR2DPolygonBaseRep::KVR2DPolygonBaseRep(const std::vector<double>& iPoints) : _points(iPoints) {
  KVR2DBoundingBox box;
  // A last value without a partner adds no corner: five numbers give two points.
  for (std::size_t i = 0; i + 1 < _points.size(); i += 2)
    box.Add(KVR2DBoundingBox(_points[i], _points[i], _points[i + 1], _points[i + 1]));
  SetBoundingElement(box);
}

KVR_IMPLEMENT_CLASS(KVR2DRep, Implementation, "KVR2DRep")
KVR_IMPLEMENT_CLASS(KVR2DBagRep, Implementation, "KVR2DBagRep")
KVR_IMPLEMENT_CLASS(KVR2DAnnotationTextRep, Implementation, "KVR2DAnnotationTextRep")
KVR_IMPLEMENT_CLASS(KVR2DAnnotationRep, Implementation, "KVR2DAnnotationRep")
KVR_IMPLEMENT_CLASS(KVR2DPolygonBaseRep, Implementation, "KVR2DPolygonBaseRep")
