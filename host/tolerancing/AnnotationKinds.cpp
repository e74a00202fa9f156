/*
 * Supplies the type and super type identifiers of annotations from two sources. A fixed table,
 * searched by late type, covers the kinds whose identifiers depend on the late type alone and also
 * carries their note settings. Tolerances with or without a reference frame have rows without
 * identifiers, because theirs follow from the characteristic, which a separate switch maps to a
 * type and a family. Both sources draw on one numbered range of identifiers, so a number must not
 * be used for two types.
 */
#include "tolerancing/AnnotationKinds.h"

#include "tolerancing/KVRITPSEdgeOfUndefinedShape.h"
#include "tolerancing/KVRITPSLabel.h"
#include "tolerancing/KVRITPSRestrictedArea.h"
#include "tolerancing/KVRITPSTable.h"
#include "tolerancing/KVRITPSTransitionAnnotation.h"

namespace kvrhost {

namespace {

// Super types shared by several table rows are named once here, so that rows of one family cannot
// drift apart.
constexpr IID kDatumElement = KVR_IID("{75A60F7F-4006-11D3-A92C-006094B99C4B}");
constexpr IID kDimensionFamily = KVR_IID("{75A60F7E-4006-11D3-A92C-006094B99C4B}");
constexpr IID kNonSemantic = KVR_IID("{F4A2D395-3DDC-11D3-A929-006094B99C4B}");
// These four families are absent from the table below; ToleranceTypeIds hands them out as super
// types.
constexpr IID kForm = KVR_IID("{75A60F7A-4006-11D3-A92C-006094B99C4B}");
constexpr IID kOrientation = KVR_IID("{75A60F7B-4006-11D3-A92C-006094B99C4B}");
constexpr IID kLocation = KVR_IID("{75A60F7C-4006-11D3-A92C-006094B99C4B}");
constexpr IID kRunout = KVR_IID("{75A60F7D-4006-11D3-A92C-006094B99C4B}");

// Types that no published identifier names get identifiers of the stand-in.
constexpr IID Ours(int iNumber) {
  // Just the last byte varies, so Ours(0x14) ends in 000000000014. The cast keeps the low eight
  // bits: a number above 0xFF would wrap round and repeat an identifier already given.
  IID iid = KVR_IID("{5A3E0C00-7E11-4F2B-8C10-000000000000}");
  iid.Data4[7] = static_cast<std::uint8_t>(iNumber);
  return iid;
}

// After the late type, a row holds type, super type, note, user type name and note kind. Text,
// flag note and KVRTPSNoa are the rows marked as notes, starting with kinds 1, 2 and 3, and
// KVRTPSNoa alone also answers the user-type-name interface. An empty identifier means the reader
// must get it elsewhere, so check the optional before using it.
const AnnotationKind kKinds[] = {
    {"KVRTPSDatum", KVR_IID("{75A60F95-4006-11D3-A92C-006094B99C4B}"), kDatumElement, false, false,
     0},
    {"KVRTPSTarget", KVR_IID("{75A60F96-4006-11D3-A92C-006094B99C4B}"), kDatumElement, false, false,
     0},
    {"KVRTPSReferenceFrame", KVR_IID("{335352E6-432A-11D3-A92D-006094B99C4B}"), kDatumElement,
     false, false, 0},
    {"KVRTPSToleranceWithDRF", std::nullopt, std::nullopt, false, false, 0},
    {"KVRTPSToleranceWithoutDRF", std::nullopt, std::nullopt, false, false, 0},
    {"KVRTPSDimension", Ours(0x01), kDimensionFamily, false, false, 0},
    {"KVRTPSCoordDim", Ours(0x02), kDimensionFamily, false, false, 0},
    {"KVRTPSBasicDim", KVR_IID("{75A60F99-4006-11D3-A92C-006094B99C4B}"), kDimensionFamily, false,
     false, 0},
    {"KVRTPSNonSemanticDimension", KVR_IID("{53CE38E6-93B9-11D4-907C-0004AC96DF1D}"), kNonSemantic,
     false, false, 0},
    {"KVRTPSNonSemanticDatum", KVR_IID("{7CECB0FC-A0ED-11D3-A94E-006094B99C4B}"), kNonSemantic,
     false, false, 0},
    {"KVRTPSNonSemanticTarget", KVR_IID("{A78A75CB-3C88-11D4-94B1-0004AC96129F}"), kNonSemantic,
     false, false, 0},
    {"KVRTPSNonSemanticGDT", KVR_IID("{75A60F80-4006-11D3-A92C-006094B99C4B}"), kNonSemantic, false,
     false, 0},
    {"KVRTPSText", kAnnotationMarkerIID, kNonSemantic, true, false, 1},
    {"KVRTPSFlagNote", KVR_IID("{75A60F98-4006-11D3-A92C-006094B99C4B}"), kNonSemantic, true, false,
     2},
    {"KVRTPSNoa", KVR_IID("{7011EB28-75CD-11D5-9EE4-00508B13182D}"), kNonSemantic, true, true, 3},
    {"KVRTPSRoughness", KVR_IID("{75A60F9A-4006-11D3-A92C-006094B99C4B}"), kNonSemantic, false,
     false, 0},
    {"KVRTPSWeld", KVR_IID("{3DCCD85D-CCB2-11D3-9474-0004AC96129F}"), kNonSemantic, false, false,
     0},
    {"KVRTPSCapture", KVR_IID("{C0074552-099B-11D6-BE99-0003479EC69D}"), kNonSemantic, false, false,
     0},
    {"KVRTPSView", Ours(0x50), kNonSemantic, false, false, 0},
    {"KVRTPSNonSemanticDimension2", KVR_IID("{EA0E21C4-7F38-456D-A94C-B0C32CD3CEAD}"),
     kNonSemantic, false, false, 0},
    {"KVRTPSUndefinedEdgeSymbol", KVRITPSEdgeOfUndefinedShape::ClassIID, kNonSemantic, false,
     false, 0},
    {"KVRTPSTransitionSpecification", KVRITPSTransitionSpecification::ClassIID, kNonSemantic,
     false, false, 0},
    {"KVRTPSTable", KVRITPSTable::ClassIID, kNonSemantic, false, false, 0},
    {"KVRTPSLabel", KVRITPSLabel::ClassIID, kNonSemantic, false, false, 0},
    {"KVRTPSRestrictedArea", KVRITPSRestrictedArea::ClassIID, KVRITPSRestrictedArea::ClassIID,
     false, false, 0},
    {"KVRTPSDeviation", Ours(0x80), KVR_IID("{C17F1520-A3EF-11D3-A951-006094B99C4B}"), false,
     false, 0},
    {"KVRTPSDeviationCorrelated", Ours(0x81), KVR_IID("{F1392812-9F76-11D4-84FA-00008656F176}"),
     false, false, 0},
    {"KVRTPSDistancePtPt", Ours(0x82), KVR_IID("{20237AB2-0831-11D5-856E-00008656F176}"), false,
     false, 0},
    {"KVRTPSAnaGeomVariations", Ours(0x83), KVR_IID("{B0F4328E-C20C-11D5-AB49-00306E0AA2F3}"),
     false, false, 0},
    {"KVRTPSMorphingVariations", Ours(0x84), KVR_IID("{BBA0626D-D712-4A5F-80A8-743D179AF7BB}"),
     false, false, 0},
    {"KVRTPSGravityAnnotation", Ours(0x85), KVR_IID("{DFF5B513-7D6B-4CF3-8E68-6E7229DE5D96}"),
     false, false, 0},
};

} // namespace

// Compares whole names, case included, and returns the first match. The pointer leads into the
// static table, so it stays valid for the life of the program and must not be freed. "KVRTPSNoa"
// gives the row with note kind 3, while an unlisted name such as "KVRTPSSet" gives null.
const AnnotationKind* FindAnnotationKind(const std::string& iLateType) {
  for (const AnnotationKind& kind : kKinds)
    if (iLateType == kind.lateType)
      return &kind;
  return nullptr;
}

// The tens of the number follow the family: 0x10 to 0x15 are form, 0x20 and 0x21 orientation, 0x30
// to 0x32 location, 0x40 and 0x41 run-out. A new characteristic needs a free number and a case
// here.
TypeIds ToleranceTypeIds(Characteristic iCharacteristic) {
  switch (iCharacteristic) {
  case Characteristic::Straightness:
    return {Ours(0x10), kForm};
  case Characteristic::Flatness:
    return {Ours(0x11), kForm};
  case Characteristic::Circularity:
    return {Ours(0x12), kForm};
  case Characteristic::Cylindricity:
    return {Ours(0x13), kForm};
  case Characteristic::LineProfile:
    return {Ours(0x14), kForm};
  case Characteristic::SurfaceProfile:
    return {Ours(0x15), kForm};
  case Characteristic::Parallelism:
    return {Ours(0x20), kOrientation};
  case Characteristic::Perpendicularity:
    return {Ours(0x21), kOrientation};
  case Characteristic::Angularity:
    // Angularity has a full identifier of its own, so it takes no number from the shared range.
    return {KVR_IID("{75A60F8A-4006-11D3-A92C-006094B99C4B}"), kOrientation};
  case Characteristic::Position:
    return {Ours(0x30), kLocation};
  case Characteristic::Concentricity:
    return {Ours(0x31), kLocation};
  case Characteristic::Symmetry:
    return {Ours(0x32), kLocation};
  case Characteristic::CircularRunout:
    return {Ours(0x40), kRunout};
  case Characteristic::TotalRunout:
    return {Ours(0x41), kRunout};
  }
  // Reached just for a value outside the enumeration, such as a cast integer; it is answered like
  // flatness, so the caller still gets a valid pair.
  return {Ours(0x11), kForm};
}

} // namespace kvrhost
