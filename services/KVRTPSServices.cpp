/*
 * Answers questions about annotation sets and acts on their display: type names and icons,
 * drafting standards and symbols, units, graphic updates, technological results and TTRS validity.
 * Most standard questions resolve an object to a set, through its annotation or its product, and
 * then read a version level and an ISO flag that the support tests and the list of referenced
 * standards compare. Graphic updates walk the sets of the current document, choose a notification
 * by mode and set type, and send it to one dispatch target. The technological-result methods build
 * paths below a copy of the editor's active path, so the editor's own path is not changed. Helpers
 * often answer with a null pointer or a default instead of an error, so results are tested as well
 * as return codes.
 */
#include "services/KVRTPSServices.h"

#include "common/KVRViewCode.h"
#include "drafting/KVRAnnStandardServices.h"
#include "drafting/KVRDrwEngineeringSymbolToolbox.h"
#include "drafting/KVRDrwToleranceServices.h"
#include "drafting/KVRIDftAnnDataFromStd.h"
#include "drafting/KVRIDftCheckableObject.h"
#include "drafting/KVRIDftStandardManager.h"
#include "drafting/KVRIDrwConnectorFactory.h"
#include "feature/KVRIContainer.h"
#include "feature/KVRIPrtContainer.h"
#include "feature/KVRIPrtPart.h"
#include "feature/KVRISpecAttrAccess.h"
#include "feature/KVRISpecObject.h"
#include "knowledge/KVRIVuyUnit.h"
#include "knowledge/KVRParmDictionary.h"
#include "om/KVRInstantiateComponent.h"
#include "om/KVRRegistration.h"
#include "product/KVRIProduct.h"
#include "system/KVRAllocString.h"
#include "system/KVRCodePage.h"
#include "system/KVRGetEnv.h"
#include "system/KVRMsgCatalog.h"
#include "system/KVRRscCatalog.h"
#include "system/KVRSettingRepository.h"
#include "system/KVRTPSPurify.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRIQDMServicesContainers.h"
#include "tolerancing/KVRITPSCaptureState.h"
#include "tolerancing/KVRITPSEditorUIQDMInfraSettingAtt.h"
#include "tolerancing/KVRITPSKind.h"
#include "tolerancing/KVRITPSType.h"
#include "tolerancing/KVRITPSUserTypeName.h"
#include "tolerancing/KVRITPSView.h"
#include "ttrs/KVRITTRSSetManagementServices.h"
#include "ttrs/KVRITTRSVersionningServices.h"
#include "geometry/KVRIBRepAccess.h"
#include "geometry/KVRIGeometricalElement.h"
#include "geometry/KVRIPrtTechResUserFeature.h"
#include "geometry/KVRListPtrKVRCell.h"
#include "geometry/KVRMfGNServices.h"
#include "system/KVRError.h"
#include "geometry/KVRIUdfFeature.h"
#include "om/KVRIUnknownList.h"
#include "services/KVRIQDMServices.h"
#include "services/KVRITPSTTRSServices.h"
#include "tolerancing/KVRITPSSpecialText.h"
#include "transfer/KVRITPSUdfSchemaServices.h"
#include "ttrs/KVRIRGE.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRTTRSBaseServices.h"
#include "vis/KVRPathElement.h"
#include "geometry/KVRITerTechRes.h"
#include "tolerancing/KVRITPSUIServices.h"
#include "vis/KVRHSO.h"
#include "vis/KVRIBuildPath.h"
#include "vis/KVRSO.h"
#include "drafting/DraftingView.h"
#include "drafting/KVRIDft3DViewContext.h"
#include "drafting/KVRIGenerativeViewPlane.h"
#include "feature/KVRILinkableObject.h"
#include "frame/FrameState.h"
#include "frame/KVRFrmEditor.h"
#include "frame/KVRINavigateObject.h"
#include "product/KVRIMovable.h"
#include "product/KVRPrdServices.h"
#include "system/KVRTPSCheckProject.h"
#include "tolerancing/KVRIQDMDocument.h"
#include "tolerancing/KVRITPSSetDisplayMode.h"
#include "tolerancing/KVRTPSVisuNotifications.h"
#include "vis/KVR3DViewpoint.h"
#include "vis/KVRI3DGeoVisu.h"
#include "vis/KVRIModelEvents.h"
#include "vis/KVRIModelFather.h"
#include "vis/KVRIPathAccess.h"
#include "vis/KVRIRedrawEvent.h"
#include "vis/KVRNotification.h"
#include "vis/KVRVisManager.h"
#include "visu/KVRITPSVisuUpdate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The model manager and general services numbers go to KVRQDMInstantiateComponent, the TTRS
// services number to KVRTPSInstantiateComponent. The two functions take separate numberings, so a
// number has to stay with its own function.
constexpr int kAnnotationModelManager = 23;
constexpr int kTPSTTRSServices = 1;
constexpr int kQDMGeneralServices = 56;
// Both the message lookups and the icon resource lookups use this catalogue name, and their keys
// also begin with "KVRTPS." followed by the digits of an identifier.
constexpr const char* kTypeCatalog = "KVRTPS";
constexpr const char* kStandardCatalog = "KVRTPSStandardProperties";

// The model level whose sets record their standard version (TTRS modeler versions).
constexpr int kModelMajor = 6;
constexpr int kModelMinor = 210;
constexpr int kModelService = 0;

// A wide text handed out by the host, freed with its own allocator pair.
struct WideText {
  // Starts null so that a call that hands out nothing can be recognised by testing the pointer,
  // which callers do before ToString. The destructor frees the text, so an instance must not be
  // copied: two copies would free the same text.
  wchar_t* text = nullptr;
  ~WideText() { KVRFreeWideString(text); }
  KVRUnicodeString ToString() const {
    KVRUnicodeString result;
    result.BuildFromWChar(text);
    return result;
  }
};

// The match is exact: "ISO_3D" gives false. That is why the branch for a missing set also tests
// the name of the parent standard. An empty name gives false as well, so a set without a standard
// name counts as not ISO.
bool IsISOOrJIS(const KVRUnicodeString& iName) {
  return iName == KVRUnicodeString("ISO") || iName == KVRUnicodeString("JIS");
}

// The drafting standard name of a set; empty when the set gives none.
KVRUnicodeString StandardNameOf(const KVRIQDMSet_var& iSet) {
  WideText name;
  if (!iSet || FAILED(iSet->GetStandard(&name.text)) || !name.text)
    return KVRUnicodeString();
  return name.ToString();
}

// The return code is dropped because callers test the pointer: a manager that could not be made
// comes back null.
KVRIQDMServicesContainers_var AnnotationModelManager() {
  KVRIQDMServicesContainers_var manager;
  KVRQDMInstantiateComponent(kAnnotationModelManager, manager.Out());
  return manager;
}

// The set that component 23 gives for a product (the set query, finding only).
KVRIQDMSet_var SetOfProduct(const KVRIQDMServicesContainers_var& iManager,
                            KVRBaseUnknown* iProduct) {
  KVRBaseUnknown_var set;
  if (!iManager || !iProduct ||
      FAILED(iManager->GetSetOfProduct(iProduct, 1, set.OutTyped(), nullptr)))
    return KVRIQDMSet_var();
  return KVRIQDMSet_var(set);
}

// The set of an object that is no annotation: the set of the product it belongs to, or of
// the current product.
KVRIQDMSet_var SetThroughProduct(IUnknown* iObject) {
  KVRIQDMServicesContainers_var manager = AnnotationModelManager();
  if (!manager)
    return KVRIQDMSet_var();
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  KVRBaseUnknown_var product;
  // An object with no product, including a null object, falls back to the current product. The
  // variable is emptied first so that nothing left by the failed call is taken for an answer. When
  // neither way gives a product the result is an empty set, which later code treats as a case of
  // its own.
  if (!object || FAILED(manager->GetProductOfObject(object, product.OutTyped())) || !product) {
    product = nullptr;
    if (FAILED(manager->GetCurrentProduct(product.OutTyped(), 0)) || !product)
      return KVRIQDMSet_var();
  }
  return SetOfProduct(manager, product);
}

} // namespace

KVRTPSServices::KVRTPSServices() = default;

// Builds the base part with its default constructor instead of copying it from the source, so the
// copy begins as a new object of its own.
KVRTPSServices::KVRTPSServices(const KVRTPSServices&) : KVRBaseUnknown() {}

KVRTPSServices::~KVRTPSServices() = default;

// ---------------------------------------------------------------------------------------
// Type names and icons

HRESULT KVRTPSServices::GetStringFromIID(const IID& iIID, KVRUnicodeString& oText) {
  // The identifier becomes 32 lower-case hexadecimal digits without dashes or braces (8 + 4 + 4 +
  // 8 times 2), and the 33rd place holds the terminating zero. For example
  // {75A60F97-4006-11D3-A92C-006094B99C4B} becomes "75a60f97400611d3a92c006094b99c4b". Catalogue
  // keys are built from this form, so a change of case or width would make their entries
  // impossible to find.
  char digits[33];
  std::snprintf(digits, sizeof digits, "%.8x%.4x%.4x%.2x%.2x%.2x%.2x%.2x%.2x%.2x%.2x",
                static_cast<unsigned>(iIID.Data1), static_cast<unsigned>(iIID.Data2),
                static_cast<unsigned>(iIID.Data3), iIID.Data4[0], iIID.Data4[1], iIID.Data4[2],
                iIID.Data4[3], iIID.Data4[4], iIID.Data4[5], iIID.Data4[6], iIID.Data4[7]);
  oText = digits;
  return S_OK;
}

// A type name given by the user goes before the catalogue name. The two ways of having no user
// name differ: a null text ends with E_FAIL, while an empty text goes on to the catalogue lookup
// by type identifier.
HRESULT KVRTPSServices::GetNLSType(const KVRITPS* iTPS, KVRUnicodeString& oType) {
  auto* object = const_cast<KVRITPS*>(iTPS);
  IUnknown_var unknown;
  if (!object || FAILED(object->QueryInterface(IID_IUnknown, unknown.Out())))
    return E_FAIL;

  KVRITPSUserTypeName_var userType(unknown.get());
  if (userType) {
    WideText name;
    userType->GetUserTypeName(&name.text);
    if (!name.text)
      return E_FAIL;
    oType = name.ToString();
    if (!oType.IsNull())
      return S_OK;
  }

  KVRITPSType_var type(unknown.get());
  if (!type)
    return E_FAIL;
  KVRUnicodeString key("KVRTPS.");
  // Without a type identifier the key stays "KVRTPS." and the lookup is still made. Success then
  // depends only on whether a non-empty text comes back.
  if (const IID* typeIID = type->GetTypeIID()) {
    KVRUnicodeString digits;
    GetStringFromIID(*typeIID, digits);
    key += digits;
  }
  oType = KVRMsgCatalog::BuildMessage(kTypeCatalog, KVRString(key));
  return oType.IsNull() ? E_FAIL : S_OK;
}

