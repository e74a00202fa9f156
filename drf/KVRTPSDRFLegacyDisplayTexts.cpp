// The display texts of the legacy model: the identifiers of a box joined by "-", each with its
// modifier and boundary value, then the box's translation, free state and degree-of-freedom
// marks. First cut, for the unicity texts of the legacy attributes.
#include "drf/KVRTPSDRFServicesImpl.h"

#include "feature/KVRISpecObject.h"
#include "knowledge/KVRParmDictionary.h"
#include "ttrs/KVRITTRSAdvanced.h"
#include "ttrs/KVRITTRSList.h"

namespace {

// A length in metres in the unit the host displays lengths in.
double ConvertLengthToDisplay(double iLength) {
  KVRParmDictionary* dictionary = KVRVuyGlobalFunctions::GetParmDictionary();
  KVRIVuyMagnitude_var length = dictionary ? dictionary->LengthType() : KVRIVuyMagnitude_var();
  // Without a dictionary or its length magnitude the result is 0; without a readable unit name the
  // length is taken in millimetres, as for a name that is not listed below.
  if (!length)
    return 0.0;
  KVRISpecObject_var unit;
  KVRUnicodeString name;
  if (FAILED(length->GetCurrentUnit(unit.OutTyped())) || !unit || FAILED(unit->GetName(name)))
    return iLength * 1000.0;
  const std::string text = name.ConvertToUTF8();
  // For 0.0254 m the result is 2.54 with CM, 1 with INCH and 25.4 with a name that matches none of
  // these tests.
  if (text == "METER")
    return iLength;
  if (text == "CM")
    return iLength * 100.0;
  if (text == "KM")
    return iLength * 0.001;
  if (text == "INCH")
    return iLength * 39.370078740157;
  if (text == "FOOT" || text == "F_I_F64" || text == "F_I_F16" || text == "F_I_DEC")
    return iLength * 3.2808398950131;
  return iLength * 1000.0;
}

} // namespace

// Writes the form that ParseLegacyModifier reads back. With identifiers A and B, codes 2 and 0 and
// a boundary of 0.0002 m for A, converted to millimetres without a number format, the text is
// A(M)[(/)0.2]-B if A has a TTRS that is not marked S. The last two arguments are ignored.
HRESULT KVRTPSDRFServicesImpl::GetLegacyBoxDisplayTexts(
    KVRUnicodeString& oText1, KVRUnicodeString& oText2, KVRUnicodeString& oText3,
    KVRBaseUnknown* iNumberObject, KVRBoolean iSymbols, KVRBoolean iConvertUnits, KVRBoolean,
    int) {
  if (!_TPS)
    return E_FAIL;
  KVRUnicodeString* outputs[3] = {&oText1, &oText2, &oText3};
  for (int box = 1; box <= 3; ++box) {
    const std::size_t at = BoxAt(box);
    const KVRListValKVRUnicodeString& identifiers = _BoxIdentifiers[at];
    // Modifiers and boundary values run parallel to the identifiers. A list of another length
    // cannot be matched to them and is ignored as a whole: the codes then read as 0 and the
    // brackets stay without a number.
    const bool coded = _BoxModifiers[at].Size() == identifiers.Size();
    const bool valued = _BoxBoundaryValues[at].Size() == identifiers.Size();
    std::u16string text;
    for (int k = 1; k <= identifiers.Size(); ++k) {
      if (k > 1)
        text += u'-';
      text += identifiers[k].GetUnits();
      const int code = coded ? _BoxModifiers[at][k] : 0;
      if (code == 1 || code == 2)
        text += u"(M)";
      else if (code == 3 || code == 4)
        text += u"(L)";
      else if (code == 5)
        text += u"[BSC]";
      else if (code == 6)
        text += u"[BASIC]";
      // Codes 2 and 4 are those with a boundary value, so the other codes end the identifier here
      // without a bracket.
      if (code != 2 && code != 4)
        continue;
      std::u16string opening = u"[", diameter;
      KVRBaseUnknown_var datum = PoolAnnotation(identifiers[k]);
      KVRITPS_var annotation = datum;
      KVRITTRSList_var list;
      if (annotation && SUCCEEDED(annotation->GetTTRS(list.OutTyped())) && list &&
          list->Size() != 0) {
        if (KVRITTRSAdvanced_var advanced = list->At(0)) {
          diameter = u"(/)";
          int kind = 0, geometry = 0;
          // The start value 2 lacks the bit 0x100, so bits that are not filled in do not give the
          // S mark.
          unsigned int bits = 2;
          advanced->GetTTRSClass(&kind);
          advanced->GetGeometrySubType(&geometry);
          advanced->GetGeometryBits(&bits);
          if ((kind == 0 && geometry == 2) || (kind != 0 && (bits & 0x100u)))
            opening = u"[S";
        }
      }
      text += opening + diameter;
      if (valued) {
        double value = _BoxBoundaryValues[at][k];
        KVRBaseUnknown_var numberObject = iNumberObject ? KVRBaseUnknown_var(iNumberObject)
                                                        : MakeBaseUnknownVar(_TPS.get());
        KVRIQDMNumFormatMangement_var format = numberObject;
        KVRUnicodeString number;
        if (!format) {
          if (iConvertUnits)
            value = ConvertLengthToDisplay(value);
          // The limit applies to the value as it stands here: in display units after a conversion,
          // in metres without one. Negative values are shown as 0 too.
          if (!iNumberObject && iSymbols && value < 0.001)
            value = 0.0;
          number.BuildFromNum(value, "%g");
        } else if (iConvertUnits) {
          // The format receives the value in millimetres, hence the factor 1000, and not in the
          // current length unit.
          number = format->GetValueStringAsPerFormat(value * 1000.0, 0, 0);
        }
        text += number.GetUnits();
      }
      text += u']';
    }
    // A caller that brings its own number object gets neither the translation mark nor the free
    // state mark.
    if (_BoxTranslation[at] && !iNumberObject)
      text += iSymbols ? u"\u25B7" : u">";
    if (_BoxFreeState[at] && !iNumberObject)
      text += iSymbols ? u"\u24BB" : u"(F)";
    if (_BoxDOFMask[at] != 0 && _ReferenceFrameTTRS) {
      KVRUnicodeString mask;
      GetDegreesOfFreedomText(mask, _BoxDOFMask[at]);
      text += mask.GetUnits();
    }
    *outputs[box - 1] = KVRUnicodeString(std::move(text));
  }
  return S_OK;
}
