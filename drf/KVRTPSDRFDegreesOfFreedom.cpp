// The degree-of-freedom modifiers each compartment admits, the choice of one, and the reset of
// the stored choice.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRISpecAttrAccess.h"
#include "services/KVRIQDMServices.h"
#include "tolerancing/KVRComponentTables.h"
#include "ttrs/KVRITTRSList.h"
#include "ttrs/KVRTTRSGeometryServices.h"
#include "math/KVRMathConstants.h"

#include <string>
#include <vector>

namespace {

// Builds for each box the list of degree-of-freedom sets its geometry admits, and keeps the chosen
// set of each box as a six-bit mask. Options come from the invariance class of the datums and the
// axis direction they match, and the display object is refreshed afterwards. A choice in one box
// removes its letters from the options of later boxes, so boxes depend on each other in order.
// Masks and bracketed texts such as "[x,y,u]" are converted both ways, and the reset clears
// choices, options and axis system together.
constexpr int kQDMGeneralServices = 56;
// The position of a letter is its bit: x 1, y 2, z 4, u 8, v 16, w 32. Both conversions and the
// letter removal depend on this order.
constexpr char16_t kLetters[6] = {u'x', u'y', u'z', u'u', u'v', u'w'};
// The order matters: the values are compared as ranges and index the class names used for the rule
// keys.
enum Class { Spherical, Cylindrical, Planar, Prismatic, Revolute, Complex, None };

// The degrees of freedom of a class along direction d (bits x 1 .. w 32).
unsigned int SetOfClass(int iClass, int iDirection) {
  // Direction must be 1 to 3, as the caller checks, or the shift leaves its range. For direction
  // 3, t is 4 and r is 32, so a cylinder gets 63 without 36, that is 27 or x, y, u, v, and a plane
  // gets 4 + 24 = 28, that is z, u, v.
  const unsigned int t = 1u << (iDirection - 1), r = 8u << (iDirection - 1);
  switch (iClass) {
  case Spherical:
    return 7;
  case Cylindrical:
    return 63 & ~(t | r);
  case Planar:
    return t | (56 & ~r);
  case Prismatic:
    return 63 & ~t;
  case Revolute:
    return 63 & ~r;
  case Complex:
    return 63;
  default:
    return 0;
  }
}

std::u16string TextOfMask(unsigned int iMask) {
  // An empty set gives an empty text, not "[]", and bits above w are ignored.
  if ((iMask & 63) == 0)
    return {};
  std::u16string text = u"[";
  for (int bit = 0; bit < 6; ++bit)
    if (iMask & (1u << bit)) {
      // The opening bracket is already there, so a length above 1 means a letter was written and a
      // comma is due. Mask 11 gives "[x,y,u]".
      if (text.size() > 1)
        text += u',';
      text += kLetters[bit];
    }
  return text + u"]";
}

int Count(unsigned int iMask) {
  int count = 0;
  // Each step clears the lowest set bit: 13 becomes 12, 8, 0, giving 3.
  for (; iMask; iMask &= iMask - 1)
    ++count;
  return count;
}

// The letters of a subset, in rank order, compare lexicographically.
bool Before(unsigned int iA, unsigned int iB) {
  // The lowest bit that differs decides. Mask 33 (x, w) comes before 6 (y, z) although it is the
  // larger number, so sorting by value would not do.
  for (int bit = 0; bit < 6; ++bit) {
    const bool a = iA & (1u << bit), b = iB & (1u << bit);
    if (a != b)
      return a;
  }
  return false;
}

} // namespace

