// vantrel-host drf [--datums A,B,C] TEXT1 [TEXT2 [TEXT3]]: the tokens, diagnostics, normal
// form, datum references and modifier rules of compartment texts, against the datums of the
// sample ISO set (with a datum from a collection written E-E, a contacting datum F and a datum
// D on the first hole) or against a set of the listed datums; then the texts stored as the
// compartments of a new frame, the analysis of each and the rules of the three.
#include "app/Commands.h"
#include "app/HResultName.h"
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFVocabularies.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "ttrs/KVRITTRSList.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kKindNames[] = {"unrecognised", "identifier", "modifier", "(", ")", "-"};

void Analyse(KVRIQDMDRFServices* iServices, const std::string& iText) {
  const KVRUnicodeString text(iText);
  std::printf("text \"%s\"\n", iText.c_str());
  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString texts;
  iServices->TokenizeText(text, kinds, identifications, texts);
  for (int t = 1; t <= texts.Size() && t <= kinds.Size() && t <= identifications.Size(); ++t) {
    const int kind = kinds[t];
    std::printf("  token %-12s %d \"%s\"\n", kind >= 0 && kind <= 5 ? kKindNames[kind] : "?",
                identifications[t], texts[t].ConvertToUTF8().c_str());
  }
  KVRUnicodeString message;
  HRESULT hr = iServices->CheckIdentifiers(text, message);
  if (SUCCEEDED(hr))
    hr = iServices->CheckParentheses(text, message);
  std::printf("  diagnostics %s%s%s\n", SUCCEEDED(hr) ? "ok" : "failed",
              message.IsNull() ? "" : ": ", message.ConvertToUTF8().c_str());
  KVRUnicodeString normal;
  if (SUCCEEDED(iServices->NormalizeText(text, normal)))
    std::printf("  normalised \"%s\"\n", normal.ConvertToUTF8().c_str());
}

// The identifiers of a text with the datums they name, and its modifier rules in both modes,
// for compartment iBox.
void CheckRules(KVRIQDMDRFServices* iServices, const std::string& iText, unsigned int iBox) {
  const KVRUnicodeString text(iText);
  KVRListValKVRUnicodeString identifiers, modifiers, unrecognised;
  KVRListValKVRBaseUnknown_var datums;
  iServices->ResolveIdentifiers(text, identifiers, modifiers, unrecognised, datums);
  std::string line;
  for (int i = 1; i <= identifiers.Size(); ++i)
    line += " " + identifiers[i].ConvertToUTF8();
  std::printf("  datum references%s (%d datums)", line.c_str(), datums.Size());
  line.clear();
  for (int m = 1; m <= modifiers.Size(); ++m)
    line += " " + modifiers[m].ConvertToUTF8();
  std::printf(", modifiers%s\n", line.empty() ? " none" : line.c_str());
  unsigned int status = 1;
  KVRUnicodeString message;
  HRESULT hr = iServices->CheckRules(iBox, text, 1, &status, message);
  std::printf("  rules (box %u) %s status %u%s%s\n", iBox, HResultName(hr), status,
              message.IsNull() ? "" : ": ", message.ConvertToUTF8().c_str());
  status = 1;
  message = KVRUnicodeString();
  hr = iServices->CheckRules(iBox, text, 0, &status, message);
  std::printf("  collected %s status %u%s%s\n", HResultName(hr), status, message.IsNull() ? "" : ": ",
              message.ConvertToUTF8().c_str());
}

// The texts as compartments 1 to 3 of the frame of the services, each analysed, and the rules
// of the three.
void AnalyseFrame(KVRIQDMDRFServices* iServices, const std::vector<std::string>& iTexts) {
  for (int box = 1; box <= static_cast<int>(iTexts.size()); ++box)
    iServices->StoreBoxText(box, iTexts[static_cast<std::size_t>(box - 1)]);
  for (int box = 1; box <= static_cast<int>(iTexts.size()); ++box) {
    KVRUnicodeString message, text1, text2, stored;
    bool duplicate = false;
    const HRESULT hr = iServices->AnalyseBoxText(message, text1, text2, &box, duplicate);
    iServices->GetBoxText(box, stored);
    std::printf("compartment %d %s%s%s\n", box, HResultName(hr), message.IsNull() ? "" : ": ",
                message.ConvertToUTF8().c_str());
    std::printf("  texts \"%s\" \"%s\"%s, stored \"%s\"\n", text1.ConvertToUTF8().c_str(),
                text2.ConvertToUTF8().c_str(), duplicate ? ", duplicate frame" : "",
                stored.ConvertToUTF8().c_str());
  }
  unsigned int status = 1;
  KVRString keys;
  iServices->CheckRulesOfBoxes(&status, keys);
  std::printf("rules of the compartments: status %u%s%s\n", status, keys.IsNull() ? "" : ": ",
              keys.c_str());
}

