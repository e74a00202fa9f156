/*
 * Answers what a drafting standard offers, from a fixed list of definitions: note symbols and
 * their images, parameters, numerical display entries and one dimension style. A caller finds a
 * definition by name and builds a DraftingStandard, which copies it and adds its thread parameter.
 * Symbol requests check the standard's own list before the shared character table, and table
 * requests go through NumericalDisplayTableOf under the standard's name. The parent, by contrast,
 * decides the units of the style, so a 3D variant follows its base standard there.
 */
#include "drafting/DraftingStandard.h"

#include "om/KVRRegistration.h"
#include "system/KVRCodePage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kvrhost {

namespace {

struct SymbolRow {
  const char* name;
  const char16_t* character; // empty when the font has no glyph of its own for it
};

// The names are keys matched exactly, so each name in the two note lists below needs a row here;
// without one the symbol would be offered for notes but have no character.
const SymbolRow kSymbols[] = {
    {"Diameter", u"\u2300"}, {"Degree", u"\u00B0"},        {"PlusMinus", u"\u00B1"},
    {"Square", u"\u25A1"},   {"Counterbore", u"\u2334"},   {"Countersink", u"\u2335"},
    {"Depth", u"\u21A7"},    {"ConicalTaper", u"\u2332"},  {"Slope", u"\u2333"},
    {"Arc", u"\u2312"},      {"Envelope", u"\u24BA"},      {"SpotFace", u""},
    {"AllAround", u""},      {"StatisticalTolerance", u""}};

// The order here is the order in which GetEngSymbolNamesForNotes lists the symbols.
const std::vector<std::string> kIsoNoteSymbols = {
    "Diameter", "Degree",       "PlusMinus", "Square", "Counterbore", "Countersink",
    "Depth",    "ConicalTaper", "Slope",     "Arc",    "Envelope"};
// Differs from the ISO list by leaving out Envelope and adding SpotFace, AllAround and
// StatisticalTolerance.
const std::vector<std::string> kAsmeNoteSymbols = {
    "Diameter",    "Degree",    "PlusMinus",           "Square", "Counterbore",
    "Countersink", "Depth",     "ConicalTaper",        "Slope",  "Arc",
    "SpotFace",    "AllAround", "StatisticalTolerance"};

// Built on the first call and never destroyed, so pointers from FindStandardDefinition stay valid
// until the process ends. That first call copies the two symbol lists, which must be initialised
// by then.
const std::vector<StandardDefinition>& Definitions() {
  static const auto* definitions = new std::vector<StandardDefinition>{
      {"ISO", "ISO", kIsoNoteSymbols, true},     {"ISO_3D", "ISO", kIsoNoteSymbols, true},
      {"JIS", "JIS", kIsoNoteSymbols, true},     {"JIS_3D", "JIS", kIsoNoteSymbols, true},
      {"ASME", "ASME", kAsmeNoteSymbols, false}, {"ASME_3D", "ASME", kAsmeNoteSymbols, false},
      {"ANSI", "ANSI", kAsmeNoteSymbols, false}};
  return *definitions;
}

// The symbol drawn as the character of the symbol font, as an SVG image of iSize pixels.
std::string SymbolImage(char16_t iCharacter, int iSize) {
  // With the sizes used here, 16 and 32, the text takes about 140 characters and fits; snprintf
  // would cut a longer one short. The glyph is written as a hexadecimal reference, so U+00B0
  // becomes 00B0 and the SVG itself stays ASCII.
  char text[256];
  std::snprintf(text, sizeof text,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\">"
                "<text x=\"1\" y=\"%d\" font-family=\"QZ ISO 1\" font-size=\"%d\">&#x%04X;</text>"
                "</svg>",
                iSize, iSize, iSize - 2, iSize - 2, static_cast<unsigned>(iCharacter));
  return text;
}

// A style of a standard: its parameters by path.
class DraftingStyle : public ModelObject, public KVRIDftStyle {
  KVR_DECLARE_CLASS(DraftingStyle, ModelObject, KVRIDftStyle)
public:
  DraftingStyle() : ModelObject("KVRDftStyle") {}
  std::vector<std::pair<std::string, KVRDrwSTDValue>> parameters;

