/*
 * Finds the feature instance or technological result that owns a piece of geometry, and reads the
 * numbers that attributes put on its faces. Starting from an RGE, the geometry is resolved first
 * and then traced to its instance or user feature; the climb through mechanical tools decides
 * whether an element and an instance belong to the same body. Starting from a feature, its result
 * geometry is turned into a list of faces, and the attributes of those faces are searched for one
 * shared identifier. Callers come in through the tie at the end, which forwards to the
 * implementation that the code extension creates. Objects and strings handed out through pointer
 * arguments belong to the caller, who has to release or delete them.
 */
#include "transfer/KVRETPSUdfSchemaServices.h"

#include "common/KVRAssertionReport.h"
#include "common/KVRHandlerHelpers.h"
#include "feature/KVRIContainerOfDocument.h"
#include "feature/KVRILinkableObject.h"
#include "geometry/KVRBRepDecode.h"
#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIMfBRep.h"
#include "geometry/KVRIPrtPattern.h"
#include "geometry/KVRITerTechResBase.h"
#include "geometry/KVRIZKBContainer.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIMechanicalTool.h"
#include "geometry/KVRMfProceduralServices.h"
#include "geometry/KVRIUdfFeatureInstancePrivate.h"
#include "geometry/KVRMmrApplicativeAttributes.h"
#include "knowledge/KVRIVuyParm.h"
#include "geometry/KVRIPrtTechResUserFeature.h"
#include "geometry/KVRIShapeFeatureBody.h"
#include "geometry/KVRITerTechRes.h"
#include "geometry/KVRIUdfFeature.h"
#include "om/KVRICreateInstance.h"
#include "om/KVRIUnknownList.h"
#include "om/KVRRegistration.h"
#include "services/KVRIQDMServices.h"
#include "system/KVRError.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/KVRIRGE.h"
#include "vis/KVRIPathAccess.h"
#include "vis/KVRPathElement.h"
#include "vis/KVRSO.h"

#include <memory>
#include <unordered_set>

namespace {

// Selects the component that GeometryOf asks for KVRIQDMServices.
constexpr int kQDMGeneralServices = 56;

// The geometry an RGE points at, a connector replaced by the geometry behind it; null when the
// RGE points at nothing.
KVRBaseUnknown_var GeometryOf(KVRIRGE* iRGE) {
  KVRBaseUnknown_var geometry;
  if (FAILED(iRGE->GetSupport(geometry)) || !geometry)
    return KVRBaseUnknown_var();
  // If the services cannot be had, the geometry goes back as it is and a connector stays a
  // connector. Only a missing support makes the result null.
  KVRIQDMServices_var general;
  if (SUCCEEDED(KVRQDMInstantiateComponent(kQDMGeneralServices, general.Out())) && general)
    general->GetReferenceGeomFromConnector(geometry);
  return geometry;
}

// One object can be reached through several interface pointers with different addresses, so
// identity is tested on the implementation behind them. Null gives null, so two null arguments
// would compare equal; the callers here pass objects on both sides.
KVRBaseUnknown* ImplOf(IUnknown* iObject) {
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  return object ? object->GetImpl() : nullptr;
}

} // namespace

// The instance whose result holds the geometry: through the B-rep element that carries the
// geometry, the first feature that generated one of its accesses and is an instance decides;
// or the geometry is the instance itself. An instance passed in is only compared.
HRESULT KVRETPSUdfSchemaServices::GetUdfFeatureOfRGE(KVRIRGE* iRGE, KVRIUdfFeature** ioUdf) {
  // The pointer behind ioUdf is read as well as written, so it must be set before the call: null
  // asks for the instance, anything else is taken as an instance to compare with.
  if (!iRGE || !ioUdf)
    return E_INVALIDARG;
  KVRBaseUnknown_var geometry = GeometryOf(iRGE);
  if (!geometry)
    return E_FAIL;
  // This branch is final: when the element leads to no instance, the geometry is not tried as an
  // instance itself.
  if (KVRIMfBRep_var element = geometry; element)
    return UdfOfBRepElement(element, ioUdf);
  KVRIUdfFeature_var udf = geometry;
  if (!udf)
    return E_FAIL;
  // A comparison adds no reference to the caller's instance. A newly found one gets its own,
  // because udf releases its hold on return.
  if (*ioUdf)
    return ImplOf(*ioUdf) == ImplOf(udf.get()) ? S_OK : E_FAIL;
  *ioUdf = udf.get();
  (*ioUdf)->AddRef();
  return S_OK;
}

