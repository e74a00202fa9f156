// An RGE on a support other than a face: a line edge (cylindrical, on the line), a vertex
// (spherical, at the point), an axis system (complex: its origin, its third axis and the
// plane normal to it), a drafting connector (no class of its own), a constructed geometry
// (the element it evaluates to) or a B-rep feature (no class of its own). Its topology is the
// support cell, the cells of a B-rep feature's geometry access, or every cell of the axis
// system's body (none for a constructed geometry).
#pragma once

#include "ttrs/RGE.h"

namespace kvrhost {

class KVR_EXPORT SupportRGE : public RGE {
  KVR_DECLARE_CLASS(SupportRGE, RGE)
public:
  SupportRGE(const std::string& iName, KVRBaseUnknown* iSupport);

  // Whether the object can carry such an RGE.
  static bool Accepts(KVRBaseUnknown* iSupport);
  KVRBaseUnknown* Support() const { return _object.get(); }

  TTRSElement Element() const override;
  // On an edge or a vertex: a cell; on a B-rep feature: that kind; else an element.
  int Kind() const override;
  HRESULT GetSupport(KVRBaseUnknown_var& oSupport) override;
  HRESULT GetTopology(KVRListValKVRBaseUnknown_var** oCells,
                      KVRListValKVRBaseUnknown_var** oBodies) override;

private:
  KVRBaseUnknown_var _object;
};

} // namespace kvrhost
