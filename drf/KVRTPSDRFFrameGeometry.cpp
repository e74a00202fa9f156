// The picture of the frame that every reference-frame computation starts from: for each of the
// five frame elements a TTRS, its invariance class and its reference geometry.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "om/KVRInstantiateComponent.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSDatumReferenceAnalyser.h"
#include "ttrs/KVRTTRSReferenceGeometry.h"
#include "vis/KVRITPS3DGeoVisu.h"

#include <memory>
#include <string>

namespace {

constexpr int kTPSDatumReferenceAnalyser = 21;
constexpr int kNoClass = 6;

KVRTPSDRFPoint PointOf(const KVRMathPoint& iPoint) {
  return {iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()};
}

KVRTPSDRFPoint PointOf(const KVRMathVector& iVector) {
  return {iVector.GetX(), iVector.GetY(), iVector.GetZ()};
}

} // namespace

// Gives a borrowed pointer: the member keeps the reference, so a caller that holds on to the TTRS
// takes its own, as ComputeFrameGeometry does with a var. Null stands for an empty element.
KVRITTRS* KVRTPSDRFServicesImpl::ElementTTRS(KVRTPSDRFFrameElement iElement) const {
  switch (iElement) {
  case KVRTPSDRFFrameElement::Box1:
    return _BoxTTRS[0].get();
  case KVRTPSDRFFrameElement::Box2:
    return _BoxTTRS[1].get();
  case KVRTPSDRFFrameElement::Boxes12:
    return _Boxes12TTRS.get();
  case KVRTPSDRFFrameElement::Box3:
    return _BoxTTRS[2].get();
  case KVRTPSDRFFrameElement::Frame:
    return _FrameTTRS.get();
  }
  return nullptr;
}

// Offers the TTRS of the last computation to the TTRS services for removal; without these services
// it does nothing. The members are not cleared here: ComputeFrameGeometry calls this first and
// assigns them afterwards.
void KVRTPSDRFServicesImpl::ReleaseFrameTTRS() {
  if (!_TTRSServicesK2)
    return;
  for (KVRITTRS* ttrs : {_BoxTTRS[0].get(), _BoxTTRS[1].get(), _BoxTTRS[2].get(),
                         _Boxes12TTRS.get(), _FrameTTRS.get()})
    _TTRSServicesK2->RemoveTTRSIfPossible(ttrs);
}

// Joins the identifiers of a box behind what ioText already holds: with A and B, an empty text
// becomes A-B and the text X becomes X-A-B. Modifiers and boundary values stay out, and a number
// that is no box leaves ioText as it was.
void KVRTPSDRFServicesImpl::GetLegacyBoxText(int iBox, KVRUnicodeString& ioText) {
  if (!IsBox(iBox))
    return;
  const KVRListValKVRUnicodeString& identifiers = _BoxIdentifiers[BoxAt(iBox)];
  for (int i = 1; i <= identifiers.Size(); ++i)
    ioText = ioText.IsNull() || ioText.GetLengthInChar() == 0
                 ? identifiers[i]
                 : KVRUnicodeString(ioText.GetUnits() + u"-" + identifiers[i].GetUnits());
}

// Writes ioPoint only when the TTRS builds a bag representation, from the centre of its bounding
// sphere; otherwise the caller's value stands. The representation belongs to this method, which
// destroys it whether it was a bag or not.
void KVRTPSDRFServicesImpl::GetDisplayCentre(const KVRITTRS_var& iTTRS, KVRTPSDRFPoint& ioPoint) {
  KVRITPS3DGeoVisu_var visu = iTTRS;
  if (!iTTRS || !visu)
    return;
  KVRRep* rep = visu->BuildRep();
  if (!rep)
    return;
  if (rep->IsAKindOf("KVR3DBagRep")) {
    const KVR3DBoundingSphere sphere = static_cast<KVR3DRep*>(rep)->GetBoundingElement();
    const float* centre = sphere.GetCenter();
    ioPoint = {static_cast<double>(centre[0]), static_cast<double>(centre[1]),
               static_cast<double>(centre[2])};
  }
  rep->Destroy();
}

