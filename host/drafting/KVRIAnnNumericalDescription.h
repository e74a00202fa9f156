// A numerical display description of a drafting standard: how a value is written under
// one of the names of the standard's table "NUMERICAL_DISPLAY" ("NUM.DIMM        ").
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRUnicodeString.h"

class KVR_EXPORT KVRIAnnNumericalDescription : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRIAnnNumericalDescription, KVRBaseUnknown)
public:
  // position 1: the text of a value (millimetres for lengths, radians for angles) rounded
  // to the precision step (0 or less: not rounded) in iFactors parts (degrees, minutes,
  // seconds; feet, inches), with the description's units and marks and the decimal point of
  // the process's numeric locale; a part that rounds up to one unit of the part above
  // carries into it. E_INVALIDARG with an empty text for a value that is not a finite number
  // or whose number in the unit of the last part shown is not.
  virtual HRESULT GetValueString(double iValue, double iStep, int iFactors,
                                 KVRUnicodeString& oText) = 0;
};
KVR_DECLARE_HANDLER(KVRIAnnNumericalDescription);

// The configuration a description is asked under: the version of the drafting component
// and two options, which the stand-in's descriptions do not depend on.
class KVR_EXPORT KVRAnnConfiguration {
public:
  KVRAnnConfiguration(int iVersion, int iFirstOption, int iSecondOption)
      : _version(iVersion), _firstOption(iFirstOption), _secondOption(iSecondOption) {}
  int GetVersion() const { return _version; }
  int GetFirstOption() const { return _firstOption; }
  int GetSecondOption() const { return _secondOption; }

private:
  int _version;
  int _firstOption;
  int _secondOption;
};

// The description of that name (16 characters, blank-filled; a shorter name is filled up)
// in the numerical display table of the drafting container's standard, with one reference
// for the caller: S_OK; E_FAIL with a null description for a null container, a container
// without standard or a name the table does not hold.
KVR_EXPORT HRESULT getAnnNumericalDecription(KVRBaseUnknown* iDraftingContainer,
                                             const KVRUnicodeString& iName,
                                             const KVRAnnConfiguration& iConfiguration,
                                             KVRIAnnNumericalDescription_var& oDescription);
