// The drafting component of an annotation: the numerical display formats it keeps (main and
// secondary, each under the name of its property) and the version of the component.
#pragma once

#include "drafting/KVRIProperty.h"
#include "drafting/KVRIQDMNumericalDisplayFormat.h"
#include "drafting/NumericalDisplayTable.h"

namespace kvrhost {

// One numerical display format.
struct NumericalFormat {
  bool defined = false;
  KVRUnicodeString name; // 16 characters
  int displayFactor = 1;
  int decimals = 2;
  int unit = 0;
  int displayUnit = 0;
  int type = 0;
  // The decimal separator of the values the format writes.
  char16_t decimalSeparator = u'.';
};

// Property names of the two formats, and the format type each stands for.
inline constexpr const char* kMainFormatProperty = "NumericalFormatProperty";
inline constexpr const char* kSecondaryFormatProperty = "SecondaryNumericalFormatProperty";
// The property of an annotation's packed numerical display.
inline constexpr const char* kNumDisplayProperty = "TPSTolNumDisplay";
KVR_EXPORT KVRIQDMNumericalDisplayFormat::NumFormatType FormatTypeOfProperty(const char* iName);

// The numerical display table of the standard of an object: an annotation set, an annotation
// (through its set) or a drafting container. Null when none.
KVR_EXPORT const NumericalDisplayTable* NumericalDisplayTableOfObject(KVRBaseUnknown* iObject);

class KVR_EXPORT AnnotationFormats : public KVRIQDMNumericalDisplayFormat, public KVRIProperty {
  KVR_DECLARE_CLASS(AnnotationFormats, KVRBaseUnknown, KVRIQDMNumericalDisplayFormat, KVRIProperty)
public:
  // The formats of the annotation behind the interface, or null.
  static AnnotationFormats* Of(KVRBaseUnknown* iAnnotation);

  // The format of a type (0 or 1; another type gives null). Annotations start with the main
  // format of their kind defined; dimensions also with a secondary one in inches.
  NumericalFormat* Format(NumFormatType iType);
  int Version() const { return _version; }
  void SetVersion(int iVersion) { _version = iVersion; }
  // Knob: the annotation holds the property "TPSTolNumDisplay" (its packed numerical display).
  void DefineNumDisplay(bool iDefined = true) { _numDisplay = iDefined; }

  HRESULT GetPrecision(NumFormatType iType, int& oDecimals) override;
  HRESULT GetDisplayFactor(NumFormatType iType, int& oFactor) override;
  HRESULT GetNumberOfFactors(NumFormatType iType, int& oCount) override;
  HRESULT GetDescriptionName(NumFormatType iType, KVRUnicodeString& oName) override;

  int is_property_defined(const char* iName) override;

private:
  const NumericalFormat* Defined(NumFormatType iType);
  void Initialise();

  bool _initialised = false;
  NumericalFormat _formats[2];
  int _version = 1;
  bool _numDisplay = false;
};

} // namespace kvrhost
