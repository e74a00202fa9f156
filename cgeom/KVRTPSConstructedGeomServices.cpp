/*
 * Creates constructed geometry on TTRS and elements, finds or builds the place it lives in, and
 * reads thread data from it. A creation from a TTRS tests the type, asks the TTRS whether it fits,
 * runs a feature creation and links the result's own TTRS to the source. The simple feature
 * creations meet in RunCreation, which reuses an existing one or works in the annotation set or in
 * a part's geometrical set, as CheckConstructedGeomManager decides. CreateMembers must run first,
 * since many methods fail without the members it fetches. Tie classes at the end expose the object
 * through two interfaces.
 */
#include "cgeom/KVRTPSConstructedGeomServices.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "math/KVRMathLine.h"
#include "math/KVRMathPlane.h"

#include "feature/KVRIAlias.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRIDescendants.h"
#include "feature/KVRILinkableObject.h"
#include "feature/KVRInit.h"
#include "feature/KVROmbLinkApplicativeServices.h"
#include "feature/KVRIPrtContainer.h"
#include "frame/KVRFrmEditor.h"
#include "geometry/KVRCurve.h"
#include "geometry/KVRGeoFactory.h"
#include "geometry/KVRIHole.h"
#include "geometry/KVRINewHole.h"
#include "geometry/KVRIPrtHole.h"
#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIMfGeometryAccess.h"
#include "geometry/KVRIPrtTechResThread.h"
#include "geometry/KVRIPrtThread.h"
#include "geometry/KVRIPrtThreadAnalysisServices.h"
#include "geometry/KVRIPrtThreadStandard.h"
#include "geometry/KVRIPrtThreadable.h"
#include "geometry/KVRISpecVisible.h"
#include "geometry/KVRITerTechResBase.h"
#include "geometry/KVRIThread.h"
#include "geometry/KVRIUdfFeature.h"
#include "drafting/KVRCntrUtilities.h"
#include "drafting/KVRDrwConnectorFactory.h"
#include "drafting/KVRIDftStandardManager.h"
#include "knowledge/KVRIVuyParm.h"
#include "math/KVRMathTransformation.h"
#include "om/KVRInstantiateComponent.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRAllocString.h"
#include "ttrs/KVRIRGETopology.h"
#include "geometry/KVRIGeometricElements.h"
#include "geometry/KVRIMechanicalRootFactory.h"
#include "geometry/KVRIPrtManagement.h"
#include "geometry/KVRIPXVTool.h"
#include "geometry/KVRLine.h"
#include "geometry/KVRPlane.h"
#include "geometry/KVRPoint.h"
#include "geometry/KVRSurface.h"
#include "math/KVRMathDirection.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRIUnknownList.h"
#include "product/AssemblyConstraints.h"
#include "product/KVRDocumentServices.h"
#include "product/KVRIJHVProcessContainer.h"
#include "product/KVRIProduct.h"
#include "product/KVRPrdServices.h"
#include "product/KVRProductExt.h"
#include "product/ORVEXProducts.h"
#include "system/KVRError.h"
#include "system/KVRMsgCatalog.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRIQDMSet.h"
#include "tolerancing/KVRITPSCGAngle.h"
#include "tolerancing/KVRITPSDeletionService.h"
#include "tolerancing/KVRITPSElementsThreadCG.h"
#include "tolerancing/KVRITPSThreadCylinderCG.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRIRGEFactory.h"
#include "ttrs/KVRITTRSCGSupport.h"
#include "ttrs/KVRITTRSFactory.h"
#include "ttrs/KVRITTRSList.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"
#include "visu/KVRITPSVisuUpdate.h"
#include "om/KVRRegistration.h"
#include "tolerancing/KVRComponentTables.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIVisProperties.h"
#include "vis/KVRNotification.h"

namespace {

// The prefix tells which call takes the number: kTPS numbers go to KVRTPSInstantiateComponent,
// kQDM numbers to KVRQDMInstantiateComponent. Mixing them would ask for a different component.
constexpr int kTPSTTRSServices = 1;
constexpr int kQDMSetManager = 23;
constexpr int kQDMGeneralServices = 56;
constexpr int kTPSTTRSFactoryComponent = 26;
constexpr int kTPSDeletionService = 25;

// The element interface in which the smaller interface hands out constructed geometry.
constexpr IID kITPSCGElement = KVR_IID("{8C4CF0D0-CEE1-11D6-BEC6-000347C379C9}");

// The services as their main interface, asked of the object itself so that the smaller
// interface runs exactly what other libraries reach through component 40.
KVRIQDMConstructedGeomServices_var MainInterfaceOf(KVRBaseUnknown* iObject) {
  // The handler asks the object for the interface and keeps a reference while the caller uses it;
  // an empty handler means that the interface was not given, so callers test it.
  return KVRIQDMConstructedGeomServices_var(iObject);
}

// The new constructed geometry as its element interface into *oCG; E_FAIL when the creation
// failed or gave nothing.
HRESULT HandOutAsElement(HRESULT iCreation, KVRITPSCGFeature* iCG, KVRITPSCGElement** oCG) {
  // A success code without an object counts as a failure, so a caller that sees success can use
  // *oCG. On this exit *oCG is not written.
  if (FAILED(iCreation) || !iCG)
    return E_FAIL;
  // The query takes a reference of its own for the caller; the creator's reference stays with the
  // handler that passed iCG in.
  return iCG->QueryInterface(kITPSCGElement, reinterpret_cast<void**>(oCG));
}

} // namespace

// Construction fetches nothing. The class factory calls CreateMembers straight afterwards, and an
// object made without it has null members.
KVRTPSConstructedGeomServices::KVRTPSConstructedGeomServices() = default;

KVRTPSConstructedGeomServices::~KVRTPSConstructedGeomServices() = default;

// A fetch that fails sets its own member back to null and does not stop the next one, so the
// object can serve the methods that do not need what is missing.
void KVRTPSConstructedGeomServices::CreateMembers() {
  // The methods that need a missing member answer E_FAIL.
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSServices, _TTRSServices.Out())))
    _TTRSServices = nullptr;
  if (FAILED(KVRQDMInstantiateComponent(kQDMSetManager, _setManager.Out())))
    _setManager = nullptr;
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSFactoryComponent, _TTRSFactoryComponent.Out())))
    _TTRSFactoryComponent = nullptr;
}

// Constructed geometry from TTRS, and the queries on constructed geometry.

HRESULT KVRTPSConstructedGeomServices::FinishFromTTRS(HRESULT iCreation, KVRISpecObject* iCG,
                                                      KVRITTRS* iSource,
                                                      KVRBaseUnknown* iContext,
                                                      KVRITPSCGFeature** oCG) {
  // iCG is borrowed from the caller, whose handler releases it; the query below adds the reference
  // that leaves through *oCG.
  if (FAILED(iCreation) || !iCG)
    return E_FAIL;
  const HRESULT result =
      iCG->QueryInterface(KVRITPSCGFeature::ClassIID, reinterpret_cast<void**>(oCG));
  // The interface may be refused although the feature exists; the code of the query is then the
  // answer and no TTRS is linked.
  if (FAILED(result) || !*oCG)
    return result;
  // A TTRS, link or update that fails leaves the new constructed geometry handed out.
  KVRITTRS_var own;
  // GetTTRSOfCG makes the TTRS that stands on the new geometry itself, while iSource is the TTRS
  // the geometry was derived from. LinkCG ties the two, and the update runs on the TTRS once it is
  // linked.
  if (SUCCEEDED(GetTTRSOfCG(*oCG, iContext, own.OutTyped())) && own) {
    _TTRSFactoryComponent->LinkCG(*oCG, own, iSource);
    UpdateObject(own);
  }
  return result;
}

// The common route of the creations from a TTRS. The type is held against the family's range, the
// TTRS is asked whether it supports the type, then iCall.create runs the feature creation and
// FinishFromTTRS hands the result out. For a point the range is 0 to 5, so type 6 fails before the
// TTRS is asked.
HRESULT KVRTPSConstructedGeomServices::CreateFromTTRS(const FromTTRSCall& iCall,
                                                      KVRITPSCGFeature** oCG,
                                                      unsigned char* oSupported) {
  // Nothing is written on this exit: *oCG and *oSupported keep what the caller put there. From
  // here on both are defined, whatever the result.
  if (!iCall.ttrs || !iCall.context || !oCG || !_TTRSServices || !_TTRSFactoryComponent)
    return E_FAIL;
  *oCG = nullptr;
  if (oSupported)
    *oSupported = 0;
  // The casts turn a negative type into a very large number: -1 becomes 4294967295 and fails the
  // upper test, so no separate test for negative values is needed.
  if (static_cast<unsigned>(iCall.type) < static_cast<unsigned>(iCall.first) ||
      static_cast<unsigned>(iCall.type) > static_cast<unsigned>(iCall.last))
    return E_FAIL;
  // The support interface belongs to the TTRS, which alone can tell whether its elements allow a
  // geometry of this type.
  KVRITTRSCGSupport_var support(iCall.ttrs);
  if (!support)
    return E_FAIL;
  unsigned char supported = 0;
  HRESULT query = E_FAIL;
  // The extended question hands parameters over, such as a reference TTRS, and also computes the
  // geometry. What counts here is the supported mark, so the point, line and plane it allocates
  // are deleted at once; deleting one that stayed null does nothing.
  if (iCall.extended) {
    KVRMathPoint* point = nullptr;
    KVRMathLine* line = nullptr;
    KVRMathPlane* plane = nullptr;
    KVRRawCollPV outParameters;
    query = support->GetCGGeometry(iCall.type, iCall.parameters, &point, &line, &plane,
                                   &outParameters, &supported, 0);
    delete point;
    delete line;
    delete plane;
  } else {
    // The plain question is enough for the families whose answer depends on the TTRS and the type
    // alone.
    query = support->IsCGTypeSupported(iCall.type, &supported);
  }
  // A question that fails leaves *oSupported at 0, the same as a type that does not fit.
  if (FAILED(query))
    return E_FAIL;
  // Stays a failure when the type is not supported, so an unsupported type is reported through the
  // result as well as through *oSupported.
  HRESULT result = E_FAIL;
  if (supported) {
    KVRISpecObject_var made;
    // The handler made owns the new feature during the call. A failed creation is passed on rather
    // than returned here, so that *oSupported is still written: a failure with 1 in it means that
    // the type fits.
    const HRESULT creation = iCall.create(made.OutTyped());
    result = FinishFromTTRS(creation, made, iCall.ttrs, iCall.context, oCG);
  }
  if (oSupported && (supported || !iCall.writeOnlyWhenSupported))
    *oSupported = supported;
  return result;
}

// Holds the type to 0 to 5 and asks the plain question, since a point takes no parameters. The
// creation itself is CreatePointCG, which decides about reuse from iReuseMode.
HRESULT KVRTPSConstructedGeomServices::CreatePointFromTTRS(KVRITTRS* iTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRQDMCGType iType,
                                                           KVRITPSCGFeature** oCG,
                                                           unsigned char* oSupported,
                                                           int iReuseMode) {
  // The lambda captures the arguments by reference, which holds because CreateFromTTRS runs it
  // before this method returns.
  FromTTRSCall call{iTTRS, iContext, iType, KVRQDMCGPoint, KVRQDMCGTorusPoint, false, nullptr,
                    false, [&](KVRISpecObject** o) {
                      return CreatePointCG(iTTRS, iContext, o, iType, nullptr, iReuseMode);
                    }};
  return CreateFromTTRS(call, oCG, oSupported);
}

// The same route as for points with the range 6 to 11 and CreateAxisCG as the creation. A new axis
// type must have a number in that range to be let through.
HRESULT KVRTPSConstructedGeomServices::CreateAxisFromTTRS(KVRITTRS* iTTRS,
                                                          KVRBaseUnknown* iContext,
                                                          KVRQDMCGType iType,
                                                          KVRITPSCGFeature** oCG,
                                                          unsigned char* oSupported,
                                                          int iReuseMode) {
  FromTTRSCall call{iTTRS, iContext, iType, KVRQDMCGAxis, KVRQDMCGIntersectingAxis, false,
                    nullptr, false, [&](KVRISpecObject** o) {
                      return CreateAxisCG(iTTRS, iContext, o, iType, nullptr, iReuseMode);
                    }};
  return CreateFromTTRS(call, oCG, oSupported);
}

// Tests the reference before it joins the common route, because the common route knows nothing of
// references. Reuse mode 0 is passed on, so a circle is made even if the TTRS has one of the same
// type.
HRESULT KVRTPSConstructedGeomServices::CreateCircleFromTTRS(KVRITTRS* iTTRS,
                                                            KVRBaseUnknown* iContext,
                                                            KVRQDMCGType iType,
                                                            KVRITPSCGFeature* iReference,
                                                            KVRITPSCGFeature** oCG,
                                                            unsigned char* oSupported) {
  // Cleared here because the tests below return before CreateFromTTRS gets to clear it.
  if (oSupported)
    *oSupported = 0;
  // Type 30 passes with a null reference; types 20 and 21 stop here without one.
  if (!iReference && iType != KVRQDMCGIntersectingCircle)
    return E_FAIL;
  // The three circle types do not follow one another: 20, 21 and 30. They are tested by name, and
  // the call below then gives iType as both ends of the range, so the range test of the common
  // route lets it pass.
  if (iType != KVRQDMCGCircle && iType != KVRQDMCGConeCircle &&
      iType != KVRQDMCGIntersectingCircle)
    return E_FAIL;
  // The reference plane must be built on the same TTRS.
  if (iReference) {
    // The plane's inputs are counted from 0, and the first one is the TTRS it was built on. A list
    // that cannot be read or is empty refuses the reference just as another TTRS does.
    KVRIUnknownList_var inputs;
    if (FAILED(iReference->GetInputs(inputs.OutTyped())) || !inputs || inputs->Size() == 0 ||
        !KVRComCmp(inputs->At(0).get(), iTTRS))
      return E_FAIL;
  }
  // CreateCircleCG takes the feature interface. A reference that lacks it becomes null here, and
  // CreateCircleCG then refuses types 20 and 21.
  KVRISpecObject_var reference(iReference);
  FromTTRSCall call{iTTRS, iContext, iType, iType, iType, false, nullptr, false,
                    [&](KVRISpecObject** o) {
                      return CreateCircleCG(iTTRS, iContext, reference, o, iType, nullptr, 0);
                    }};
  return CreateFromTTRS(call, oCG, oSupported);
}

// Holds the type to 12 to 19 and creates through CreatePlaneCG. The parameters stay out of the
// support question; they are read once the plane exists.
HRESULT KVRTPSConstructedGeomServices::CreatePlaneFromTTRS(KVRITTRS* iTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRQDMCGType iType,
                                                           KVRITPSCGFeature** oCG,
                                                           KVRRawCollPV* iParameters,
                                                           unsigned char* oSupported,
                                                           int iReuseMode) {
  FromTTRSCall call{iTTRS, iContext, iType, KVRQDMCGPlane, KVRQDMCGLowerThreadPlane, false,
                    nullptr, false, [&](KVRISpecObject** o) {
                      return CreatePlaneCG(iTTRS, iContext, o, iType, nullptr, iReuseMode);
                    }};
  // The plane is made and linked before its angle is set, because the angle goes to the plane's
  // own interface. If the parameter list is empty or that interface is missing, the plane keeps
  // the angle it was made with and the result is still a success.
  const HRESULT result = CreateFromTTRS(call, oCG, oSupported);
  // An angle plane takes the angle that the first parameter points at (radians); a null entry
  // sets none.
  if (SUCCEEDED(result) && iType == KVRQDMCGAnglePlane && iParameters &&
      iParameters->Size() > 0 && (*iParameters)[1])
    if (KVRITPSCGAngle_var angle(*oCG); angle)
      angle->SetAngle(*static_cast<const double*>((*iParameters)[1]));
  return result;
}

