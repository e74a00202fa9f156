// vantrel-host drf [--datums A,B,C] TEXT1 [TEXT2 [TEXT3]]: the tokens, diagnostics and normal
// form of compartment texts, against the datums of the sample ISO set (with a datum from a
// collection written E-E and a contacting datum F) or against a set of the listed datums.
#include "app/Commands.h"
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFVocabularies.h"
#include "fixture/ModelBuilder.h"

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

int Usage(const std::string& iProblem) {
  if (!iProblem.empty())
    std::fprintf(stderr, "vantrel-host drf: %s\n", iProblem.c_str());
  std::fprintf(stderr, "usage: vantrel-host drf [--datums A,B,C] TEXT1 [TEXT2 [TEXT3]]\n");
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
  for (int a = 2; a < iArgc; ++a) {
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
  if (listed) {
    set = builder.AnnotationSet(builder.Part("Frame check"), "ISO", 4);
    for (const std::string& label : labels)
      builder.Datum(set, label);
  } else {
    set = builder.SampleModel().isoSet;
    builder.CollectionDatum(set, "E", "E-E");
    builder.Datum(set, "F")->Contacting();
  }
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(68, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no DRF services component\n");
    return 1;
  }
  services->InitWithTPS(builder.Frame(set, texts[0]));
  for (const std::string& text : texts)
    Analyse(services, text);
  return 0;
}