HRESULT KVRTPSServices::GetNLSSuperType(const KVRITPS* iTPS, KVRUnicodeString& oSuperType) {
  return GetNLSRessource(iTPS, oSuperType, SuperTypeName);
}

HRESULT KVRTPSServices::GetNLSIcon(const IUnknown* iObject, KVRUnicodeString& oIcon) {
  return GetNLSRessource(iObject, oIcon, IconName);
}

HRESULT KVRTPSServices::GetNLSRessource(const IUnknown* iObject, KVRUnicodeString& oText,
                                        NLSRessourceType iKind) {
  auto* object = const_cast<IUnknown*>(iObject);
  KVRITPSType_var type(object);
  if (!type)
    return E_FAIL;

  // Only the super type name uses the super type identifier; an icon, like any other kind, is
  // looked up by the object's own type.
  const IID* identifier = iKind == SuperTypeName ? type->GetSuperTypeIID() : type->GetTypeIID();
  KVRUnicodeString key("KVRTPS.");
  if (identifier) {
    KVRUnicodeString digits;
    GetStringFromIID(*identifier, digits);
    key += digits;
  }

  // Icons come from the resource catalogue and return that lookup's own code, whereas names come
  // from the message catalogue and fail when empty. Kind number 6 has separate icons: its key gets
  // the suffix ".Info", as in "KVRTPS.<32 digits>.Info". An object that gives no kind keeps the
  // plain key.
  if (iKind == IconName) {
    KVRITPSKind_var kind(object);
    int number = 0;
    if (kind && SUCCEEDED(kind->GetKind(&number)) && number == 6)
      key += KVRUnicodeString(".Info");
    return KVRRscCatalog::BuildResource(kTypeCatalog, KVRString(key), oText);
  }

  oText = KVRMsgCatalog::BuildMessage(kTypeCatalog, KVRString(key));
  return oText.IsNull() ? E_FAIL : S_OK;
}

// ---------------------------------------------------------------------------------------
// Engineering symbols of notes

HRESULT KVRTPSServices::GetDftStandard(const KVRIQDMSet_var& iSet, KVRIDftStandard** oStandard) {
  // Goes from the set to its drafting container, from there to the standard manager, and asks that
  // for the standard of the current name. A break in this chain still answers S_OK and leaves
  // *oStandard untouched, so the caller must pass a null pointer in and test it afterwards. A
  // standard that is found is handed over with its reference, which the caller releases.
  if (!iSet || !oStandard)
    return E_INVALIDARG;
  KVRBaseUnknown_var carrier;
  if (FAILED(iSet->GetDraftingContainer(carrier.OutTyped())))
    return S_OK;
  KVRIDftStandardManager_var manager(carrier);
  if (!manager)
    return S_OK;
  WideText name;
  if (FAILED(manager->GetCurrentStandardName(&name.text)) || !name.text)
    return S_OK;
  KVRIDftStandard_var standard;
  if (SUCCEEDED(manager->GetStandard(name.text, standard.OutTyped())) && standard)
    *oStandard = standard.Detach();
  return S_OK;
}

HRESULT KVRTPSServices::UpdateUCAndSymbolList(KVRIDftStandard* iStandard,
                                              KVRListValKVRUnicodeString& ioNames,
                                              KVRListValKVRUnicodeString& oCharacters) {
  // The list is both input and output, so the names are copied before it is emptied. A name
  // without a character in this standard is dropped from both lists, which keeps them parallel: if
  // B of A, B, C has none, the names become A, C and two characters are added. Characters are
  // appended, so entries match by index only if oCharacters was empty on entry.
  const KVRListValKVRUnicodeString names = ioNames;
  ioNames.RemoveAll();
  for (int i = 1; i <= names.Size(); ++i) {
    const KVRUnicodeString character =
        KVRDrwEngineeringSymbolToolbox::GetUCFromSymbolName(iStandard, names[i]);
    if (character.IsNull())
      continue;
    ioNames.Append(names[i]);
    oCharacters.Append(character);
  }
  return S_OK;
}

HRESULT KVRTPSServices::GetListOfEngSymbolsForNotes(const KVRIQDMSet_var& iSet,
                                                    KVRListValKVRUnicodeString& oNames,
                                                    KVRListValKVRUnicodeString& oCharacters) {
  if (!iSet)
    return E_INVALIDARG;
  KVRIDftStandard_var standard;
  GetDftStandard(iSet, standard.OutTyped());
  // A set whose standard is missing, or gives no annotation data, is no error: the answer is S_OK
  // and both lists stay as they were given.
  KVRIDftAnnDataFromStd_var data(standard);
  if (!data)
    return S_OK;
  data->GetEngSymbolNamesForNotes(oNames);
  UpdateUCAndSymbolList(standard, oNames, oCharacters);
  return S_OK;
}

HRESULT KVRTPSServices::GetEngSymbolImage(const KVRIQDMSet_var& iSet, KVRUnicodeString& iName,
                                          unsigned char*& oImage, unsigned int& oSize,
                                          KVRBoolean& oNormalSize) {
  if (!iSet)
    return E_INVALIDARG;
  // The frame's icon size setting decides between the normal and the large image; a setting that
  // cannot be read counts as "normal". When the repository itself is not there, oNormalSize keeps
  // the value the caller passed in, and that value then chooses the image, so it has to be
  // initialised.
  if (KVRSettingRepository* frame = KVRSettingRepository::GetRepository("FrameGeneral")) {
    KVRUnicodeString iconSize("normal");
    frame->ReadSetting("IconSize", iconSize);
    oNormalSize = iconSize == KVRUnicodeString("normal") ? 1 : 0;
  }

  KVRIDftStandard_var standard;
  GetDftStandard(iSet, standard.OutTyped());
  if (!standard)
    return E_FAIL;
  KVRIDftAnnDataFromStd_var data;
  HRESULT hr = standard->QueryInterface(KVRIDftAnnDataFromStd::ClassIID, data.Out());
  if (FAILED(hr) || !data)
    return FAILED(hr) ? hr : E_FAIL;

  KVRUnicodeString large, normal;
  // The code carries more than success or failure: it also tells how the image text is encoded. It
  // is therefore kept and compared below once failures have been returned.
  const HRESULT code = data->GetEngSymbolImages(iName, large, normal);
  if (FAILED(code))
    return code;
  const KVRUnicodeString& chosen = oNormalSize ? normal : large;
  const std::string bytes = chosen.ConvertToChar();

  if (code == KVRDftImageNotBase64) {
    // The size callers rely on is the text's length in characters; a longer 8-bit form is
    // cut there and a shorter one is padded with zeros, so that no byte is read past it.
    const unsigned int size = static_cast<unsigned int>(chosen.GetLengthInChar());
    // A size of 0 still allocates one byte, so the caller gets a non-null array while oSize says
    // 0. The empty parentheses fill the array with zeros, which gives the padding. The caller owns
    // the array and frees it with delete[].
    oImage = new unsigned char[size ? size : 1]();
    std::memcpy(oImage, bytes.data(), std::min<std::size_t>(size, bytes.size()));
    oSize = size;
    return S_OK;
  }
  // Plain S_OK means base64 text, which is decoded into the caller's buffer and size. Any other
  // success code is returned as it is, with no image made, so a caller must not read oImage on the
  // strength of SUCCEEDED alone.
  if (code == S_OK)
    return KVRCodePage::ConvertFromBase64(bytes.c_str(), oImage, oSize);
  return code;
}

// ---------------------------------------------------------------------------------------
// Units and tolerance conversion

HRESULT KVRTPSServices::GetCurrentUnit(KVRUnicodeString* oUnit) {
  if (!oUnit)
    return E_FAIL;
  *oUnit = "MM";
  // "MM" is already stored at this point, so each early return below still leaves a usable unit
  // name. It is replaced only when the length magnitude has a current unit that gives its text.
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  KVRIVuyMagnitude_var length = dictionary ? dictionary->LengthType() : KVRIVuyMagnitude_var();
  if (!length)
    return S_OK;
  KVRISpecObject_var unit;
  if (FAILED(length->GetCurrentUnit(unit.OutTyped())) || !unit)
    return S_OK;
  KVRIVuyUnit_var text(unit);
  if (text)
    text->GetText(*oUnit);
  return S_OK;
}

namespace {

// Replaces the value by the current unit's conversion of it to MKS units, times iFactor,
// when the magnitude has a current unit with a text.
void ConvertWithCurrentUnit(KVRParmDictionary& iDictionary, const char* iMagnitude, double iFactor,
                            double& ioValue) {
  // Each missing step returns with the value unchanged. The caller is not told, so it cannot
  // distinguish a converted value from one left in its first unit.
  KVRIVuyMagnitude_var magnitude = iDictionary.FindMagnitude(iMagnitude);
  if (!magnitude)
    return;
  KVRISpecObject_var feature;
  if (FAILED(magnitude->GetCurrentUnit(feature.OutTyped())) || !feature)
    return;
  KVRIVuyUnit_var unit(feature);
  KVRUnicodeString text;
  if (!unit || FAILED(unit->GetText(text)) || text.IsNull())
    return;
  ioValue = unit->ConvertToMKS(ioValue) * iFactor;
}

// A 16-bit text as a new 8-bit zero-terminated buffer sized from its 8-bit form.
std::unique_ptr<char[]> NarrowCopy(const char16_t* iText) {
  KVRUnicodeString text;
  text.BuildFromUCChar(iText);
  const std::string narrow = text.ConvertToChar();
  // The buffer is sized from the converted text and not from the number of 16-bit characters,
  // because one character may take several bytes in 8-bit form. The added byte is the terminating
  // zero, which c_str supplies and the copy includes.
  auto buffer = std::make_unique<char[]>(narrow.size() + 1);
  std::memcpy(buffer.get(), narrow.c_str(), narrow.size() + 1);
  return buffer;
}

} // namespace