// Asks the extended question for all four types, 22 to 25, because type 24 must show its reference
// to the TTRS. For the others the reference stays null and the parameter list empty.
HRESULT KVRTPSConstructedGeomServices::CreateCylinderFromTTRS(KVRITTRS* iTTRS,
                                                              KVRBaseUnknown* iContext,
                                                              KVRQDMCGType iType,
                                                              KVRITPSCGFeature** oCG,
                                                              unsigned char* oSupported) {
  // Declared outside the test below because both the raw entry in the parameters and the creation
  // lambda use the reference later; this handler keeps it alive until the method returns.
  KVRITTRS_var reference;
  KVRRawCollPV parameters;
  if (iType == KVRQDMCGRefCirclingCylinder) {
    // The reference is the first component of a composed TTRS.
    KVRListValKVRBaseUnknown_var components;
    // Composition kind 1 is asked for first, since a leaf has no component TTRS to serve as
    // reference. Components count from 1, so components[1] is the first. The handler also turns
    // null if that component is no TTRS, which ends the call as well.
    if (!iTTRS || iTTRS->GetCompositionKind() != 1 || FAILED(iTTRS->GetComponents(components)) ||
        components.Size() == 0 || !(reference = components[1].get())) {
      // Both outs are cleared by hand, as this exit comes before the common route that would clear
      // them.
      if (oSupported)
        *oSupported = 0;
      if (oCG)
        *oCG = nullptr;
      return E_FAIL;
    }
    // A bare pointer without a reference of its own; the handler above holds it.
    parameters.Append(static_cast<void*>(reference.get()));
  }
  FromTTRSCall call{iTTRS, iContext, iType, KVRQDMCGCylinder, KVRQDMCGThreadCylinder, true,
                    &parameters, false, [&](KVRISpecObject** o) {
                      return CreateCylinderCG(iTTRS, iContext, reference, o, iType, nullptr, 0);
                    }};
  return CreateFromTTRS(call, oCG, oSupported);
}

// The special type stands on two TTRS: the first is asked whether it supports the type, and the
// second goes along as the parameter of that question. Both then reach CreateSpecialCG.
HRESULT KVRTPSConstructedGeomServices::CreateSpecialCGFromTTRS(KVRITTRS* iTTRS,
                                                               KVRITTRS* iSecondTTRS,
                                                               KVRBaseUnknown* iContext,
                                                               KVRQDMCGType iType,
                                                               KVRITPSCGFeature** oCG,
                                                               unsigned char* oSupported,
                                                               int iReuseMode) {
  // Wrong arguments give E_INVALIDARG here, not the E_FAIL of the sister methods, and leave the
  // outs unwritten.
  if (!iTTRS || !iSecondTTRS || !iContext || !oCG || iType != KVRQDMCGSpecial)
    return E_INVALIDARG;
  KVRRawCollPV parameters;
  // The list does not hold the TTRS; the caller's own reference keeps it alive during the call.
  parameters.Append(static_cast<void*>(iSecondTTRS));
  // The range starts and ends at 31, so no other type can pass.
  FromTTRSCall call{iTTRS, iContext, iType, KVRQDMCGSpecial, KVRQDMCGSpecial, true, &parameters,
                    true, [&](KVRISpecObject** o) {
                      return CreateSpecialCG(iTTRS, iSecondTTRS, iContext, o, iType, 0,
                                             iReuseMode);
                    }};
  return CreateFromTTRS(call, oCG, oSupported);
}

// Goes its own way beside RunCreation: the special geometry is made by the annotation set's
// factory in both modes and is not moved into a geometrical set. The order of the last steps is
// the same: update, visualisation, then PostCreation.
HRESULT KVRTPSConstructedGeomServices::CreateSpecialCG(KVRBaseUnknown* iFirst,
                                                       KVRBaseUnknown* iSecond,
                                                       KVRBaseUnknown* iContext,
                                                       KVRISpecObject** oCG, KVRQDMCGType iType,
                                                       int, int iReuseMode) {
  if (!iFirst || !iSecond || !iContext || !oCG || iType != KVRQDMCGSpecial)
    return E_INVALIDARG;
  if (!_setManager)
    return E_FAIL;
  *oCG = nullptr;
  // The first object must be a TTRS. Another kind gives an empty handler, on which FindReusableCG
  // fails and ends the creation.
  KVRITTRS_var first(iFirst);
  KVRBaseUnknown_var found;
  unsigned char foundFlag = 0;
  if (FAILED(FindReusableCG(first, iType, found, &foundFlag)))
    return E_FAIL;
  // Mode 0 skips this test and creates. Mode 1 hands the existing object out, and needs the object
  // itself and not just the mark. Another value refuses as soon as the mark is set.
  if (foundFlag && iReuseMode != 0) {
    if (iReuseMode == 1 && found)
      return found->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oCG));
    return E_FAIL;
  }
  KVRBaseUnknown_var set;
  // The creation paths ask for the set with 0 as second argument; the paths that just look for it
  // pass 1.
  if (FAILED(_setManager->GetSetOfProduct(iContext, 0, set.OutTyped(), nullptr)) || !set)
    return E_FAIL;
  // The factory is an interface of the annotation set, so the new geometry is made by the set that
  // belongs to iContext.
  KVRITPSCGFactory_var factory(set.get());
  KVRBaseUnknown_var made;
  if (!factory || FAILED(factory->CreateSpecial(iFirst, iSecond, made.OutTyped())) || !made)
    return E_FAIL;
  const HRESULT result =
      made->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oCG));
  if (FAILED(result))
    return result;
  // An update that fails does not undo the creation: the feature is handed out and shown as it
  // stands.
  UpdateObject(*oCG);
  if (KVRITPSVisuUpdate_var visu(*oCG); visu) {
    visu->CreateVisu(0, nullptr);
    visu->CreateNode();
  }
  // Comes last, when the feature is updated and has its visualisation. A feature without this
  // interface is still a success.
  if (KVRITPSCGFeature_var cg(*oCG); cg)
    cg->PostCreation();
  return result;
}

// Wraps the constructed geometry in an RGE and asks the TTRS factory for the TTRS of that single
// element. Both factories come from the context, so the context decides where the TTRS is made.
// The third object and the value that GetFactories gives are not used here.
HRESULT KVRTPSConstructedGeomServices::GetTTRSOfCG(KVRITPSCGFeature* iCG, KVRBaseUnknown* iContext,
                                                   KVRITTRS** oTTRS) {
  if (!iCG || !iContext || !oTTRS || !_TTRSFactoryComponent)
    return E_FAIL;
  *oTTRS = nullptr;
  KVRITTRSFactory_var ttrsFactory;
  KVRIRGEFactory_var rgeFactory;
  KVRBaseUnknown_var third;
  int value = 0;
  if (FAILED(_TTRSFactoryComponent->GetFactories(0, iContext, ttrsFactory.OutTyped(),
                                                 rgeFactory.OutTyped(), third.OutTyped(),
                                                 &value)) ||
      !ttrsFactory || !rgeFactory)
    return E_FAIL;
  KVRIRGE_var rge;
  // The RGE is the form in which a TTRS takes an element; without it the geometry cannot stand in
  // the component list.
  if (FAILED(rgeFactory->CreateRGE(KVRBaseUnknown_var(iCG), rge, 0)) || !rge)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var elements;
  // One component and no more: this makes the result a TTRS of the geometry alone, the kind that
  // LinkCG takes as the geometry's own.
  elements.Append(KVRBaseUnknown_var(rge.get()));
  KVRITTRS_var ttrs;
  if (FAILED(ttrsFactory->CreateTTRS(elements, ttrs, 0)) || !ttrs)
    return E_FAIL;
  return ttrs->QueryInterface(KVRITTRS::ClassIID, reinterpret_cast<void**>(oTTRS));
}

// Walks the support components of the TTRS and searches the path of each for a constructed
// geometry. The first find ends the walk; when there is none the result is a failure and *oCG is
// not set by a find.
HRESULT KVRTPSConstructedGeomServices::GetCGOfElement(KVRITTRS* iTTRS, KVRITPSCGFeature** oCG) {
  if (!iTTRS || !oCG || !_TTRSServices)
    return E_FAIL;
  *oCG = nullptr;
  KVRIUnknownList_var components;
  // The scan constant makes the list hold the supports, from which a path to the feature can be
  // built.
  if (FAILED(_TTRSServices->GetComponentsList(iTTRS, KVRTPSScanSupports, components.OutTyped(),
                                              nullptr)) ||
      !components || components->Size() == 0)
    return E_FAIL;
  HRESULT result = E_FAIL;
  // This list counts from 0, unlike the value lists of this code, which count from 1. A component
  // that gives no path is passed over, so one bad component does not hide a good one behind it.
  for (int i = 0, count = components->Size(); i < count; ++i) {
    KVRIBuildPath_var builder(components->At(i).get());
    KVRPathElement_var path;
    if (!builder || FAILED(builder->ExtractPathElement(nullptr, path.OutTyped())) || !path)
      continue;
    // The constructed geometry may lie at some level above the leaf, so the path is searched
    // instead of reading its last element. The query then gives the caller a reference.
    KVRBaseUnknown* cg = path->Search(KVRITPSCGFeature::ClassIID);
    result = cg ? cg->QueryInterface(KVRITPSCGFeature::ClassIID, reinterpret_cast<void**>(oCG))
                : E_FAIL;
    if (SUCCEEDED(result))
      break;
  }
  return result;
}

// Looks among the TTRS of the element for one that has the element alone. If their component
// counts are 3, 1 and 1, the second one is added and the third is not looked at.
HRESULT KVRTPSConstructedGeomServices::GetTTRSListOfElement(KVRBaseUnknown* iElement,
                                                            KVRITTRSList** ioList,
                                                            unsigned char* oFound) {
  if (!iElement || !ioList || !oFound || !_TTRSServices)
    return E_FAIL;
  // A list that the caller brings is kept and added to; a null one is made here and belongs to the
  // caller, even if nothing is found afterwards.
  if (!*ioList && (FAILED(KVRCreateKVRITTRSList(ioList)) || !*ioList))
    return E_FAIL;
  *oFound = 0;
  KVRITTRSList_var ttrsOfElement;
  // An element without TTRS is an ordinary answer: S_OK with *oFound at 0.
  if (FAILED(_TTRSServices->GetTTRSOfSelectedObject(iElement, 0, ttrsOfElement.OutTyped(),
                                                    nullptr)) ||
      !ttrsOfElement)
    return S_OK;
  for (int i = 0, count = ttrsOfElement->Size(); i < count; ++i) {
    KVRITTRS_var ttrs = ttrsOfElement->At(i);
    KVRListValKVRBaseUnknown_var components;
    // More than one component means a composed TTRS, which stands for other elements too.
    if (!ttrs || FAILED(ttrs->GetComponents(components)) || components.Size() != 1)
      continue;
    (*ioList)->Add(0, ttrs.get());
    *oFound = 1;
    break;
  }
  return S_OK;
}

// Judges an element by its first geometry alone and answers with the general type of a family, for
// instance 12 for a plane; the special types such as a cone axis cannot be told from the shape.
HRESULT KVRTPSConstructedGeomServices::GetCGTypeFromGeometry(KVRBaseUnknown* iGeometry,
                                                             KVRQDMCGType* oType) {
  if (!iGeometry || !oType)
    return E_FAIL;
  KVRIGeometricElements_var elements(iGeometry);
  // GetGeometries gives a list that the caller must delete, hence the owning pointer; an object
  // without the interface leaves it null.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> geometries(
      elements ? elements->GetGeometries() : nullptr);
  if (!geometries || geometries->Size() == 0 || !(*geometries)[1])
    return E_FAIL;
  KVRBaseUnknown* first = (*geometries)[1].get();
  // The most specific interface decides: a line is no curve, a plane no surface here.
  if (KVRPoint_var(first))
    *oType = KVRQDMCGPoint;
  else if (KVRLine_var(first))
    *oType = KVRQDMCGAxis;
  else if (KVRCurve_var(first))
    *oType = KVRQDMCGCurve;
  else if (KVRPlane_var(first))
    *oType = KVRQDMCGPlane;
  else if (KVRSurface_var(first))
    *oType = KVRQDMCGSurface;
  else
    return E_FAIL;
  return S_OK;
}

// Moves the axis of a TTRS of the constructed geometry. The point, the direction and the value go
// together to ChangeTTRSBlocMath, in the same places where SetUpThreadCGParts puts a thread's
// origin, direction and size.
HRESULT KVRTPSConstructedGeomServices::SetCGAxis(KVRITPSCGFeature* iCG, const double iPoint[3],
                                                 const double iDirection[3], double* iValue,
                                                 KVRITTRS* iTTRS) {
  // The value is read through its pointer: without one there is no axis to give.
  if (!iCG || !iPoint || !iDirection || !iValue)
    return E_FAIL;
  KVRITTRS_var ttrs(iTTRS);
  // Without a TTRS from the caller the geometry's own list is used, and of that list the first
  // entry, counted from 0.
  if (!ttrs) {
    KVRITTRSList_var own;
    if (FAILED(iCG->GetOwnTTRSList(own.OutTyped())) || !own || own->Size() == 0)
      return E_FAIL;
    ttrs = own->At(0);
  }
  if (!ttrs || !_TTRSServices)
    return E_FAIL;
  return _TTRSServices->ChangeTTRSBlocMath(
      ttrs, KVRMathPoint(iPoint[0], iPoint[1], iPoint[2]),
      KVRMathDirection(iDirection[0], iDirection[1], iDirection[2]), *iValue);
}

// A type that is filtered out is no error: the answer is S_OK with 100 in *oType, and a null iType
// gives the same.
HRESULT KVRTPSConstructedGeomServices::FilterCGType(const KVRQDMCGType* iType,
                                                    KVRQDMCGType* oType) {
  if (!oType)
    return E_FAIL;
  *oType = KVRQDMCGUnset;
  // The mask has one bit for each type. Bit 13 is set, so 13 comes back as 13; bit 12 is clear, so
  // 12 comes back as 100. Types below 0 or above 30 fail the test before the shift, which would be
  // undefined for large counts.
  if (iType && KVRQDMIsFilteredCGType(*iType))
    *oType = *iType;
  return S_OK;
}


// Where constructed geometry lives.

HRESULT KVRTPSConstructedGeomServices::CurrentContext(KVRBaseUnknown* iContext,
                                                      KVRBaseUnknown_var& oContext) {
  // A context from the caller goes through as it is. Null is replaced by the current product, and
  // that is the one case in which the set manager is needed here.
  oContext = iContext;
  if (oContext)
    return S_OK;
  if (!_setManager)
    return E_FAIL;
  KVRBaseUnknown_var current;
  if (FAILED(_setManager->GetCurrentProduct(current.OutTyped(), 0)) || !current)
    return E_FAIL;
  oContext = current;
  return S_OK;
}

// An empty handler means that there is no context or no manager, or that the object found lacks
// the interface. Callers test _setManager beforehand, because with a context given this method
// uses it untested.
KVRITPSCGManager_var KVRTPSConstructedGeomServices::FindCGManager(KVRBaseUnknown* iContext,
                                                                  int iMode,
                                                                  unsigned char* ioFlag) {
  KVRBaseUnknown_var context;
  KVRBaseUnknown_var manager;
  if (FAILED(CurrentContext(iContext, context)) ||
      FAILED(_setManager->GetCGManager(context, iMode, manager.OutTyped(), ioFlag)))
    return nullptr;
  return KVRITPSCGManager_var(manager.get());
}

// Makes an empty product document, adds its root product to the process of the current editor's
// document and hands the added product out under its catalog name. This works in a process
// document; without an editor or a process the call fails before a document is made.
HRESULT KVRTPSConstructedGeomServices::CreateCGFakeProduct(KVRISpecObject** oFakeProduct) {
  if (!oFakeProduct)
    return E_FAIL;
  *oFakeProduct = nullptr;
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  KVRInit_var init(editor ? editor->GetDocument() : nullptr);
  KVRBaseUnknown_var root;
  // Attach takes over the reference that GetRootContainer gives; assigning the pointer would add a
  // second one that nobody releases.
  if (init)
    root.Attach(init->GetRootContainer("KVRIContainer"));
  KVRIJHVProcessContainer_var process(root.get());
  if (!process)
    return E_FAIL;
  KVRDocument* made = nullptr;
  if (FAILED(KVRDocumentServices::New("Product", made)) || !made)
    return E_FAIL;
  // The process takes a product, not a document, so the first root of the new document is what
  // gets added.
  KVRIDocRoots_var roots(made);
  std::unique_ptr<KVRListValKVRBaseUnknown_var> firstRoots(roots ? roots->GiveDocRoots()
                                                                 : nullptr);
  if (!firstRoots || firstRoots->Size() == 0 || FAILED(process->AddProduct((*firstRoots)[1])))
    return E_FAIL;
  // The added product is read back from the process as the last entry of its list, which relies on
  // AddProduct putting it at the end. With 4 products after the call, entry 4 is the new one.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> products(process->GetProductList());
  KVRISpecObject_var last(products && products->Size() > 0
                              ? (*products)[products->Size()].get()
                              : nullptr);
  // Both interfaces are needed: the feature for the name and the result, the product because
  // callers go on to put a part into it.
  if (!last || !KVRIProduct_var(last.get()))
    return E_FAIL;
  last->SetName(KVRMsgCatalog::BuildMessage("KVRTPS", "KVRTPS.CGFakeProductName"));
  *oFakeProduct = last.Detach();
  return S_OK;
}