// An instance is refused when the element lies in another tool than the instance, or is carried
// by a pattern (its geometry repeats the instance's without being its result).
HRESULT KVRETPSUdfSchemaServices::UdfOfBRepElement(const KVRIMfBRep_var& iElement,
                                                   KVRIUdfFeature** ioUdf) {
  KVRBaseUnknown_var carrier;
  iElement->GetSupportFeature(carrier.OutTyped());
  // True when the carrier answers the pattern interface; it takes effect only at the end, when an
  // instance is about to be handed out.
  const bool pattern = carrier && KVRIPrtPattern_var(carrier.get());
  // Without a carrier elementTool stays null, which the test of agreement below reads as no
  // objection. The return code of the climb is not looked at; what counts is whether elementTool
  // was filled.
  KVRBaseUnknown_var elementTool, elementResult;
  if (carrier)
    GetMechanicalToolOfFeature(KVRISpecObject_var(carrier.get()), elementTool, elementResult);

  KVRListValKVRBaseUnknown_var accesses;
  iElement->GetBRepAccesses(nullptr, accesses);
  KVRIUdfFeature_var udf;
  // The list counts from 1. An access whose generating feature is missing or is no instance leaves
  // udf null, so the search moves on; the first instance ends it.
  for (int i = 1; i <= accesses.Size() && !udf; ++i) {
    KVRIBRepAccess_var access = accesses[i];
    KVRBaseUnknown_var generating;
    if (access)
      access->GetGeneratingFeature(generating.OutTyped());
    udf = generating;
  }
  if (!udf)
    return E_FAIL;
  // The comparison comes before the tool and pattern tests, so an element carried by a pattern
  // still confirms an instance that the caller already has.
  if (*ioUdf)
    return ImplOf(*ioUdf) == ImplOf(udf.get()) ? S_OK : E_FAIL;

  KVRBaseUnknown_var udfTool, udfResult;
  GetMechanicalToolOfFeature(KVRISpecObject_var(MakeBaseUnknownVar(udf.get()).get()), udfTool,
                             udfResult);
  // Only two known and different tools disagree. If the element's climb gives A and the instance's
  // gives B the instance is refused; if either gives nothing, it passes this test.
  const bool agree = !elementTool || !udfTool || elementTool->GetImpl() == udfTool->GetImpl();
  if (!agree || pattern)
    return E_FAIL;
  *ioUdf = udf.get();
  (*ioUdf)->AddRef();
  return S_OK;
}

// Fills one number per face, in the order of iFaces, with -1 for a face that has none. A face
// without a number is no failure here: the caller judges that. If the attributes cannot be read,
// neither output is touched.
HRESULT KVRETPSUdfSchemaServices::NumberFaces(const KVRListPtrKVRIBRepAccess& iFaces,
                                              KVRUnicodeString** ioIdentifier,
                                              std::vector<int>& oNumbers) {
  std::vector<KVRListValKVRUnicodeString> names;
  std::vector<KVRListValKVRBaseUnknown_var> values;
  if (FAILED(KVRMmrApplicativeAttributes::GetAttributesOnFaces(iFaces, names, values)))
    return E_FAIL;
  // The identifier chosen here, handed out only when one was found.
  std::unique_ptr<KVRUnicodeString> chosen;
  // Either the caller's identifier or, once found, the chosen one. It is fixed by the first match
  // and then holds for the remaining faces: if face 0 has no fitting name, face 1 has QDM1 and
  // face 2 only QDM2, the numbers of faces 0 and 2 stay -1.
  const KVRUnicodeString* identifier = ioIdentifier ? *ioIdentifier : nullptr;
  oNumbers.assign(static_cast<std::size_t>(iFaces.Size()), -1);
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    const KVRListValKVRUnicodeString& faceNames = names[i];
    const KVRListValKVRBaseUnknown_var& faceValues = values[i];
    // Names and values are matched by position, so lists of different length cannot be paired and
    // the face keeps -1.
    if (faceNames.Size() == 0 || faceNames.Size() != faceValues.Size())
      continue;
    // Runs from the last attribute to the first, so the latest one wins. With the names QDM1, X,
    // QDM2 and no identifier given, j = 3 chooses QDM2 and reads its value in the same pass.
    for (int j = faceNames.Size(); j >= 1; --j) {
      // rfind with start 0 can match only at the beginning, so this asks whether the name starts
      // with QDM.
      if (!identifier && faceNames[j].ConvertToUTF8().rfind("QDM", 0) == 0) {
        chosen = std::make_unique<KVRUnicodeString>(faceNames[j]);
        identifier = chosen.get();
      }
      if (identifier && faceNames[j] == *identifier) {
        // A value that is no parameter leaves -1, the same mark as a face without the attribute.
        int number = -1;
        if (KVRIVuyParm_var parameter = faceValues[j]; parameter)
          parameter->GetIntegerValue(&number);
        oNumbers[i] = number;
        break;
      }
    }
  }
  // A string is chosen only when the caller gave none, so this replaces no string of the caller's.
  // After release the caller owns it and has to delete it; without ioIdentifier it is freed here.
  if (chosen && ioIdentifier)
    *ioIdentifier = chosen.release();
  return S_OK;
}