HRESULT KVRTPSServices::ConvertParamUnitToMKS(double& ioLength, double& ioAngle) {
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  if (!dictionary)
    return E_FAIL;
  // Conversion to MKS gives metres, and the factor 1000 turns them into millimetres: 2.5 entered
  // in inches becomes 0.0635 and then 63.5. The angle has factor 1 and stays in the MKS unit. The
  // two are converted independently, so one may change while the other does not.
  ConvertWithCurrentUnit(*dictionary, "LENGTH", 1000.0, ioLength);
  ConvertWithCurrentUnit(*dictionary, "ANGLE", 1.0, ioAngle);
  return S_OK;
}

HRESULT KVRTPSServices::ConvertTolerance(double iValue, const char16_t* iFirst,
                                         const char16_t* iSecond, double* oFirst, double* oSecond) {
  if (!oFirst || !oSecond || !iFirst || !iSecond)
    return E_FAIL;
  // The buffers stay in these owners until the service returns, and are freed on leaving the
  // method whatever it answers.
  std::unique_ptr<char[]> first = NarrowCopy(iFirst);
  std::unique_ptr<char[]> second = NarrowCopy(iSecond);
  // The service's first result is the caller's second output, and its second the first.
  return KVRDrwToleranceServices::ConvertTolerance(iValue, first.get(), second.get(), *oSecond,
                                                   *oFirst);
}

// ---------------------------------------------------------------------------------------
// Views and captures

HRESULT KVRTPSServices::CheckViewOrCapture(IUnknown* iObject) {
  if (!iObject)
    return E_INVALIDARG;
  // A capture is tried first. When it has no checkable interface the method does not give up but
  // tries the object as a view. The answer is that of the interface query and says nothing about
  // what Check found: S_OK means that a check was run.
  KVRITPSCaptureState_var capture;
  if (SUCCEEDED(iObject->QueryInterface(KVRITPSCaptureState::ClassIID, capture.Out()))) {
    KVRIDftCheckableObject_var checkable;
    HRESULT hr = capture->QueryInterface(KVRIDftCheckableObject::ClassIID, checkable.Out());
    if (SUCCEEDED(hr)) {
      checkable->Check();
      return hr;
    }
  }
  KVRITPSView_var view;
  HRESULT hr = iObject->QueryInterface(KVRITPSView::ClassIID, view.Out());
  if (FAILED(hr))
    return hr;
  KVRIDftCheckableObject_var checkable;
  hr = view->QueryInterface(KVRIDftCheckableObject::ClassIID, checkable.Out());
  if (SUCCEEDED(hr))
    checkable->Check();
  return hr;
}

// ---------------------------------------------------------------------------------------
// Standards

HRESULT KVRTPSServices::GetStandardandSetInfo(IUnknown* iObject, KVRBoolean& oStandardVersion,
                                              KVRBoolean& oISO, int& oLevel) {
  oStandardVersion = 0;
  oISO = 0;
  oLevel = 0;
  KVRIQDMSet_var set;
  KVRITPS_var tps;
  // An annotation gives its own set. Anything else goes through its product, and so does a set
  // passed in by GetListOfReferencedStandards or the support tests, unless it also answers as an
  // annotation: the set that is read is then the one found for its product. When no set is found
  // at all, the call below answers with the defaults for a missing set.
  if (SUCCEEDED(KVROmxQI(iObject, KVRITPS::ClassIID, tps.Out())) && tps) {
    KVRITPSSet_var tpsSet;
    if (SUCCEEDED(tps->GetSet(tpsSet.OutTyped())) && tpsSet)
      set = MakeBaseUnknownVar(tpsSet);
  }
  if (!set)
    set = SetThroughProduct(iObject);
  return GetStandardandSetInfoFromCurrentTPSSet(set, oStandardVersion, oISO, oLevel);
}

HRESULT KVRTPSServices::GetStandardandSetInfoFromCurrentTPSSet(const KVRIQDMSet_var& iSet,
                                                               KVRBoolean& oStandardVersion,
                                                               KVRBoolean& oISO, int& oLevel) {
  oStandardVersion = 0;
  oISO = 0;
  // With no set the answers describe what a default would be: level 4, or 0 when the environment
  // variable is set, and the ISO flag of the default standard in the settings. "ISO_3D" is not
  // itself accepted by the name test, so the parent standard is asked for as well.
  // oStandardVersion stays 0, and without settings the ISO flag stays 0 too.
  if (!iSet) {
    const int level = KVRGetEnv("QDM_ISO1101_2012_NOT") ? 0 : 4;
    KVRITPSEditorUIQDMInfraSettingAtt_var settings;
    if (SUCCEEDED(KVRInstantiateComponent("KVRTPSEditorUIQDMInfraSettingCtrl",
                                          KVRITPSEditorUIQDMInfraSettingAtt::ClassIID,
                                          settings.Out())) &&
        settings) {
      KVRUnicodeString standard("ISO_3D");
      settings->GetDefaultStandard(standard);
      KVRUnicodeString parent("ISO_3D");
      KVRAnnStandardServices(standard).GetParentStandardName(parent);
      oISO = IsISOOrJIS(standard) || IsISOOrJIS(parent) ? 1 : 0;
    }
    oLevel = level;
    return S_OK;
  }

  oLevel = 0;
  // A version recorded on the set gives both the level and the flag. A set without that attribute
  // keeps level 0, and may still get the flag from the model level check that follows.
  KVRISpecAttrAccess_var attributes(iSet);
  if (attributes) {
    KVRISpecAttrKey_var key;
    // Attach takes over the reference that GetAttrKey hands out without adding another, so the key
    // is released once.
    key.Attach(attributes->GetAttrKey("StandardVersion"));
    if (key && attributes->TestAttributeValue(key)) {
      oLevel = attributes->GetInteger(key);
      oStandardVersion = 1;
    }
  }
  if (!oStandardVersion) {
    KVRITTRSVersionningServices_var versioning;
    if (SUCCEEDED(CreateKVRITTRSVersionningServices(versioning.OutTyped())) && versioning) {
      // Starts at 0, and the return code is not looked at: the flag is set unless the service says
      // that the set is older. oLevel stays 0 on this way, so a flag of 1 does not imply a level
      // above 0.
      KVRBoolean older = 0;
      versioning->IsOlderThanModelLevel(iSet, kModelMajor, kModelMinor, kModelService, &older);
      if (!older)
        oStandardVersion = 1;
    }
  }
  oISO = IsISOOrJIS(StandardNameOf(iSet)) ? 1 : 0;
  return S_OK;
}

HRESULT KVRTPSServices::GetListOfReferencedStandards(KVRIQDMSet* iSet,
                                                     KVRListValKVRUnicodeString& oTexts) {
  if (!iSet)
    return E_INVALIDARG;
  KVRBoolean version = 0, iso = 0;
  int level = 0;
  GetStandardandSetInfo(iSet, version, iso, level);

  // The initial values serve levels below 2. The order of the tests matters: an ISO set at level 7
  // or above fails the first test and uses the V5 texts with 15 entries, while a non-ISO set at
  // level 7 uses V7. At levels 3 and 4 a non-ISO set shares the V2 texts. The counts held here
  // apply to ISO only, since the other family has 4 entries at each level.
  const char* prefix = "StandardV1.";
  int isoCount = 16;
  if (level >= 7 && !iso) {
    prefix = "StandardV7.";
  } else if (level >= 5) {
    prefix = "StandardV5.";
    isoCount = 15;
  } else if (level == 4) {
    prefix = iso ? "StandardV4." : "StandardV2.";
    isoCount = 14;
  } else if (level == 3) {
    prefix = iso ? "StandardV3." : "StandardV2.";
    isoCount = 15;
  } else if (level == 2) {
    prefix = "StandardV2.";
    isoCount = 14;
  }
  const char* suffix = iso ? ".ISO" : ".ASME";
  const int count = iso ? isoCount : 4;

  // Appends a flat list of triples: code, year and title of entry 1, then those of entry 2, and so
  // on. An ISO set at level 4 asks for "StandardV4.Code1.ISO" first and adds 14 times 3, or 42
  // texts. A reader must step by three, counting from where the list ended before the call.
  for (int i = 1; i <= count; ++i) {
    for (const char* field : {"Code", "Year", "Title"}) {
      char key[64];
      std::snprintf(key, sizeof key, "%s%s%d%s", prefix, field, i, suffix);
      oTexts.Append(KVRMsgCatalog::BuildMessage(kStandardCatalog, key));
    }
  }
  return S_OK;
}

KVRBoolean KVRTPSServices::IsAsmeOrAnsiStandard(const KVRBaseUnknown_var& iSet) {
  if (!iSet)
    return 0;
  // Does not read the standard of the given set directly. It goes from the set's container to its
  // part, to the part's product, and to the set found for that product. A missing link answers 0,
  // so 0 means either another standard or one that could not be determined.
  KVRIQDMServicesContainers_var manager = AnnotationModelManager();
  KVRISpecObject_var feature(iSet);
  if (!manager || !feature)
    return 0;
  KVRBaseUnknown_var container;
  feature->GetFeatContainer(container.OutTyped());
  KVRIPrtContainer_var partContainer(container);
  KVRISpecObject_var partFeature;
  if (!partContainer || FAILED(partContainer->GetPart(partFeature.OutTyped())))
    return 0;
  KVRIPrtPart_var part(partFeature);
  if (!part)
    return 0;
  KVRBaseUnknown_var partProduct;
  part->GetProduct(partProduct.OutTyped());
  KVRIProduct_var product(partProduct);
  if (!product)
    return 0;
  const KVRUnicodeString standard = StandardNameOf(SetOfProduct(manager, product));
  return standard == KVRUnicodeString("ASME") || standard == KVRUnicodeString("ANSI") ? 1 : 0;
}

KVRBoolean KVRTPSServices::Is_ASME_145_2018_Supported(IUnknown* iObject,
                                                      KVRBoolean iIgnoreStandard) {
  if (!iObject)
    return 0;
  KVRBoolean version = 0, iso = 0;
  int level = 0;
  GetStandardandSetInfo(iObject, version, iso, level);
  // Needs level 7 or more, and a standard that is not ISO unless the caller ignores the standard:
  // level 7 on an ISO set gives 0, or 1 with iIgnoreStandard. An object for which no set is found
  // has at most level 4 and therefore gives 0.
  return level >= 7 && (!iso || iIgnoreStandard) ? 1 : 0;
}