KVRListValKVRUnicodeString KVRTPSDRFServicesImpl::DegreesOfFreedomOptionList(int iClass,
                                                                             int iDirection) {
  KVRListValKVRUnicodeString list;
  // An unusable class or direction gives a list without even the blank entry, which callers see as
  // no options at all.
  if (iClass < Spherical || iClass > Complex || iDirection < 1 || iDirection > 3)
    return list;
  const unsigned int set = SetOfClass(iClass, iDirection);
  // The blank entry stands for no choice and reads back as mask 0. The full set follows it,
  // because sizes run downwards; the display update relies on finding it there.
  list.Append(KVRUnicodeString(u" "));
  for (int size = Count(set); size >= 1; --size) {
    std::vector<unsigned int> subsets;
    for (unsigned int subset = 1; subset < 64; ++subset)
      if ((subset & ~set) == 0 && Count(subset) == size)
        subsets.push_back(subset);
    for (std::size_t i = 0; i < subsets.size(); ++i)
      for (std::size_t j = i + 1; j < subsets.size(); ++j)
        if (Before(subsets[j], subsets[i]))
          std::swap(subsets[i], subsets[j]);
    // The cylindrical pairs of the second direction keep the order the host has always shown.
    if (iClass == Cylindrical && iDirection == 2 && size == 2)
      subsets = {1 | 4, 4 | 8, 4 | 32, 1 | 8, 1 | 32, 8 | 32};
    for (unsigned int subset : subsets)
      list.Append(KVRUnicodeString(TextOfMask(subset)));
  }
  return list;
}

KVRUnicodeString KVRTPSDRFServicesImpl::GetDegreesOfFreedomText(KVRUnicodeString& oText,
                                                                unsigned int iMask) {
  oText = KVRUnicodeString(TextOfMask(iMask));
  return oText;
}

HRESULT KVRTPSDRFServicesImpl::GetDegreesOfFreedomMaskOfText(const KVRUnicodeString& iText,
                                                             unsigned int* oMask) {
  if (!oMask)
    return E_INVALIDARG;
  const std::u16string text = iText.GetUnits();
  // An empty text is refused and leaves the mask untouched, so callers set it to 0 beforehand. The
  // blank entry is not empty and gives 0; "[x,u]" gives 9.
  if (text.empty())
    return E_INVALIDARG;
  unsigned int mask = 0;
  for (int bit = 0; bit < 6; ++bit)
    if (text.find(kLetters[bit]) != std::u16string::npos)
      mask |= 1u << bit;
  *oMask = mask;
  return S_OK;
}

void KVRTPSDRFServicesImpl::RestrictDegreesOfFreedomOptions(KVRListValKVRUnicodeString& ioList,
                                                           unsigned int iMask) {
  if (ioList.Size() == 0)
    return;
  // Rotations first, then translations, as the letters are removed from the texts.
  static constexpr int kOrder[6] = {3, 4, 5, 0, 1, 2};
  // Going backwards keeps the positions still to be visited valid when an entry is removed.
  for (int i = ioList.Size(); i >= 1; --i) {
    std::u16string entry = ioList[i].GetUnits();
    if (entry.empty())
      continue;
    for (int bit : kOrder) {
      if (!(iMask & (1u << bit)))
        continue;
      const std::u16string letter(1, kLetters[bit]);
      // A letter goes with the comma after it, else with the one before, else alone, so no stray
      // comma is left. Removing u from "[x,u]" gives "[x]" by the second form.
      for (const std::u16string& piece : {letter + u",", u"," + letter, letter})
        for (std::size_t at; (at = entry.find(piece)) != std::u16string::npos;)
          entry.erase(at, piece.size());
    }
    // An entry that lost all its letters is now "[]" and is dropped. The blank entry has no
    // letters and survives.
    for (std::size_t at; (at = entry.find(u"[]")) != std::u16string::npos;)
      entry.erase(at, 2);
    if (entry.empty())
      ioList.RemovePosition(i);
    else
      ioList[i] = KVRUnicodeString(entry);
  }
  // Different sets can shrink to the same text: without y, "[x,y]" and "[x]" are both "[x]". The
  // first is kept, which preserves the order.
  KVRListValKVRUnicodeString unique;
  for (int i = 1; i <= ioList.Size(); ++i)
    if (unique.Locate(ioList[i]) == 0)
      unique.Append(ioList[i]);
  ioList = unique;
}