HRESULT KVRETPSUdfSchemaServices::GetApplicativeIdsOfFaces(KVRListPtrKVRIBRepAccess* iFaces,
                                                           KVRUnicodeString** ioIdentifier,
                                                           KVRRawCollint* oNumbers) {
  if (!iFaces)
    return E_FAIL;
  std::vector<int> numbers;
  if (FAILED(NumberFaces(*iFaces, ioIdentifier, numbers)))
    return E_FAIL;
  bool all = true;
  // The loop does not stop at the first gap, so oNumbers gets an entry for each face even when the
  // result is E_FAIL. Numbers 4, -1, 7 are all appended, behind whatever the collection held, and
  // the call fails because of the -1.
  for (int number : numbers) {
    if (oNumbers)
      oNumbers->Append(number);
    all = all && number != -1;
  }
  return all ? S_OK : E_FAIL;
}

// The faces of a geometry: its face accesses, or those of a technological result's faces in
// the result's body.
HRESULT KVRETPSUdfSchemaServices::GetFaceList(KVRIMfGeometryAccess_var iGeometry,
                                              KVRListPtrKVRIBRepAccess* oFaces,
                                              IUnknown* iTechResult) {
  if (!iGeometry) {
    KVR_ASSERT_NULL_HANDLER();
    return E_UNEXPECTED;
  }
  if (!oFaces)
    return E_FAIL;
  // The list may already hold faces from the caller, so success is judged by growth: 3 faces
  // before and 3 after is E_FAIL.
  const int before = oFaces->Size();
  if (iTechResult) {
    // Passes the exact code on, so a broken document link (E_UNEXPECTED) stays distinct from a
    // body that was not found (E_FAIL).
    if (HRESULT hr = FacesOfTechResult(iTechResult, *oFaces); hr != S_OK)
      return hr;
  } else {
    iGeometry->GetBRepAccesses(*oFaces, 3);
  }
  return oFaces->Size() > before ? S_OK : E_FAIL;
}