KVRBoolean KVRTPSServices::Is_ISO_14405_2016_Supported(const KVRBaseUnknown_var& iSet) {
  if (!iSet)
    return 0;
  KVRBoolean version = 0, iso = 0;
  int level = 0;
  GetStandardandSetInfo(iSet, version, iso, level);
  // Two conditions must hold: the annotation set is at level 6 or more, and the TTRS set of its
  // owner has generation 15 or more. The level is tested first, so that the services behind the
  // second question are made only when it can still matter. A service or set that cannot be had
  // gives 0.
  if (level < 6)
    return 0;
  KVRITTRSSetManagementServices_var management;
  if (FAILED(CreateKVRITTRSSetManagementServices(management.OutTyped())) || !management)
    return 0;
  KVRBaseUnknown_var owner, ttrsSet;
  if (FAILED(management->GetOwner(iSet, owner.OutTyped())) || !owner ||
      FAILED(management->GetTTRSSet(owner, 1, ttrsSet.OutTyped(), 0, 0)) || !ttrsSet)
    return 0;
  KVRITTRSVersionningServices_var versioning;
  if (FAILED(CreateKVRITTRSVersionningServices(versioning.OutTyped())) || !versioning)
    return 0;
  int major = 0, minor = 0, service = 0, generation = 0;
  if (FAILED(versioning->GetVersion(ttrsSet, &major, &minor, &service, &generation)))
    return 0;
  // Only the last of the four numbers decides; major, minor and service are read because the call
  // delivers them together.
  return generation >= 15 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Operations of the graphic update, display context, technological results and TTRS
// validity, built with those services.

namespace {

constexpr const char* kLightSetType = "KVRTPSLightSet";
constexpr const char* kResultSetType = "KVRTPSResultSet";
constexpr const char* kCurrentSetType = "KVRTPSSet";

// Annotations that carry no symbol of their own need no mirroring notification.
constexpr IID kNoOwnSymbol = KVR_IID("{75A60F97-4006-11D3-A92C-006094B99C4B}");

// The set lister of a product, through which the path search goes down.
constexpr IID kSetLister = KVR_IID("{AF84A0AC-C494-11D5-BE43-0002B33BD2CE}");

constexpr const char* kBrowserRepository = "KVRTPSBrowser";
constexpr const char* kParallelOnScreen = "PARALLEL_ON_SCREEN_SETTING";

bool IsK1SetType(const std::string& iType) {
  return iType == "KVR_*TOLERANC_TOLP" || iType == "KVR_*TOLERANC_TOLA";
}

bool IsLightOrResultSetType(const std::string& iType) {
  return iType == kLightSetType || iType == kResultSetType;
}

template <class P> void RedrawObject(P* iObject) {
  if (KVRIRedrawEvent_var redraw(iObject); redraw)
    redraw->Redraw();
}

template <class L> void RedrawMembers(L* iList) {
  if (!iList)
    return;
  for (int i = 0, count = iList->Size(); i < count; ++i)
    if (KVRIRedrawEvent_var redraw(iList->At(i)); redraw)
      redraw->Redraw();
}

// The objects whose model events hold iObject as a child, each told to disconnect iChild.
void DisconnectFromFathers(KVRBaseUnknown* iObject, IUnknown* iChild) {
  // The list of fathers belongs to this function, which deletes it on leaving. A null entry ends
  // the walk, whereas an entry that has no model events is skipped and the walk goes on.
  KVRIModelFather_var modelFather(iObject);
  if (!modelFather)
    return;
  std::unique_ptr<KVRListValKVRBaseUnknown_var> fathers(modelFather->GetFathers());
  if (!fathers)
    return;
  for (int i = 1; i <= fathers->Size(); ++i) {
    KVRIModelEvents_var events = (*fathers)[i];
    if (!(*fathers)[i])
      break;
    if (events)
      events->DeconnectTo(iChild);
  }
}

// The mirror code of a view whose plane directions appear on screen as a and b.
int MirrorCode(const KVRMathVector& iA, const KVRMathVector& iB, double iTolerance) {
  // The sign of the cross product tells from which side the plane is seen, and the sign of the
  // first direction's x whether it runs to the left. With a = (1,0), b = (0,1) gives 1 and b =
  // (0,-1) gives 3; with a = (-1,0), b = (0,-1) gives 4 and b = (0,1) gives 2. The tolerance keeps
  // a nearly vertical first direction, with x just below 0, from counting as reversed.
  const double cross = iA.GetX() * iB.GetY() - iA.GetY() * iB.GetX();
  const bool reversed = iA.GetX() < -iTolerance;
  if (cross >= 0)
    return reversed ? 4 : 1;
  return reversed ? 2 : 3;
}

// The screen matrix of the main viewpoint: its rows are the screen axes u, v and w. False
// without layout, window or viewer.
bool ScreenMatrix(KVRMath3x3Matrix& oScreen) {
  KVRFrmLayout* layout = KVRFrmLayout::GetCurrentLayout();
  KVRFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  KVRViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer)
    return false;
  const KVR3DViewpoint viewpoint = viewer->GetMain3DViewpoint();
  KVRMathVector u, v, w;
  KVRMathPoint origin;
  viewpoint.GetMatrix().GetComponents(u, v, w, origin);
  // Each vector passed here collects one coordinate of u, v and w, so the viewpoint matrix is
  // transposed. A product with this matrix then gives a vector's components along the screen axes,
  // which is what MirrorCode reads as x and y.
  oScreen = KVRMath3x3Matrix(KVRMathVector(u.GetX(), v.GetX(), w.GetX()),
                             KVRMathVector(u.GetY(), v.GetY(), w.GetY()),
                             KVRMathVector(u.GetZ(), v.GetZ(), w.GetZ()));
  return true;
}

// The set lists of the current document's KVRIQDMDocument, as 1.102 and 1.103 ask them.
HRESULT SetsOfDocument(KVRDocument* iDocument, int iSecond, KVRITPSList_var& oSets) {
  KVRIQDMDocument_var document(iDocument);
  if (!document)
    return E_FAIL;
  HRESULT hr = document->GetSetList(oSets.OutTyped(), 1, iSecond, 0, 0);
  // Success without a list is turned into a failure, so callers may use the list after testing
  // only the return code.
  if (SUCCEEDED(hr) && !oSets)
    return E_FAIL;
  return hr;
}

} // namespace

KVRDocument* KVRTPSServices::GetCurrentDocumentFromEditor() {
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  KVRDocument* document = editor ? editor->GetDocument() : nullptr;
  if (!document)
    return nullptr;
  // A part or process document is itself the answer. For other documents the active path decides,
  // so the result can be a different document from the one in the editor.
  if (document->IsAKindOf("KVRPart") || document->IsAKindOf("KVRProcess"))
    return document;
  // A product document: the document of the first product of the UI-active path.
  KVRPathElement_var path;
  // A clone is walked because InitToTopElement and NextChildElement move a position kept in the
  // path, and the editor's own path must not be disturbed.
  path.Attach(editor->GetUIActiveObject().Clone());
  if (!path)
    return nullptr;
  path->InitToTopElement();
  // The first product found from the top ends the search, even when its reference gives no
  // document: the answer is then null and no deeper product is tried.
  while (KVRBaseUnknown* element = path->NextChildElement()) {
    KVRIProduct_var product(element);
    if (!product)
      continue;
    KVRIProduct_var reference;
    product->GetReferenceProduct(reference.OutTyped());
    KVRILinkableObject_var linkable(reference);
    return linkable ? linkable->GetLinkDocument() : nullptr;
  }
  return nullptr;
}

HRESULT KVRTPSServices::GetTPSSetsOfCurrentDocument(KVRITPSList** oSets) {
  if (!oSets)
    return E_INVALIDARG;
  *oSets = nullptr;
  KVRITPSList_var sets;
  HRESULT hr = SetsOfDocument(GetCurrentDocumentFromEditor(), 0, sets);
  if (FAILED(hr))
    return hr;
  *oSets = sets.Detach();
  return hr;
}

HRESULT KVRTPSServices::UpdateTolerancingSets(KVRTPSGraphicUpdateMode iMode, KVRITPSList* iSets,
                                              int) {
  KVRITPSList_var sets(iSets);
  // A null list stands for the sets of the current document. Failing to get sets is the only
  // failure reported; an entry that cannot be read, or that lacks the interfaces a mode needs, is
  // passed over and the result is still S_OK.
  if (!iSets && FAILED(GetTPSSetsOfCurrentDocument(sets.OutTyped())))
    return E_FAIL;
  if (!sets)
    return E_FAIL;
  for (int i = 0, count = sets->Size(); i < count; ++i) {
    KVRBaseUnknown_var item;
    if (FAILED(sets->Item(i, item.OutTyped())) || !item)
      continue;
    // A null type name becomes an empty string, because building a std::string from a null pointer
    // is undefined. The empty name matches none of the set types and is handled as an ordinary
    // set.
    const char* lateType = item->IsA();
    const std::string type = lateType ? lateType : "";
    switch (iMode) {
    case KVRTPSGraphicRedraw:
      RedrawObject(item.get());
      break;
    case KVRTPSGraphicCreateOrModify:
    case KVRTPSGraphicModify:
    case KVRTPSGraphicVisu2D:
    case KVRTPSGraphicRelatedSurfaces:
    case KVRTPSGraphicMirror:
      UpdateDisplayOfSet(iMode, item, type);
      break;
    case KVRTPSGraphicRedrawMembers:
      // The set and its members are redrawn first, and then the set's own display is updated as in
      // the modifying modes.
      if (KVRITPSSet_var set(item); set)
        RedrawGraphOfTolerancingSets(set);
      UpdateDisplayOfSet(iMode, item, type);
      break;
    case KVRTPSGraphicDisconnect: {
      KVRIModelEvents_var events(item);
      if (!events)
        break;
      // The two tests are not alternatives. A type accepted here gets the delete notification and,
      // being neither a light nor a result set, also has its links removed below. Light and result
      // sets get only a modification and keep their links.
      if (IsK1SetType(type))
        DispatchNotification(new KVRDelete(item), events, nullptr);
      if (IsLightOrResultSetType(type))
        DispatchNotification(new KVRTPSModify3DVisu(item), events, nullptr);
      else
        DeconnectAllVisuLinks(KVRITPSSet_var(item));
      break;
    }
    default:
      break;
    }
  }
  return S_OK;
}

