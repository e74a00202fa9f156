/*
 * Makes constructed geometries for two owners, an annotation set and a part container. The public
 * methods only arrange their arguments into an input list and pass it to their class's Create,
 * which checks the owner, calls the shared Make, gives the result to the owner and hands it out.
 * Each factory object counts its own creations for naming. Threads take a further step that links
 * the thread to its three part geometries.
 */
#include "tolerancing/CGFactories.h"

#include "feature/Container.h"
#include "feature/HandOut.h"
#include "fixture/FaultPlan.h"
#include "om/KVRRegistration.h"
#include "tolerancing/AnnotationSet.h"
#include "tolerancing/ConstructedGeometry.h"
#include "ttrs/TTRS.h"
#include "ttrs/TTRSContainer.h"

namespace kvrhost {

namespace {

// Derives the first half of a geometry's name from the late type rather than from the type number,
// so numbers that share a late type share a word. Unlisted late types fall back to "Curve".
const char* KindWordOf(int iType) {
  const std::string lateType = ConstructedGeometry::LateTypeOf(iType);
  if (lateType == "TPSCGPoint")
    return "Point";
  if (lateType == "TPSCGLine")
    return "Axis";
  if (lateType == "TPSCGPlane")
    return "Plane";
  if (lateType == "TPSCGCircle")
    return "Circle";
  if (lateType == "TPSCGCylinder")
    return "Cylinder";
  if (lateType == "TPSCGThread")
    return "Thread";
  return "Curve";
}

// Yields null for a null object, for one that isn't a TTRS and for a TTRS that reports itself
// null, so callers need a single test.
TTRS* TTRSOf(KVRBaseUnknown* iObject) {
  auto* ttrs = iObject ? dynamic_cast<TTRS*>(iObject->GetImpl()) : nullptr;
  return ttrs && !ttrs->IsNull() ? ttrs : nullptr;
}

// A new constructed geometry on the inputs; for two elements, evaluated on the combination of
// their TTRS in the first one's container. Null under the fault point or without a first input.
// oHolder holds the new one.
ConstructedGeometry* Make(int iType, int& ioMade, const std::vector<KVRBaseUnknown*>& iInputs,
                          KVRBaseUnknown* iSupport, bool iCombined, KVRBaseUnknown_var& oHolder) {
  // Only the first input is required; a null second one, such as a missing reference, is passed on
  // as it is. Returning here, before the counter moves, means a refused call uses up no number.
  if (FaultPlan::IsFailing(FaultPoint::CGFactory) || iInputs.empty() || !iInputs.front())
    return nullptr;
  // One counter serves all kinds: a point followed by an axis gives "Point.1" and "Axis.2", not
  // "Axis.1".
  const std::string name = std::string(KindWordOf(iType)) + "." + std::to_string(++ioMade);
  ConstructedGeometry* cg = ConstructedGeometry::Make(iType, name, iInputs, iSupport);
  KVRBaseUnknown* object = cg;
  // The holder belongs to the caller so that the geometry stays alive after this function returns,
  // until its owner has taken it and it has been handed out.
  oHolder.Attach(object);
  if (iCombined && iInputs.size() > 1) {
    TTRS* first = TTRSOf(iInputs[0]);
    TTRS* second = TTRSOf(iInputs[1]);
    auto* container = first ? dynamic_cast<TTRSContainer*>(first->GetContainer()) : nullptr;
    // Combining needs two different TTRS and a container on the first. If one of these is lacking,
    // or Combine gives null, the geometry is still returned, just without a separate evaluation
    // source.
    TTRS* both = container && second && first != second ? container->Combine(first, second)
                                                        : nullptr;
    if (both) {
      KVRBaseUnknown* source = both;
      cg->SetEvaluationSource(source);
    }
  }
  return cg;
}

// Converts to the base pointer that both hand-out calls start from.
KVRBaseUnknown* AsObject(ConstructedGeometry* iCG) { return iCG; }

} // namespace

// The set's factory.

HRESULT SetCGFactory::Create(int iType, const std::vector<KVRBaseUnknown*>& iInputs,
                             KVRBaseUnknown* iSupport, bool iCombined, KVRBaseUnknown** oCG,
                             ConstructedGeometry** oMade) {
  if (!oCG)
    return E_INVALIDARG;
  *oCG = nullptr;
  // The factory is an extension, so the set it serves is the object it is attached to. The output
  // is already null by now, and remains so on each failure below.
  auto* set = dynamic_cast<AnnotationSet*>(GetImpl());
  if (!set || set->IsNull())
    return E_FAIL;
  KVRBaseUnknown_var holder;
  ConstructedGeometry* cg = Make(iType, _made, iInputs, iSupport, iCombined, holder);
  if (!cg)
    return E_FAIL;
  // The set takes the geometry before it is handed out, while the local holder still keeps it
  // alive.
  set->Add(cg);
  // Gives internal callers the typed object, which spares them a cast back from the handed-out
  // pointer.
  if (oMade)
    *oMade = cg;
  return HandOutHeld<KVRBaseUnknown>(AsObject(cg), oCG);
}

HRESULT SetCGFactory::CreatePoint(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType) {
  return Create(iType, {iTTRS}, nullptr, false, oCG);
}

HRESULT SetCGFactory::CreateAxis(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType) {
  return Create(iType, {iTTRS}, nullptr, false, oCG);
}

HRESULT SetCGFactory::CreatePlane(KVRITTRS* iTTRS, KVRBaseUnknown** oCG, int iType,
                                  KVRBaseUnknown* iSupport) {
  return Create(iType, {iTTRS}, iSupport, false, oCG);
}

HRESULT SetCGFactory::CreateCircle(KVRITTRS* iTTRS, KVRBaseUnknown* iReference,
                                   KVRBaseUnknown** oCG, int iType) {
  return Create(iType, {iTTRS, iReference}, nullptr, false, oCG);
}

// The unnamed flag has no influence on the result; the reference is passed as second input
// whatever its value.
HRESULT SetCGFactory::CreateCylinder(KVRITTRS* iTTRS, KVRITTRS* iReference, KVRBaseUnknown** oCG,
                                     unsigned char, int iType, KVRBaseUnknown* iSupport) {
  return Create(iType, {iTTRS, iReference}, iSupport, false, oCG);
}

// Passing true for iCombined makes this the one method of the set's factory that evaluates on the
// combined TTRS.
HRESULT SetCGFactory::CreateFromTwoElements(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                                            KVRBaseUnknown** oCG, int iType) {
  return Create(iType, {iFirst, iSecond}, nullptr, true, oCG);
}

HRESULT SetCGFactory::CreateElementsThread(KVRITTRS* iTTRS, KVRBaseUnknown* iSupport,
                                           KVRBaseUnknown* iUpper, KVRBaseUnknown* iLower,
                                           KVRBaseUnknown* iCylinder, KVRBaseUnknown** oCG,
                                           int iType) {
  // A null part, or one that isn't a constructed geometry, becomes a null pointer and doesn't make
  // the call fail.
  auto part = [](KVRBaseUnknown* iPart) {
    return iPart ? dynamic_cast<ConstructedGeometry*>(iPart->GetImpl()) : nullptr;
  };
  ConstructedGeometry* made = nullptr;
  const HRESULT hr = Create(iType, {iTTRS}, iSupport, false, oCG, &made);
  if (SUCCEEDED(hr) && made)
    made->SetThreadParts(part(iUpper), part(iLower), part(iCylinder));
  return hr;
}

HRESULT SetCGFactory::CreateSpecial(KVRBaseUnknown* iFirst, KVRBaseUnknown* iSecond,
                                    KVRBaseUnknown** oCG) {
  // Make would accept a null second input, so both are checked here. The output is cleared by hand
  // because Create, which normally does it, isn't reached.
  if (!iFirst || !iSecond) {
    if (oCG)
      *oCG = nullptr;
    return E_FAIL;
  }
  return Create(31, {iFirst, iSecond}, nullptr, false, oCG);
}

// The part container's factory.

HRESULT PartContainerCG::Create(int iType, const std::vector<KVRBaseUnknown*>& iInputs,
                                KVRBaseUnknown* iSupport, bool iCombined, KVRISpecObject** oCG) {
  if (!oCG)
    return E_INVALIDARG;
  *oCG = nullptr;
  // Same sequence as the set's Create, but the owner is the container and the result is handed out
  // as a KVRISpecObject.
  auto* container = dynamic_cast<Container*>(GetImpl());
  if (!container || container->IsNull())
    return E_FAIL;
  KVRBaseUnknown_var holder;
  ConstructedGeometry* cg = Make(iType, _made, iInputs, iSupport, iCombined, holder);
  if (!cg)
    return E_FAIL;
  container->AddMember(cg);
  return HandOut(AsObject(cg), oCG);
}

HRESULT PartContainerCG::CreatePoint(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) {
  return Create(iType, {iTTRS}, nullptr, false, oCG);
}

HRESULT PartContainerCG::CreateAxis(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) {
  return Create(iType, {iTTRS}, nullptr, false, oCG);
}

HRESULT PartContainerCG::CreatePlane(KVRISpecObject** oCG, KVRITTRS* iTTRS, int iType) {
  return Create(iType, {iTTRS}, nullptr, false, oCG);
}

HRESULT PartContainerCG::CreateCircle(KVRISpecObject** oCG, KVRISpecObject* iReference,
                                      KVRITTRS* iTTRS, int iType) {
  return Create(iType, {iTTRS, iReference}, nullptr, false, oCG);
}

HRESULT PartContainerCG::CreateCylinder(KVRISpecObject** oCG, KVRITTRS* iTTRS,
                                        KVRITTRS* iReference, unsigned char, int iType) {
  return Create(iType, {iTTRS, iReference}, nullptr, false, oCG);
}

// The elements thread comes with its three parts, members of the container too.
HRESULT PartContainerCG::CreateThread(KVRISpecObject** oCG, KVRITTRS* iElementTTRS,
                                      KVRBaseUnknown* iElement, int iType) {
  KVRISpecObject_var parts[3];
  // The order matters: indexes 0, 1 and 2 are later passed to SetThreadParts in these positions,
  // matching upper, lower and cylinder in the set's version.
  const int partTypes[3] = {18, 19, 25};
  // The parts are made before the thread and draw on the same counter, so on a new factory they
  // take numbers 1 to 3 and the thread takes 4.
  for (int i = 0; i < 3; ++i)
    if (FAILED(Create(partTypes[i], {iElementTTRS}, iElement, false, parts[i].OutTyped()))) {
      if (oCG)
        *oCG = nullptr;
      return E_FAIL;
    }
  const HRESULT hr = Create(iType, {iElementTTRS}, iElement, false, oCG);
  auto part = [&](int iIndex) { return dynamic_cast<ConstructedGeometry*>(parts[iIndex]->GetImpl()); };
  // Testing hr first also protects the dereference: with a null oCG, Create has returned
  // E_INVALIDARG and *oCG is never read.
  if (SUCCEEDED(hr) && *oCG)
    if (auto* thread = dynamic_cast<ConstructedGeometry*>((*oCG)->GetImpl()))
      thread->SetThreadParts(part(0), part(1), part(2));
  return hr;
}

HRESULT PartContainerCG::CreateFromTwoElements(KVRISpecObject** oCG, KVRBaseUnknown* iFirst,
                                               KVRBaseUnknown* iSecond, int iType) {
  return Create(iType, {iFirst, iSecond}, nullptr, true, oCG);
}

} // namespace kvrhost

using kvrhost::PartContainerCG;
using kvrhost::SetCGFactory;
// The late type given here decides which GetImpl() result each factory meets: a set for one, a
// part container for the other.
KVR_IMPLEMENT_CLASS(SetCGFactory, DataExtension, "KVRTPSSet")
KVR_BOA_ENTRY(KVRITPSCGFactory, SetCGFactory)
KVR_IMPLEMENT_CLASS(PartContainerCG, DataExtension, "KVRPrtContainer")
KVR_BOA_ENTRY(KVRITPSCGContainerFactory, PartContainerCG)
