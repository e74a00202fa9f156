// The rest of "vantrel-host drf": how the new frame is shown with symbols, exchanged as
// semantic components and compared with the other frames of its set, the characteristic
// datums of the sample frame and the annotations that use it, and whether each datum of the
// set may carry a material condition.
#include "app/Commands.h"
#include "drf/KVRIQDMDRFServices.h"
#include "fixture/ModelBuilder.h"
#include "om/KVRInstantiateComponent.h"
#include "peer/KVRIPeerDRFQueries.h"
#include "system/KVRAllocString.h"
#include "tolerancing/KVRITPSDatumSimple.h"
#include "tolerancing/KVRITPSSet.h"
#include "tolerancing/KVRTPSDRFHashComp.h"
#include "ttrs/KVRITTRSList.h"

#include <cstdio>
#include <string>

namespace {

// The text with each character outside ASCII as its code point.
std::string CodePoints(const KVRUnicodeString& iText) {
  std::string text;
  for (char16_t c : iText.GetUnits()) {
    // Control characters and U+007F are written as code points too, so a line feed becomes
    // <U+000A> and cannot break the output line. The loop goes by UTF-16 units: a character above
    // U+FFFF shows as its two surrogates.
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
      continue;
    }
    char point[16];
    std::snprintf(point, sizeof point, "<U+%04X>", static_cast<unsigned int>(c));
    text += point;
  }
  return text;
}

std::string LabelOf(IUnknown* iDatum) {
  KVRITPSDatumSimple_var datum = iDatum;
  // Starts as null because the free below runs on every path, even when iDatum is no simple datum
  // and GetLabel is not called. The result is then an empty string.
  wchar_t* label = nullptr;
  KVRUnicodeString text;
  if (datum && SUCCEEDED(datum->GetLabel(&label)) && label)
    text.BuildFromWChar(label);
  KVRFreeWideString(label);
  return text.ConvertToUTF8();
}

std::string NameOf(IUnknown* iObject) {
  KVRISpecObject_var feature = iObject;
  KVRUnicodeString name;
  if (feature)
    feature->GetName(name);
  return name.ConvertToUTF8();
}

// The label of the datum of the set whose first TTRS is iTTRS.
std::string LabelOfTTRS(kvrhost::AnnotationSet* iSet, KVRITTRS* iTTRS) {
  for (kvrhost::Annotation* annotation : iSet->Annotations()) {
    auto* datum = dynamic_cast<kvrhost::DatumAnnotation*>(annotation);
    // TTRS lists count from 0, unlike the value lists in this code. The first datum in set order
    // whose entry 0 matches gives the label; with no match the caller prints "?".
    KVRITTRSList_var list;
    if (datum && SUCCEEDED(datum->GetTTRS(list.OutTyped())) && list && list->Size() > 0 &&
        KVRComCmp(list->At(0).get(), iTTRS))
      return datum->Label();
  }
  return "?";
}

void PrintSemanticComponents(KVRIQDMDRFServices* iServices, KVRBaseUnknown* iFrame) {
  // Stays null if the call supplies no table, which the print and the loop below both test for.
  KVRSysSimpleHashTable* table = nullptr;
  iServices->GetSemanticComponents(KVRBaseUnknown_var(iFrame), &table, KVRUnicodeString("S"));
  std::printf("semantic components of the new frame:%s\n",
              table && table->Size() ? "" : " none");
  for (int i = 0; table && i < table->Size(); ++i) {
    // The table hands out untyped entries, so this cast relies on GetSemanticComponents filling it
    // with KVRTPSDRFHashComp records. A record with key "A-B", two members and no datum or
    // modifiers prints as "A-B" (2 members), with the key in quotes.
    auto* record = static_cast<KVRTPSDRFHashComp*>(table->Get(i));
    std::string line = "  \"" + record->_Key.ConvertToUTF8() + "\"";
    if (record->_MemberCount)
      line.append(" (").append(std::to_string(record->_MemberCount)).append(" members)");
    if (record->_Datum)
      line.append(" ").append(LabelOf(record->_Datum.get()));
    for (int n = 1; n <= record->_ModifierNames.Size(); ++n)
      line.append(" ").append(record->_ModifierNames[n].ConvertToUTF8());
    std::printf("%s\n", line.c_str());
    // The records and the table are both deleted here. From this point the table still holds the
    // dead pointer, so no entry may be read again before the table itself goes.
    delete record;
  }
  delete table;
}

} // namespace

