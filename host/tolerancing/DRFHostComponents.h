// Host components that the datum-reference-frame services use: the datum-reference analyser
// (TPS 21) and the TTRS of a selection (QDM 66).
#pragma once

#include "tolerancing/KVRIQDMTTRSFromSelection.h"
#include "tolerancing/KVRITPSDatumReferenceAnalyser.h"

#include "system/KVRUnicodeString.h"

#include <string>
#include <vector>

namespace kvrhost {

class AnnotationSet;
class DatumAnnotation;
class TTRS;

// One piece of a compartment text as the host reads it against the datums of a set.
struct FrameTextToken {
  enum Kind { Label, Dash, Open, Close, Modifier };
  Kind kind = Label;
  std::u16string text;
  DatumAnnotation* datum = nullptr; // the datum of a label, null when the set has none
  int code = 0;                     // the stored code of a modifier, 0 for one without code
};

// Reads a compartment text: the labels and collection texts of the set's datums, longest first
// (a run of letters and digits naming no datum is a label without datum); "-", "(" and ")";
// the modifiers: a datum's projected text (code 8) before "(M)" 1, "(L)" 3, "(P)" 6, "><" 13,
// "[DV]" 7, "[CF]" 9, "[PT]" 10, "[SL]" 11, "[PL]" 12, and, without code, "(F)", "(/)", ">"
// and any other bracketed text. Blanks and any other character are passed over.
KVR_EXPORT std::vector<FrameTextToken> ReadFrameText(AnnotationSet* iSet, const std::u16string& iText);
// The datums that the labels of a text name, in written order.
KVR_EXPORT std::vector<DatumAnnotation*> DatumsOfFrameText(AnnotationSet* iSet,
                                                           const std::u16string& iText);
// The same on the datums of a set read once, for several texts.
struct FrameTextVocabulary;
std::vector<FrameTextToken> ReadFrameText(const FrameTextVocabulary& iVocabulary,
                                          const std::u16string& iText);
std::vector<DatumAnnotation*> DatumsOfFrameText(const FrameTextVocabulary& iVocabulary,
                                                const std::u16string& iText);

// Reads the compartment texts with ReadFrameText against the datums of the annotation's set. A
// compartment's TTRS is its datums' first TTRS combined in written order (each datum once); the
// frame TTRS combines the compartments' TTRS in box order, two by two. The analyses of texts
// pass the fault point AnalyserTexts.
class KVR_EXPORT DatumReferenceAnalyser : public KVRITPSDatumReferenceAnalyser {
  KVR_DECLARE_CLASS(DatumReferenceAnalyser, KVRBaseUnknown, KVRITPSDatumReferenceAnalyser)
public:
  HRESULT AnalyseTexts(const KVRUnicodeString& iText1, const KVRUnicodeString& iText2,
                       const KVRUnicodeString& iText3, KVRListValKVRBaseUnknown_var& oDatums,
                       KVRRawCollint& oCompRules, KVRRawCollint& oCollections,
                       KVRRawCollint& oCollectionModifiers, KVRRawCollint& oModifiers,
                       KVRListValKVRUnicodeString& oUnicityTexts, IUnknown** oFrame,
                       int iReserved) override;
  HRESULT ComputeFrameTTRS(const char16_t* iText1, const char16_t* iText2, const char16_t* iText3,
                           IUnknown** oObject, KVRTPSDatumReferenceRecord** oRecord,
                           IUnknown** oFrame, KVRListValKVRBaseUnknown_var& ioCompartments) override;
  HRESULT SetContext(IUnknown* iContext) override;
  HRESULT SplitIdentifiers(const KVRUnicodeString& iText,
                           KVRListValKVRUnicodeString& ioIdentifiers) override;
  HRESULT SetAnnotation(IUnknown* iAnnotation) override;

private:
  AnnotationSet* Set() const;
  // The frame TTRS of three texts, null when no compartment has TTRS; the compartment TTRS are
  // appended to ioCompartments when given.
  TTRS* FrameTTRS(const FrameTextVocabulary& iVocabulary, const std::u16string iTexts[3],
                  KVRListValKVRBaseUnknown_var* ioCompartments);

  KVRBaseUnknown_var _annotation;
};

// Logs "GetTTRSFromSelection <count> <kind> <root> <first> <second> <third>".
class KVR_EXPORT TTRSFromSelection : public KVRIQDMTTRSFromSelection {
  KVR_DECLARE_CLASS(TTRSFromSelection, KVRBaseUnknown, KVRIQDMTTRSFromSelection)
public:
  HRESULT GetTTRSFromSelection(KVRSO* iSelection, KVRITTRS** oTTRS, int iKind,
                               KVRBaseUnknown* iRoot, int iFirst, int iSecond,
                               int iThird) override;
};

} // namespace kvrhost