// The first TTRS of the set's first dimension: the first hole of the sample.
kvrhost::TTRS* FirstHoleTTRS(kvrhost::AnnotationSet* iSet) {
  for (kvrhost::Annotation* annotation : iSet->Annotations()) {
    if (!annotation->IsAKindOf("KVRTPSDimension"))
      continue;
    KVRITTRSList_var list;
    if (SUCCEEDED(annotation->GetTTRS(list.OutTyped())) && list && list->Size() > 0)
      return dynamic_cast<kvrhost::TTRS*>(list->At(0).get());
  }
  return nullptr;
}

int Usage(const std::string& iProblem) {
  if (!iProblem.empty())
    std::fprintf(stderr, "vantrel-host drf: %s\n", iProblem.c_str());
  std::fprintf(stderr, "usage: vantrel-host drf [--datums A,B,C] [--size-dimension] TEXT1 [TEXT2 [TEXT3]]\n");
  return 2;
}

// The labels of a list, empty ones included.
std::vector<std::string> Labels(const std::string& iList) {
  std::vector<std::string> labels(1);
  for (const char c : iList) {
    if (c == ',')
      labels.emplace_back();
    else
      labels.back() += c;
  }
  return labels;
}

} // namespace

int RunDrfCommand(int iArgc, char** iArgv) {
  std::vector<std::string> texts;
  std::vector<std::string> labels;
  bool listed = false;
  bool sizeDimension = false;
  for (int a = 2; a < iArgc; ++a) {
    if (std::strcmp(iArgv[a], "--size-dimension") == 0) {
      sizeDimension = true;
      continue;
    }
    if (std::strcmp(iArgv[a], "--datums") != 0) {
      texts.push_back(iArgv[a]);
      continue;
    }
    if (listed)
      return Usage("--datums is given twice");
    if (a + 1 == iArgc)
      return Usage("--datums needs a list of datum labels");
    labels = Labels(iArgv[++a]);
    listed = true;
  }
  if (texts.empty() || texts.size() > 3)
    return Usage("");
  // A label that is not plain would take the place of the grammar's own tokens.
  for (const std::string& label : labels)
    if (!KVRTPSDRFIsPlainLabel(KVRUnicodeString(label).GetUnits()))
      return Usage("\"" + label +
                   "\" is no datum label: a label is not empty and holds no blank and none of "
                   "( ) - [ ] < >");
  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = nullptr;
  kvrhost::ReferenceFrame* sampleFrame = nullptr;
  if (listed) {
    set = builder.AnnotationSet(builder.Part("Frame check"), "ISO", 4);
    for (const std::string& label : labels)
      builder.Datum(set, label);
  } else {
    set = builder.SampleModel().isoSet;
    kvrhost::TTRS* hole = FirstHoleTTRS(set);
    builder.CollectionDatum(set, "E", "E-E");
    builder.Datum(set, "F")->Contacting();
    kvrhost::TTRSBuilder::SetTTRS(builder.Datum(set, "D"), {hole});
    for (kvrhost::Annotation* annotation : set->Annotations())
      if (!sampleFrame)
        sampleFrame = dynamic_cast<kvrhost::ReferenceFrame*>(annotation);
    // A size dimension of the hole beside the shown one.
    if (sizeDimension)
      kvrhost::TTRSBuilder::SetTTRS(
          builder.Dimension(set, kvrhost::DimensionKind::Diameter, 10.0), {hole});
  }
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(68, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no DRF services component\n");
    return 1;
  }
  const std::string none;
  kvrhost::ReferenceFrame* frame = builder.Frame(set, texts[0], texts.size() > 1 ? texts[1] : none,
                                                 texts.size() > 2 ? texts[2] : none);
  services->InitWithTPS(frame);
  for (std::size_t t = 0; t < texts.size(); ++t) {
    Analyse(services, texts[t]);
    CheckRules(services, texts[t], static_cast<unsigned int>(t + 1));
  }
  AnalyseFrame(services, texts);
  PrintStoredFrames(set, frame);
  PrintFrameExchange(services, set, frame, sampleFrame);
  return 0;
}