// Adds a new part to the father product and fixes it there, so that the constructed geometry in it
// does not move against the father.
HRESULT KVRTPSConstructedGeomServices::CreateCGFakePart(KVRIProduct* iFather,
                                                        KVRISpecObject** oFakePart) {
  if (!oFakePart || !_setManager)
    return E_FAIL;
  *oFakePart = nullptr;
  KVRBaseUnknown_var context;
  if (FAILED(CurrentContext(iFather, context)))
    return E_FAIL;
  KVRIProduct_var father(context.get());
  if (!father)
    return E_FAIL;
  // The name is the father's product name, a dot and the catalog text. A father named "P1" and a
  // catalog text "X" give "P1.X", which tells the fake parts of several fathers apart.
  KVRUnicodeString identifier;
  father->GetProductName(identifier);
  const std::string name =
      identifier.ConvertToUTF8() + "." +
      KVRMsgCatalog::BuildMessage("KVRTPS", "KVRTPS.CGFakePartName").ConvertToUTF8();
  // Components are added through this separate interface of the father, not through the product
  // interface.
  ORVEXProducts_var components(father.get());
  if (!components)
    return E_FAIL;
  // One wide character for each UTF-8 byte and one for the end mark is enough, since a character
  // takes at least as many bytes as wide characters: a two-byte letter needs one, a four-byte one
  // at most two.
  std::vector<wchar_t> wideName(name.size() + 1);
  KVRUnicodeString(name).ConvertToWChar(wideName.data(), static_cast<int>(wideName.size()));
  KVRIProduct_var fakePart;
  if (FAILED(components->AddComponent(L"Part", wideName.data(), fakePart.OutTyped())) ||
      !fakePart)
    return E_FAIL;
  // The part stays even when it cannot be fixed.
  FixCGInProduct(fakePart, father);
  // The caller gets the feature interface, as the managers and the geometrical set work on
  // features.
  return fakePart->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oFakePart));
}

// Builds a constraint with one connector, taken from the product as seen from its father, and
// makes its reference absolute, which holds the product in place. The constraint is made in
// iFather.
HRESULT KVRTPSConstructedGeomServices::FixCGInProduct(KVRIProduct* iProduct, KVRIProduct* iFather) {
  if (!iProduct || !iFather)
    return E_FAIL;
  KVRILinkableObject_var linkable(iProduct);
  KVRBaseUnknown_var connector;
  // The connector is what the constraint refers to, so without it nothing is made and the product
  // stays free.
  if (!linkable ||
      FAILED(GetProductConnector(linkable, iProduct, iFather, 0, connector.OutTyped())) ||
      !connector)
    return E_FAIL;
  KVRListValKVRBaseUnknown_var connectors;
  connectors.Append(connector);
  KVRBaseUnknown_var constraint;
  if (FAILED(CreateConstraint(0, connectors, nullptr, iFather, constraint.OutTyped())) ||
      !constraint)
    return E_FAIL;
  // A constraint that lacks this interface is kept with the reference it was made with, and the
  // call still succeeds.
  if (KVRICst_var cst(constraint.get()); cst)
    cst->SetCstAttrValue(KVRCstAttr_Reference, KVRCstVal_Reference_Absolute, 1);
  // The fix is hidden: the show state and the visualisation's notification.
  KVRShowAttribut hidden = KVRNoShowAttr;
  // The result is ignored: a fix that cannot be hidden still does its work.
  SetCGShow(constraint, &hidden);
  return S_OK;
}

// Finds the part container in which constructed geometry is to be made. In a part document that is
// the document's own container. A product or process cannot take geometry, so there the way leads
// through a fake product, for a process, and a fake part to the part's document. The CG manager
// remembers both, so later calls find them again.
HRESULT KVRTPSConstructedGeomServices::GetCGContainer(KVRBaseUnknown* iContext, int iMode,
                                                      KVRIPrtContainer** oContainer) {
  if (!oContainer || !_setManager)
    return E_FAIL;
  *oContainer = nullptr;
  KVRITPSCGManager_var manager = FindCGManager(iContext, iMode, nullptr);
  if (!manager)
    return E_FAIL;
  // The document comes from the current product even if the caller gave a context; the context
  // serves to find the manager and to father the fake part.
  KVRBaseUnknown_var current;
  if (FAILED(CurrentContext(nullptr, current)))
    return E_FAIL;
  KVRILinkableObject_var linkable(current.get());
  KVRDocument* document = linkable ? linkable->GetLinkDocument() : nullptr;
  if (!document)
    return E_FAIL;
  // Holds the document while the pointer is in use, first this one and further down the document
  // of the fake part.
  KVRBaseUnknown_var documentHolder(document);
  if (document->IsAKindOf("KVRProduct") || document->IsAKindOf("KVRProcess")) {
    const bool process = document->IsAKindOf("KVRProcess");
    KVRBaseUnknown_var fakeProduct;
    bool fakeProductFailed = false;
    // A fake product is needed in a process alone. It is created in mode 0 only; in other modes a
    // missing one is passed over here and the fake part test below decides.
    if (process && FAILED(manager->GetFakeProduct(fakeProduct.OutTyped())) && iMode == 0) {
      // A fake part or geometrical set recorded earlier does not lie in the product about to be
      // made. Both records are cleared, so the step below makes a new part under the new product.
      manager->SetFakePart(nullptr);
      manager->SetGeometricalSet(nullptr);
      KVRISpecObject_var made;
      fakeProductFailed = FAILED(CreateCGFakeProduct(made.OutTyped())) || !made;
      if (!fakeProductFailed) {
        // Recorded at once, so that the next call finds this product instead of making a second
        // one.
        manager->SetFakeProduct(made.get());
        fakeProduct = made.get();
      }
    }
    KVRBaseUnknown_var fakePart;
    // A new fake part starts without a geometrical set, so that record is cleared before the part
    // is made.
    if (FAILED(manager->GetFakePart(fakePart.OutTyped())) || !fakePart) {
      if (iMode != 0)
        return E_FAIL;
      manager->SetGeometricalSet(nullptr);
      // The fake product is the father if there is one, else the caller's context. If both are
      // null, CreateCGFakePart turns to the current product.
      KVRIProduct_var father(fakeProduct ? fakeProduct.get() : iContext);
      KVRISpecObject_var made;
      if (SUCCEEDED(CreateCGFakePart(father, made.OutTyped())) && made) {
        manager->SetFakePart(made.get());
        fakePart = made.get();
      }
    }
    // The failure is kept until here, so the fake part is still looked up or made before the call
    // gives up.
    if (fakeProductFailed)
      return E_FAIL;
    // An empty handler, from a part that could not be made, runs through the next steps without
    // effect and ends at the document test.
    KVRIProduct_var part(fakePart.get());
    // The part is brought to structure state 2 before its document is read; one that reports 2
    // already is left alone.
    int state = 0;
    if (part && SUCCEEDED(part->GetStructureState(&state)) && state != 2)
      part->SetStructureState(2, 1);
    // The fake part in the tree is an instance. Its geometry belongs to the reference product, so
    // the reference product's document is the one to open.
    KVRIProduct_var reference = part ? part->GetReferenceProductHandler() : KVRIProduct_var();
    KVRILinkableObject_var referenceLink(reference.get());
    document = referenceLink ? referenceLink->GetLinkDocument() : nullptr;
    if (!document)
      return E_FAIL;
    // From now on the holder keeps the part's document, since the container is read from it below.
    documentHolder = document;
  }
  KVRInit_var init(document);
  // Both ways meet here: the document is now a part's, and its root container must offer the part
  // interface. If it does not, the call fails.
  KVRBaseUnknown_var root;
  if (init)
    root.Attach(init->GetRootContainer("KVRIContainer"));
  KVRIPrtContainer_var container(root.get());
  if (!container)
    return E_FAIL;
  *oContainer = container.Detach();
  return S_OK;
}

// Returns the geometrical set that the manager has on record and otherwise makes one, if iMode is
// 0. CollectCGs passes 1, so that a mere listing does not create anything.
HRESULT KVRTPSConstructedGeomServices::GetOrCreateCGOpenBody(unsigned char iSetCurrent,
                                                             KVRBaseUnknown* iContext, int iMode,
                                                             KVRIPXVTool** oGeometricalSet,
                                                             unsigned char* ioFlag) {
  if (!oGeometricalSet)
    return E_FAIL;
  *oGeometricalSet = nullptr;
  // The manager is asked with 1 even when creation is allowed: the search must not bring one into
  // being, as CreateCGOpenBody does its own search with 0.
  if (_setManager)
    if (KVRITPSCGManager_var manager = FindCGManager(iContext, 1, nullptr); manager) {
      KVRBaseUnknown_var set;
      if (SUCCEEDED(manager->GetGeometricalSet(set.OutTyped())) && set)
        return set->QueryInterface(KVRIPXVTool::ClassIID,
                                   reinterpret_cast<void**>(oGeometricalSet));
    }
  if (iMode != 0)
    return E_FAIL;
  return CreateCGOpenBody(iSetCurrent, iContext, oGeometricalSet, ioFlag);
}

// Makes the geometrical set in the part behind GetCGContainer and records it with the manager.
// Since the container is asked for in mode 0, this can also create the fake product and the fake
// part.
HRESULT KVRTPSConstructedGeomServices::CreateCGOpenBody(unsigned char iSetCurrent,
                                                        KVRBaseUnknown* iContext,
                                                        KVRIPXVTool** oGeometricalSet,
                                                        unsigned char* ioFlag) {
  KVRIPrtContainer_var container;
  if (FAILED(GetCGContainer(iContext, 0, container.OutTyped())) || !container)
    return E_FAIL;
  KVRIMechanicalRootFactory_var factory(container.get());
  KVRISpecObject_var part;
  if (FAILED(container->GetPart(part.OutTyped())) || !part)
    return E_FAIL;
  // The container is the first choice as factory; a container without that interface leaves the
  // work to the part.
  KVRIMechanicalRootFactory_var rootFactory =
      factory ? factory : KVRIMechanicalRootFactory_var(part.get());
  if (!rootFactory)
    return E_FAIL;
  const KVRUnicodeString name = KVRMsgCatalog::BuildMessage("KVRTPS", "KVRTPS.CGOpenBodyName");
  KVRISpecObject_var set;
  if (FAILED(rootFactory->CreateGeometricalSet(name, part, set.OutTyped(), 0)) || !set)
    return E_FAIL;
  const HRESULT result =
      set->QueryInterface(KVRIPXVTool::ClassIID, reinterpret_cast<void**>(oGeometricalSet));
  if (FAILED(result))
    return result;
  // The record is what GetOrCreateCGOpenBody reads the next time. If no manager can be had, the
  // set is still handed out, but it is not recorded.
  if (KVRITPSCGManager_var manager = FindCGManager(iContext, 0, ioFlag); manager)
    manager->SetGeometricalSet(set);
  // Changing the part's current feature affects where the user goes on working, so it happens on
  // request alone.
  if (iSetCurrent)
    if (KVRIPrtManagement_var management(part.get()); management)
      management->SetCurrentFeature(set);
  return result;
}

// Collects constructed geometry from one product, from the current part, or from the current
// product and what lies below it. iProduct decides first, then the kind of the document in the
// editor.
HRESULT KVRTPSConstructedGeomServices::GetAllCGs(KVRIUnknownList** ioList, KVRIProduct* iProduct) {
  if (!ioList || !_setManager)
    return E_FAIL;
  // Remembers whether the list was made here, since this decides the result at the end.
  const bool made = !*ioList;
  if (made && (FAILED(KVRCreateKVRIUnknownList(ioList)) || !*ioList))
    return S_OK;
  KVRIUnknownList* list = *ioList;
  // Bundles the list with the set of objects already added, so that one duplicate test spans the
  // calls of CollectCGs below.
  CollectedCGs collected(list);
  // A product in work mode 1 is not searched; an object without the extension counts as mode 0 and
  // is. The mode is tested on the product where the search starts, not on its children.
  auto workMode = [](KVRBaseUnknown* iObject) {
    KVRProductExt_var extension(iObject);
    return extension ? extension->GetWorkMode() : 0;
  };
  if (iProduct) {
    if (workMode(iProduct) != 1)
      CollectCGs(iProduct, collected);
    return made ? S_OK : E_FAIL;
  }
  // In a part there is no product tree to walk; a null context makes CollectCGs use the current
  // product.
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  KVRDocument* document = editor ? editor->GetDocument() : nullptr;
  if (document && document->IsAKindOf("KVRPart")) {
    CollectCGs(nullptr, collected);
    return made ? S_OK : E_FAIL;
  }
  KVRBaseUnknown_var context;
  if (SUCCEEDED(CurrentContext(nullptr, context)) && workMode(context) != 1) {
    CollectCGs(context, collected);
    KVRIProduct_var product(context.get());
    // GetAllChildren reaches down through the levels and its list must be deleted here. It may be
    // null, which the loop condition allows for.
    std::unique_ptr<KVRListValKVRBaseUnknown_var> below(
        product ? product->GetAllChildren("KVRIProduct") : nullptr);
    for (int i = 1; below && i <= below->Size(); ++i) {
      KVRBaseUnknown_var child = (*below)[i];
      CollectCGs(child, collected);
      KVRIProduct_var childProduct(child.get());
      // Asked for the null answer alone: no list of direct children marks a leaf. A child that has
      // further products under it needs no look at its reference, because those products come up
      // in this loop themselves.
      std::unique_ptr<KVRListValKVRBaseUnknown_var> direct(
          childProduct ? childProduct->GetChildren("KVRIProduct") : nullptr);
      if (direct || !childProduct)
        continue;
      // A leaf: the first root of its reference product's document (that reference product)
      // too.
      if (KVRIProduct_var reference = childProduct->GetReferenceProductHandler(); reference)
        CollectCGs(reference, collected);
    }
  }
  return made ? S_OK : E_FAIL;
}

// Adds what one context holds. A recorded geometrical set is the source if there is one, and the
// annotation set's own list otherwise; the two are not mixed. A context with neither adds nothing
// and still gives S_OK.
HRESULT KVRTPSConstructedGeomServices::CollectCGs(KVRBaseUnknown* iContext,
                                                  CollectedCGs& ioCollected) {
  if (!ioCollected.list)
    return E_FAIL;
  KVRIPXVTool_var geometricalSet;
  // Mode 1 looks the set up without creating it.
  if (SUCCEEDED(GetOrCreateCGOpenBody(0, iContext, 1, geometricalSet.OutTyped(), nullptr)) &&
      geometricalSet) {
    KVRIDescendants_var descendants(geometricalSet.get());
    KVRListValKVRBaseUnknown_var children;
    if (descendants)
      descendants->GetAllChildren("KVRITPSGeometry", children);
    for (int i = 1; i <= children.Size(); ++i) {
      // A COM object gives the same IUnknown pointer however it is reached, so comparing these
      // pointers compares objects. Other interface pointers of one object may differ.
      IUnknown_var cg;
      if (!children[i] || FAILED(children[i]->QueryInterface(IID_IUnknown, cg.Out())) || !cg)
        continue;
      // The identity test reads a set kept beside the list, so the list keeps its order.
      if (ioCollected.held.insert(cg.get()).second)
        ioCollected.list->Append(cg.get());
    }
    return S_OK;
  }
  // Set mode: no geometrical set is recorded, so the geometry hangs directly in the annotation
  // set. Asking with 1 finds the set of the context without creating it.
  KVRBaseUnknown_var context;
  KVRBaseUnknown_var set;
  if (!_setManager || FAILED(CurrentContext(iContext, context)) ||
      FAILED(_setManager->GetSetOfProduct(context, 1, set.OutTyped(), nullptr)))
    return S_OK;
  KVRIQDMSet_var qdmSet(set.get());
  KVRIUnknownList_var cgs;
  if (!qdmSet || FAILED(qdmSet->GetCGList(cgs.OutTyped())) || !cgs)
    return S_OK;
  for (int i = 0, count = cgs->Size(); i < count; ++i) {
    IUnknown_var cg = cgs->At(i);
    if (cg)
      ioCollected.list->Append(cg.get());
  }
  return S_OK;
}