HRESULT KVRTPSServices::UpdateTolerancingSets(KVRTPSGraphicUpdateMode iMode, int iFlag) {
  return UpdateTolerancingSets(iMode, nullptr, iFlag);
}

void KVRTPSServices::UpdateDisplayOfSet(int iMode, KVRBaseUnknown* iSet, const std::string& iType) {
  KVRI3DGeoVisu_var visu(iSet);
  if (!visu)
    return;
  KVRRep_var rep;
  // Only a representation that already exists is asked for. Whether there is one decides below
  // between creating the display and modifying it.
  visu->GetExistingRep(rep.OutTyped());

  // The top object of the set's path, through whose model events a creation goes.
  KVRIModelEvents_var topEvents;
  if (KVRIPathAccess_var access(iSet); access) {
    KVRPathElement_var path;
    if (SUCCEEDED(access->GetPath(path.OutTyped())) && path) {
      path->InitToTopElement();
      if (KVRBaseUnknown* top = path->NextChildElement())
        topEvents = top;
    }
  }

  // The dispatch target: the root product of the current document; in a process the
  // visualisation manager; in a part the top object.
  KVRIModelEvents_var events;
  KVRVisManager* manager = nullptr;
  KVRDocument* document = GetCurrentDocumentFromEditor();
  if (KVRIProduct_var root = PrdGiveDocRootProduct(document); root)
    events = root;
  if (document && document->IsAKindOf("KVRProcess")) {
    // The root product is cleared because DispatchNotification uses the manager only when no model
    // events are given; left in place, it would receive the notifications of a process document.
    events = nullptr;
    manager = KVRVisManager::GetVisManager();
  } else if (document && document->IsAKindOf("KVRPart")) {
    events = topEvents;
  }

  // Without a representation there is nothing to modify, so a creation is sent whatever the mode,
  // naming the set's top object as the father. When the set has no such object nothing is sent.
  if (!rep) {
    if (topEvents)
      DispatchNotification(new KVRCreate(iSet, topEvents->GetImpl(), 0), events, manager);
    return;
  }
  const bool lightOrResult = IsLightOrResultSetType(iType);
  switch (iMode) {
  case KVRTPSGraphicCreateOrModify:
  case KVRTPSGraphicModify:
  case KVRTPSGraphicRedrawMembers: {
    // For light and result sets the children of the representation decide: an empty list gets the
    // general modification, a filled one the 3D modification, and no list at all gets nothing.
    // Other sets receive the general modification without this question.
    const std::vector<KVRRep_var>* children = lightOrResult ? rep->GetChildren() : nullptr;
    if (!lightOrResult || (children && children->empty()))
      DispatchNotification(new KVRModify(iSet, KVRBaseUnknown::ClassIID, 1), events, manager);
    else if (children)
      DispatchNotification(new KVRTPSModify3DVisu(iSet), events, manager);
    break;
  }
  case KVRTPSGraphicVisu2D:
    if (lightOrResult)
      DispatchNotification(new KVRTPSModifyForVisu2D(iSet), events, manager);
    break;
  case KVRTPSGraphicRelatedSurfaces:
    DispatchNotification(new KVRTPSModifyForRelatedSurf(iSet), events, manager);
    break;
  case KVRTPSGraphicMirror: {
    KVRITPSSet_var set(iSet);
    if (!set)
      break;
    // A set of the current type is mirrored by giving its views new codes. The older, light and
    // result types have each annotation notified instead, except those answering the interface
    // that marks them as having no symbol, and then a 2D notification for the set. A set of
    // another type is left as it is.
    if (iType == kCurrentSetType) {
      MirrorAnnotations(set);
    } else if (IsK1SetType(iType) || lightOrResult) {
      KVRITPSList_var annotations;
      if (SUCCEEDED(set->GetAnnotations(annotations.OutTyped())) && annotations)
        for (int i = 0, count = annotations->Size(); i < count; ++i) {
          KVRBaseUnknown_var member = annotations->At(i);
          IUnknown_var noOwnSymbol;
          if (!member || SUCCEEDED(member->QueryInterface(kNoOwnSymbol, noOwnSymbol.Out())))
            continue;
          DispatchNotification(new KVRTPSModifyMirroring(member), events, manager);
        }
      DispatchNotification(new KVRTPSModifyForVisu2D(iSet), events, manager);
    }
    break;
  }
  default:
    break;
  }
}

// Takes ownership of the notification, so callers pass a new object and do not use it afterwards.
// Model events go before the manager. With neither target nothing is sent, but the notification is
// still scheduled for deletion at the end of the transaction and does not leak.
void KVRTPSServices::DispatchNotification(KVRNotification* iNotification,
                                          KVRIModelEvents* iEvents, KVRVisManager* iManager) {
  if (!iNotification)
    return;
  if (iEvents)
    iEvents->Dispatch(*iNotification);
  else if (iManager)
    iManager->Commit(*iNotification, nullptr);
  KVRCleaner::DeleteOnTransactionEnd(iNotification);
}

HRESULT KVRTPSServices::RedrawGraphOfTolerancingSets(IUnknown* iSet) {
  KVRITPSSet_var set = MakeBaseUnknownVar(iSet);
  if (!set)
    return E_FAIL;
  RedrawObject(set.get());
  KVRITPSList_var annotations, geometries, views;
  // Only the annotations decide the answer. Constructed geometries and views are redrawn when the
  // set gives them, and their absence is not a failure.
  const bool hasAnnotations =
      SUCCEEDED(set->GetAnnotations(annotations.OutTyped())) && annotations;
  RedrawMembers(annotations.get());
  if (SUCCEEDED(set->GetConstructedGeometries(geometries.OutTyped())))
    RedrawMembers(geometries.get());
  if (SUCCEEDED(set->GetViews(views.OutTyped())))
    RedrawMembers(views.get());
  return hasAnnotations ? S_OK : E_FAIL;
}

void KVRTPSServices::DeconnectAllVisuLinks(KVRITPSSet* iSet) {
  KVRBaseUnknown_var set = MakeBaseUnknownVar(iSet);
  if (!set)
    return;
  // The set's list of KVRIModelFather, each told to disconnect with no object given.
  DisconnectFromFathers(set, nullptr);
  KVRITPSList_var annotations;
  if (FAILED(iSet->GetAnnotations(annotations.OutTyped())) || !annotations)
    return;
  for (int i = 0, count = annotations->Size(); i < count; ++i) {
    KVRBaseUnknown_var member = annotations->At(i);
    if (!member)
      continue;
    // Unlike the set, each annotation is named to its fathers as the child to drop. The same is
    // then done for the first TTRS of the annotation; later TTRS in its list are not touched.
    DisconnectFromFathers(member, member);
    KVRITPS_var tps(member);
    KVRITTRSList_var ttrsList;
    if (!tps || FAILED(tps->GetTTRS(ttrsList.OutTyped())) || !ttrsList || ttrsList->Size() == 0)
      continue;
    KVRBaseUnknown_var ttrs = ttrsList->At(0);
    if (ttrs)
      DisconnectFromFathers(ttrs, ttrs);
  }
}

HRESULT KVRTPSServices::MirrorAnnotations(KVRITPSSet* iSet) {
  if (!iSet)
    return E_FAIL;
  KVRMath3x3Matrix screen, position;
  KVRPathElement* contextPath = nullptr;
  // The return code is ignored because the path is handed over even when the search fails.
  // Attaching it straight away releases it in both cases.
  GetContextPath(iSet, &contextPath);
  KVRPathElement_var path;
  path.Attach(contextPath);
  if (path) {
    KVRBaseUnknown_var movableObject;
    movableObject.Attach(path->FindElement(KVRIMovable::ClassIID));
    if (KVRIMovable_var movable(movableObject); movable) {
      KVRMathTransformation transformation;
      movable->GetPosition(transformation);
      transformation.GetMatrix(position);
    }
  }
  // Without a viewer there are no screen axes to compare with, so the views keep their codes and
  // the answer is S_OK.
  if (!ScreenMatrix(screen))
    return S_OK;
  // The product applies the position first and the screen matrix second, taking a direction from
  // the set's frame to the root and then to the screen. Swapping the factors would give wrong
  // codes as soon as the product is rotated.
  const KVRMath3x3Matrix onScreen = screen * position;
  const double tolerance = GetDrwTolerance(1);

  KVRITPSList_var views;
  if (FAILED(iSet->GetViews(views.OutTyped())) || !views)
    return S_OK;
  for (int i = 0, count = views->Size(); i < count; ++i) {
    KVRITPSView_var view = views->At(i);
    KVRBaseUnknown_var draftingView;
    if (!view || FAILED(view->GetDraftingView(draftingView.OutTyped())))
      continue;
    KVRIGenerSpec_var generative(draftingView);
    KVRIDft3DViewContext_var context(draftingView);
    KVRMathPlane plane;
    if (!generative || !context || FAILED(generative->GetPlane(plane)))
      continue;
    KVRMathVector first, second;
    plane.GetDirections(first, second);
    // The two in-plane directions are taken to the screen and reduced to one code from 1 to 4,
    // which is stored on the drafting view and the annotation view. A view lacking a drafting
    // view, a generative plane or a 3D context was skipped above.
    const int code = MirrorCode(onScreen * first, onScreen * second, tolerance);
    KVRSetViewCode(context.get(), view.get(), code);
  }
  return S_OK;
}

HRESULT KVRTPSServices::GetContextPath(KVRITPSSet* iSet, KVRPathElement** oPath) {
  if (!iSet || !oPath)
    return E_FAIL;
  *oPath = new KVRPathElement;
  // The path is allocated before this point, so a caller has to release it after E_FAIL as well,
  // once both arguments were valid. On success it holds the products from the root down to the one
  // containing the set, but not the set itself.
  KVRIProduct_var root = PrdGiveDocRootProduct(GetCurrentDocumentFromEditor());
  KVRINavigateObject_var navigation(root);
  KVRBaseUnknown_var target = MakeBaseUnknownVar(iSet);
  if (!root || !navigation || !target)
    return E_FAIL;
  // The root counts as being on the path from the start, so a child that leads back to it is not
  // entered again.
  std::unordered_set<KVRBaseUnknown*> onPath{root->GetImpl()};
  if (!SearchChildrenForPath(target, navigation, *oPath, onPath))
    return E_FAIL;
  (*oPath)->AddFatherElement(root);
  return S_OK;
}

