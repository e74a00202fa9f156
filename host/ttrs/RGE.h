// An RGE: the TTRS modeler's element on one face of a part. It holds its support face and
// answers the face and its body as its topology.
#pragma once

#include "feature/Feature.h"
#include "feature/ModelObjectPool.h"
#include "geometry/KVRFace.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGEBroken.h"
#include "ttrs/KVRIRGEInternal.h"
#include "ttrs/KVRIRGETopology.h"
#include "ttrs/TTRSRules.h"

#include <cstddef>

namespace kvrhost {

// Cache-line placement of the TTRS modeler's objects. The structure walks touch few members
// of each of many objects: the interface pointers they call through, a few members and the
// object-modeler part (table pointer, reference count and owner), which the virtual base puts
// at the object's end, right after them. A class that keeps those together after its Feature
// base is allocated on a line boundary and pads its Feature part only when they would cross a
// line, so that they share one cache line whatever size Feature has, at little cost in size.
inline constexpr std::size_t kCacheLine = 64;
// The first bytes of the object-modeler part, which every query and reference reads.
inline constexpr std::size_t kObjectModelerReadBytes = 24;
// Bytes to add after the Feature part (Feature without its virtual base, which goes to the end
// of the whole object) and iBefore bytes of other bases, so that the iRead bytes that follow
// them and the first bytes of the object-modeler part lie on one line.
constexpr std::size_t PaddingAfterFeature(std::size_t iBefore, std::size_t iRead) {
  const std::size_t offset = (sizeof(Feature) - sizeof(KVRBaseUnknown) + iBefore) % kCacheLine;
  const std::size_t read = iRead + kObjectModelerReadBytes;
  return offset + read <= kCacheLine ? 0 : kCacheLine - offset;
}
template <std::size_t N> struct LinePadding { char bytes[N]; };
template <> struct LinePadding<0> {};

class KVR_EXPORT __attribute__((aligned(kCacheLine))) RGE
    : public Feature,
      private LinePadding<PaddingAfterFeature(0, 3 * sizeof(void*))>,
      public KVRIRGE,
      public KVRIRGETopology,
      public KVRIRGEBroken,
      public KVRIRGEInternal {
  KVR_DECLARE_CLASS(RGE, Feature, KVRIRGE, KVRIRGETopology, KVRIRGEBroken, KVRIRGEInternal)
  KVR_POOLED_OBJECTS
public:
  RGE(const std::string& iName, KVRFace* iSupport);

  // The support face; null for an RGE on another support (SupportRGE).
  KVRFace* SupportFace() const { return _support.get(); }
  // The class and reference elements of the support.
  virtual TTRSElement Element() const { return TTRSRules::OfFace(SupportFace()); }
  // A hint for a walk that hands the RGE on to callers who read its support next: its
  // object-modeler part, which references and queries read, and its first line, which the
  // deletion test reads.
  void PrefetchSupport() const {
    __builtin_prefetch(_supportObject);
    __builtin_prefetch(_supportStart);
  }
  // Breaks the RGE as the model would: its next update finds it broken.
  void MarkBroken(bool iBroken = true) { _brokenMark = iBroken; }

  // KVRIRGE
  HRESULT GetRGEClass(int* oClass) override {
    if (!oClass)
      return E_INVALIDARG;
    *oClass = Element().cls;
    return S_OK;
  }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetSupport(KVRBaseUnknown_var& oSupport) override;

  // KVRIRGETopology
  HRESULT GetTopology(KVRListValKVRBaseUnknown_var** oCells,
                      KVRListValKVRBaseUnknown_var** oBodies) override;
  HRESULT GetCell(KVRBaseUnknown_var& oCell, KVRBaseUnknown_var& oBody) override;
  // The placement of the support in the TTRS's space: the identity unless one was given
  // (kept in the attribute "RGEPlacement", twelve coefficients).
  HRESULT GetTransformation(KVRMathTransformation** oTransformation) override;
  void SetPlacement(const KVRMathTransformation& iPlacement);

  // KVRIRGEBroken: broken when marked so or when its face was deleted.
  HRESULT UpdateBrokenState(unsigned char& ioStatus, unsigned char& oScratch) override;
  HRESULT ResetBrokenState() override;
  HRESULT GetBrokenState(unsigned char& oBroken) override;

  // KVRIRGEInternal: an RGE on a face stands on a cell.
  virtual int Kind() const { return KVRIRGEInternal::kOnCell; }
  HRESULT GetRGEKind(int* oKind) override {
    if (!oKind)
      return E_INVALIDARG;
    *oKind = Kind();
    return S_OK;
  }
  HRESULT GetSupportElement(KVRBaseUnknown_var& oSupport) override { return GetSupport(oSupport); }

private:
  // Right after the two interface pointers, on the line of the object-modeler part.
  KVRFace_var _support;
  // The support's object-modeler part and the start of the support object, taken once: handing
  // the support out reads only the part that references read, not the face's interface.
  KVRBaseUnknown* _supportObject = nullptr;
  const void* _supportStart = nullptr;
  bool _brokenMark = false;
  unsigned char _broken = 0;
};

} // namespace kvrhost