// The public way to the manager that FindCGManager gives inside. It looks with 1 and hands out the
// identity, so callers can compare managers or ask for the interface they need.
HRESULT KVRTPSConstructedGeomServices::GetConstructedGeomManager(KVRBaseUnknown* iContext,
                                                                 IUnknown** oManager) {
  if (!oManager || !_setManager)
    return E_FAIL;
  *oManager = nullptr;
  KVRBaseUnknown_var context;
  KVRBaseUnknown_var manager;
  if (FAILED(CurrentContext(iContext, context)))
    return E_FAIL;
  const HRESULT found = _setManager->GetCGManager(context, 1, manager.OutTyped(), nullptr);
  if (FAILED(found) || !manager)
    return E_FAIL;
  return manager->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(oManager));
}

// Appends the part container of a part, or those of the parts below an assembly. Two instances of
// the same part append its container twice, as no test for duplicates is made.
HRESULT KVRTPSConstructedGeomServices::GetPartContainers(KVRIProduct* iProduct,
                                                         KVRRawCollPV* oContainers,
                                                         unsigned char* oIsPart) {
  if (!iProduct || !oContainers)
    return E_FAIL;
  if (oIsPart)
    *oIsPart = 0;
  // Success means that this call added something. With 2 entries before and none added, 2 > 2 is
  // false and the answer is E_FAIL, although the collection is not empty.
  const int before = oContainers->Size();
  // A product without a document or without a part container is passed over, so subassemblies in
  // the list do no harm.
  auto append = [&](KVRBaseUnknown* iProductObject) {
    KVRILinkableObject_var link(iProductObject);
    KVRInit_var init(link ? link->GetLinkDocument() : nullptr);
    KVRBaseUnknown_var root;
    if (init)
      root.Attach(init->GetRootContainer("KVRIPrtContainer"));
    // Detach leaves the reference with the bare pointer in the collection. If the handler released
    // it here, the caller could be left with a dangling pointer.
    if (KVRIPrtContainer_var container(root.get()); container)
      oContainers->Append(static_cast<void*>(container.Detach()));
  };
  // A part instance leads to its own document, so it is used directly; the children of an assembly
  // go through their reference products.
  if (KVRPrdIsAProductFromKVRPart(iProduct)) {
    if (oIsPart)
      *oIsPart = 1;
    append(iProduct);
  } else {
    std::unique_ptr<KVRListValKVRBaseUnknown_var> below(iProduct->GetAllChildren("KVRIProduct"));
    for (int i = 1; below && i <= below->Size(); ++i)
      if (KVRIProduct_var child((*below)[i].get()); child)
        append(child->GetReferenceProductHandler().get());
  }
  return oContainers->Size() > before ? S_OK : E_FAIL;
}

// Looks for the factory that belongs to the annotation set the geometry lies in, and makes a new
// one if that set has none. The father of the feature leads to the set.
HRESULT KVRTPSConstructedGeomServices::GetGeometricFactory(KVRITPSCGFeature* iCG,
                                                           KVRGeoFactory** oFactory,
                                                           unsigned char* oCreated) {
  if (!iCG || !oFactory || !oCreated || !_setManager)
    return E_FAIL;
  *oFactory = nullptr;
  int type = KVRQDMCGUnset;
  if (FAILED(iCG->GetGeometryType(&type)))
    return E_FAIL;
  KVRBaseUnknown_var start(iCG);
  // Thread planes and thread cylinders are followed from their support object, not from
  // themselves, so the father looked up below is the support's. The planes give it through the
  // angle interface, the cylinder through its own.
  if (type == KVRQDMCGUpperThreadPlane || type == KVRQDMCGLowerThreadPlane) {
    KVRITPSCGAngle_var angle(iCG);
    start = nullptr;
    if (angle)
      angle->GetSupportObject(start.OutTyped());
  } else if (type == KVRQDMCGThreadCylinder) {
    KVRITPSThreadCylinderCG_var cylinder(iCG);
    start = nullptr;
    if (cylinder)
      cylinder->GetSupportObject(start.OutTyped());
  }
  // Also catches a thread type whose support could not be read: start is null then.
  KVRISpecObject_var feature(start.get());
  if (!feature)
    return E_FAIL;
  KVRISpecObject_var father;
  // Without a father there is no set to ask, so the set of the current product steps in, and its
  // answer is returned as it comes.
  if (FAILED(feature->GetFather(father.OutTyped())) || !father) {
    KVRBaseUnknown_var context;
    KVRBaseUnknown_var set;
    if (FAILED(CurrentContext(nullptr, context)) ||
        FAILED(_setManager->GetSetOfProduct(context, 1, set.OutTyped(), nullptr)))
      return E_FAIL;
    KVRIQDMSet_var qdmSet(set.get());
    return qdmSet ? qdmSet->GetGeometricFactory(oFactory) : E_FAIL;
  }
  KVRIQDMSet_var fatherSet(father.get());
  if (!fatherSet)
    return E_FAIL;
  if (SUCCEEDED(fatherSet->GetGeometricFactory(oFactory)) && *oFactory)
    return S_OK;
  // The set gave no factory: a new one is made, and its reference passes to the caller. The mark
  // lets the caller tell it from a factory that belongs to a set.
  KVRGeoFactory_var made;
  if (FAILED(KVRCreateZKBContainer(0.001, made.OutTyped())) || !made)
    return E_FAIL;
  *oFactory = made.Detach();
  *oCreated = 1;
  return S_OK;
}

// Changes the stored show state and then tells the visualisation; the stored state alone would not
// reach a view that is already drawn.
HRESULT KVRTPSConstructedGeomServices::SetCGShow(IUnknown* iObject, KVRShowAttribut* iShow) {
  // A missing show state is refused like a missing object: there is nothing to apply.
  if (!iObject || !iShow)
    return E_FAIL;
  KVRIVisProperties_var properties(iObject);
  KVRIModelEvents_var dispatcher(iObject);
  // Both interfaces are tested before the first change, so a refused call leaves the object as it
  // was.
  if (!properties || !dispatcher)
    return E_FAIL;
  KVRVisPropertiesValues values;
  values.SetShowAttr(*iShow);
  // The last argument limits the change to the show state; colour and the other properties in the
  // same structure are not applied.
  properties->SetPropertiesAtt(values, KVRVisPropertyShow);
  // The visualisation learns the new state from the model events of the object itself.
  KVRModifyShowAttribut notification(properties->GetImpl(), *iShow, 1, 0);
  dispatcher->Dispatch(notification);
  return S_OK;
}


// Creation of constructed-geometry features.

HRESULT KVRTPSConstructedGeomServices::UpdateObject(KVRBaseUnknown* iObject) {
  // Turns the errors that an update throws into a result, so that creations can go on after a
  // failed update. The callers here do not look at the result.
  KVRISpecObject_var feature(iObject);
  if (!feature)
    return E_FAIL;
  try {
    feature->Update();
  } catch (const KVRError&) {
    // The caught error is also kept as the last error; it is cleared so that later code does not
    // take it for its own.
    KVRError::KVRCleanLastError();
    return E_FAIL;
  }
  return S_OK;
}

// Searches the TTRS that represent iTTRS for one that stands on a constructed geometry of the
// wanted type, and then checks that the geometry really belongs to iTTRS. The check differs
// between set mode and geometrical-set mode.
HRESULT KVRTPSConstructedGeomServices::FindReusableCG(KVRITTRS* iTTRS, KVRQDMCGType iType,
                                                      KVRBaseUnknown_var& oFound,
                                                      unsigned char* oFoundFlag) {
  oFound = nullptr;
  if (!iTTRS || !oFoundFlag || !_TTRSServices)
    return E_FAIL;
  *oFoundFlag = 0;
  KVRITTRSList_var representing;
  if (FAILED(_TTRSServices->GetRepresentingTTRS(iTTRS, 1, representing.OutTyped(), 0)))
    return E_FAIL;
  const int count = representing ? representing->Size() : 0;
  // Counts the entries that could be read. Without a find, the answer "there is none" is given
  // only if all were read: with 3 entries of which one is null, fetched is 2 and the search fails,
  // so the caller does not create a possible duplicate.
  int fetched = 0;
  for (int i = 0; i < count; ++i) {
    KVRITTRS_var r = representing->At(i);
    if (!r)
      continue;
    ++fetched;
    KVRListValKVRBaseUnknown_var components;
    r->GetComponents(components);
    // The geometry is reached through the first component: an RGE whose support is the constructed
    // geometry. A component of another kind gives an empty handler and is passed over.
    KVRIRGE_var rge(components.Size() > 0 ? components[1].get() : nullptr);
    KVRBaseUnknown_var support;
    if (!rge || FAILED(rge->GetSupport(support)) || !support)
      continue;
    // The type starts as 100, so a geometry that does not report its type cannot match one of the
    // types 0 to 31.
    KVRITPSCGFeature_var cg(support.get());
    int type = KVRQDMCGUnset;
    if (!cg || FAILED(cg->GetGeometryType(&type)) || type != iType)
      continue;
    // Set mode: the geometry names its source itself, as its first input. The mode is asked with a
    // null context, so it is that of the current product.
    if (!CheckConstructedGeomManager(nullptr)) {
      KVRIUnknownList_var inputs;
      if (SUCCEEDED(cg->GetInputs(inputs.OutTyped())) && inputs && inputs->Size() > 0 &&
          KVRComCmp(inputs->At(0).get(), iTTRS)) {
        oFound = cg.get();
        *oFoundFlag = 1;
        break;
      }
      continue;
    }
    // Geometrical-set mode: what counts is that the geometrical set found from iTTRS has a child
    // with this very TTRS as its own.
    if (InGeometricalSetOfTTRS(iTTRS, r)) {
      *oFoundFlag = 1;
      break;
    }
  }
  return *oFoundFlag || fetched == count ? S_OK : E_FAIL;
}

// Climbs from iTTRS to the root of its feature tree, from there to the container and its CG
// manager, and then looks through the recorded geometrical set. A step that fails answers false,
// the same as not being found.
bool KVRTPSConstructedGeomServices::InGeometricalSetOfTTRS(KVRITTRS* iTTRS, KVRITTRS* iOwn) {
  // The root of the TTRS's feature tree lies in its container, with the container's CG manager.
  KVRISpecObject_var feature(iTTRS);
  KVRISpecObject_var root;
  KVRBaseUnknown_var container;
  if (!feature || FAILED(feature->GetRootFather(root.OutTyped())) || !root ||
      FAILED(root->GetFeatContainer(container.OutTyped())))
    return false;
  KVRIContainer_var members(container.get());
  KVRIUnknownList_var managers;
  // The first manager in the container is taken.
  if (!members || FAILED(members->ListMembersHere("KVRITPSCGManager", managers.OutTyped())) ||
      !managers || managers->Size() == 0)
    return false;
  KVRITPSCGManager_var manager(managers->At(0).get());
  KVRBaseUnknown_var set;
  if (!manager || FAILED(manager->GetGeometricalSet(set.OutTyped())) || !set)
    return false;
  KVRIDescendants_var children(set.get());
  // Children count from 1, while the own TTRS list counts from 0. The first own TTRS is the one
  // that identifies the child, so the others are not compared.
  for (int i = 1, n = children ? children->GetNumberOfChildren() : 0; i <= n; ++i) {
    KVRITPSCGFeature_var child(children->GetChildAtPosition(i).get());
    KVRITTRSList_var own;
    if (child && SUCCEEDED(child->GetOwnTTRSList(own.OutTyped())) && own && own->Size() > 0 &&
        KVRComCmp(own->At(0).get(), iOwn))
      return true;
  }
  return false;
}

// Decides the mode, and is more than a question: if the manager's geometrical set is empty, or
// there is none, it removes the manager and answers 0. The answer is 1 or 0 in an HRESULT, and
// SUCCEEDED is true for both, so callers test the value itself.
HRESULT KVRTPSConstructedGeomServices::CheckConstructedGeomManager(KVRBaseUnknown* iContext) {
  // If this project check fails, geometrical-set mode holds without a look at the manager, and
  // nothing is removed.
  if (!KVRTPSCheckProject("TPSWJT14CG", 14))
    return 1;
  // Without a manager there is no geometrical set to work in, so set mode is the answer here and
  // in the next tests.
  if (!_setManager)
    return 0;
  KVRBaseUnknown_var context;
  KVRBaseUnknown_var found;
  if (FAILED(CurrentContext(iContext, context)) ||
      FAILED(_setManager->GetCGManager(context, 1, found.OutTyped(), nullptr)) || !found)
    return 0;
  IUnknown_var identity;
  if (FAILED(found->QueryInterface(IID_IUnknown, identity.Out())) || !identity)
    return 0;
  // A manager exists but cannot be examined or removed: it stays, and so does geometrical-set
  // mode.
  KVRITPSCGManager_var manager(found.get());
  if (!manager)
    return 1;
  KVRITPSDeletionService_var deletion;
  if (FAILED(KVRTPSInstantiateComponent(kTPSDeletionService, deletion.Out())) || !deletion)
    return 1;
  KVRBaseUnknown_var set;
  // If no set is recorded this block is skipped and the manager goes at once.
  if (SUCCEEDED(manager->GetGeometricalSet(set.OutTyped())) && set) {
    KVRIDescendants_var descendants(set.get());
    KVRListValKVRBaseUnknown_var cgs;
    if (descendants)
      descendants->GetAllChildren("KVRITPSGeometry", cgs);
    // One constructed geometry in the set is enough to keep the mode and to leave everything in
    // place.
    if (cgs.Size() > 0)
      return 1;
    // An empty geometrical set: its home goes, then the manager.
    KVRBaseUnknown_var fakeProduct;
    // The outermost home goes: the fake product if there is one, else the fake part, else the set
    // alone. The inner ones lie within it and need no removal of their own.
    KVRBaseUnknown_var fakePart;
    if (SUCCEEDED(manager->GetFakeProduct(fakeProduct.OutTyped())) && fakeProduct) {
      // The fake product leaves the process of the current context's document.
      KVRILinkableObject_var linkable(context.get());
      KVRInit_var init(linkable ? linkable->GetLinkDocument() : nullptr);
      KVRBaseUnknown_var root;
      if (init)
        root.Attach(init->GetRootContainer("KVRIContainer"));
      // A fake product is taken out by the process that holds it, not by the deletion service as
      // the other two are.
      if (KVRIJHVProcessContainer_var process(root.get()); process)
        process->RemoveProduct(fakeProduct);
    }
    else if (SUCCEEDED(manager->GetFakePart(fakePart.OutTyped())) && fakePart)
      deletion->RemoveObject(fakePart);
    else
      deletion->RemoveObject(set);
  }
  // The mode changes only if the manager is really gone; when its removal fails, geometrical-set
  // mode goes on.
  return SUCCEEDED(deletion->RemoveObject(found)) ? 0 : 1;
}

// The common route of the simple feature creations: look for a reusable one, choose the mode,
// create through the matching factory, then call PostCreation. iCall brings the two factory calls,
// of which one at most is run. iContext is required in both modes, though geometrical-set mode
// works with the current product.
HRESULT KVRTPSConstructedGeomServices::RunCreation(KVRBaseUnknown* iContext, KVRISpecObject** oCG,
                                                   const CreationCall& iCall) {
  if (!iCall.ttrs || !iContext || !oCG || !_setManager)
    return E_FAIL;
  *oCG = nullptr;
  KVRBaseUnknown_var found;
  unsigned char foundFlag = 0;
  // A search that fails stops the creation, since it is then not known whether the geometry exists
  // already.
  if (FAILED(FindReusableCG(iCall.ttrs, iCall.type, found, &foundFlag)))
    return E_FAIL;
  // With mode 0 a find is ignored and a second geometry is made. Mode 1 hands the found one out
  // and skips the update and PostCreation, which it went through when it was made. Other modes
  // fail on a find.
  if (foundFlag && iCall.reuseMode != 0) {
    if (iCall.reuseMode != 1 || !found)
      return E_FAIL;
    if (iCall.created)
      *iCall.created = 0;
    return found->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oCG));
  }
  HRESULT result = E_FAIL;
  // Asked anew after the search, because this call chooses the factory. It may remove an empty
  // manager first, and the creation then goes to the annotation set.
  if (!CheckConstructedGeomManager(nullptr)) {
    KVRBaseUnknown_var set;
    if (FAILED(_setManager->GetSetOfProduct(iContext, 0, set.OutTyped(), nullptr)) || !set)
      return E_FAIL;
    // The annotation set is its own factory; the new feature is made within it.
    KVRITPSCGFactory_var factory(set.get());
    if (!factory)
      return E_FAIL;
    KVRBaseUnknown_var made;
    result = iCall.setCall(factory, made.OutTyped());
    // Written as soon as the factory succeeds, before the feature interface is asked for. The
    // callers that pass null for it do without the mark.
    if (SUCCEEDED(result) && iCall.created)
      *iCall.created = 1;
    // A factory that reports success without an object is treated as failed.
    if (SUCCEEDED(result))
      result = made ? made->QueryInterface(KVRISpecObject::ClassIID,
                                           reinterpret_cast<void**>(oCG))
                    : E_FAIL;
    if (SUCCEEDED(result)) {
      // The update comes before the visualisation, which is built from the feature's updated
      // geometry. The result of the update is not looked at, so the feature is handed out in
      // either case.
      UpdateObject(*oCG);
      if (KVRITPSVisuUpdate_var visu(*oCG); visu) {
        visu->CreateVisu(0, nullptr);
        visu->CreateNode();
      }
    }
  } else {
    // Mode 0 creates the fake product and the fake part if they are missing, so the first creation
    // in an assembly can also add a part to it.
    KVRIPrtContainer_var container;
    if (FAILED(GetCGContainer(nullptr, 0, container.OutTyped())) || !container)
      return E_FAIL;
    KVRITPSCGContainerFactory_var factory(container.get());
    if (!factory)
      return E_FAIL;
    // The container's factory writes straight to *oCG as a feature, so no query is needed as in
    // set mode.
    result = iCall.containerCall(factory, oCG);
    if (SUCCEEDED(result) && *oCG)
      PlaceInGeometricalSet(*oCG, iCall.type, iCall.flag);
  }
  // Common to both modes, and after the feature has its final place.
  if (SUCCEEDED(result) && *oCG)
    if (KVRITPSCGFeature_var cg(*oCG); cg)
      cg->PostCreation();
  return result;
}