// The body of a technological result is found by the integer tag the result carries, in the
// geometric container of its document; each of the result's faces is then decoded in it. A face
// whose decoding raises is reported and left out.
HRESULT KVRETPSUdfSchemaServices::FacesOfTechResult(IUnknown* iTechResult,
                                                    KVRListPtrKVRIBRepAccess& ioFaces) {
  KVRISpecObject_var feature = MakeBaseUnknownVar(iTechResult);
  KVRBaseUnknown_var container;
  if (feature)
    feature->GetFeatContainer(container.OutTyped());
  KVRILinkableObject_var linkable = container;
  if (!linkable) {
    KVR_ASSERT_NULL_HANDLER();
    return E_UNEXPECTED;
  }
  // Stays 0 when the feature carries no tag, and the lookup is then made with 0.
  int tag = 0;
  if (KVRITerResultOwner_var tagged = feature; tagged)
    tagged->GetBodyTag(tag);
  KVRDocument* document = linkable->GetLinkDocument();
  if (!document) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  KVRBaseUnknown_var geometric;
  if (KVRIContainerOfDocument_var containers = document; containers)
    containers->GetGeometricContainer(geometric.OutTyped());
  KVRIZKBContainer_var tags = geometric;
  KVRBody_var body;
  if (tags)
    body = tags->GetObjectFromTag(static_cast<unsigned long>(tag), KVRZKBSearchBodies);
  // Reported without an assertion, unlike the missing container, document or result interface
  // around it.
  if (!body)
    return E_FAIL;
  KVRITerTechResBase_var result = MakeBaseUnknownVar(iTechResult);
  if (!result) {
    KVR_ASSERT_NULL_POINTER();
    return E_UNEXPECTED;
  }
  KVRListPtrKVRFace faces;
  result->GetFaces(faces, "");
  for (int i = 1; i <= faces.Size(); ++i) {
    // The try block sits inside the loop, so an error costs one face and the rest are still
    // decoded. A face that decodes to nothing is passed over without a report.
    try {
      if (KVRIBRepAccess_var access = KVRBRepDecodeCellInBody(faces[i].get(), body.get()); access)
        ioFaces.Append(access);
    } catch (const KVRError& error) {
      KVRError::GetReturn(error);
      // Clears the error that was just handled, so that it is not left behind as the last error
      // for later code.
      KVRError::KVRCleanLastError();
      KVR_ASSERT_REPORT("KVRETPSUdfSchemaServices GetFaceList failure");
    }
  }
  // S_OK even if no face was added; GetFaceList notices that by its count.
  return S_OK;
}

HRESULT KVRETPSUdfSchemaServices::CheckApplicativeAttributesOfGeometry(
    KVRIMfGeometryAccess_var iGeometry, KVRUnicodeString** ioIdentifier, IUnknown* iTechResult) {
  KVRListPtrKVRIBRepAccess faces;
  HRESULT hr = GetFaceList(iGeometry, &faces, iTechResult);
  if (FAILED(hr))
    return E_FAIL;
  // There are three outcomes: E_FAIL without faces, S_FALSE when a face has no number, S_OK when
  // all have one. SUCCEEDED is true for S_FALSE too, so compare with S_OK. An identifier may have
  // been handed out with S_FALSE as well, and the caller then owns it.
  return SUCCEEDED(GetApplicativeIdsOfFaces(&faces, ioIdentifier, nullptr)) ? S_OK : S_FALSE;
}

// The result of a shape feature (an instance must be a sound geometrical element) and the
// numbering of its faces.
HRESULT KVRETPSUdfSchemaServices::GetResultBodyOfFeature(KVRISpecObject_var iFeature,
                                                         KVRUnicodeString** ioIdentifier,
                                                         IUnknown* iTechResult) {
  if (!iFeature)
    return E_INVALIDARG;
  // Stays null for a feature that is no shape feature, which ends in the E_FAIL below.
  KVRBaseUnknown_var result;
  if (KVRIShapeFeatureBody_var shape = iFeature; shape) {
    if (KVRIUdfFeatureInstancePrivate_var(iFeature)) {
      KVRIGeometricalElement_var element = iFeature;
      if (!element || !element->IsGeometricalElement()) {
        KVR_ASSERT_FALSE();
        return E_UNEXPECTED;
      }
    }
    shape->GetResultFeature(result.OutTyped());
  }
  KVRIMfGeometryAccess_var geometry = result;
  if (!geometry)
    return E_FAIL;
  return CheckApplicativeAttributesOfGeometry(geometry, ioIdentifier, iTechResult);
}