  HRESULT GetParameter(const char* iPath, KVRDrwSTDValue& oValue) override {
    // Cleared first, so an unknown or null path leaves a default value instead of the caller's old
    // one.
    oValue = KVRDrwSTDValue();
    for (const auto& [path, value] : parameters)
      if (iPath && path == iPath) {
        oValue = value;
        return S_OK;
      }
    return E_FAIL;
  }
};

bool IsNumericalDisplay(const char* iTable) {
  return iTable && std::strcmp(iTable, NumericalDisplayTable::TableName) == 0;
}

// Shared end of both entry lookups. QueryInterface gives the caller a reference of its own, which
// outlives the local handle on the description. A missing table and a missing entry both arrive as
// a null description and fail alike.
HRESULT HandOut(KVRIAnnNumericalDescription_var iDescription, KVRDrwNumDispDescr** oEntry) {
  if (!oEntry)
    return E_INVALIDARG;
  *oEntry = nullptr;
  if (!iDescription)
    return E_FAIL;
  return iDescription->QueryInterface(KVRDrwNumDispDescr::ClassIID,
                                      reinterpret_cast<void**>(oEntry));
}

} // namespace

const StandardDefinition* FindStandardDefinition(const std::string& iName) {
  for (const StandardDefinition& definition : Definitions())
    if (definition.name == iName)
      return &definition;
  return nullptr;
}

// Looks in the whole symbol table whatever the standard; DraftingStandard::CharacterOf adds the
// check that the standard offers the symbol.
std::u16string SymbolCharacter(const std::string& iSymbol) {
  for (const SymbolRow& row : kSymbols)
    if (iSymbol == row.name)
      return row.character;
  return {};
}

DraftingStandard::DraftingStandard(const StandardDefinition& iDefinition)
    : ModelObject("KVRDftStandard"), _definition(iDefinition) {
  const std::string& name = iDefinition.name;
  // Compares the name and not the parent, because variants differ: JIS gets Circle but JIS_3D gets
  // Cylinder.
  const bool circle = name == "ISO" || name == "ISO_3D" || name == "JIS";
  SetParameter("DressUp.Thread.ThreadRepresentation", 7, {circle ? "Circle" : "Cylinder"});
}

// Replaces type and texts together, so nothing of an earlier parameter of that name remains.
void DraftingStandard::SetParameter(const std::string& iName, int iType,
                                    const std::vector<std::string>& iTexts) {
  _parameters[iName] = StandardParameter{iType, iTexts};
}

// Gives the count that a caller needs to size the array for GetParameterTexts. Both outputs are
// zero on failure.
HRESULT DraftingStandard::GetParameterInfo(const char* iName, int& oType, int& oCount) {
  oType = 0;
  oCount = 0;
  const auto found = iName ? _parameters.find(iName) : _parameters.end();
  if (found == _parameters.end())
    return E_FAIL;
  oType = found->second.type;
  oCount = static_cast<int>(found->second.texts.size());
  return S_OK;
}

HRESULT DraftingStandard::GetParameterTexts(const char* iName, KVRUnicodeString* oValues,
                                            int iCount) {
  // Only parameters of type 7 are read as texts. A count below the number held gives just the
  // first texts, a larger one fails, and the checks come before the loop so a failure writes
  // nothing.
  const auto found = iName ? _parameters.find(iName) : _parameters.end();
  if (found == _parameters.end() || found->second.type != 7 || !oValues || iCount < 0 ||
      iCount > static_cast<int>(found->second.texts.size()))
    return E_FAIL;
  for (int i = 0; i < iCount; ++i)
    oValues[i] = KVRUnicodeString(found->second.texts[static_cast<std::size_t>(i)]);
  return S_OK;
}

// A symbol can have a character and still be refused: Envelope has a row in kSymbols, but under
// ASME the result is empty because that list lacks it.
KVRUnicodeString DraftingStandard::CharacterOf(const KVRUnicodeString& iSymbol) const {
  const std::string name = iSymbol.ConvertToUTF8();
  const auto& symbols = _definition.noteSymbols;
  if (std::find(symbols.begin(), symbols.end(), name) == symbols.end())
    return {};
  return KVRUnicodeString(SymbolCharacter(name));
}

HRESULT DraftingStandard::GetStandardName(KVRUnicodeString& oName) {
  oName = _definition.name;
  return S_OK;
}