bool KVRTPSDRFServicesImpl::MatchLines(const KVRMathLine& iA, const KVRMathLine& iB,
                                       bool iLenient) {
  int code = 1;
  const double distance = iA.DistanceTo(iB, code);
  // If the geometry service sets no precision, this value remains and the distance test below
  // cannot succeed.
  double tolerance = KVRdoubleMax;
  if (_ReferenceFrameTTRS) {
    KVRTTRSGeometryServices geometry;
    geometry.SetTTRS(_ReferenceFrameTTRS.get());
    geometry.GetModelPrecision(0, tolerance);
  } else {
    const KVRTolerance& platform = KVRGetDefaultTolerance();
    tolerance = platform.GetResolution();
  }
  // Code 2 matches at any distance. Code 0 matches within the tolerance, or at any distance when
  // lenient; other codes never match.
  if (code == 2)
    return true;
  if (code == 0 && tolerance != KVRdoubleMax && distance < tolerance)
    return true;
  return code == 0 && iLenient;
}

bool KVRTPSDRFServicesImpl::MatchAxisSystemDirection(const KVRMathLine& iLine, int iDirection,
                                                     bool iLenient) {
  if (!_AxisSystem)
    return false;
  KVRMathAxis axis;
  _AxisSystem->GetMathAxis(axis);
  return MatchLines(iLine, KVRMathLine(axis.GetOrigin(), axis.GetDirection(iDirection)), iLenient);
}

bool KVRTPSDRFServicesImpl::IsISOStandard() {
  KVRIQDMServices_var services;
  // Without the service the answer is false, so rule keys then take the ASME ending.
  if (FAILED(KVRQDMInstantiateComponent(kQDMGeneralServices, services.Out())) || !services)
    return false;
  KVRBoolean standardVersion = 0, iso = 0;
  int level = 0;
  services->GetStandardandSetInfo(_TPS.get(), standardVersion, iso, level);
  return iso == 1;
}

void KVRTPSDRFServicesImpl::ComputeBoxDegreesOfFreedomOptions(int iBox) {
  using E = KVRTPSDRFFrameElement;
  const E classElement = iBox == 1 ? E::Box1 : iBox == 2 ? E::Boxes12 : E::Frame;
  const int invarianceClass = InvarianceClass(classElement);
  KVRListValKVRUnicodeString& options = _BoxDOFOptions[BoxAt(iBox)];
  // These two classes give the same set for each direction, so no axis is tested and direction 1
  // serves for the list.
  if (invarianceClass == Spherical || invarianceClass == Complex) {
    _BoxDatumStatus = 1;
    if (_FirstPass)
      options = DegreesOfFreedomOptionList(invarianceClass, 1);
  } else if (invarianceClass >= Cylindrical && invarianceClass <= Revolute) {
    const bool iso = IsISOStandard();
    _BoxDatumStatus = 1;
    // The element whose geometry is tested: the frame up to the box in the first pass, the
    // box's own datums in the second.
    const E element = iBox == 1   ? E::Box1
                      : iBox == 2 ? (_FirstPass ? E::Boxes12 : E::Box2)
                                  : (_FirstPass ? E::Frame : E::Box3);
    KVRMathLine line = MRGELine(element);
    // The second pass ignores the distance for code 0, and planar and prismatic classes do so in
    // both passes.
    bool lenient = !_FirstPass || invarianceClass == Planar || invarianceClass == Prismatic;
    // A plane is tested by its normal, laid through its origin as a line.
    if (invarianceClass == Planar) {
      const KVRTPSDRFPoint& n = MRGENormal(element);
      line = KVRMathLine(MRGEPlane(element).GetOrigin(), KVRMathVector(n.x, n.y, n.z));
    }
    bool matched = false;
    // Direction 3 is tried first and the first match ends the search, so the status ends as 1 on a
    // match and 4 when all three fail.
    for (int d = 3; d >= 1 && !matched; --d) {
      if (MatchAxisSystemDirection(line, d, lenient)) {
        matched = true;
        _BoxDatumStatus = 1;
        if (_FirstPass)
          options = DegreesOfFreedomOptionList(invarianceClass, d);
      } else {
        _BoxDatumStatus = 4;
      }
    }
    if (!matched && !_FirstPass) {
      static const char* const kClassNames[] = {"", "Cylindrical", "Planar", "Prismatic",
                                                "Revolute"};
      static const char* const kPositions[] = {"Primary", "Secondary", "Tertiary"};
      // A cylindrical class in box 2 under ISO gives
      // "TPSRuleCylindricalSecondaryBoxDatumStatusISO". Box 1 starts the key afresh, and later
      // boxes add theirs after a space.
      const std::string key = std::string("TPSRule") + kClassNames[invarianceClass] +
                              kPositions[iBox - 1] + "BoxDatumStatus" + (iso ? "ISO" : "ASME");
      if (iBox == 1 || _StatusRuleKey.IsNull())
        _StatusRuleKey = KVRString(key);
      else
        _StatusRuleKey = KVRString(_StatusRuleKey.str() + " " + key);
    }
  }
  _FrameDOFOptions.RemoveAll();
  // The frame takes the options of the last box that has some.
  for (int box = 3; box >= 1; --box)
    if (_BoxDOFOptions[BoxAt(box)].Size() != 0) {
      _FrameDOFOptions = _BoxDOFOptions[BoxAt(box)];
      break;
    }
}

