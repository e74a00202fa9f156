// A drafting dimension drawn for an annotation set: its value component with the main and
// dual value formats, and the numerical display formats those give. Its display factors are
// stored counted from the last factor of the description (1 shows all of them).
#pragma once

#include <optional>

#include "drafting/AnnotationFormats.h"
#include "drafting/DimensionConstraint.h"
#include "drafting/KVRAnnFormatProperty.h"
#include "drafting/KVRIDrwDimDimension.h"
#include "feature/ModelObject.h"
#include "om/KVRBaseUnknown_WR.h"
#include "tolerancing/KVRITPS.h"

namespace kvrhost {

// A format of a drafting value: the fields themselves.
class KVR_EXPORT DraftingValueFormat : public ModelObject, public KVRIDrwDimFormat {
  KVR_DECLARE_CLASS(DraftingValueFormat, ModelObject, KVRIDrwDimFormat)
public:
  DraftingValueFormat() : ModelObject("KVRDrwDimFormat") {}
  // name (16 characters), display factor, precision step, format type, and the number of
  // factors of the description.
  KVRUnicodeString name;
  int unit = 0;
  int displayUnit = 0;
  double step = 0.01;
  int type = 0;
  int displayFactor = 1;
  int available = 1;

  HRESULT GetFormatName(KVRUnicodeString& oName) override;
  HRESULT GetFormatUnit(int& oUnit) override;
  HRESULT GetFormatDisplayUnit(int& oUnit) override;
  HRESULT GetFormatPrecision(double& oStep) override;
  HRESULT GetFormatType(int& oType) override;
  HRESULT GetFormatDisplayFactor(int& oFactor) override;
  HRESULT GetAvailableFormatDisplayFactor(int& oCount) override;
  HRESULT SetFormatName(const KVRUnicodeString& iName) override;
  HRESULT SetFormatUnit(const int& iUnit) override;
  HRESULT SetFormatPrecision(const double& iStep) override;
  HRESULT SetFormatType(const int& iType) override;
  HRESULT SetFormatDisplayFactor(const int& iFactor) override;
};

class KVR_EXPORT DraftingDimension : public ModelObject,
                                     public KVRIDrwDimDimension,
                                     public KVRIDrwDimValueComponent,
                                     public KVRIQDMNumericalDisplayFormat,
                                     public KVRITPS,
                                     public KVRIDrwDimTolerance {
  KVR_DECLARE_CLASS(DraftingDimension, ModelObject, KVRIDrwDimDimension, KVRIDrwDimValueComponent,
                    KVRIQDMNumericalDisplayFormat, KVRITPS, KVRIDrwDimTolerance)
public:
  // The dimension is drawn in the set (held weakly); its formats start as "NUM.DIMM" to 0.01
  // for the main value and "NUM.INCH" to 0.001 for the dual one.
  explicit DraftingDimension(KVRBaseUnknown* iSet);

  DraftingValueFormat& ValueFormat(int iValue) { return *_formats[iValue == 2 ? 1 : 0]; }
  int Version() const { return _version; }
  void SetVersion(int iVersion) { _version = iVersion; }

  HRESULT GetValue(KVRIDrwDimValueComponent** oValue) override;
  HRESULT DimensionReserved2() override { return E_NOTIMPL; }
  HRESULT GetDimCst(KVRIDimCst** oConstraint) override;
  // The constraint: its geometries are the connectors the dimension measures between.
  DimensionConstraint& Constraint() { return *_constraint; }
  HRESULT GetFormat(int iValue, KVRIDrwDimFormat** oFormat) override;
  // The value shows a tolerance of that format name (nullopt: no tolerance, the default).
  void SetToleranceFormat(std::optional<KVRUnicodeString> iName) { _toleranceFormat = iName; }
  HRESULT GetTolerance(KVRIDrwDimTolerance** oTolerance) override;
  HRESULT GetTolFormatName(KVRUnicodeString& oName) override;

  // The main format is that of value 1, the secondary one that of value 2.
  HRESULT GetPrecision(NumFormatType iType, int& oDecimals) override;
  HRESULT GetDisplayFactor(NumFormatType iType, int& oFactor) override;
  HRESULT GetNumberOfFactors(NumFormatType iType, int& oCount) override;
  HRESULT GetDescriptionName(NumFormatType iType, KVRUnicodeString& oName) override;

  HRESULT Reserved1() override { return E_NOTIMPL; }
  // A drafting dimension carries no "TTRS" attribute: its TTRS are its annotation's.
  HRESULT GetTTRS(KVRITTRSList** oList) override {
    if (oList)
      *oList = nullptr;
    return E_FAIL;
  }
  HRESULT GetSet(KVRITPSSet** oSet) override;
  HRESULT SetTTRS(KVRITTRSList* iList) override { return iList ? S_OK : E_FAIL; }

private:
  DraftingValueFormat* Of(NumFormatType iType);
  std::optional<KVRUnicodeString> _toleranceFormat;

  KVRBaseUnknown_WR _set;
  KVRHandler<KVRIDrwDimFormat> _formatHolders[2];
  DraftingValueFormat* _formats[2];
  KVRHandler<KVRIDimCst> _constraintHolder;
  DimensionConstraint* _constraint;
  int _version = 1;
};

} // namespace kvrhost

// The drafting component of an annotation, as the drafting modeler sees it.
class KVR_EXPORT KVRDrwAnnComponentServices {
public:
  // The version of the annotation's drafting component; 0 when it has none.
  static int GetVersionNumber(KVRBaseUnknown* iAnnotation);
};

// Whether a container is the source of a clipboard copy (full or light): the containers
// made for a copy carry the kind names "KVRClipSource" or "KVRLightClipSource".
KVR_EXPORT int KVRSpecIsClipSource(KVRBaseUnknown* iContainer);
KVR_EXPORT int KVRSpecIsLightClipSource(KVRBaseUnknown* iContainer);
