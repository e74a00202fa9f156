// A drafting standard: its parent, the engineering symbols it offers for notes, their
// characters in its symbol font and their images.
#pragma once

#include "drafting/KVRIDftAnnDataFromStd.h"
#include "drafting/KVRIAnnotationStandard.h"
#include "drafting/KVRIDftStandard.h"
#include "drafting/KVRIDftStyleManager.h"
#include "drafting/NumericalDisplayTable.h"
#include "feature/ModelObject.h"

#include <map>
#include <string>
#include <vector>

namespace kvrhost {

struct StandardDefinition {
  std::string name;
  std::string parent;
  std::vector<std::string> noteSymbols;
  // Images are handed out as base64 texts, or as their own SVG text.
  bool base64Images;
};

// The definition of a standard known to the host ("ISO", "ISO_3D", "JIS", "ASME", "ANSI", ...),
// or null.
KVR_EXPORT const StandardDefinition* FindStandardDefinition(const std::string& iName);
// The character of a symbol in the symbol font of the standards, or empty.
KVR_EXPORT std::u16string SymbolCharacter(const std::string& iSymbol);

class KVR_EXPORT DraftingStandard : public ModelObject,
                                    public KVRIDftStandard,
                                    public KVRIDftAnnDataFromStd,
                                    public KVRIAnnotationStandard,
                                    public KVRIDftStyleManager {
  KVR_DECLARE_CLASS(DraftingStandard, ModelObject, KVRIDftStandard, KVRIDftAnnDataFromStd,
                    KVRIAnnotationStandard, KVRIDftStyleManager)
public:
  explicit DraftingStandard(const StandardDefinition& iDefinition);

  const StandardDefinition& Definition() const { return _definition; }
  // The character of the symbol when this standard offers it, else empty.
  KVRUnicodeString CharacterOf(const KVRUnicodeString& iSymbol) const;

  HRESULT GetStandardName(KVRUnicodeString& oName) override;
  // Parameters: "DressUp.Thread.ThreadRepresentation" (type 7) is "Circle" under "ISO",
  // "ISO_3D" and "JIS", "Cylinder" under the others.
  HRESULT GetParameterInfo(const char* iName, int& oType, int& oCount) override;
  HRESULT GetParameterTexts(const char* iName, KVRUnicodeString* oValues, int iCount) override;
  // Gives the standard a parameter of that type and those texts (replacing its own).
  void SetParameter(const std::string& iName, int iType, const std::vector<std::string>& iTexts);
  HRESULT GetEngSymbolNamesForNotes(KVRListValKVRUnicodeString& ioNames) override;
  HRESULT GetEngSymbolImages(const KVRUnicodeString& iName, KVRUnicodeString& oLarge,
                             KVRUnicodeString& oNormal) override;

  // The table "NUMERICAL_DISPLAY" of the standard (tables of other names are empty).
  const NumericalDisplayTable* NumericalDisplay() const;
  HRESULT GetTableCount(const char* iTable, int& oCount) override;
  HRESULT GetTableEntry(const char* iTable, int iPosition, KVRDrwNumDispDescr** oEntry) override;
  HRESULT GetTableEntryByName(const char* iTable, const KVRUnicodeString& iName,
                              KVRDrwNumDispDescr** oEntry) override;

  // The style "DistanceLengthDimension": its main value in "NUM.DIMM" to 0.01 under the
  // metric standards, in "NUM.INCH" to 0.001 under "ASME" and "ANSI".
  HRESULT GetStyle(const char* iName, KVRIDftStyle** oStyle) override;

private:
  struct StandardParameter {
    int type = 0;
    std::vector<std::string> texts;
  };
  StandardDefinition _definition;
  std::map<std::string, StandardParameter> _parameters;
};

} // namespace kvrhost