void KVRTPSDRFServicesImpl::ComputeFrameGeometry() {
  ReleaseFrameTTRS();
  KVRITPSDatumReferenceAnalyser_var analyser;
  if (FAILED(KVRTPSInstantiateComponent(kTPSDatumReferenceAnalyser, analyser.Out())) || !analyser)
    return;

  std::u16string texts[3];
  const bool iso = IsISO5459Mode();
  for (int box = 1; box <= 3; ++box) {
    KVRUnicodeString text;
    // ISO mode passes the stored text as it is, modifiers included; legacy mode passes the joined
    // identifiers alone.
    if (iso)
      text = _BoxTexts[BoxAt(box)];
    else
      GetLegacyBoxText(box, text);
    texts[box - 1] = text.GetUnits();
  }

  // The buffers hold their text and a terminating NUL for the component.
  analyser->SetAnnotation(_TPS.get());
  IUnknown* otherPointer = nullptr;
  KVRTPSDatumReferenceRecord* recordPointer = nullptr;
  IUnknown* framePointer = nullptr;
  KVRListValKVRBaseUnknown_var compartments;
  analyser->ComputeFrameTTRS(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), &otherPointer,
                             &recordPointer, &framePointer, compartments);
  if (otherPointer)
    otherPointer->Release();
  // The record is not read here, but this method has to delete it, which the pointer does on
  // leaving.
  std::unique_ptr<KVRTPSDatumReferenceRecord> record(recordPointer);
  // The var is made before the raw reference is given back: releasing first could end the frame
  // before anything here holds it.
  KVRBaseUnknown_var frame = MakeBaseUnknownVar(framePointer);
  if (framePointer)
    framePointer->Release();

  if (frame) {
    _FrameTTRS = frame;
    const int n = compartments.Size();
    const bool filled[3] = {!texts[0].empty(), !texts[1].empty(), !texts[2].empty()};
    if (filled[0] && filled[1] && filled[2] && n == 3) {
      for (int box = 1; box <= 3; ++box)
        _BoxTTRS[BoxAt(box)] = compartments[box];
    } else if (filled[0] && filled[1] && !filled[2] && n == 2) {
      // Entries 1 and 2 stand for boxes 1 and 2 only when box 3 is empty: with three texts and
      // two entries nothing tells which compartment gave none.
      _BoxTTRS[0] = compartments[1];
      _BoxTTRS[1] = compartments[2];
    } else if (filled[0]) {
      // With box 1 alone filled, its compartment is the whole frame, so both elements share one
      // TTRS.
      _BoxTTRS[0] = _FrameTTRS;
    }
    // An empty compartment has no element.
    for (int box = 1; box <= 3; ++box)
      if (!filled[box - 1])
        _BoxTTRS[BoxAt(box)] = nullptr;
    if (!filled[0] || !filled[1])
      _Boxes12TTRS = nullptr;
  }

  // The classes are reset before any element is read, so an element without a TTRS ends with class
  // 6 whatever the last frame left there.
  for (int& invarianceClass : _InvarianceClass)
    invarianceClass = kNoClass;

  if (_BoxTTRS[0] && _BoxTTRS[1]) {
    if (_TTRSFactory) {
      KVRListValKVRBaseUnknown_var pair;
      pair.Append(KVRBaseUnknown_var(_BoxTTRS[0].get()));
      pair.Append(KVRBaseUnknown_var(_BoxTTRS[1].get()));
      _TTRSFactory->CreateTTRS(pair, _Boxes12TTRS, 0);
    }
    if (_Boxes12TTRS) {
      // The two boxes together get a line, a plane and its normal, but no point and no direction.
      const KVRTPSDRFFrameElement e = KVRTPSDRFFrameElement::Boxes12;
      _Boxes12TTRS->GetInvarianceClass(&InvarianceClass(e));
      GetDisplayCentre(_Boxes12TTRS, DisplayCentre(e));
      KVRTTRSReferenceGeometry* geometry = nullptr;
      if (_Boxes12TTRS->GetReferenceGeometry(&geometry) >= 0 && geometry) {
        std::unique_ptr<KVRTTRSReferenceGeometry> owned(geometry);
        owned->GetLine(MRGELine(e));
        owned->GetPlane(MRGEPlane(e));
        MRGENormal(e) = PointOf(MRGEPlane(e).GetNormal());
      }
    }
  }

  // Boxes 1 and 2 together are left out because they are read above and because the loop
  // dereferences MRGEPoint and MRGEDirection untested: an element added to this list must have
  // both.
  for (KVRTPSDRFFrameElement e : {KVRTPSDRFFrameElement::Box1, KVRTPSDRFFrameElement::Box2,
                                  KVRTPSDRFFrameElement::Box3, KVRTPSDRFFrameElement::Frame}) {
    KVRITTRS_var ttrs(ElementTTRS(e));
    if (!ttrs)
      continue;
    ttrs->GetInvarianceClass(&InvarianceClass(e));
    GetDisplayCentre(ttrs, DisplayCentre(e));
    KVRTTRSReferenceGeometry* geometry = nullptr;
    if (ttrs->GetReferenceGeometry(&geometry) < 0 || !geometry)
      continue;
    // The geometry is handed over to the caller, and this pointer deletes it at the end of each
    // pass.
    std::unique_ptr<KVRTTRSReferenceGeometry> owned(geometry);
    KVRMathPoint point;
    owned->GetPoint(point);
    *MRGEPoint(e) = PointOf(point);
    owned->GetLine(MRGELine(e));
    owned->GetPlane(MRGEPlane(e));
    *MRGEDirection(e) = PointOf(MRGELine(e).GetDirection());
    MRGENormal(e) = PointOf(MRGEPlane(e).GetNormal());
  }
}