bool KVRTPSServices::SearchChildrenForPath(KVRBaseUnknown* iTarget, KVRINavigateObject* iNode,
                                           KVRPathElement* ioPath,
                                           std::unordered_set<KVRBaseUnknown*>& ioOnPath) {
  std::unique_ptr<KVRListValKVRBaseUnknown_var> children(iNode->GetChildren());
  if (!children)
    return false;
  for (int i = 1; i <= children->Size(); ++i) {
    KVRBaseUnknown_var child = (*children)[i];
    if (!child)
      continue;
    IUnknown_var lister;
    const bool product = KVRIProduct_var(child) ||
                         SUCCEEDED(child->QueryInterface(kSetLister, lister.Out()));
    // A product that can be navigated is searched and not compared with the target. Any other
    // child is compared, so the target is found as a child of some node and not as a navigable
    // product.
    if (KVRINavigateObject_var navigation(child); product && navigation) {
      if (SUCCEEDED(SearchPathW(iTarget, navigation, ioPath, &ioOnPath)))
        return true;
    } else if (KVRComCmp(child, iTarget)) {
      return true;
    }
  }
  return false;
}

HRESULT KVRTPSServices::SearchPathW(KVRBaseUnknown* iTarget, KVRINavigateObject* iNode,
                                    KVRPathElement* ioPath,
                                    std::unordered_set<KVRBaseUnknown*>* ioOnPath) {
  if (!iTarget || !iNode || !ioPath)
    return E_FAIL;
  std::unordered_set<KVRBaseUnknown*> own;
  std::unordered_set<KVRBaseUnknown*>& onPath = ioOnPath ? *ioOnPath : own;
  KVRBaseUnknown* node = iNode->GetImpl();
  // A node already on the way down is refused, which stops endless recursion when the structure
  // leads back to an ancestor. It is taken off again after the search, so the same product can
  // still be entered through another branch.
  if (!onPath.insert(node).second)
    return E_FAIL;
  const bool found = SearchChildrenForPath(iTarget, iNode, ioPath, onPath);
  onPath.erase(node);
  if (!found)
    return E_FAIL;
  // Ancestors are added on the way back from the recursion, deepest first, each becoming the
  // father of what is there. For root R, product P and product Q holding the set, Q is added, then
  // P, and GetContextPath adds R last, giving R, P, Q. A branch without the target adds nothing.
  ioPath->AddFatherElement(node);
  return S_OK;
}

HRESULT KVRTPSServices::SetVisu3dModeForAllTPSSets(KVRBoolean iMode, int iContext) {
  KVRITPSList_var sets;
  if (FAILED(SetsOfDocument(GetCurrentDocumentFromEditor(), 0, sets)))
    return E_FAIL;
  for (int i = 0, count = sets->Size(); i < count; ++i) {
    KVRITPSSetDisplayMode_var display = sets->At(i);
    if (!display)
      continue;
    // The value -1 changes the mode in whatever workbench context the set is in. Any other value
    // switches to that context for the change and then puts the former one back, so the set's
    // current context is the same afterwards.
    if (iContext == -1) {
      display->Set3DVisuMode(iMode);
      continue;
    }
    int kept = 0;
    display->GetWorkbenchContext(&kept);
    display->SetWorkbenchContext(iContext);
    display->Set3DVisuMode(iMode);
    display->SetWorkbenchContext(kept);
  }
  return S_OK;
}

HRESULT KVRTPSServices::SetWorkbenchContextForAllTPSSets(int iContext) {
  KVRITPSList_var sets;
  // Context 0 asks the document for its sets with a different second argument from the other
  // contexts, so the two cases need not cover the same sets.
  if (FAILED(SetsOfDocument(GetCurrentDocumentFromEditor(), iContext == 0 ? 1 : 0, sets)))
    return E_FAIL;
  bool lightSeen = false, otherSeen = false;
  for (int i = 0, count = sets->Size(); i < count; ++i) {
    KVRITPSSetDisplayMode_var display = sets->At(i);
    if (!display)
      continue;
    display->SetWorkbenchContext(iContext);
    if (display->IsAKindOf(kLightSetType))
      lightSeen = true;
    else
      otherSeen = true;
  }
  // When light sets are the only ones found, the mirror and 2D commands are switched off. The
  // project check comes afterwards because it switches the mirror command on again; in the other
  // order its effect would be lost. With no sets at all neither flag is set and the commands are
  // left alone.
  if (lightSeen && !otherSeen) {
    if (KVRCommandHeader* mirror = KVRCommandHeader::GetHeaderFromList("TPSMirror", 0))
      mirror->BecomeUnavailable();
    if (KVRCommandHeader* visu2D = KVRCommandHeader::GetHeaderFromList("TPSVisu2D", 0))
      visu2D->BecomeUnavailable();
    if (KVRTPSCheckProject("TPSWJT14HVT", 15))
      if (KVRCommandHeader* mirror = KVRCommandHeader::GetHeaderFromList("TPSMirror", 0))
        mirror->BecomeAvailable();
  }
  return S_OK;
}

HRESULT KVRTPSServices::EvaluateWorkbenchContext(const KVRUnicodeString& iWorkbench,
                                                 KVRBoolean& oContext) {
  oContext = 0;
  KVRApplicationFrame* frame = KVRApplicationFrame::GetFrame();
  if (!frame)
    return S_OK;
  const KVRUnicodeString workshopName = frame->GetCurrentWorkshopName();
  for (KVRCmdAccess* access = KVRCmdWorkshop::GetGlobal(); access; access = access->GetNext()) {
    if (!(access->GetName() == workshopName))
      continue;
    // The chain is walked through its general access type, so a cast is needed before the
    // workbench can be asked for. The first entry bearing the workshop's name ends the search,
    // whether or not its workbench matches. A missing frame or workshop leaves the answer 0 with
    // S_OK.
    auto* workshop = dynamic_cast<KVRCmdWorkshop*>(access);
    if (workshop && workshop->GetCurrentWorkbenchName() == iWorkbench)
      oContext = 1;
    return S_OK;
  }
  return S_OK;
}

HRESULT KVRTPSServices::ConvertToParallelOnScreen(KVRITPSSet* iSet, KVRBoolean iParallel,
                                                  KVRBoolean) {
  if (!iSet)
    return E_FAIL;
  // The setting is written before the annotations are told to refresh. It is also written when the
  // set then turns out to give no annotations and the method answers E_FAIL.
  if (KVRSettingRepository* browser =
          KVRSettingRepository::GetRepository(kBrowserRepository, 0, 1, nullptr))
    browser->WriteSetting(kParallelOnScreen, iParallel ? 1u : 0u);
  KVRITPSList_var annotations;
  if (FAILED(iSet->GetAnnotations(annotations.OutTyped())) || !annotations)
    return E_FAIL;
  for (int i = 0, count = annotations->Size(); i < count; ++i)
    if (KVRITPSVisuUpdate_var update = annotations->At(i); update)
      update->ModifyVisu();
  return S_OK;
}

// ---- Technological results, connectors and high-level features ----

namespace {

constexpr IID kGeometryFeatureIID = KVR_IID("{0DB7D528-5C0D-4F0E-A72F-A47E0A958A16}");

using HighLevelTest = HRESULT (*)(KVRBaseUnknown*, KVRBoolean*, KVRBaseUnknown*);

HRESULT AskHighLevel(HighLevelTest iTest, KVRBaseUnknown* iObject, KVRBoolean& oFlag) {
  if (!iObject)
    return E_FAIL;
  return iTest(iObject, &oFlag, nullptr);
}

bool AnswersIID(IUnknown* iObject, const IID& iIID) {
  // The interface is only asked about: the reference obtained is released as soon as the function
  // returns.
  IUnknown_var answer;
  return iObject && SUCCEEDED(iObject->QueryInterface(iIID, answer.Out())) && answer;
}

} // namespace

HRESULT KVRTPSServices::IsHighLevelFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) {
  return AskHighLevel(&KVRTTRSBaseServices::IsHighLevelFeature, iObject, oFlag);
}
HRESULT KVRTPSServices::IsHighLevelPartFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) {
  return AskHighLevel(&KVRTTRSBaseServices::IsHighLevelPartFeature, iObject, oFlag);
}
HRESULT KVRTPSServices::IsHighLevelUDFFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) {
  return AskHighLevel(&KVRTTRSBaseServices::IsHighLevelUDFFeature, iObject, oFlag);
}
HRESULT KVRTPSServices::IsHighLevelBodyFeature(KVRBaseUnknown* iObject, KVRBoolean& oFlag) {
  return AskHighLevel(&KVRTTRSBaseServices::IsHighLevelBodyFeature, iObject, oFlag);
}
namespace {

constexpr int kTPSPathAdaptation = 26;

KVRITPSUIServices_var PathAdaptation() {
  KVRITPSUIServices_var adaptation;
  KVRTPSInstantiateComponent(kTPSPathAdaptation, adaptation.Out());
  return adaptation;
}

// A copy of the current editor's UI-active path, adapted to the context when the path
// adaptation is there; null without an editor.
KVRPathElement_var AdaptedEditorPath() {
  KVRFrmEditor* editor = KVRFrmEditor::GetCurrentEditor();
  if (!editor)
    return KVRPathElement_var();
  KVRPathElement_var copy;
  copy.Attach(editor->GetUIActiveObject().Clone());
  // AdaptPath is given the copy, never the editor's path. Without the adaptation component the
  // copy is returned as cloned, so callers cannot rely on it having been adapted.
  if (KVRITPSUIServices_var adaptation = PathAdaptation(); adaptation && copy)
    adaptation->AdaptPath(copy.get());
  return copy;
}

// The path element at iIndex of a set of paths, or null.
KVRPathElement* PathAt(const KVRSO& iSet, int iIndex) {
  return dynamic_cast<KVRPathElement*>(iSet[iIndex]);
}

} // namespace