// The user feature of the technological result that holds the RGE's geometry (the geometry
// itself, else the first such result of the RGE's path), and the shape-feature body of the
// first object of that result.
HRESULT KVRETPSUdfSchemaServices::GetTechResultFeatureOfRGE(
    KVRIRGE* iRGE, KVRIPrtTechResUserFeature** oUserFeature, KVRISpecObject_var& oBody) {
  // The pointer behind oUserFeature is read again after the search, so it has to be null or a
  // valid feature on entry.
  if (!iRGE || !oUserFeature)
    return E_INVALIDARG;
  KVRITerTechnoResultServices_var results;
  HRESULT hr = KVRCreateKVRITerTechnoResultServices(results.OutTyped());
  if (FAILED(hr) || !results)
    return FAILED(hr) ? hr : E_FAIL;
  if (KVRBaseUnknown_var geometry = GeometryOf(iRGE); geometry) {
    KVRIPrtTechResUserFeature_var userFeature = geometry;
    // The path is searched only when the geometry is not a user feature itself. The objects found
    // on it are tried in order, counted from 0 unlike the lists above, and the first that answers
    // the interface is taken.
    if (!userFeature)
      if (KVRIPathAccess_var pathAccess = MakeBaseUnknownVar(iRGE); pathAccess) {
        KVRPathElement_var path;
        KVRIUnknownList_var objects;
        if (SUCCEEDED(pathAccess->GetPath(path.OutTyped())) && path &&
            SUCCEEDED(results->GetResultsOfPath(path.get(), objects.OutTyped())))
          for (int i = 0; objects && i < objects->Size() && !userFeature; ++i)
            userFeature = MakeBaseUnknownVar(objects->At(i).get());
      }
    if (userFeature) {
      *oUserFeature = userFeature.get();
      (*oUserFeature)->AddRef();
    }
  }
  if (*oUserFeature) {
    KVRITerTechRes_var result = MakeBaseUnknownVar(*oUserFeature);
    KVRSO* raw = nullptr;
    if (result)
      results->GetResultPaths(MakeBaseUnknownVar(result.get()).get(), &raw, 0);
    // Takes ownership of the array at once, so it is freed on each way out. The return code is not
    // read: a null or empty array means that there is no body.
    std::unique_ptr<KVRSO> objects(raw);
    if (objects && objects->GetSize() > 0)
      oBody = KVRISpecObject_var(KVRIShapeFeatureBody_var((*objects)[0]).get());
  }
  // When only the body is missing, the user feature stays set with its reference, so the caller
  // has to release it on E_FAIL too.
  return *oUserFeature && oBody ? S_OK : E_FAIL;
}

// Special texts are not modelled in this host: no object has one.
int KVRETPSUdfSchemaServices::GetSpecialTextFlag(IUnknown*) {
  return 0;
}

// The result of the body that finally holds the feature: from the feature's tool, up through
// the features that use each tool, to the tool at the top; the result of that tool's shape
// feature and the result's body. A tool met twice on the way ends the climb.
HRESULT KVRETPSUdfSchemaServices::GetMechanicalToolOfFeature(KVRISpecObject_var iFeature,
                                                             KVRBaseUnknown_var& oTool,
                                                             KVRBaseUnknown_var& oResult) {
  // Holds the implementation of each tool visited. Without it, two tools that use each other would
  // keep the loop running for ever.
  std::unordered_set<KVRBaseUnknown*> climbed;
  KVRBaseUnknown_var feature(iFeature.get());
  KVRIMechanicalTool_var tool;
  while (feature) {
    tool = KVRMfProceduralServices::GetMechanicalTool(feature.get(), 0);
    if (!tool || !climbed.insert(tool->GetImpl()).second)
      return E_FAIL;
    KVRBaseUnknown_var user;
    // No user means that the top is reached, and tool keeps its value for the code below. For a
    // feature in tool T1 that is used by a feature in T2, the second turn finds T2 and stops there
    // if nothing uses it.
    if (FAILED(tool->GetUsingFeature(user.OutTyped())) || !user)
      break;
    feature = user;
  }
  // Null only when iFeature was null and the loop never ran.
  if (!tool)
    return E_FAIL;
  KVRBaseUnknown_var shape;
  tool->GetShapeFeature(shape.OutTyped());
  KVRIShapeFeatureBody_var body = shape;
  if (!body)
    return E_FAIL;
  KVRBaseUnknown_var result;
  body->GetResultFeature(result.OutTyped());
  // Despite its name, oTool receives the result feature of the top tool's shape and not the tool.
  // It is set before the body is checked, so it can be filled although the call returns E_FAIL;
  // UdfOfBRepElement compares these values without looking at the code.
  oTool = result;
  KVRIGeometricalElement_var element = result;
  KVRBody_var resultBody = element ? element->GetBodyResult() : KVRBody_var();
  if (!resultBody)
    return E_FAIL;
  oResult = KVRBaseUnknown_var(resultBody.get());
  return S_OK;
}

