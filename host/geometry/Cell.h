// The common part of faces, edges and vertices: dimension, geometric support, centre, number
// in the body, name, and the cells that bound it and those it bounds. A body owns its cells;
// the links between cells of one body and to the body are plain pointers that the body clears
// when it goes, so a cell held beyond its body answers as a cell of no body.
//
// A cell is also a geometric object (its box is the cell's own box) and a linkable object:
// its document is that of its body's geometric container, so that a face in a pick path can
// be pointed at from an assembly.
#pragma once

#include "feature/KVRILinkableObject.h"
#include "feature/ModelObject.h"
#include "feature/ModelObjectPool.h"
#include "geometry/Geometry.h"
#include "geometry/KVRBody.h"
#include "geometry/KVRCell.h"
#include "om/KVRBaseUnknown_WR.h"

#include <string>
#include <vector>

namespace kvrhost {

class Body;

class KVR_EXPORT Cell : public ModelObject, public KVRGeometry, public KVRILinkableObject {
  KVR_DECLARE_CLASS(Cell, ModelObject, KVRGeometry, KVRILinkableObject)
  // A body's cells are walked one after the other: each kind is cut in the order of making.
  KVR_POOLED_OBJECTS
public:
  // The name a handler of a cell reports, which its interfaces would each give.
  static constexpr const char* InterfaceName = "Cell";

  Cell(std::string iLateType, short iDimension, KVRHandler<Geometry> iSupport);

  short Dimension() const { return _dimension; }
  Geometry* Support() const { return _support.get(); }
  const KVRMathPoint& Centre() const { return _centre; }
  KVRMathBox Box() const;
  Body* OwnerBody() const { return _body; }
  // 1-based number in the body, in creation order; stable for the body's life.
  int Number() const { return _number; }
  const std::string& Name() const { return _name; }
  void SetName(std::string iName) { _name = std::move(iName); }
  const std::vector<Cell*>& Boundary() const { return _boundary; }
  const std::vector<Cell*>& Bounded() const { return _bounded; }
  // The cell through its platform interface.
  virtual KVRCell* AsCell() = 0;

  // The operations of KVRCell, shared by the three kinds.
  void CollectBoundary(short iDimension, KVRListPtrKVRCell& oCells) const;
  void CollectBounded(KVRListPtrKVRCell& oCells) const;
  void CollectNeighbours(KVRListPtrKVRCell& oCells) const;
  Cell* NeighbourAcross(const Cell* iBoundary) const;
  void CollectCommonBorder(const Cell& iOther, short iDimension, KVRListPtrKVRCell& oCells) const;
  KVRHandler<KVRBody> BodyHandler() const;

  // KVRILinkableObject: cell, body, geometric container, its owner's document; null where
  // that chain is broken.
  KVRDocument* GetLinkDocument() override;

  // The stand-in cell behind a platform cell; null for any other object.
  static Cell* Of(IUnknown* iCell);

  // The cell's naming history (KVRMfGNServices): the cell of an earlier result it was made
  // from, and the feature that first made it; each null when not given or gone.
  Cell* FirstFather() const { return Of(_firstFather.Get()); }
  KVRBaseUnknown* InitialFeature() const { return _initialFeature.Get(); }
  void SetHistory(Cell* iFirstFather, KVRBaseUnknown* iInitialFeature) {
    _firstFather = iFirstFather ? iFirstFather->AsCell() : nullptr;
    _initialFeature = iInitialFeature;
  }

private:
  friend class Body;
  std::vector<const Cell*> BoundaryOfDimension(short iDimension) const;

  short _dimension;
  KVRHandler<Geometry> _support;
  KVRMathPoint _centre;
  Body* _body = nullptr;
  int _number = 0;
  std::string _name;
  std::vector<Cell*> _boundary;
  std::vector<Cell*> _bounded;
  KVRBaseUnknown_WR _firstFather;
  KVRBaseUnknown_WR _initialFeature;
};

// A cell answering its platform interface I (KVRFace, KVREdge, KVRVertex).
template <class I> class CellOf : public Cell, public I {
public:
  static constexpr const char* InterfaceName = I::InterfaceName;

  using Cell::Cell;
  KVRCell* AsCell() override { return this; }

  short GetDimension() override { return Dimension(); }
  KVRGeometry_var GetGeometry(int = 0) override { return KVRGeometry_var(Support()); }
  KVRMathPoint GetCenter() override { return Centre(); }
  // The box of KVRCell and of KVRGeometry alike.
  KVRMathBox GetBoundingBox() override { return Box(); }
  void GetBoundingCells(KVRListPtrKVRCell& oCells, short iDimension = -1) override {
    CollectBoundary(iDimension, oCells);
  }
  void GetBoundedCells(KVRListPtrKVRCell& oCells) override { CollectBounded(oCells); }
  void GetNeighbours(KVRListPtrKVRCell& oCells) override { CollectNeighbours(oCells); }
  KVRCell_var GetNeighbour(KVRCell* iBoundingCell, KVRBody* iBody) override {
    Cell* across = Of(iBoundingCell);
    if (!across || !iBody || BodyHandler().get() != iBody)
      return nullptr;
    Cell* neighbour = NeighbourAcross(across);
    return neighbour ? KVRCell_var(neighbour->AsCell()) : nullptr;
  }
  void GetCommonBorder(KVRCell* iOther, short iDimension, KVRListPtrKVRCell& oCells) override {
    if (Cell* other = Of(iOther))
      CollectCommonBorder(*other, iDimension, oCells);
  }
  KVRHandler<KVRBody> GetBody() override { return BodyHandler(); }
};

} // namespace kvrhost