// The result's path: the technological body's path below the adapted editor path, then the
// body's representative of the result, then the result itself.
HRESULT KVRTPSServices::ExtractTRPathElement(KVRITerTechRes* iTechRes, KVRPathElement** oPath) {
  if (!iTechRes || !oPath)
    return E_FAIL;
  *oPath = nullptr;
  KVRISpecObject_var feature = MakeBaseUnknownVar(iTechRes);
  if (!feature)
    return E_FAIL;
  KVRISpecObject_var father;
  feature->GetFather(father.OutTyped());
  KVRITerResultOwner_var owner = father;
  KVRBaseUnknown_var body;
  if (!owner || FAILED(owner->GetTechnologicalBody(body.OutTyped())))
    return E_FAIL;
  KVRIBuildPath_var builder = body;
  if (!builder)
    return E_FAIL;
  // From here on *oPath may be filled while the method still fails, because the body or its
  // representative is missing. The caller therefore owns and releases a path after E_FAIL too, and
  // must test the return code before using it.
  if (KVRPathElement_var context = AdaptedEditorPath(); context)
    builder->ExtractPathElement(context.get(), oPath);
  KVRITerBody_var technologicalBody = body;
  if (!*oPath || !technologicalBody)
    return E_FAIL;
  KVRBaseUnknown_var representative, other;
  technologicalBody->GetRepresentative(representative.OutTyped(), other.OutTyped());
  if (!representative)
    return E_FAIL;
  (*oPath)->InitToLeafElement();
  (*oPath)->NextFatherElement();
  (*oPath)->AddChildElement(representative.get());
  (*oPath)->AddChildElement(MakeBaseUnknownVar(iTechRes).get());
  return S_OK;
}

// The paths of the result's faces, each built below the adapted editor path. The set goes to
// the caller at once, also when the answer is a failure.
HRESULT KVRTPSServices::RetrieveFacesfromTR(const KVRBaseUnknown_var& iTechRes, KVRSO** oFaces) {
  if (!iTechRes || !oFaces)
    return E_FAIL;
  *oFaces = new KVRSO;
  // The lookup may replace its argument by the geometry a connector refers to. Working on a copy
  // lets the method accept a result or its connector and leaves the caller's object alone.
  KVRBaseUnknown_var object = iTechRes;
  GetReferenceGeomFromConnector(object);
  KVRITerTechRes_var result = object;
  KVRITerTechnoResultServices_var services;
  if (!result || FAILED(KVRCreateKVRITerTechnoResultServices(services.OutTyped())) || !services)
    return E_FAIL;
  KVRSO* given = nullptr;
  const HRESULT answer = services->GetResultPaths(result.get(), &given, 0);
  std::unique_ptr<KVRSO> paths(given);
  // A path that cannot be rebuilt is left out without changing the answer, which stays that of the
  // services. The set may thus hold fewer faces than there were paths, or be empty, even on
  // success.
  for (int i = 0; paths && i < paths->GetSize(); ++i) {
    KVRPathElement* path = PathAt(*paths, i);
    if (!path)
      continue;
    path->InitToLeafElement();
    KVRIBuildPath_var leaf = path->NextFatherElement();
    KVRPathElement_var context = leaf ? AdaptedEditorPath() : KVRPathElement_var();
    KVRPathElement_var facePath;
    if (context && SUCCEEDED(leaf->ExtractPathElement(context.get(), facePath.OutTyped())) &&
        facePath)
      (*oFaces)->AddElements(facePath.get());
  }
  return answer;
}

HRESULT KVRTPSServices::GetReferenceGeomFromConnector(KVRBaseUnknown_var& ioObject) {
  if (!ioObject)
    return E_FAIL;
  return KVRTTRSBaseServices::GetReferenceGeomFromConnector(ioObject);
}
// The result's faces and its own path, each turned into a highlightable object and added to
// the highlight set.
HRESULT KVRTPSServices::AddTRGeometryToHSO(KVRBaseUnknown* iTechRes, KVRHSO* iHSO,
                                           KVRBoolean iFirst, KVRBoolean iSecond) {
  if (!iTechRes || !iHSO)
    return E_FAIL;
  KVRSO* given = nullptr;
  // The return code is not tested, since the set is handed out even on failure and the result's
  // own path may still be added. Faces that could not be found do not stop the result itself from
  // being highlighted.
  RetrieveFacesfromTR(KVRBaseUnknown_var(iTechRes), &given);
  std::unique_ptr<KVRSO> faces(given);
  KVRITPSUIServices_var adaptation = PathAdaptation();
  if (!faces || !adaptation)
    return E_FAIL;
  KVRBaseUnknown_var object = iTechRes;
  GetReferenceGeomFromConnector(object);
  if (KVRITerTechRes_var result = object; result) {
    KVRPathElement_var own;
    if (SUCCEEDED(ExtractTRPathElement(result.get(), own.OutTyped())) && own)
      faces->AddElements(own.get());
  }
  // The answer is that of the last highlightable object added, and stays E_FAIL when none could be
  // made. An earlier failure to add one is hidden by a later success.
  HRESULT answer = E_FAIL;
  for (int i = 0; i < faces->GetSize(); ++i) {
    KVRBoolean flag = 0;
    KVRBaseUnknown_var highlightable;
    if (SUCCEEDED(adaptation->MakeHighlightable(PathAt(*faces, i), &flag,
                                                highlightable.OutTyped())) &&
        highlightable)
      answer = adaptation->AddToHSO(highlightable.get(), iHSO, iFirst, iSecond);
  }
  return answer;
}

// The first result of the face that is a hole or user-feature result.
HRESULT KVRTPSServices::GetTRGeomFromFace(KVRPathElement* iPath, KVRBaseUnknown** oObject) {
  if (!iPath || !oObject)
    return E_FAIL;
  *oObject = nullptr;
  KVRITerTechnoResultServices_var services;
  KVRIUnknownList_var results;
  if (FAILED(KVRCreateKVRITerTechnoResultServices(services.OutTyped())) || !services ||
      FAILED(services->GetResultsOfPath(iPath, results.OutTyped())) || !results)
    return E_FAIL;
  // Results that are neither holes nor user features are passed over, and finding none is E_FAIL.
  // The object found is handed over with its reference, which the caller releases.
  for (int i = 0, count = results->Size(); i < count; ++i) {
    KVRBaseUnknown_var result = MakeBaseUnknownVar(results->At(i).get());
    if (!AnswersIID(result.get(), KVRIPrtTechResHole::ClassIID) &&
        !AnswersIID(result.get(), KVRIPrtTechResUserFeature::ClassIID))
      continue;
    *oObject = result.Detach();
    return S_OK;
  }
  return E_FAIL;
}
HRESULT KVRTPSServices::IsHighLevelTTRS(KVRITTRS* iTTRS, KVRBoolean& oFlag) {
  if (!iTTRS)
    return E_FAIL;
  return KVRTTRSBaseServices::IsHighLevelTTRS(KVRITTRS_var(iTTRS), &oFlag, nullptr);
}

// The annotations on the high-level features of a path: the result behind the picked face,
// then each high-level object from the leaf up.
HRESULT KVRTPSServices::GetTPSLinkedToHighLevelGeom(KVRITPSTTRSServices* iServices,
                                                    KVRPathElement* iPath, KVRITPSList** ioList) {
  if (!iServices || !iPath || !ioList)
    return E_FAIL;
  // A path without a geometry feature is no error: the answer is S_OK and the list is not touched.
  if (!iPath->Search(kGeometryFeatureIID))
    return S_OK;
  // The face lookup gets a clone, so it cannot move the position in the path that is walked below.
  // That walk does leave the caller's path positioned at its end, so the caller has to set the
  // position again before going through it.
  KVRPathElement_var copy;
  copy.Attach(iPath->Clone());
  KVRBaseUnknown_var result;
  if (copy && SUCCEEDED(GetTRGeomFromFace(copy.get(), result.OutTyped())) && result)
    iServices->GetTPSLinkedToTTRSOfObject(result.get(), ioList, nullptr);
  iPath->InitToLeafElement();
  for (KVRBaseUnknown* object = iPath->NextFatherElement(); object;
       object = iPath->NextFatherElement()) {
    // Reset for each object, so that a high-level answer for one cannot carry over to the next
    // object on the path.
    KVRBoolean highLevel = 0;
    if (SUCCEEDED(KVRTTRSBaseServices::IsHighLevelFeature(object, &highLevel, nullptr)) &&
        highLevel)
      iServices->GetTPSLinkedToTTRSOfObject(object, ioList, nullptr);
  }
  return S_OK;
}
// A drafting connector of the current product's set stands for the result at the leaf of the
// path: the set's existing connector to the result, else a new one.
HRESULT KVRTPSServices::CreateDrwConnectorOnTR(KVRPathElement*& ioPath) {
  if (!ioPath)
    return E_FAIL;
  ioPath->InitToLeafElement();
  KVRBaseUnknown_var leaf(ioPath->NextFatherElement());
  KVRBoolean highLevel = 0;
  if (!leaf || FAILED(KVRTTRSBaseServices::IsHighLevelTRFeature(leaf.get(), &highLevel, nullptr)) ||
      !highLevel)
    return E_FAIL;
  KVRIQDMServicesContainers_var manager = AnnotationModelManager();
  KVRBaseUnknown_var product, set;
  if (!manager || FAILED(manager->GetCurrentProduct(product.OutTyped(), 0)) || !product ||
      FAILED(manager->GetSetOfProduct(product.get(), 0, set.OutTyped(), nullptr)) || !set)
    return E_FAIL;
  KVRISpecObject_var feature = leaf;
  KVRIQDMSet_var qdmSet = set;
  if (!feature || !qdmSet)
    return E_FAIL;
  KVRBaseUnknown_var container;
  if (FAILED(qdmSet->GetDraftingContainer(container.OutTyped())) || !container)
    return E_FAIL;
  // Objects are compared by implementation, because two interface pointers to the same object may
  // have different addresses.
  KVRBaseUnknown* result = feature->GetImpl();
  KVRBaseUnknown_var connector;
  KVRIUnknownList_var members;
  if (KVRIContainer_var connectors = container; connectors)
    connectors->ListMembersHere("KVRIDrwConnector", members.OutTyped());
  for (int i = 0; members && i < members->Size() && !connector; ++i) {
    KVRBaseUnknown_var member = MakeBaseUnknownVar(members->At(i).get());
    // The lookup overwrites its argument with the geometry found, so it works on a second variable
    // and the member itself can still be kept as the connector. The loop ends at the first match,
    // which avoids making a second connector for the same result.
    KVRBaseUnknown_var geometry = member;
    if (geometry && SUCCEEDED(GetReferenceGeomFromConnector(geometry)) && geometry &&
        geometry->GetImpl() == result)
      connector = member;
  }
  if (!connector) {
    KVRIDrwConnector_var made;
    KVRDrwConnectorFactory::CreateDrwConnector(container.get(), product.get(), feature.get(),
                                               nullptr, nullptr, 0, made.OutTyped(), -1, 0, 0,
                                               nullptr, nullptr);
    connector = made;
  }
  if (!connector)
    return E_FAIL;
  // The path is changed only here, once a connector exists, so the failures above return it with
  // its original elements. The connector then takes the place of the result as the leaf.
  ioPath->RemoveElement(leaf.get());
  ioPath->AddChildElement(connector.get());
  return S_OK;
}