namespace {

// Forwards the interface to the implementation with the arguments unchanged. The numbered Reserved
// slots answer E_NOTIMPL here and do not reach the implementation, whereas ReservedOperation is
// passed on.
class TIEKVRITPSUdfSchemaServicesKVRETPSUdfSchemaServices
    : public KVRTie<KVRITPSUdfSchemaServices, KVRETPSUdfSchemaServices> {
public:
  using KVRTie::KVRTie;
  HRESULT GetUdfFeatureOfRGE(KVRIRGE* a, KVRIUdfFeature** b) override {
    return Impl()->GetUdfFeatureOfRGE(a, b);
  }
  HRESULT CheckApplicativeAttributesOfGeometry(KVRIMfGeometryAccess_var a, KVRUnicodeString** b,
                                               IUnknown* c) override {
    return Impl()->CheckApplicativeAttributesOfGeometry(a, b, c);
  }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT GetApplicativeIdsOfFaces(KVRListPtrKVRIBRepAccess* a, KVRUnicodeString** b,
                                   KVRRawCollint* c) override {
    return Impl()->GetApplicativeIdsOfFaces(a, b, c);
  }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT GetFaceList(KVRIMfGeometryAccess_var a, KVRListPtrKVRIBRepAccess* b,
                      IUnknown* c) override {
    return Impl()->GetFaceList(a, b, c);
  }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT ReservedOperation() override { return Impl()->ReservedOperation(); }
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT GetResultBodyOfFeature(KVRISpecObject_var a, KVRUnicodeString** b,
                                 IUnknown* c) override {
    return Impl()->GetResultBodyOfFeature(a, b, c);
  }
  HRESULT GetTechResultFeatureOfRGE(KVRIRGE* a, KVRIPrtTechResUserFeature** b,
                                    KVRISpecObject_var& c) override {
    return Impl()->GetTechResultFeatureOfRGE(a, b, c);
  }
  HRESULT Reserved15() override { return E_NOTIMPL; }
  HRESULT Reserved16() override { return E_NOTIMPL; }
  int GetSpecialTextFlag(IUnknown* a) override { return Impl()->GetSpecialTextFlag(a); }
  HRESULT Reserved18() override { return E_NOTIMPL; }
  HRESULT GetMechanicalToolOfFeature(KVRISpecObject_var a, KVRBaseUnknown_var& b,
                                     KVRBaseUnknown_var& c) override {
    return Impl()->GetMechanicalToolOfFeature(a, b, c);
  }
  HRESULT Reserved20() override { return E_NOTIMPL; }
  HRESULT Reserved21() override { return E_NOTIMPL; }
};

class TIEKVRICreateInstanceKVRETPSUdfSchemaServicesCodeExt
    : public KVRTie<KVRICreateInstance, KVRETPSUdfSchemaServicesCodeExt> {
public:
  using KVRTie::KVRTie;
  // Makes a new object at each call. It is stored as a KVRBaseUnknown pointer, so the caller has
  // to cast the void pointer back to that type and no other.
  HRESULT CreateInstance(void** oPPV) override {
    if (!oPPV)
      return E_FAIL;
    *oPPV = static_cast<KVRBaseUnknown*>(new KVRETPSUdfSchemaServices);
    return S_OK;
  }
};

} // namespace

// Both classes are registered under one name: the first is the implementation, the second a code
// extension of it that answers KVRICreateInstance. The names must stay equal, or the creator would
// no longer belong to the class it creates.
KVR_IMPLEMENT_CLASS(KVRETPSUdfSchemaServices, Implementation, "KVRETPSUdfSchemaServices")
KVR_TIE_FORWARDER_ENTRY(KVRITPSUdfSchemaServices, KVRETPSUdfSchemaServices,
                        TIEKVRITPSUdfSchemaServicesKVRETPSUdfSchemaServices)
KVR_IMPLEMENT_CLASS(KVRETPSUdfSchemaServicesCodeExt, CodeExtension, "KVRETPSUdfSchemaServices")
KVR_TIE_FORWARDER_ENTRY(KVRICreateInstance, KVRETPSUdfSchemaServicesCodeExt,
                        TIEKVRICreateInstanceKVRETPSUdfSchemaServicesCodeExt)