// Moves a new feature from where the container's factory put it into the geometrical set, updates
// it there and gives it a name that fits its type. It returns nothing: a step that fails ends the
// work and leaves a usable feature.
void KVRTPSConstructedGeomServices::PlaceInGeometricalSet(KVRISpecObject* iCG, KVRQDMCGType iType,
                                                          unsigned char* ioFlag) {
  KVRIPXVTool_var set;
  // The recorded set is preferred, so that the constructed geometry of one context gathers in one
  // set.
  if (KVRITPSCGManager_var manager = FindCGManager(nullptr, 1, nullptr); manager) {
    KVRBaseUnknown_var recorded;
    if (SUCCEEDED(manager->GetGeometricalSet(recorded.OutTyped())))
      set = recorded.get();
  }
  // 0 leaves the part's current feature as it is: the user did not ask for this set.
  if (!set)
    CreateCGOpenBody(0, nullptr, set.OutTyped(), ioFlag);
  KVRIDescendants_var children(set.get());
  // Without its geometrical set the constructed geometry stays where the factory put it.
  if (!children || FAILED(children->Append(iCG)))
    return;
  // The update follows the move, so the feature is computed in its new place.
  UpdateObject(iCG);
  KVRIAlias_var alias(iCG);
  if (!alias || iType == KVRQDMCGUnset)
    return;
  // Only the number at the end of the given name is kept. "Plane.3" with the catalog text "X"
  // becomes "X.3"; of "A.B.4" just ".4" remains, because the last dot counts.
  const std::string given = alias->GetAlias().ConvertToUTF8();
  const std::size_t dot = given.rfind('.');
  const KVRUnicodeString message = KVRMsgCatalog::BuildMessage(
      "KVRTPS", KVRString((std::string("KVRTPS.") + KVRQDMCGTypeName(iType)).c_str()));
  // An alias without a dot leaves the message alone.
  const std::string rest = dot == std::string::npos ? std::string() : given.substr(dot);
  alias->SetAlias(KVRUnicodeString(message.ConvertToUTF8() + rest));
}

// Describes the creation of a point for both modes and leaves the work to RunCreation. The two
// factories take the same values in a different order: the set's has the TTRS first, the
// container's the out pointer.
HRESULT KVRTPSConstructedGeomServices::CreatePointCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                                     KVRISpecObject** oCG, KVRQDMCGType iType,
                                                     unsigned char* ioFlag, int iReuseMode) {
  // The null after ioFlag is the place for the created mark; of these creations only CreatePlaneCG
  // fills it.
  CreationCall call{iTTRS, iType, iReuseMode, ioFlag, nullptr,
                    [&](KVRITPSCGFactory* f, KVRBaseUnknown** o) {
                      return f->CreatePoint(iTTRS, o, iType);
                    },
                    [&](KVRITPSCGContainerFactory* f, KVRISpecObject** o) {
                      return f->CreatePoint(o, iTTRS, iType);
                    }};
  return RunCreation(iContext, oCG, call);
}

// Differs from the point in the factory method alone. The type is not held against the axis range
// here; CreateAxisFromTTRS does that for its callers.
HRESULT KVRTPSConstructedGeomServices::CreateAxisCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                                    KVRISpecObject** oCG, KVRQDMCGType iType,
                                                    unsigned char* ioFlag, int iReuseMode) {
  CreationCall call{iTTRS, iType, iReuseMode, ioFlag, nullptr,
                    [&](KVRITPSCGFactory* f, KVRBaseUnknown** o) {
                      return f->CreateAxis(iTTRS, o, iType);
                    },
                    [&](KVRITPSCGContainerFactory* f, KVRISpecObject** o) {
                      return f->CreateAxis(o, iTTRS, iType);
                    }};
  return RunCreation(iContext, oCG, call);
}

// The one simple creation that reports whether the plane is new.
HRESULT KVRTPSConstructedGeomServices::CreatePlaneCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                                     KVRISpecObject** oCG, KVRQDMCGType iType,
                                                     unsigned char* oCreated, int iReuseMode) {
  // oCreated stands in two places: as the flag that is handed on when a geometrical set has to be
  // made, and as the mark that RunCreation writes.
  CreationCall call{iTTRS, iType, iReuseMode, oCreated, oCreated,
                    [&](KVRITPSCGFactory* f, KVRBaseUnknown** o) {
                      // The null is the support object, which a plain plane has none of;
                      // CreateThreadCGParts passes one for the two thread planes.
                      return f->CreatePlane(iTTRS, o, iType, nullptr);
                    },
                    [&](KVRITPSCGContainerFactory* f, KVRISpecObject** o) {
                      return f->CreatePlane(o, iTTRS, iType);
                    }};
  return RunCreation(iContext, oCG, call);
}

// The reference plane goes to both factories as it is. That it stands on the same TTRS is tested
// in CreateCircleFromTTRS, so a caller that comes here directly must see to it.
HRESULT KVRTPSConstructedGeomServices::CreateCircleCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                                      KVRISpecObject* iReference,
                                                      KVRISpecObject** oCG, KVRQDMCGType iType,
                                                      unsigned char* ioFlag, int iReuseMode) {
  // Only the intersecting circle is built without a reference plane.
  if (!iReference && iType != KVRQDMCGIntersectingCircle)
    return E_FAIL;
  // Both lambdas capture iReference by reference to the parameter, so a null for type 30 reaches
  // the factory as null.
  CreationCall call{iTTRS, iType, iReuseMode, ioFlag, nullptr,
                    [&](KVRITPSCGFactory* f, KVRBaseUnknown** o) {
                      return f->CreateCircle(iTTRS, iReference, o, iType);
                    },
                    [&](KVRITPSCGContainerFactory* f, KVRISpecObject** o) {
                      return f->CreateCircle(o, iReference, iTTRS, iType);
                    }};
  return RunCreation(iContext, oCG, call);
}

// Creates the four cylinder types with one factory method; the mark and the type together tell the
// factory what iReference is for.
HRESULT KVRTPSConstructedGeomServices::CreateCylinderCG(KVRITTRS* iTTRS, KVRBaseUnknown* iContext,
                                                        KVRITTRS* iReference,
                                                        KVRISpecObject** oCG, KVRQDMCGType iType,
                                                        unsigned char* ioFlag, int iReuseMode) {
  // 1 for type 24, 0 for 22, 23 and 25. A caller that passes type 24 must bring the reference
  // TTRS, as it is not tested here.
  const unsigned char isReference = iType == KVRQDMCGRefCirclingCylinder ? 1 : 0;
  CreationCall call{iTTRS, iType, iReuseMode, ioFlag, nullptr,
                    [&](KVRITPSCGFactory* f, KVRBaseUnknown** o) {
                      return f->CreateCylinder(iTTRS, iReference, o, isReference, iType, nullptr);
                    },
                    [&](KVRITPSCGContainerFactory* f, KVRISpecObject** o) {
                      return f->CreateCylinder(o, iTTRS, iReference, isReference, iType);
                    }};
  return RunCreation(iContext, oCG, call);
}

// iFirst takes the part of the TTRS in RunCreation, both for the reuse search and as the object
// that must not be null. iSecond goes to the factory untested.
HRESULT KVRTPSConstructedGeomServices::CreateCGFromTwoElements(
    KVRITTRS* iFirst, KVRBaseUnknown* iContext, KVRISpecObject** oCG, KVRQDMCGType iType,
    unsigned char* ioFlag, int iReuseMode, KVRBaseUnknown* iSecond) {
  CreationCall call{iFirst, iType, iReuseMode, ioFlag, nullptr,
                    [&](KVRITPSCGFactory* f, KVRBaseUnknown** o) {
                      return f->CreateFromTwoElements(iFirst, iSecond, o, iType);
                    },
                    [&](KVRITPSCGContainerFactory* f, KVRISpecObject** o) {
                      return f->CreateFromTwoElements(o, iFirst, iSecond, iType);
                    }};
  const HRESULT result = RunCreation(iContext, oCG, call);
  // A constructed geometry of two elements is a helper: it is hidden once made.
  if (SUCCEEDED(result) && *oCG) {
    // Written directly and not through SetCGShow, so no model event is sent; ModifyVisu below
    // brings the display up to date. This also runs on a reused geometry, which is hidden again.
    if (KVRIVisProperties_var properties(*oCG); properties) {
      KVRVisPropertiesValues values;
      values.SetShowAttr(KVRNoShowAttr);
      properties->SetPropertiesAtt(values, KVRVisPropertyShow);
    }
    if (KVRITPSVisuUpdate_var visu(*oCG); visu)
      visu->ModifyVisu();
  }
  return result;
}

// Gives the thread geometry of an element. One that the annotation set already holds is handed
// back; otherwise set mode builds it from three parts, and geometrical-set mode leaves that to the
// container's factory.
HRESULT KVRTPSConstructedGeomServices::CreateElementsThreadCG(
    KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS, KVRBaseUnknown* iContext,
    KVRISpecObject** oCG, KVRQDMCGType iType, unsigned char* ioFlag, int iReuseMode) {
  if (!iElement || !iElementTTRS || !iContext || !oCG || !_setManager || !_TTRSServices)
    return E_FAIL;
  *oCG = nullptr;
  KVRBaseUnknown_var set;
  // The lookup passes 1, so no annotation set is created just to search it.
  if (SUCCEEDED(_setManager->GetSetOfProduct(iContext, 1, set.OutTyped(), nullptr)) && set) {
    unsigned char found = 0;
    KVRIQDMSet_var qdmSet(set.get());
    const HRESULT search =
        FindElementsThreadCG(iElement, iElementTTRS, iContext, qdmSet, oCG, &found);
    // A find ends the call before iReuseMode is looked at, so the thread geometry is not doubled
    // even in mode 0.
    if (found)
      return search;
  }
  // The second search goes by the TTRS and type 26. It meets thread geometry that the first one
  // did not accept; mode 0 creates beside it, other modes fail.
  KVRBaseUnknown_var reusable;
  unsigned char foundFlag = 0;
  if (FAILED(FindReusableCG(iElementTTRS, KVRQDMCGElementsThread, reusable, &foundFlag)) ||
      (foundFlag && iReuseMode != 0))
    return E_FAIL;
  HRESULT result = E_FAIL;
  if (!CheckConstructedGeomManager(nullptr)) {
    // iType plays no part on this way: the parts and the thread are made with their own fixed
    // types.
    result = CreateThreadCGParts(iElement, iElementTTRS, iContext, oCG);
  } else {
    KVRIPrtContainer_var container;
    if (FAILED(GetCGContainer(nullptr, 0, container.OutTyped())) || !container)
      return E_FAIL;
    KVRITPSCGContainerFactory_var factory(container.get());
    if (!factory)
      return E_FAIL;
    // Thread creation takes the element besides its TTRS, which is why it does not go through
    // RunCreation.
    result = factory->CreateThread(oCG, iElementTTRS, iElement, iType);
    if (SUCCEEDED(result) && *oCG) {
      PlaceInGeometricalSet(*oCG, iType, ioFlag);
      // After the move into the geometrical set, since the TTRS are made for the feature in its
      // final place. The result is not looked at.
      SetUpElementsThreadCGTTRS(*oCG, iElement, iElementTTRS, iContext);
    }
  }
  if (FAILED(result) || !*oCG)
    return result;
  if (KVRITPSCGFeature_var cg(*oCG); cg)
    cg->PostCreation();
  // The thread's upper plane, lower plane and cylinder are features too and get their own
  // PostCreation, after the thread's. A part that is missing gives an empty handler and is passed
  // over.
  if (KVRITPSElementsThreadCG_var thread(*oCG); thread) {
    KVRBaseUnknown_var parts[3];
    if (SUCCEEDED(thread->GetThreadParts(parts[0].OutTyped(), parts[1].OutTyped(),
                                         parts[2].OutTyped())))
      for (const KVRBaseUnknown_var& part : parts)
        if (KVRITPSCGFeature_var cg(part.get()); cg)
          cg->PostCreation();
  }
  return result;
}

// Searches for a thread geometry from the element's side, through the objects that point at it,
// and not from the TTRS as CreateElementsThreadCG does. With iMode 2 a search without a find goes
// on to the creation.
HRESULT KVRTPSConstructedGeomServices::CreateElementsThreadCGForFeature(
    KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS, KVRBaseUnknown* iContext,
    KVRISpecObject** oCG, int iValue, unsigned char* oFound, int iMode) {
  if (!iElement || !iElementTTRS || !iContext || !oCG)
    return E_FAIL;
  *oCG = nullptr;
  if (oFound)
    *oFound = 0;
  HRESULT result = E_FAIL;
  // Both interfaces are asked for, since other constructed geometry can point at the element too.
  // True ends the search even if the query for the feature fails; result then carries that
  // failure.
  auto take = [&](KVRBaseUnknown* iCandidate) {
    if (!KVRITPSCGFeature_var(iCandidate) || !KVRITPSElementsThreadCG_var(iCandidate))
      return false;
    result = iCandidate->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oCG));
    return true;
  };
  // Objects that point at the element: first through the session's links, then through its
  // attributes.
  bool found = false;
  // These lists must be deleted by the caller and may be null. The condition on found stops at the
  // first match.
  if (KVRILinkableObject_var linkable(iElement); linkable) {
    std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
        KVROmbLinkApplicativeServices::FindPointingObjectsInSession(linkable));
    for (int i = 1; pointing && i <= pointing->Size() && !found; ++i)
      found = take((*pointing)[i].get());
  }
  // The attributes are searched only if the links gave nothing, so the first way wins when both
  // would find one.
  if (!found)
    if (KVRISpecAttrAccess_var access(iElement); access) {
      std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
          access->GetPointingObjects(KVRITPSCGFeature::ClassIID, 0, 0));
      for (int i = 1; pointing && i <= pointing->Size() && !found; ++i)
        found = take((*pointing)[i].get());
    }
  if (found) {
    if (oFound)
      *oFound = 1;
    return result;
  }
  // Here result is still E_FAIL and *oFound is 0: nothing was found and nothing may be made.
  if (iMode != 2)
    return result;
  // Reuse mode 0, as the search above is this method's own way of finding an existing one.
  return CreateElementsThreadCG(iElement, iElementTTRS, iContext, oCG,
                                static_cast<KVRQDMCGType>(iValue), oFound, 0);
}

// Threads.

namespace {

// A unit vector; a zero vector becomes (1, 0, 0).
KVRMathVector UnitOrX(const KVRMathVector& iVector) {
  // (0, 3, 0) becomes (0, 1, 0). The zero vector is caught because dividing by its length would
  // give no usable numbers, and directions built from the result need a length of 1.
  KVRMathVector unit = iVector;
  if (unit.Norm() == 0)
    return KVRMathVector(1, 0, 0);
  unit.Normalize();
  return unit;
}

// The support feature of a constructed geometry: its support object's implementation.
KVRBaseUnknown_var SupportFeatureOf(KVRITPSCGFeature* iCG) {
  // A null geometry is allowed and gives an empty handler; GetThreadStandard relies on that.
  // GetImpl leads to the object behind the interface, on which the thread, hole and connector
  // interfaces are asked for.
  KVRBaseUnknown_var support;
  if (!iCG || FAILED(iCG->GetSupportObject(support.OutTyped())) || !support)
    return nullptr;
  return KVRBaseUnknown_var(support->GetImpl());
}

} // namespace

