// A datum of an annotation set: its label, whether it is a contacting feature, its projected
// extension, its theoretical-size flags, its status and, for a datum established from a
// collection of features, its collection text ("E-E"). Only collection datums answer
// KVRITPSDatumFromCollection. Its integer attribute "Type" is declared and stays unvaluated
// until a type is given.
#pragma once

#include "tolerancing/Annotation.h"
#include "tolerancing/KVRIQDMDatumSimple.h"
#include "tolerancing/KVRIQDMProjectedExtension.h"
#include "tolerancing/KVRITPSDatumFromCollection.h"
#include "tolerancing/KVRITPSDatumSimple.h"

#include <cfloat>
#include <string>

namespace kvrhost {

class KVR_EXPORT DatumAnnotation final : public Annotation,
                                         public KVRITPSDatumSimple,
                                         public KVRIQDMDatumSimple,
                                         public KVRIQDMProjectedExtension,
                                         public KVRITPSDatumFromCollection {
  KVR_DECLARE_CLASS(DatumAnnotation, Annotation, KVRITPSDatumSimple, KVRIQDMDatumSimple,
                    KVRIQDMProjectedExtension, KVRITPSDatumFromCollection)
public:
  static constexpr const char* kTypeAttribute = "Type";

  // A collection text makes a datum from a collection; an empty one a simple datum.
  DatumAnnotation(const std::string& iLabel, const std::string& iCollectionText = "");

  DatumAnnotation& Contacting(bool iOn = true);
  // A shown projected extension of that length (millimetres).
  DatumAnnotation& Projected(double iLength);
  // The projected extension keeps its length but shows no values: its value text is empty.
  DatumAnnotation& HideProjectedValues();
  DatumAnnotation& TheoreticalSize(bool iFirst, bool iSecond);
  DatumAnnotation& Status(int iStatus);
  // Values the attribute "Type".
  DatumAnnotation& Type(int iType);
  // A datum target of this datum (it belongs to the datum and lies in the datum's set).
  void AddTarget(Annotation* iTarget);
  const std::string& Label() const { return _label; }
  bool HasProjection() const { return _projected; }
  // The collection text as written ("E-E"), empty for a simple datum.
  const std::string& CollectionText() const { return _collectionText; }

  // KVRIQDMDatumSimple and KVRITPSDatumSimple
  HRESULT GetLabel(wchar_t** oLabel) override;
  HRESULT GetTargets(KVRITPSList** oTargets) override;
  // KVRIQDMDatumSimple
  HRESULT IsContactingFeature(KVRBoolean* oContacting) override;
  HRESULT HasProjectedExtension(KVRBoolean* oProjected) override;
  HRESULT GetProjectedExtensionData(KVRBoolean* oValuesHidden, KVRBoolean* oLengthValued,
                                    double* oOffset, double* oLength) override;
  HRESULT GetTheoreticalSizeFlags(KVRBoolean* oFirst, KVRBoolean* oSecond) override;
  // KVRIQDMProjectedExtension
  HRESULT IsProjected(KVRBoolean* oProjected) override;
  HRESULT GetText(KVRBoolean iWithSymbol, KVRBaseUnknown* iNumberFormat,
                  KVRUnicodeString& oText) override;
  // KVRITPSDatumFromCollection
  HRESULT GetCollectionText(KVRBoolean iParenthesised, KVRUnicodeString& oText) override;
  // KVRITPSType
  HRESULT GetStatus(int* oStatus) override;

  // A simple datum refuses KVRITPSDatumFromCollection (it withholds it) at once, and the datum
  // and type interfaces come straight from the class's bases while the object changes neither:
  // a reading of a set asks the three of every datum.
  void* ResolveInterface(const IID& iIID) override;

private:
  // What a walk over a set's datums reads (the label, the status and the flags) comes right
  // after the interface pointers, on their cache line; a label in ASCII is handed out from
  // the narrow text, which a short label keeps inside the object.
  std::string _label;
  int _status = 0;
  bool _contacting = false;
  bool _projected = false;
  bool _fromCollection = false;
  bool _asciiLabel = true;
  bool _valuesHidden = false;
  bool _theoreticalSize[2] = {false, false};
  double _length = DBL_MAX;
  // The label as GetLabel hands it out, converted once; only for a label not in ASCII.
  std::wstring _wideLabel;
  std::string _collectionText;
  std::vector<KVRBaseUnknown_WR> _targets;
};

} // namespace kvrhost