// Appends to what the list already holds, so a caller wanting only these names must pass an empty
// list.
HRESULT DraftingStandard::GetEngSymbolNamesForNotes(KVRListValKVRUnicodeString& ioNames) {
  for (const std::string& name : _definition.noteSymbols)
    ioNames.Append(KVRUnicodeString(name));
  return S_OK;
}

HRESULT DraftingStandard::GetEngSymbolImages(const KVRUnicodeString& iName,
                                             KVRUnicodeString& oLarge, KVRUnicodeString& oNormal) {
  const KVRUnicodeString character = CharacterOf(iName);
  if (character.IsNull())
    return E_FAIL;
  // Only the first UTF-16 unit is drawn, so a symbol's character must fit in one unit.
  std::string large = SymbolImage(character[0], 32);
  std::string normal = SymbolImage(character[0], 16);
  // The returned status tells the caller which encoding it got: here both outputs are plain SVG
  // text and must not be decoded as base64.
  if (!_definition.base64Images) {
    oLarge = large;
    oNormal = normal;
    return KVRDftImageNotBase64;
  }
  oLarge = KVRCodePage::ConvertToBase64(reinterpret_cast<const unsigned char*>(large.data()),
                                        static_cast<unsigned int>(large.size()));
  oNormal = KVRCodePage::ConvertToBase64(reinterpret_cast<const unsigned char*>(normal.data()),
                                         static_cast<unsigned int>(normal.size()));
  return S_OK;
}

const NumericalDisplayTable* DraftingStandard::NumericalDisplay() const {
  return NumericalDisplayTableOf(_definition.name);
}

// The count is 0 on failure, whether the table name is unknown or the standard has no such table.
HRESULT DraftingStandard::GetTableCount(const char* iTable, int& oCount) {
  oCount = 0;
  const NumericalDisplayTable* table = IsNumericalDisplay(iTable) ? NumericalDisplay() : nullptr;
  if (!table)
    return E_FAIL;
  oCount = table->Count();
  return S_OK;
}

HRESULT DraftingStandard::GetTableEntry(const char* iTable, int iPosition,
                                        KVRDrwNumDispDescr** oEntry) {
  const NumericalDisplayTable* table = IsNumericalDisplay(iTable) ? NumericalDisplay() : nullptr;
  return HandOut(table ? table->Entry(iPosition) : nullptr, oEntry);
}

HRESULT DraftingStandard::GetTableEntryByName(const char* iTable, const KVRUnicodeString& iName,
                                              KVRDrwNumDispDescr** oEntry) {
  const NumericalDisplayTable* table = IsNumericalDisplay(iTable) ? NumericalDisplay() : nullptr;
  return HandOut(table ? table->Find(iName) : nullptr, oEntry);
}

HRESULT DraftingStandard::GetStyle(const char* iName, KVRIDftStyle** oStyle) {
  if (!oStyle)
    return E_INVALIDARG;
  *oStyle = nullptr;
  if (!iName || std::strcmp(iName, "DistanceLengthDimension") != 0)
    return E_FAIL;
  // Tests the parent, so ASME_3D gets inches just as ASME does.
  const bool imperial = _definition.parent == "ASME" || _definition.parent == "ANSI";
  // Each call builds a new style and passes its first reference to the caller, hence no AddRef
  // here.
  auto* style = new DraftingStyle;
  // Under ISO this gives NUM.DIMM, 1 factor and 0.01, the same start values as the main format of
  // a DraftingDimension.
  style->parameters = {
      {"ValueDisplayFormat.MainValue.Name",
       KVRDrwSTDValue(NumericalDisplayName(imperial ? "NUM.INCH" : "NUM.DIMM"))},
      {"ValueDisplayFormat.MainValue.DisplayedFactorNumber", KVRDrwSTDValue(1)},
      {"ValueDisplayFormat.MainValue.Precision", KVRDrwSTDValue(imperial ? 0.001 : 0.01)}};
  *oStyle = style;
  return S_OK;
}

} // namespace kvrhost

using kvrhost::DraftingStandard;
KVR_IMPLEMENT_CLASS(DraftingStandard, Implementation, "KVRDftStandard")
using kvrhost::DraftingStyle;
KVR_IMPLEMENT_CLASS(DraftingStyle, Implementation, "KVRDftStyle")
