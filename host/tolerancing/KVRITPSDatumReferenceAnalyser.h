// The datum-reference analyser (TPS 21): reads the compartment texts of a datum reference
// frame against the datums of the frame's set.
#pragma once

#include "om/KVRHandler.h"
#include "om/KVRListValKVRBaseUnknown_var.h"
#include "system/KVRListValKVRUnicodeString.h"
#include "system/KVRRawCollint.h"

// What the analysis of a frame's TTRS leaves to the caller, who deletes it.
class KVR_EXPORT KVRTPSDatumReferenceRecord {
public:
  virtual ~KVRTPSDatumReferenceRecord() = default;
};

class KVR_EXPORT KVRITPSDatumReferenceAnalyser : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITPSDatumReferenceAnalyser, KVRBaseUnknown)
public:
  // position 1: the datums and encodings of the three compartment texts: the datum features in
  // written order (appended to oDatums); "CompRules" (2 for "-", 1 between compartments),
  // "Collections" (-k for k "(" before a datum, +k for k ")" after it), "CollectionModifiers"
  // (the codes after each ")") and "Modifier" (the codes after each datum), every group ended
  // by 0; the non-empty texts as unicity texts; the frame TTRS (a reference for the caller, null
  // when none). E_FAIL when a text names no datum of the set or cannot be encoded.
  virtual HRESULT AnalyseTexts(const KVRUnicodeString& iText1, const KVRUnicodeString& iText2,
                               const KVRUnicodeString& iText3, KVRListValKVRBaseUnknown_var& oDatums,
                               KVRRawCollint& oCompRules, KVRRawCollint& oCollections,
                               KVRRawCollint& oCollectionModifiers, KVRRawCollint& oModifiers,
                               KVRListValKVRUnicodeString& oUnicityTexts, IUnknown** oFrame,
                               int iReserved) = 0;
  // position 2: the TTRS of the frame whose compartments are the three NUL-terminated texts:
  // oObject (released by the caller) and oRecord (deleted by the caller); oFrame, the frame
  // TTRS with a reference for the caller (null when no compartment has TTRS); ioCompartments,
  // appended to, one TTRS per compartment whose datums have TTRS, in box order.
  virtual HRESULT ComputeFrameTTRS(const char16_t* iText1, const char16_t* iText2,
                                   const char16_t* iText3, IUnknown** oObject,
                                   KVRTPSDatumReferenceRecord** oRecord, IUnknown** oFrame,
                                   KVRListValKVRBaseUnknown_var& ioCompartments) = 0;
  // position 3: an object of the annotation's set, kept as it is (logged).
  virtual HRESULT SetContext(IUnknown* iContext) = 0;
  // position 4: appends to ioIdentifiers the first label of each "-"-separated item of the
  // text, modifiers and bracketed values passed over.
  virtual HRESULT SplitIdentifiers(const KVRUnicodeString& iText,
                                   KVRListValKVRUnicodeString& ioIdentifiers) = 0;
  // position 5: the annotation that the other operations are about.
  virtual HRESULT SetAnnotation(IUnknown* iAnnotation) = 0;
};
KVR_DECLARE_HANDLER(KVRITPSDatumReferenceAnalyser);