HRESULT KVRTPSDRFServicesImpl::ComputeDegreesOfFreedomOptions(KVRBaseUnknown* iDisplayTarget) {
  for (int box = 1; box <= 3; ++box) {
    if (box > 1 && !_BoxTTRS[BoxAt(box)])
      continue;
    // The first pass fills the options; the second leaves them alone and sets the status and rule
    // key, so the order must stay.
    _FirstPass = 1;
    ComputeBoxDegreesOfFreedomOptions(box);
    _FirstPass = 0;
    ComputeBoxDegreesOfFreedomOptions(box);
  }
  if (iDisplayTarget)
    return CreateAxisSystemVisu(iDisplayTarget);
  if (_AxisSystemVisu)
    UpdateAxisSystemVisu();
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::GetDegreesOfFreedomOptions(int iBox,
                                                          KVRListValKVRUnicodeString& oTexts) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  oTexts = _BoxDOFOptions[BoxAt(iBox)];
  return S_OK;
}

HRESULT KVRTPSDRFServicesImpl::SelectDegreesOfFreedomOption(int iBox, int iPosition) {
  // Positions count from 0 and the list from 1. Position 0 is the blank entry and clears the
  // choice.
  if (!IsBox(iBox) || iPosition < 0 || iPosition >= _BoxDOFOptions[BoxAt(iBox)].Size())
    return E_INVALIDARG;
  const KVRUnicodeString text = _BoxDOFOptions[BoxAt(iBox)][iPosition + 1];
  unsigned int& mask = _BoxDOFMask[BoxAt(iBox)];
  mask = 0;
  GetDegreesOfFreedomMaskOfText(text, &mask);
  // Each box depends on the one before: an empty mask in box 1 clears boxes 2 and 3, and an empty
  // one in box 2 clears box 3.
  if (_BoxDOFMask[0] == 0) {
    _BoxDOFMask[1] = _BoxDOFMask[2] = 0;
    _BoxDOFOptions[1].RemoveAll();
    _BoxDOFOptions[2].RemoveAll();
  }
  if (_BoxDOFMask[1] == 0) {
    _BoxDOFMask[2] = 0;
    _BoxDOFOptions[2].RemoveAll();
  }
  // A later box may not offer letters already taken. If box 1 holds 27, "[x,y,z,u,v,w]" in box 2
  // shrinks to "[z,w]".
  if (iBox == 1)
    RestrictDegreesOfFreedomOptions(_BoxDOFOptions[1], _BoxDOFMask[0]);
  if (iBox == 1 || iBox == 2) {
    RestrictDegreesOfFreedomOptions(_BoxDOFOptions[2], _BoxDOFMask[0]);
    RestrictDegreesOfFreedomOptions(_BoxDOFOptions[2], _BoxDOFMask[1]);
  }
  if (_AxisSystemVisu)
    UpdateAxisSystemVisu();
  return S_OK;
}