// Reads size, depth and placement from the support feature, which may be a thread, a hole or a
// connector, computes end and middle, and moves the result into the space of the TTRS. With origin
// (0, 0, 0), direction (0, 0, 1) and depth 10, the end is (0, 0, 10) and the middle (0, 0, 5).
HRESULT KVRTPSConstructedGeomServices::GetThreadCharacteristics(
    KVRITPSCGFeature* iCG, KVRITTRS* iTTRS, double* oSizeValue, double* oDepth,
    double* oSecondSizeValue, KVRMathPoint* oMiddle, KVRMathDirection* oDirection,
    KVRMathPoint* oOrigin, KVRMathPoint* oEnd) {
  // The outs are read back to compute the end and middle points: all must be given.
  if (!iCG || !iTTRS || !oSizeValue || !oDepth || !oSecondSizeValue || !oMiddle ||
      !oDirection || !oOrigin || !oEnd)
    return E_FAIL;
  KVRBaseUnknown_var feature = SupportFeatureOf(iCG);
  if (!feature)
    return E_FAIL;
  // Starts from the caller's direction, which stays if the support gives none. The same holds for
  // origin and depth, so the caller must set them before the call.
  KVRMathVector direction(oDirection->GetX(), oDirection->GetY(), oDirection->GetZ());
  if (KVRIThread_var thread(feature.get()); thread) {
    KVRBaseUnknown_var lateral, limit;
    // A thread without a lateral or a limit support is not evaluated, and the caller's values
    // stay.
    if (SUCCEEDED(thread->GetLateralSupport(lateral.OutTyped())) && lateral &&
        SUCCEEDED(thread->GetLimitSupport(limit.OutTyped())) && limit) {
      // Stays as constructed if the feature has no standard interface, so the code below can apply
      // it in either case.
      KVRMathTransformation positioning;
      KVRIPrtThreadStandard_var standard(feature.get());
      if (standard)
        standard->GetPositioning(positioning);
      KVRMathVector reference(0, 0, 0);
      KVRMathVector axis(1, 0, 0);
      KVRMathPoint origin = *oOrigin;
      // The starting values above serve if this interface is missing: the axis is X and the origin
      // is the caller's. The zero reference then cannot turn the axis, since the product is 0.
      if (KVRIPrtThread_var placement(feature.get()); placement) {
        placement->GetReferenceVector(reference);
        placement->GetThreadDirection(axis);
        placement->GetThreadOrigin(origin);
      }
      // Vectors and the origin are brought into the same space before they are compared or used
      // together.
      reference = positioning.Apply(reference);
      axis = UnitOrX(positioning.Apply(axis));
      // The thread runs along its reference vector.
      if (reference * axis < 0)
        axis = UnitOrX(-axis);
      *oOrigin = positioning.Apply(origin);
      // Lengths are read as they are; the placement is applied to the origin and the directions
      // alone.
      thread->GetThreadDepth(oDepth);
      thread->GetSecondSizeValue(oSecondSizeValue);
      if (standard)
        standard->GetStandardSizeValue(oSizeValue);
      direction = axis;
    }
  } else if (KVRIHole_var hole(feature.get()); hole) {
    // A hole is asked for after a thread, so a feature that offers both is treated as a thread.
    KVRMathTransformation positioning;
    if (KVRIPrtHole_var sizes(feature.get()); sizes) {
      sizes->GetSizeValue(oSizeValue);
      sizes->GetHoleDepth(oDepth);
      sizes->GetSecondSizeValue(oSecondSizeValue);
      if (KVRIPrtThreadStandard_var standard(feature.get()); standard)
        standard->GetPositioning(positioning);
    }
    int kind = 0;
    double distance = 0;
    // Just the kind and the first distance are wanted; null is passed for the other outs.
    hole->GetHoleParameters(&kind, &distance, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr);
    // The hole gives bare arrays, which are turned into a vector and a point so that the
    // positioning can be applied to them.
    double origin[3] = {0, 0, 0};
    double axis[3] = {0, 0, 0};
    hole->GetOrigin(origin);
    hole->GetDirection(axis);
    direction = UnitOrX(positioning.Apply(KVRMathVector(axis[0], axis[1], axis[2])));
    KVRMathPoint start = positioning.Apply(KVRMathPoint(origin[0], origin[1], origin[2]));
    // A hole of this kind has its start moved down the axis: with the start at (0, 0, 0),
    // direction (0, 0, 1) and distance 3 it becomes (0, 0, 3).
    if (kind == 2)
      start = start + distance * direction;
    *oOrigin = start;
  } else {
    // A connector on a threaded technological result.
    KVRBaseUnknown_var pointed;
    int type = 0;
    // Only a connector of type 6 is followed. For others pointed stays null, the next test fails
    // and the caller's values stay.
    if (SUCCEEDED(KVRCntrUtilities::GetCntrType(feature.get(), type)) && type == 6)
      KVRCntrUtilities::GetPointedSpecFeat(feature.get(), pointed.OutTyped(), 0, 3);
    if (KVRIPrtTechResThread_var result(pointed.get()); result) {
      result->GetFirstValue(oSizeValue);
      result->GetSecondValue(oDepth);
      result->GetThirdValue(oSecondSizeValue);
      KVRMathAxis axis;
      if (KVRITerTechResBase_var base(pointed.get());
          base && SUCCEEDED(base->GetAxis("", axis))) {
        *oOrigin = axis.GetOrigin();
        direction = UnitOrX(axis.GetFirstDirection());
      }
    }
  }
  *oDirection = KVRMathDirection(direction);
  *oEnd = *oOrigin + *oDepth * direction;
  *oMiddle = KVRMathPoint((oEnd->GetX() + oOrigin->GetX()) / 2,
                          (oEnd->GetY() + oOrigin->GetY()) / 2,
                          (oEnd->GetZ() + oOrigin->GetZ()) / 2);
  // Into the space of the TTRS: the placement of a leaf's first RGE.
  KVRListValKVRBaseUnknown_var components;
  // Composition kind 0 is a leaf, whose first component has one placement. A composed TTRS has no
  // single placement, so its result stays in the feature's space.
  if (iTTRS->GetCompositionKind() == 0 && SUCCEEDED(iTTRS->GetComponents(components)) &&
      components.Size() > 0) {
    KVRIRGETopology_var topology(components[1].get());
    KVRMathTransformation* placement = nullptr;
    // GetTransformation allocates the placement and the caller deletes it. The three points move
    // as points and the direction as a vector, brought back to length 1 in case the placement
    // scales; size and depth are not changed.
    if (topology && SUCCEEDED(topology->GetTransformation(&placement)) && placement) {
      std::unique_ptr<KVRMathTransformation> owned(placement);
      *oMiddle = owned->Apply(*oMiddle);
      *oDirection = KVRMathDirection(UnitOrX(owned->Apply(KVRMathVector(
          oDirection->GetX(), oDirection->GetY(), oDirection->GetZ()))));
      *oOrigin = owned->Apply(*oOrigin);
      *oEnd = owned->Apply(*oEnd);
    }
  }
  return S_OK;
}

// Reads name and kind from the thread or hole, then the text and values from the standard
// interface. The last part is needed for success, so name and kind may be filled in although the
// call fails.
HRESULT KVRTPSConstructedGeomServices::GetThreadStandard(KVRITPSCGFeature* iCG,
                                                         KVRUnicodeString& oName,
                                                         KVRUnicodeString& oText,
                                                         double* oValueA, unsigned int* oKind,
                                                         double* oValueB) {
  // Set before the first test, so a caller that shows the name after a failure has something to
  // show.
  oName = KVRUnicodeString("NoStandard");
  oText = KVRUnicodeString();
  KVRBaseUnknown_var feature = SupportFeatureOf(iCG);
  if (!feature)
    return E_FAIL;
  if (KVRIThread_var thread(feature.get()); thread) {
    if (oKind)
      thread->GetThreadKind(oKind);
    if (KVRIPrtThread_var placement(feature.get()); placement)
      placement->GetStandardName(oName);
  } else if (KVRIPrtHole_var hole(feature.get()); hole) {
    KVRBaseUnknown_var standard;
    // The standard of a hole is an object, and its alias serves as the name; a thread gives the
    // name directly.
    if (SUCCEEDED(hole->GetHoleStandard(standard.OutTyped())) && standard)
      if (KVRIAlias_var name(standard.get()); name)
        oName = name->GetAlias();
    if (oKind)
      hole->GetHoleKind(oKind);
  }
  // Asked of the feature whatever branch was taken, because threads and holes share this
  // interface.
  KVRIPrtThreadStandard_var standard(feature.get());
  if (!standard)
    return E_FAIL;
  standard->GetStandardText(oText);
  if (oValueB)
    standard->GetStandardValueB(oValueB);
  if (oValueA)
    standard->GetStandardValueA(oValueA);
  return S_OK;
}

// Goes through the constructed geometry that points at the element's TTRS and compares the support
// of each with the element. Support and element can each be a threaded result or the feature
// behind it, so both are brought to the same level before they are compared.
HRESULT KVRTPSConstructedGeomServices::FindElementsThreadCG(KVRBaseUnknown* iElement,
                                                            KVRITTRS* iElementTTRS,
                                                            KVRBaseUnknown* iContext,
                                                            KVRIQDMSet* iSet,
                                                            KVRISpecObject** oCG,
                                                            unsigned char* oFound) {
  if (!iElement || !iElementTTRS || !iContext || !iSet || !oFound || !_TTRSServices)
    return E_FAIL;
  *oFound = 0;
  KVRISpecAttrAccess_var access(iElementTTRS);
  // The element's TTRS is the entry: a thread geometry refers to it, so the search need not run
  // through the whole annotation set.
  std::unique_ptr<KVRListValKVRBaseUnknown_var> pointing(
      access ? access->GetPointingObjects(KVRITPSCGFeature::ClassIID, 0, 0) : nullptr);
  // The implementation is compared, since the supports are implementations as well.
  KVRBaseUnknown_var element(iElement->GetImpl());
  const bool elementIsResult = static_cast<bool>(KVRIPrtTechResThread_var(element.get()));
  // Two empty handlers are not the same object here; otherwise a support that cannot be resolved
  // would match.
  auto same = [](const KVRBaseUnknown_var& iA, const KVRBaseUnknown_var& iB) {
    return iA && iB && KVRComCmp(iA.get(), iB.get());
  };
  // If the resolution fails the handler stays empty, and same answers false.
  auto resolved = [this](const KVRBaseUnknown_var& iFeature) {
    KVRBaseUnknown_var threadable;
    ResolveThreadable(iFeature, threadable);
    return threadable;
  };
  for (int i = 1; pointing && i <= pointing->Size(); ++i) {
    KVRBaseUnknown_var candidate = (*pointing)[i];
    KVRITPSCGFeature_var cg(candidate.get());
    if (!cg || !KVRITPSElementsThreadCG_var(candidate.get()))
      continue;
    KVRBaseUnknown_var support = SupportFeatureOf(cg);
    if (!support)
      continue;
    // A connector stands for the feature it points at; a threaded result for its threadable.
    bool match = false;
    // If the element is itself a threaded result it is compared directly with what the connector
    // points at. Otherwise the pointed object is resolved to its threadable first, because the
    // element is then the feature.
    if (KVRIDrwConnector_var connector(support.get()); connector) {
      KVRBaseUnknown_var pointed;
      connector->GetPointedObject(pointed.OutTyped());
      match = elementIsResult ? same(pointed, element) : same(resolved(pointed), element);
    } else if (KVRIPrtTechResThread_var(support.get())) {
      match = elementIsResult ? same(support, element) : same(resolved(support), element);
    } else {
      // Here the support is the feature, so it is the element that gets resolved if it is a
      // threaded result.
      match = elementIsResult ? same(resolved(element), support) : same(support, element);
    }
    if (!match)
      continue;
    // The first match counts only inside the set.
    KVRISpecObject_var feature(candidate.get());
    // The father of the thread geometry tells the set it lies in. A match in another set leaves
    // *oFound at 0 and still ends the loop.
    KVRISpecObject_var father;
    if (feature && SUCCEEDED(feature->GetFather(father.OutTyped())) && father &&
        KVRComCmp(father.get(), iSet)) {
      *oFound = 1;
      if (oCG)
        candidate->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oCG));
    }
    break;
  }
  // A search without a find is a success; *oFound carries the answer.
  return S_OK;
}

// Works for a pick on a user feature. The feature must say that it is threaded, then
// RunThreadAnalysis looks for the threadable whose face was picked.
HRESULT KVRTPSConstructedGeomServices::GetThreadInfoFromPath(KVRPathElement* iPath,
                                                             KVRBaseUnknown** oThreadable,
                                                             KVRBaseUnknown** oValue) {
  if (!iPath || !oThreadable || !oValue)
    return E_FAIL;
  KVRIUdfFeature_var userFeature(iPath->Search(KVRIUdfFeature::ClassIID));
  // NextFatherElement goes on from a position kept in the path. It is set to the leaf first, or
  // the step would start where an earlier walk ended.
  iPath->InitToLeafElement();
  KVRBaseUnknown* picked = iPath->NextFatherElement();
  if (!userFeature || !picked)
    return E_FAIL;
  // The value of the user feature's "Threaded" parameter.
  KVRListValKVRBaseUnknown_var parameters;
  userFeature->GetParameters(parameters);
  bool threaded = false;
  for (int i = 1; i <= parameters.Size(); ++i) {
    // Compare is true for equal texts here, unlike strcmp, so the negation skips parameters with
    // another role.
    KVRISpecObject_var parameter(parameters[i].get());
    KVRUnicodeString role;
    if (!parameter || FAILED(userFeature->GetRoleName(parameters[i].get(), role)) ||
        !role.Compare(KVRUnicodeString("Threaded")))
      continue;
    // A "Threaded" parameter that cannot be read counts as not threaded. The loop ends at the
    // first one with this role, readable or not.
    double value = 0;
    if (KVRIVuyParm_var boolean(parameter.get());
        boolean && SUCCEEDED(boolean->GetRealValue(&value)))
      threaded = value != 0;
    break;
  }
  if (!threaded)
    return E_FAIL;
  return RunThreadAnalysis(userFeature.get(), picked, oThreadable, oValue);
}

// Reads the drafting standard that the annotation set uses and looks up how it draws threads. The
// result tells whether that could be read, *oCircle what it says; on failure *oCircle is 0.
HRESULT KVRTPSConstructedGeomServices::IsThreadRepresentedAsCircle(unsigned char* oCircle,
                                                                   KVRBaseUnknown* iElement) {
  if (!oCircle)
    return E_FAIL;
  *oCircle = 0;
  // The annotation set: the constructed geometry's, else the current context's.
  KVRBaseUnknown_var set;
  if (iElement) {
    // An element that is no thread geometry gives no set, and the call fails below instead of
    // falling back on the current product.
    if (KVRITPSElementsThreadCGAccess_var(iElement))
      if (KVRITPSCGFeature_var cg(iElement); cg)
        cg->GetFatherSet(set.OutTyped());
  } else if (_setManager) {
    KVRBaseUnknown_var context;
    if (SUCCEEDED(_setManager->GetCurrentProduct(context.OutTyped(), 0)) && context)
      _setManager->GetSetOfProduct(context, 1, set.OutTyped(), nullptr);
  }
  KVRIQDMSet_var annotationSet(set.get());
  KVRBaseUnknown_var carrier;
  // The standards are kept with the drafting container, to which the annotation set leads.
  if (!annotationSet || FAILED(annotationSet->GetDraftingContainer(carrier.OutTyped())))
    return E_FAIL;
  KVRIDftStandardManager_var manager(carrier.get());
  char* name = nullptr;
  if (!manager || FAILED(manager->GetCurrentStandardName(&name)) || !name)
    return E_FAIL;
  // The name is allocated for the caller, and the deleter must be the library's own, as delete
  // would not fit that allocation. From here on each exit frees it.
  std::unique_ptr<char, void (*)(char*)> owned(name, KVRFreeString);
  // GetStandard takes wide text, so the characters of the name are widened one by one.
  std::wstring wide(owned.get(), owned.get() + std::strlen(owned.get()));
  KVRIDftStandard_var standard;
  if (FAILED(manager->GetStandard(wide.c_str(), standard.OutTyped())) || !standard)
    return E_FAIL;
  const char* const parameter = "DressUp.Thread.ThreadRepresentation";
  int type = 0;
  int count = 0;
  // The type must be the one whose values are read as texts below, and there must be at least one,
  // because the first value is read without a further test.
  if (FAILED(standard->GetParameterInfo(parameter, type, count)) || type != 7 || count <= 0)
    return E_FAIL;
  std::vector<KVRUnicodeString> values(static_cast<std::size_t>(count));
  if (FAILED(standard->GetParameterTexts(parameter, values.data(), count)))
    return E_FAIL;
  // The first text is the value in force. Compare is true when the texts are equal.
  if (values.front().Compare(KVRUnicodeString("Circle")))
    *oCircle = 1;
  return S_OK;
}