// ---- TTRS validity ----

namespace {

// The identity text of a schema, made by the schema services and destroyed here.
class IdentityText {
public:
  ~IdentityText() { delete _text; }
  // Gives the address of the text so that one instance serves two purposes. While it is null the
  // schema call makes the text; once made, passing it again makes the call compare a feature with
  // it. CheckValidTTRS depends on this order.
  KVRUnicodeString** Out() { return &_text; }
  bool Made() const { return _text != nullptr; }

private:
  KVRUnicodeString* _text = nullptr;
};

// The feature behind an RGE of a schema: the user-defined feature instance, else the feature
// of its technological result.
KVRISpecObject_var SchemaFeatureOf(KVRITPSUdfSchemaServices* iSchema, KVRIRGE* iRGE) {
  KVRIUdfFeature* udf = nullptr;
  if (SUCCEEDED(iSchema->GetUdfFeatureOfRGE(iRGE, &udf)) && udf) {
    // The smart pointer gets a reference of its own before the one handed out by the schema is
    // released. Releasing first could destroy the object while it is still needed.
    KVRBaseUnknown_var held;
    held.Attach(MakeBaseUnknownVar(udf).Detach());
    ReleaseInterfacePtr(udf);
    return KVRISpecObject_var(held.get());
  }
  KVRIPrtTechResUserFeature* userFeature = nullptr;
  KVRISpecObject_var feature;
  // Only the feature is wanted. The user feature comes back with a reference of its own, which has
  // to be released even though it is not used.
  iSchema->GetTechResultFeatureOfRGE(iRGE, &userFeature, feature);
  if (userFeature)
    ReleaseInterfacePtr(userFeature);
  return feature;
}

} // namespace

KVRBoolean KVRTPSServices::CheckValidTTRS(KVRITPS* iTPS, KVRITTRS* iTTRS) {
  if (!iTTRS)
    return 0;
  if (!iTPS)
    return 1;
  KVRITPSSpecialText_var special = MakeBaseUnknownVar(iTPS);
  // Only special texts restrict which TTRS they accept; another annotation, like a null one,
  // accepts any TTRS that is not null. For a special text, services that cannot be made count as a
  // refusal.
  if (!special || !special->IsSpecialText())
    return 1;
  KVRITPSTTRSServices_var ttrsServices;
  if (FAILED(KVRTPSInstantiateComponent(kTPSTTRSServices, ttrsServices.Out())) || !ttrsServices)
    return 0;
  KVRITPSUdfSchemaServices_var schema;
  if (FAILED(KVRInstantiateComponent("KVRETPSUdfSchemaServices",
                                     KVRITPSUdfSchemaServices::ClassIID, schema.Out())) ||
      !schema)
    return 0;
  // The reference: the schema identity of the feature behind the annotation's first TTRS.
  IdentityText identity;
  KVRITTRSList_var current;
  iTPS->GetTTRS(current.OutTyped());
  if (current && current->Size() > 0) {
    KVRIUnknownList_var components;
    if (KVRITTRS_var first = current->At(0); first)
      ttrsServices->GetComponentsList(first.get(), KVRTPSScanRGE, components.OutTyped(), nullptr);
    KVRIRGE_var rge = components && components->Size() > 0
                          ? KVRIRGE_var(MakeBaseUnknownVar(components->At(0).get()))
                          : KVRIRGE_var();
    if (rge)
      if (KVRISpecObject_var reference = SchemaFeatureOf(schema.get(), rge.get()); reference)
        schema->GetResultBodyOfFeature(reference, identity.Out(), nullptr);
  }
  // No reference text means there is nothing to compare with, as for an annotation that has no
  // TTRS yet, so the first TTRS is accepted.
  if (!identity.Made())
    return 1;
  KVRIUnknownList_var components;
  ttrsServices->GetComponentsList(iTTRS, KVRTPSScanRGE, components.OutTyped(), nullptr);
  KVRIQDMServices_var general;
  KVRQDMInstantiateComponent(kQDMGeneralServices, general.Out());
  // Each RGE must match the reference, and the first mismatch refuses the whole TTRS. Components
  // that are not RGE are skipped, and a TTRS with no components is accepted.
  for (int i = 0; components && i < components->Size(); ++i) {
    KVRIRGE_var rge = MakeBaseUnknownVar(components->At(i).get());
    if (!rge)
      continue;
    KVRBaseUnknown_var support;
    rge->GetSupport(support);
    // A support that is a connector is replaced by the geometry it refers to, since the type tests
    // below look at the geometry. A support that is neither a user-defined feature nor a user
    // result, or is missing, refuses the TTRS.
    if (support && general)
      general->GetReferenceGeomFromConnector(support);
    KVRISpecObject_var feature;
    if (KVRIUdfFeature_var udf = support; udf)
      feature = udf.get();
    else if (KVRIPrtTechResUserFeature_var userFeature = support; userFeature)
      feature = SchemaFeatureOf(schema.get(), rge.get());
    else
      return 0;
    // Any answer but S_OK is a mismatch.
    if (!feature || schema->GetResultBodyOfFeature(feature, identity.Out(), nullptr) != S_OK)
      return 0;
  }
  return 1;
}

HRESULT KVRTPSServices::IsTTRSGeometryValidForAllTPS(IUnknown* iObject, KVRBoolean& oFlag) {
  if (!iObject)
    return E_FAIL;
  oFlag = 0;
  KVRBaseUnknown_var object = MakeBaseUnknownVar(iObject);
  if (!object)
    return E_FAIL;
  KVRBaseUnknown* impl = object->GetImpl();
  // Shape features and axis systems are accepted by their type name, before the geometry interface
  // is asked for.
  if (impl && (impl->IsAKindOf("MechanicalShapeFeature") || impl->IsAKindOf("AxisSystem"))) {
    oFlag = 1;
    return S_OK;
  }
  if (AnswersIID(object.get(), kGeometryFeatureIID)) {
    // Starts at 0, so a geometry feature is valid unless the test says it is high-level; a test
    // that gives no answer leaves it valid. An object of no accepted sort gives flag 0 with S_OK,
    // so callers have to read the flag and not the return code.
    KVRBoolean highLevel = 0;
    KVRTTRSBaseServices::IsHighLevelFeature(object.get(), &highLevel, nullptr);
    oFlag = highLevel ? 0 : 1;
  }
  return S_OK;
}

namespace {

// The father feature of a feature; null when it has none.
KVRBaseUnknown_var FatherFeature(KVRBaseUnknown* iFeature) {
  KVRISpecObject_var feature(iFeature);
  KVRISpecObject_var father;
  if (!feature || FAILED(feature->GetFather(father.OutTyped())) || !father)
    return KVRBaseUnknown_var();
  return MakeBaseUnknownVar(father.get());
}

// Appends the object unless the list holds the same component already.
void AppendOnce(std::vector<KVRBaseUnknown_var>& ioList, const KVRBaseUnknown_var& iObject) {
  if (!iObject)
    return;
  // Identity is that of the implementation, so one object reached through two interfaces is listed
  // once. The order of first appearance is kept.
  KVRBaseUnknown* impl = iObject->GetImpl();
  for (const KVRBaseUnknown_var& held : ioList)
    if (held->GetImpl() == impl)
      return;
  ioList.push_back(iObject);
}

} // namespace

// The features that made a picked face: the father of the access's feature, then, along the
// naming history of the face's B-rep object in the feature's result, each initial feature
// (and, above the face itself, its father); kept when the access reaches the feature.
HRESULT KVRTPSServices::GetImpactingFeatureList(IUnknown* iObject,
                                                KVRListValKVRBaseUnknown_var& oFeatures) {
  if (!iObject)
    return E_INVALIDARG;
  KVRIBRepAccess_var access = MakeBaseUnknownVar(iObject);
  if (!access)
    return E_FAIL;
  std::vector<KVRBaseUnknown_var> candidates;
  // Without a selected cell, or when the cell is not in the feature's result, no history is
  // followed and the father of the access's feature is the only candidate left.
  KVRCell_var selected = access->GetCell();
  KVRBaseUnknown_var feature;
  access->GetOwningFeature(feature.OutTyped());
  AppendOnce(candidates, FatherFeature(feature.get()));
  KVRCell_var brepObject;
  if (KVRIGeometricalElement_var element = feature; element && selected)
    if (KVRBody_var body = element->GetBodyResult(); body) {
      // The body is its one domain: its cells in their order.
      KVRListPtrKVRCell cells;
      body->GetCells(-1, cells);
      // The selected cell is looked up among the cells of the feature's own result by identity,
      // and the history walk starts from the entry of that list.
      for (int i = 1; i <= cells.Size() && !brepObject; ++i)
        if (cells[i] && cells[i]->GetImpl() == selected->GetImpl())
          brepObject = cells[i];
    }
  // True only for the face itself. The loop's step clears it, also when an object without an
  // initial feature is skipped by continue, so fathers are added for each older object that has an
  // initial feature.
  bool first = true;
  for (KVRCell_var object = brepObject; object;
       object = KVRMfGNServices::GetFirstFather(object.get()), first = false) {
    KVRBaseUnknown_var initial =
        KVRMfGNServices::GetInitialFeature(object.get(), 0, MfFathersOrSons_InitialOnly);
    if (!initial)
      continue;
    AppendOnce(candidates, initial);
    if (!first)
      AppendOnce(candidates, FatherFeature(initial.get()));
  }
  for (const KVRBaseUnknown_var& candidate : candidates) {
    if (!KVRISpecObject_var(candidate))
      continue;
    // The error is caught for each candidate separately: one that cannot be tested is left out and
    // the remaining ones are still tried. The last error is then cleared so that it does not stay
    // behind after a call that answers S_OK.
    try {
      KVRIUnknownList_var reached;
      if (SUCCEEDED(access->ListAccessesInFeature(reached.OutTyped(), candidate.get(), 5)) &&
          reached && reached->Size() > 0)
        oFeatures.Append(candidate);
    } catch (const KVRError& error) {
      KVRError::GetReturn(error);
      KVRError::KVRCleanLastError();
    }
  }
  return S_OK;
}

KVR_IMPLEMENT_CLASS(KVRTPSServices, Implementation, "KVRTPSServices")