int KVRTPSDRFServicesImpl::GetDegreesOfFreedomIndex(int iBox, unsigned int iMask) {
  if (!IsBox(iBox))
    return E_INVALIDARG;
  const unsigned int mask = iMask == 0 ? _BoxDOFMask[BoxAt(iBox)] : iMask;
  KVRUnicodeString text;
  GetDegreesOfFreedomText(text, mask);
  // The result counts from 0, as the selection does, so a text not in the list gives -1.
  return _BoxDOFOptions[BoxAt(iBox)].Locate(text) - 1;
}

// Stores zeros rather than the current choice, then drops the frame's TTRS and axis system.
HRESULT KVRTPSDRFServicesImpl::WriteDegreesOfFreedomAttributes(KVRBaseUnknown* iDisplayTarget) {
  if (!_ReferenceFrameTTRS || !_TTRSServicesK2)
    return E_FAIL;
  KVRISpecAttrAccess_var access = _TPS;
  if (_TPS && access) {
    KVRISpecAttrKey_var axisKey;
    axisKey.Attach(access->GetAttrKey("AxisSystem"));
    if (axisKey && access->TestAttributeValue(axisKey.get())) {
      KVRBaseUnknown_var feature;
      if (SUCCEEDED(access->GetSpecObject(axisKey.get(), feature.OutTyped())) && feature) {
        access->Unset(axisKey.get());
        feature = nullptr;
      }
      KVRITTRSList_var list;
      if (SUCCEEDED(_TPS->GetTTRS(list.OutTyped())) && list && list->Size() > 0) {
        KVRITTRSList_var representing;
        if (SUCCEEDED(_TTRSServicesK2->GetRepresentingTTRS(list->At(0).get(), 1,
                                                           representing.OutTyped(), 0)) &&
            representing && representing->Size() > 0 && representing->At(0)) {
          KVRITTRS_var first(representing->At(0).get());
          first->FirstIntegerOperation(0);
          first->SecondIntegerOperation(-1);
          _TTRSServicesK2->RemoveTTRSIfPossible(_AxisSystemTTRS.get());
          _AxisSystemTTRS = nullptr;
        }
      }
    }
    KVRISpecAttrKey_var dofKey;
    dofKey.Attach(access->GetAttrKey("DegreesOfFreedom"));
    // Masks and options are cleared together with the attribute, and just when it is writable, so
    // the stored and held choices agree.
    if (dofKey && access->IsWritable(dofKey.get())) {
      KVRRawCollint masks;
      for (int box = 0; box < 3; ++box) {
        _BoxDOFMask[static_cast<std::size_t>(box)] = 0;
        _BoxDOFOptions[static_cast<std::size_t>(box)].RemoveAll();
        masks.Append(0);
      }
      access->SetListInteger(dofKey.get(), masks);
    }
  }
  // Each removal needs the handler's pointer, so it comes before the handler is cleared.
  _TTRSServicesK2->RemoveTTRSIfPossible(_ReferenceFrameTTRS.get());
  _ReferenceFrameTTRS = nullptr;
  _TTRSServicesK2->RemoveTTRSIfPossible(_AxisSystemTTRS.get());
  _AxisSystemTTRS = nullptr;
  _AxisSystem = nullptr;
  // Runs last, so an existing display object is refreshed with the cleared axis system. Its result
  // is ignored: a null target does not fail the reset.
  CreateAxisSystemVisu(iDisplayTarget);
  return S_OK;
}