// The result of the question is ignored: if no standard can be read, circle is still 0 and so is
// the answer. As with CheckConstructedGeomManager, callers must test the value and not SUCCEEDED.
HRESULT KVRTPSConstructedGeomServices::IsThreadCircleRepresentationDefault() {
  unsigned char circle = 0;
  IsThreadRepresentedAsCircle(&circle, nullptr);
  return circle;
}

// Finds the threadable behind a technological result by taking the first face path and searching
// it. FindElementsThreadCG uses it to compare results with features.
HRESULT KVRTPSConstructedGeomServices::ResolveThreadable(const KVRBaseUnknown_var& iFeature,
                                                         KVRBaseUnknown_var& oThreadable) {
  // oThreadable is written only when a face path set is found, so callers pass an empty handler in
  // and test it afterwards.
  if (!iFeature)
    return S_OK;
  // The face paths of the feature as a technological result: the first one's threadable.
  KVRIQDMServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) || !services)
    return E_FAIL;
  KVRSO* given = nullptr;
  services->RetrieveFacesfromTR(iFeature, &given);
  // The set of paths is made for the caller and deleted when this method returns; the handler
  // written below keeps its own reference to the object found.
  std::unique_ptr<KVRSO> paths(given);
  if (!paths || paths->GetSize() == 0)
    return S_OK;
  // The cast gives null for an entry that is no path.
  auto* first = dynamic_cast<KVRPathElement*>((*paths)[0]);
  KVRBaseUnknown* threadable = first ? first->Search(KVRIPrtThreadable::ClassIID) : nullptr;
  // A feature whose faces lead to no threadable stands for itself, so that the comparison can
  // still match it directly.
  oThreadable = threadable ? KVRBaseUnknown_var(threadable) : iFeature;
  return S_OK;
}

// Tells whether the picked object is one of the threadable's faces, as S_OK or E_FAIL. Faces are
// compared by their cell, after each face of the threadable has been resolved to the visible
// feature.
HRESULT KVRTPSConstructedGeomServices::IsFaceOfThreadable(const KVRBaseUnknown_var& iSelected,
                                                          KVRBaseUnknown* iThreadable) {
  KVRIBRepAccess_var selected(iSelected.get());
  if (!selected || !iThreadable)
    return E_FAIL;
  KVRListPtrKVRIBRepAccess faces;
  if (KVRIMfGeometryAccess_var geometry(iThreadable); geometry) {
    // Reading the faces can throw; what is in the list by then is still compared, so an error does
    // not rule out a match.
    try {
      geometry->GetBRepAccesses(faces, 3);
    } catch (const KVRError&) {
      // The faces read so far are kept.
    }
  }
  KVRISpecVisible_var visible(iThreadable);
  for (int i = 1; visible && i <= faces.Size(); ++i) {
    KVRIBRepAccess_var face(faces[i].get());
    if (!face)
      continue;
    // A fresh list in each round, so results of one face do not add to the next.
    KVRListPtrKVRIBRepAccess resolved;
    try {
      // Later features may have split or consumed the face. Just the case with exactly one visible
      // face is compared, as several leave open which one is meant.
      visible->ResolveInVisibleFeature(face.get(), resolved);
    } catch (const KVRError&) {
      continue;
    }
    // The same cell, whatever feature reaches it.
    if (resolved.Size() == 1 && resolved[1] && selected->GetCell() &&
        KVRComCmp(resolved[1]->GetCell().get(), selected->GetCell().get()))
      return S_OK;
  }
  return E_FAIL;
}

// Lets the thread analysis list the threaded features inside the user feature, builds a path to
// each from the active object, and takes the first whose threadable has the picked face.
HRESULT KVRTPSConstructedGeomServices::RunThreadAnalysis(KVRBaseUnknown* iUserFeature,
                                                         KVRBaseUnknown* iFather,
                                                         KVRBaseUnknown** oThreadable,
                                                         KVRBaseUnknown** oValue) {
  if (!iUserFeature || !iFather || !oThreadable || !oValue)
    return E_FAIL;
  *oThreadable = nullptr;
  *oValue = nullptr;
  KVRIPrtThreadAnalysisServices_var analysis;
  if (FAILED(KVRInstantiateComponent("KVREPrtThreadAnalysisServices",
                                     KVRIPrtThreadAnalysisServices::ClassIID,
                                     reinterpret_cast<void**>(analysis.Out()))) ||
      !analysis)
    return E_FAIL;
  KVRListValKVRISpecObject_var features;
  // The result of the call is not looked at; an empty list is the test for failure.
  analysis->AnalyseThreads(iUserFeature, iUserFeature, features);
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  if (features.Size() == 0 || !editor)
    return E_FAIL;
  // GetUIActiveObject belongs to the editor, so a copy is made, and Attach takes over its
  // reference so that it is released at the end.
  KVRPathElement_var active;
  active.Attach(editor->GetUIActiveObject().Clone());
  for (int i = 1; i <= features.Size(); ++i) {
    KVRIBuildPath_var builder(features[i].get());
    KVRPathElement_var path;
    // The active object gives the path its start, so the result is valid where the user works.
    if (!builder || FAILED(builder->ExtractPathElement(active.get(), path.OutTyped())) || !path)
      continue;
    KVRBaseUnknown_var threadable(path->Search(KVRIPrtThreadable::ClassIID));
    if (!threadable || FAILED(IsFaceOfThreadable(KVRBaseUnknown_var(iFather), threadable.get())))
      continue;
    // *oThreadable gets the feature and *oValue the path to it, both through the base interface
    // and with a reference for the caller.
    threadable->QueryInterface(KVRBaseUnknown::ClassIID, reinterpret_cast<void**>(oThreadable));
    path->QueryInterface(KVRBaseUnknown::ClassIID, reinterpret_cast<void**>(oValue));
    return S_OK;
  }
  return E_FAIL;
}

// Builds the thread geometry of set mode: upper plane, lower plane, cylinder, and the thread that
// joins them, all on the same support. Their TTRS are set up before the thread is updated and
// shown.
HRESULT KVRTPSConstructedGeomServices::CreateThreadCGParts(KVRBaseUnknown* iElement,
                                                           KVRITTRS* iElementTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRISpecObject** oCG) {
  KVRBaseUnknown_var set;
  if (!_setManager || !oCG ||
      FAILED(_setManager->GetSetOfProduct(iContext, 0, set.OutTyped(), nullptr)) || !set)
    return E_FAIL;
  KVRITPSCGFactory_var factory(set.get());
  if (!factory)
    return E_FAIL;
  // A threaded technological result is reached through a new drafting connector; a thread or
  // hole feature is the support itself.
  KVRBaseUnknown* support = iElement;
  // Declared outside the block so that it keeps the connector alive while support points at it.
  KVRIDrwConnector_var connector;
  if (iElement && KVRIPrtTechResThread_var(iElement)) {
    KVRISpecObject_var setFeature(set.get());
    KVRBaseUnknown_var container, product;
    if (setFeature)
      setFeature->GetFeatContainer(container.OutTyped());
    // The product that holds the element is the better one for the connector; the caller's context
    // steps in if it cannot be found.
    if (FAILED(_setManager->GetProductOfObject(iElement, product.OutTyped())) || !product)
      product = iContext;
    if (FAILED(KVRDrwConnectorFactory::CreateDrwConnector(
            KVRIContainer_var(container.get()), KVRISpecObject_var(product.get()),
            KVRISpecObject_var(iElement), KVRISpecObject_var(), nullptr, 0,
            connector.OutTyped(), -1, 0, 0, nullptr, nullptr)) ||
        !connector)
      return E_FAIL;
    support = connector.get();
  }
  // Places 0 to 3 are upper plane, lower plane, cylinder and thread. The factory fills made, and
  // parts holds the same objects as features.
  KVRBaseUnknown_var made[4];
  KVRISpecObject_var parts[4];
  auto asFeature = [&](int iIndex) {
    parts[iIndex] = made[iIndex].get();
    return static_cast<bool>(parts[iIndex]);
  };
  // The chain stops at the first failure, and its order matters: the thread takes the three parts
  // as arguments, so they must exist before it.
  if (FAILED(factory->CreatePlane(iElementTTRS, made[0].OutTyped(), KVRQDMCGUpperThreadPlane,
                                  support)) ||
      !asFeature(0) ||
      FAILED(factory->CreatePlane(iElementTTRS, made[1].OutTyped(), KVRQDMCGLowerThreadPlane,
                                  support)) ||
      !asFeature(1) ||
      FAILED(factory->CreateCylinder(iElementTTRS, nullptr, made[2].OutTyped(), 0,
                                     KVRQDMCGThreadCylinder, support)) ||
      !asFeature(2) ||
      FAILED(factory->CreateElementsThread(iElementTTRS, support, made[0], made[1], made[2],
                                           made[3].OutTyped(), KVRQDMCGElementsThread)) ||
      !asFeature(3))
    return E_FAIL;
  const HRESULT result =
      made[3]->QueryInterface(KVRISpecObject::ClassIID, reinterpret_cast<void**>(oCG));
  if (FAILED(result))
    return result;
  // A failure here does not undo the creation. It comes before the update because the update
  // should find the parts with their TTRS in place.
  SetUpThreadCGParts(iElement, iElementTTRS, iContext, parts[0], parts[1], parts[2], parts[3]);
  UpdateObject(parts[3]);
  if (KVRITPSVisuUpdate_var visu(parts[3].get()); visu) {
    visu->CreateVisu(0, nullptr);
    visu->CreateNode();
  }
  return result;
}

// Gives the two planes and the cylinder a TTRS each, with properties and a position taken from the
// thread's data, and lets the thread share the cylinder's. It goes on after a part fails and
// reports the failure at the end.
HRESULT KVRTPSConstructedGeomServices::SetUpThreadCGParts(
    KVRBaseUnknown* iElement, KVRITTRS* iElementTTRS, KVRBaseUnknown* iContext,
    KVRISpecObject* iUpper, KVRISpecObject* iLower, KVRISpecObject* iCylinder,
    KVRISpecObject* iThread) {
  if (!iElement || !iElementTTRS || !iContext || !iUpper || !iLower || !iCylinder || !iThread ||
      !_TTRSServices || !_TTRSFactoryComponent)
    return E_FAIL;
  bool sound = true;
  KVRISpecObject* parts[3] = {iUpper, iLower, iCylinder};
  KVRITTRSList_var cylinderTTRS;
  for (int i = 0; i < 3; ++i) {
    KVRITPSCGFeature_var cg(parts[i]);
    KVRITTRS_var own;
    KVRITTRSList_var list;
    // If this fails for a plane the rest still gets its TTRS; for the cylinder it leaves
    // cylinderTTRS empty, which ends the method before the thread is set up.
    if (!cg || FAILED(GetTTRSOfCG(cg, iContext, own.OutTyped())) || !own ||
        FAILED(KVRCreateKVRITTRSList(list.OutTyped())) || !list) {
      sound = false;
      continue;
    }
    list->Append(own);
    cg->SetOwnTTRSList(list);
    const bool cylinder = i == 2;
    // Planes get the values 1, 2 and 0, the cylinder 3, 1 and 1. The same first and last values
    // are used in SetUpElementsThreadCGTTRS for plane-like and cylinder-like TTRS.
    _TTRSServices->ChangeTTRSProperties(own, static_cast<KVRTTRSCanonicityRespecType>(cylinder ? 3 : 1),
                                        static_cast<KVRMmrTTRSClass>(cylinder ? 1 : 2),
                                        cylinder ? 1 : 0);
    // The sizes start at 0 in each round because GetThreadCharacteristics may leave them as they
    // are and reads the depth back.
    double size = 0, depth = 0, second = 0;
    KVRMathPoint middle, origin, end;
    KVRMathDirection direction;
    GetThreadCharacteristics(cg, iElementTTRS, &size, &depth, &second, &middle, &direction,
                             &origin, &end);
    // The upper plane lies at the end of the thread, the lower plane and the cylinder at its
    // origin. With origin (0, 0, 0), direction (0, 0, 1) and depth 10 the upper plane is at (0, 0,
    // 10).
    const KVRMathPoint& at = i == 0 ? end : origin;
    if (FAILED(_TTRSServices->ChangeTTRSBlocMath(own, at, direction, size)))
      sound = false;
    UpdateObject(own);
    if (cylinder)
      cylinderTTRS = list;
  }
  KVRITPSCGFeature_var thread(iThread);
  if (!thread || !cylinderTTRS)
    return E_FAIL;
  // The thread has no TTRS made for itself: it uses the very list of the cylinder, and that TTRS
  // is then linked to the element's.
  thread->SetOwnTTRSList(cylinderTTRS);
  if (FAILED(_TTRSFactoryComponent->LinkCG(thread, cylinderTTRS->At(0), iElementTTRS)))
    sound = false;
  return sound ? S_OK : E_FAIL;
}

// Does for geometrical-set mode what SetUpThreadCGParts does for set mode, but starts from the
// components of the thread's TTRS. It groups some of them into a cylindrical TTRS linked to the
// element's, and gives the thread a list of planar ones as its own.
HRESULT KVRTPSConstructedGeomServices::SetUpElementsThreadCGTTRS(KVRISpecObject* iCG,
                                                                 KVRBaseUnknown* iElement,
                                                                 KVRITTRS* iElementTTRS,
                                                                 KVRBaseUnknown* iContext) {
  if (!iCG || !iElement || !iElementTTRS || !iContext)
    return E_FAIL;
  KVRITPSCGFeature_var cg(iCG);
  // Missing helpers give S_OK, not a failure: the thread geometry stays usable without this setup.
  if (!cg || !_TTRSServices || !_TTRSFactoryComponent)
    return S_OK;
  KVRITTRS_var ttrs;
  if (FAILED(GetTTRSOfCG(cg, iContext, ttrs.OutTyped())) || !ttrs)
    return S_OK;
  KVRListValKVRBaseUnknown_var components;
  ttrs->GetComponents(components);
  // A component that is no RGE keeps the value for no class, so it enters neither group below.
  auto classOf = [](const KVRBaseUnknown_var& iComponent) {
    int invariance = KVRMmrNoClass;
    if (KVRIRGE_var rge(iComponent.get()); rge)
      rge->GetRGEClass(&invariance);
    return invariance;
  };
  // The factory of the container that the TTRS's feature gives.
  KVRISpecObject_var feature(ttrs.get());
  KVRBaseUnknown_var container;
  if (feature)
    feature->GetFeatContainer(container.OutTyped());
  KVRITTRSFactory_var factory(container.get());
  if (!factory)
    return S_OK;
  KVRListValKVRBaseUnknown_var grouped;
  bool revolute = false;
  std::vector<KVRBaseUnknown_var> revolutes;
  // Cylindrical components all join the group, of the revolute ones just the first, while
  // revolutes collects each revolute one. From cylindrical, revolute, revolute the group gets the
  // first two and revolutes the last two.
  for (int i = 1; i <= components.Size(); ++i) {
    const int invariance = classOf(components[i]);
    if (invariance == KVRMmrCylindrical || (invariance == KVRMmrRevolute && !revolute))
      grouped.Append(components[i]);
    if (invariance == KVRMmrRevolute) {
      revolute = true;
      revolutes.push_back(components[i]);
    }
  }
  KVRITTRS_var grouping;
  // If the group cannot be made, nothing is linked, but the planar TTRS below are still set up.
  if (SUCCEEDED(factory->CreateTTRS(grouped, grouping, 0)) && grouping) {
    _TTRSServices->ChangeTTRSProperties(grouping, static_cast<KVRTTRSCanonicityRespecType>(3),
                                        KVRMmrCylindrical, 1);
    // A position is set only on a TTRS that can be respecified.
    if (KVRITTRSCanonicityRespec_var(grouping.get())) {
      KVRBaseUnknown_var element(iElement->GetImpl());
      double size = 0;
      KVRMathPoint origin;
      KVRMathVector direction;
      // The hole's own direction is turned round before it is used as the axis, while a thread's
      // is used as it comes.
      if (KVRIPrtHole_var hole(element.get()); hole) {
        hole->GetSizeValue(&size);
        if (KVRINewHole_var placement(element.get()); placement) {
          placement->GetHoleOrigin(origin);
          placement->GetHoleDirection(direction);
          direction = -direction;
        }
      } else if (KVRIThread_var thread(element.get()); thread) {
        if (KVRIPrtThreadStandard_var standard(element.get()); standard)
          standard->GetStandardSizeValue(&size);
        if (KVRIPrtThread_var placement(element.get()); placement) {
          placement->GetThreadOrigin(origin);
          placement->GetThreadDirection(direction);
        }
      }
      // UnitOrX keeps a zero direction from reaching the TTRS: it becomes the X axis.
      _TTRSServices->ChangeTTRSBlocMath(grouping, origin, KVRMathDirection(UnitOrX(direction)),
                                        size);
    }
    _TTRSFactoryComponent->LinkCG(cg, grouping, iElementTTRS);
  }
  KVRITTRSList_var revoluteTTRS;
  if (FAILED(KVRCreateKVRITTRSList(revoluteTTRS.OutTyped())) || !revoluteTTRS)
    return S_OK;
  // Each revolute component gets a TTRS to itself, marked as planar. One that cannot be made is
  // left out of the list.
  for (const KVRBaseUnknown_var& component : revolutes) {
    KVRListValKVRBaseUnknown_var one;
    one.Append(component);
    KVRITTRS_var alone;
    if (SUCCEEDED(factory->CreateTTRS(one, alone, 0)) && alone) {
      revoluteTTRS->Append(alone);
      _TTRSServices->ChangeTTRSProperties(alone, static_cast<KVRTTRSCanonicityRespecType>(1),
                                          KVRMmrPlanar, 0);
    }
  }
  // The own list holds these TTRS and not the grouping, which the thread knows through LinkCG.
  cg->SetOwnTTRSList(revoluteTTRS);
  return S_OK;
}