// The services must already be bound to iFrame and hold its compartment texts, since the display
// texts are asked for without naming a frame. iSampleFrame may be null, as it is when the datums
// are listed on the command line; the sample frame's two lines are then left out.
void PrintFrameExchange(KVRIQDMDRFServices* iServices, kvrhost::AnnotationSet* iSet,
                        kvrhost::ReferenceFrame* iFrame, kvrhost::ReferenceFrame* iSampleFrame) {
  // The model objects as the library sees them.
  KVRITPS_var frame = iFrame->GetImpl();
  KVRITPS_var sample;
  if (iSampleFrame)
    sample = iSampleFrame->GetImpl();
  KVRITPSReferenceFrame_var sampleFrame = sample;
  KVRITPSSet_var set = iSet->GetImpl();
  KVRUnicodeString t1, t2, t3;
  // The 1 after nullptr asks for symbols, which is why the results go through CodePoints before
  // printing.
  iServices->GetBoxDisplayTexts(t1, t2, t3, nullptr, 1, 0, 0, 1);
  std::printf("symbols: \"%s\" \"%s\" \"%s\"\n", CodePoints(t1).c_str(), CodePoints(t2).c_str(),
              CodePoints(t3).c_str());
  PrintSemanticComponents(iServices, frame.get());
  KVRListValKVRUnicodeString unicity;
  iServices->GetUnicityTextsOfSet(frame.get(), unicity, nullptr);
  std::string line;
  for (int u = 1; u <= unicity.Size(); ++u)
    line += " \"" + unicity[u].ConvertToUTF8() + "\"";
  std::printf("unicity texts of the set:%s\n", line.empty() ? " none" : line.c_str());

  KVRIPeerDRFQueries_var queries;
  KVRInstantiateComponent("KVRPeerDRFQueries", KVRIPeerDRFQueries::ClassIID, queries.Out());
  // Everything below needs the queries object, so without it the output ends here, after the parts
  // that the services alone can give.
  if (!queries) {
    std::printf("no frame queries\n");
    return;
  }
  if (sample && sampleFrame) {
    KVRITTRSList* characteristic = nullptr;
    const HRESULT hr =
        queries->CharacteristicDatums(sample.get(), &characteristic);
    line.clear();
    // The first label gets a blank and later ones a comma, so two datums give " A, B", ready to
    // follow the colon. A failed call prints "none" even if it returned a list.
    for (int i = 0; characteristic && i < characteristic->Size(); ++i)
      line += (i ? ", " : " ") + LabelOfTTRS(iSet, characteristic->At(i).get());
    std::printf("characteristic datums of the sample frame:%s\n",
                SUCCEEDED(hr) && !line.empty() ? line.c_str() : " none");
    // The query hands over a reference to the list, released here once the labels have been copied
    // into the line. The list of users below is handled the same way.
    if (characteristic)
      characteristic->Release();
    KVRITPSList* users = nullptr;
    queries->AnnotationsPointingFrame(sampleFrame.get(), &users);
    line.clear();
    for (int i = 0; users && i < users->Size(); ++i)
      line += (i ? ", " : " ") + std::string("\"") + NameOf(users->At(i).get()) + "\"";
    std::printf("annotations using the sample frame:%s\n", line.empty() ? " none" : line.c_str());
    if (users)
      users->Release();
  }
  // Each datum of the set, asked among the set's annotations.
  KVRITPSList_var annotations;
  // With no set interface the list stays null and the loop below does nothing.
  if (set)
    set->GetAnnotations(annotations.OutTyped());
  for (int i = 0; annotations && i < annotations->Size(); ++i) {
    KVRITPSDatumSimple_var simple = annotations->At(i);
    if (!simple)
      continue;
    KVRBaseUnknown_var datum = annotations->At(i);
    // Both are reset for each datum, so a query that writes nothing shows 0 and 0 and not the
    // answer for the datum before.
    KVRBoolean flag = 0;
    int outcome = 0;
    queries->MatCondDatum(datum.get(), annotations, &flag, &outcome);
    std::printf("material condition of %s: flag %d, outcome %d\n", LabelOf(datum.get()).c_str(),
                flag, outcome);
  }
}