// The smaller interface.

HRESULT KVRTPSConstructedGeomServices::CreatePointFromTTRS(KVRITTRS* iTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRQDMCGType iType,
                                                           KVRITPSCGElement** oCG,
                                                           unsigned char* oSupported) {
  // Goes through the main interface with reuse mode 0, so the call behaves as it would for another
  // library. oSupported is handed straight on and is filled there.
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  // Owns the feature interface for the length of the call. HandOutAsElement takes a second
  // reference for the caller, and this one is released on return.
  KVRITPSCGFeature_var created;
  const HRESULT result =
      services->CreatePointFromTTRS(iTTRS, iContext, iType, created.OutTyped(), oSupported, 0);
  return HandOutAsElement(result, created, oCG);
}

// The type range and the support question are those of the main method, so nothing is tested twice
// here.
HRESULT KVRTPSConstructedGeomServices::CreateAxisFromTTRS(KVRITTRS* iTTRS,
                                                          KVRBaseUnknown* iContext,
                                                          KVRQDMCGType iType,
                                                          KVRITPSCGElement** oCG,
                                                          unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result =
      services->CreateAxisFromTTRS(iTTRS, iContext, iType, created.OutTyped(), oSupported, 0);
  return HandOutAsElement(result, created, oCG);
}

HRESULT KVRTPSConstructedGeomServices::CreateCircleFromTTRS(KVRITTRS* iTTRS,
                                                            KVRBaseUnknown* iContext,
                                                            KVRQDMCGType iType,
                                                            KVRBaseUnknown* iReference,
                                                            KVRITPSCGElement** oCG,
                                                            unsigned char* oSupported) {
  // Only the intersecting circle is built without a reference constructed geometry.
  if (!iReference && iType != KVRQDMCGIntersectingCircle)
    return E_FAIL;
  // The test above comes first because an object that is no constructed geometry also ends up as a
  // null reference below, and would look the same to the main method.
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  // The caller may bring another interface of the reference; the main method needs this one. If it
  // cannot be had, types 20 and 21 are refused there.
  KVRITPSCGFeature_var reference(iReference);
  KVRITPSCGFeature_var created;
  const HRESULT result = services->CreateCircleFromTTRS(iTTRS, iContext, iType, reference,
                                                        created.OutTyped(), oSupported);
  return HandOutAsElement(result, created, oCG);
}

// iParameters is handed on unread; the main method takes the angle for type 16 from it.
HRESULT KVRTPSConstructedGeomServices::CreatePlaneFromTTRS(KVRITTRS* iTTRS,
                                                           KVRBaseUnknown* iContext,
                                                           KVRQDMCGType iType,
                                                           KVRITPSCGElement** oCG,
                                                           KVRRawCollPV* iParameters,
                                                           unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result = services->CreatePlaneFromTTRS(iTTRS, iContext, iType, created.OutTyped(),
                                                       iParameters, oSupported, 0);
  return HandOutAsElement(result, created, oCG);
}

// The main method takes no reuse mode for cylinders, so none is passed here.
HRESULT KVRTPSConstructedGeomServices::CreateCylinderFromTTRS(KVRITTRS* iTTRS,
                                                              KVRBaseUnknown* iContext,
                                                              KVRQDMCGType iType,
                                                              KVRITPSCGElement** oCG,
                                                              unsigned char* oSupported) {
  KVRIQDMConstructedGeomServices_var services = MainInterfaceOf(this);
  if (!services || !oCG)
    return E_FAIL;
  KVRITPSCGFeature_var created;
  const HRESULT result =
      services->CreateCylinderFromTTRS(iTTRS, iContext, iType, created.OutTyped(), oSupported);
  return HandOutAsElement(result, created, oCG);
}

// The class factory: a new component with its three members.
class TIEKVRICreateInstanceKVRTPSConstructedGeomServices
    : public KVRTie<KVRICreateInstance, KVRTPSConstructedGeomServices> {
public:
  using KVRTie::KVRTie;
  // A component that CreateMembers could not fetch does not fail the creation; the methods that
  // need it do so later. The base interface is handed out, from which the caller asks for one of
  // the two service interfaces.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = nullptr;
    auto* services = new KVRTPSConstructedGeomServices;
    services->CreateMembers();
    *oPPV = static_cast<KVRBaseUnknown*>(services);
    return S_OK;
  }
};

// Answers the main interface by handing its calls to the implementation. Five method names exist
// there twice, once for each interface; the type of the out pointer, feature here and element in
// the other tie, picks the right one at compile time.
class TIEKVRIQDMConstructedGeomServicesKVRTPSConstructedGeomServices
    : public KVRTie<KVRIQDMConstructedGeomServices, KVRTPSConstructedGeomServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreatePointFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGFeature** d, unsigned char* e, int f) override {
    return Impl()->CreatePointFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreateAxisFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                             KVRITPSCGFeature** d, unsigned char* e, int f) override {
    return Impl()->CreateAxisFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreateCircleFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                               KVRITPSCGFeature* d, KVRITPSCGFeature** e,
                               unsigned char* f) override {
    return Impl()->CreateCircleFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreatePlaneFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGFeature** d, KVRRawCollPV* e, unsigned char* f,
                              int g) override {
    return Impl()->CreatePlaneFromTTRS(a, b, c, d, e, f, g);
  }
  HRESULT CreateCylinderFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                                 KVRITPSCGFeature** d, unsigned char* e) override {
    return Impl()->CreateCylinderFromTTRS(a, b, c, d, e);
  }
  HRESULT CreateCGFakeProduct(KVRISpecObject** a) override {
    return Impl()->CreateCGFakeProduct(a);
  }
  HRESULT CreateCGFakePart(KVRIProduct* a, KVRISpecObject** b) override {
    return Impl()->CreateCGFakePart(a, b);
  }
  HRESULT GetCGContainer(KVRBaseUnknown* a, int b, KVRIPrtContainer** c) override {
    return Impl()->GetCGContainer(a, b, c);
  }
  HRESULT FixCGInProduct(KVRIProduct* a, KVRIProduct* b) override {
    return Impl()->FixCGInProduct(a, b);
  }
  HRESULT SetCGShow(IUnknown* a, KVRShowAttribut* b) override { return Impl()->SetCGShow(a, b); }
  HRESULT GetOrCreateCGOpenBody(unsigned char a, KVRBaseUnknown* b, int c, KVRIPXVTool** d,
                                unsigned char* e) override {
    return Impl()->GetOrCreateCGOpenBody(a, b, c, d, e);
  }
  HRESULT GetAllCGs(KVRIUnknownList** a, KVRIProduct* b) override {
    return Impl()->GetAllCGs(a, b);
  }
  HRESULT GetTTRSListOfElement(KVRBaseUnknown* a, KVRITTRSList** b, unsigned char* c) override {
    return Impl()->GetTTRSListOfElement(a, b, c);
  }
  HRESULT GetCGOfElement(KVRITTRS* a, KVRITPSCGFeature** b) override {
    return Impl()->GetCGOfElement(a, b);
  }
  HRESULT CreatePointCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c, KVRQDMCGType d,
                        unsigned char* e, int f) override {
    return Impl()->CreatePointCG(a, b, c, d, e, f);
  }
  HRESULT CreateAxisCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c, KVRQDMCGType d,
                       unsigned char* e, int f) override {
    return Impl()->CreateAxisCG(a, b, c, d, e, f);
  }
  HRESULT CreatePlaneCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c, KVRQDMCGType d,
                        unsigned char* e, int f) override {
    return Impl()->CreatePlaneCG(a, b, c, d, e, f);
  }
  HRESULT CreateCircleCG(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject* c, KVRISpecObject** d,
                         KVRQDMCGType e, unsigned char* f, int g) override {
    return Impl()->CreateCircleCG(a, b, c, d, e, f, g);
  }
  HRESULT CreateCylinderCG(KVRITTRS* a, KVRBaseUnknown* b, KVRITTRS* c, KVRISpecObject** d,
                           KVRQDMCGType e, unsigned char* f, int g) override {
    return Impl()->CreateCylinderCG(a, b, c, d, e, f, g);
  }
  HRESULT CreateCGFromTwoElements(KVRITTRS* a, KVRBaseUnknown* b, KVRISpecObject** c,
                                  KVRQDMCGType d, unsigned char* e, int f,
                                  KVRBaseUnknown* g) override {
    return Impl()->CreateCGFromTwoElements(a, b, c, d, e, f, g);
  }
  HRESULT CreateElementsThreadCG(KVRBaseUnknown* a, KVRITTRS* b, KVRBaseUnknown* c,
                                 KVRISpecObject** d, KVRQDMCGType e, unsigned char* f,
                                 int g) override {
    return Impl()->CreateElementsThreadCG(a, b, c, d, e, f, g);
  }
  HRESULT CreateElementsThreadCGForFeature(KVRBaseUnknown* a, KVRITTRS* b, KVRBaseUnknown* c,
                                           KVRISpecObject** d, int e, unsigned char* f,
                                           int g) override {
    return Impl()->CreateElementsThreadCGForFeature(a, b, c, d, e, f, g);
  }
  HRESULT GetConstructedGeomManager(KVRBaseUnknown* a, IUnknown** b) override {
    return Impl()->GetConstructedGeomManager(a, b);
  }
  // Passes the 1 or 0 through unchanged; turning it into S_OK would lose the mode.
  HRESULT CheckConstructedGeomManager(KVRBaseUnknown* a) override {
    return Impl()->CheckConstructedGeomManager(a);
  }
  HRESULT GetPartContainers(KVRIProduct* a, KVRRawCollPV* b, unsigned char* c) override {
    return Impl()->GetPartContainers(a, b, c);
  }
  HRESULT GetCGTypeFromGeometry(KVRBaseUnknown* a, KVRQDMCGType* b) override {
    return Impl()->GetCGTypeFromGeometry(a, b);
  }
  HRESULT GetGeometricFactory(KVRITPSCGFeature* a, KVRGeoFactory** b, unsigned char* c) override {
    return Impl()->GetGeometricFactory(a, b, c);
  }
  HRESULT GetThreadCharacteristics(KVRITPSCGFeature* a, KVRITTRS* b, double* c, double* d,
                                   double* e, KVRMathPoint* f, KVRMathDirection* g,
                                   KVRMathPoint* h, KVRMathPoint* i) override {
    return Impl()->GetThreadCharacteristics(a, b, c, d, e, f, g, h, i);
  }
  HRESULT SetCGAxis(KVRITPSCGFeature* a, const double b[3], const double c[3], double* d,
                    KVRITTRS* e) override {
    return Impl()->SetCGAxis(a, b, c, d, e);
  }
  HRESULT FilterCGType(const KVRQDMCGType* a, KVRQDMCGType* b) override {
    return Impl()->FilterCGType(a, b);
  }
  HRESULT GetTTRSOfCG(KVRITPSCGFeature* a, KVRBaseUnknown* b, KVRITTRS** c) override {
    return Impl()->GetTTRSOfCG(a, b, c);
  }
  HRESULT FindElementsThreadCG(KVRBaseUnknown* a, KVRITTRS* b, KVRBaseUnknown* c, KVRIQDMSet* d,
                               KVRISpecObject** e, unsigned char* f) override {
    return Impl()->FindElementsThreadCG(a, b, c, d, e, f);
  }
  HRESULT GetThreadInfoFromPath(KVRPathElement* a, KVRBaseUnknown** b,
                                KVRBaseUnknown** c) override {
    return Impl()->GetThreadInfoFromPath(a, b, c);
  }
  HRESULT IsThreadRepresentedAsCircle(unsigned char* a, KVRBaseUnknown* b) override {
    return Impl()->IsThreadRepresentedAsCircle(a, b);
  }
  HRESULT IsThreadCircleRepresentationDefault() override {
    return Impl()->IsThreadCircleRepresentationDefault();
  }
  HRESULT CreateSpecialCGFromTTRS(KVRITTRS* a, KVRITTRS* b, KVRBaseUnknown* c, KVRQDMCGType d,
                                  KVRITPSCGFeature** e, unsigned char* f, int g) override {
    return Impl()->CreateSpecialCGFromTTRS(a, b, c, d, e, f, g);
  }
  HRESULT CreateSpecialCG(KVRBaseUnknown* a, KVRBaseUnknown* b, KVRBaseUnknown* c,
                          KVRISpecObject** d, KVRQDMCGType e, int f, int g) override {
    return Impl()->CreateSpecialCG(a, b, c, d, e, f, g);
  }
  HRESULT GetThreadStandard(KVRITPSCGFeature* a, KVRUnicodeString& b, KVRUnicodeString& c,
                            double* d, unsigned int* e, double* f) override {
    return Impl()->GetThreadStandard(a, b, c, d, e, f);
  }
};

// The tie for the smaller interface. It is a class of its own because both interfaces use the same
// five method names with different arguments, which would get in each other's way in one class.
class TIEKVRITPSConstructedGeomServicesKVRTPSConstructedGeomServices
    : public KVRTie<KVRITPSConstructedGeomServices, KVRTPSConstructedGeomServices> {
public:
  using KVRTie::KVRTie;
  HRESULT CreatePointFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGElement** d, unsigned char* e) override {
    return Impl()->CreatePointFromTTRS(a, b, c, d, e);
  }
  HRESULT CreateAxisFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                             KVRITPSCGElement** d, unsigned char* e) override {
    return Impl()->CreateAxisFromTTRS(a, b, c, d, e);
  }
  HRESULT CreateCircleFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c, KVRBaseUnknown* d,
                               KVRITPSCGElement** e, unsigned char* f) override {
    return Impl()->CreateCircleFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreatePlaneFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                              KVRITPSCGElement** d, KVRRawCollPV* e, unsigned char* f) override {
    return Impl()->CreatePlaneFromTTRS(a, b, c, d, e, f);
  }
  HRESULT CreateCylinderFromTTRS(KVRITTRS* a, KVRBaseUnknown* b, KVRQDMCGType c,
                                 KVRITPSCGElement** d, unsigned char* e) override {
    return Impl()->CreateCylinderFromTTRS(a, b, c, d, e);
  }
};

// Names the class and lists one tie for each interface it offers. A further interface needs its
// own tie class above and an entry here.
KVR_IMPLEMENT_CLASS(KVRTPSConstructedGeomServices, Implementation, "KVRTPSConstructedGeomServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRTPSConstructedGeomServices,
                        TIEKVRICreateInstanceKVRTPSConstructedGeomServices)
KVR_TIE_FORWARDER_ENTRY(KVRIQDMConstructedGeomServices, KVRTPSConstructedGeomServices,
                        TIEKVRIQDMConstructedGeomServicesKVRTPSConstructedGeomServices)
KVR_TIE_FORWARDER_ENTRY(KVRITPSConstructedGeomServices, KVRTPSConstructedGeomServices,
                        TIEKVRITPSConstructedGeomServicesKVRTPSConstructedGeomServices)
