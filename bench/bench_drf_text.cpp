// Analysis of compartment texts (tokens, diagnostics, normal form) through the DRF services
// component: typical texts against annotation sets of 26, 1,000 and 10,000 datums (with one
// other frame per 100 datums, at least one), the four calls together and each alone, and the
// analysis of a text stored in compartment 1 (diagnostics, rules, duplicate frames); long texts
// of 8 KB to 100 KB, whose cost must grow with their length and that of their normal form;
// deeply nested collections whose modifiers travel down to every datum. Then the situation-
// feature manager with 1,000 and 10,000 entries, whose cost per entry must not grow.
#include "drf/KVRIQDMDRFServices.h"
#include "drf/KVRTPSDRFTextGrammar.h"
#include "fixture/ModelBuilder.h"

#include "bench/KVRBenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTexts[] = {"A", "A-B", "(A-B)(M)", "B(M)[CF]", "((B-A)-D)(M)", "A--X)"};

// A set whose first 26 datums are A to Z; the others have longer labels.
struct DatumSet {
  explicit DatumSet(int iCount) {
    kvrhost::PartRef part = builder.Part("Bracket");
    kvrhost::AnnotationSet* set = builder.AnnotationSet(part, "ISO", 4);
    for (int i = 0; i < iCount; ++i)
      builder.Datum(set, i < 26 ? std::string(1, char('A' + i)) : 'Q' + std::to_string(i));
    for (int f = 0; f < std::max(1, iCount / 100); ++f)
      builder.Frame(set, "A", std::string(1, char('B' + f % 24)), "Q" + std::to_string(26 + f));
    frame = builder.Frame(set, "A", "B", "C");
    KVRQDMInstantiateComponent(68, services.Out());
    services->InitWithTPS(frame);
  }
  kvrhost::Session session;
  kvrhost::ModelBuilder builder;
  kvrhost::Annotation* frame = nullptr;
  KVRIQDMDRFServices_var services;
};

// The sets live until main has run the benchmarks, so that their sessions end while the
// host is still whole.
std::unique_ptr<DatumSet> sets[3];

const int kSetSizes[] = {26, 1000, 10000};

DatumSet& SetOf(int iWhich) {
  if (!sets[iWhich])
    sets[iWhich] = std::make_unique<DatumSet>(kSetSizes[iWhich]);
  return *sets[iWhich];
}

// The call of the analysis: the tokens, both diagnostics and the normal form of one text.
void Analyse(KVRIQDMDRFServices* iServices, const KVRUnicodeString& iText,
             KVRUnicodeString& oNormal) {
  KVRRawCollint kinds, identifications;
  KVRListValKVRUnicodeString texts;
  KVRUnicodeString message;
  iServices->TokenizeText(iText, kinds, identifications, texts);
  iServices->CheckIdentifiers(iText, message);
  iServices->CheckParentheses(iText, message);
  iServices->NormalizeText(iText, oNormal);
}

void AnalyseText(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  DatumSet& set = SetOf(which);
  KVRIQDMDRFServices* services = set.services;
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString normal;
    Analyse(services, text, normal);
    benchmark::DoNotOptimize(normal);
  }
  ioState.SetLabel(std::to_string(kSetSizes[which]) + " datums, \"" + kTexts[ioState.range(1)] +
                   "\"");
}

KVRIQDMDRFServices* ServicesOf(benchmark::State& ioState) {
  const int which = static_cast<int>(ioState.range(0));
  ioState.SetLabel(std::to_string(kSetSizes[which]) + " datums, \"" + kTexts[ioState.range(1)] +
                   "\"");
  return SetOf(which).services;
}

void Tokenize(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRRawCollint kinds, identifications;
    KVRListValKVRUnicodeString texts;
    benchmark::DoNotOptimize(services->TokenizeText(text, kinds, identifications, texts));
  }
}

void CheckIdentifiers(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString message;
    benchmark::DoNotOptimize(services->CheckIdentifiers(text, message));
  }
}

void CheckParentheses(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString message;
    benchmark::DoNotOptimize(services->CheckParentheses(text, message));
  }
}

void Normalize(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  const KVRUnicodeString text(kTexts[ioState.range(1)]);
  for (auto _ : ioState) {
    KVRUnicodeString normal;
    benchmark::DoNotOptimize(services->NormalizeText(text, normal));
  }
}

// The text stays stored in compartment 1: its analysis keeps it or its form without useless
// parentheses, which a second analysis keeps.
void AnalyseBoxText(benchmark::State& ioState) {
  KVRIQDMDRFServices* services = ServicesOf(ioState);
  services->StoreBoxText(1, kTexts[ioState.range(1)]);
  int box = 1;
  for (auto _ : ioState) {
    KVRUnicodeString message, text1, text2;
    bool duplicate = false;
    benchmark::DoNotOptimize(services->AnalyseBoxText(message, text1, text2, &box, duplicate));
  }
}

// iLevels collections, each the one before it in parentheses followed by iTail; the first is
// iInnermost.
std::string Nested(const std::string& iInnermost, const std::string& iTail, std::size_t iLevels) {
  std::string text(iLevels - 1, '(');
  text += iInnermost;
  for (std::size_t level = 1; level < iLevels; ++level)
    text += iTail;
  return text;
}

// Long texts of about iBytes characters:
// 0: nested parentheses around one datum, "((...(A)...))", all of them useless;
// 1: nested collections that keep their parentheses, "((...(A-B)[PT]-B)[PT]...-B)[PT]";
// 2: a long frame of typical members, "(B-A)(M)-D[CF]-((D-B)-A)(L)-...".
std::string LongText(int iFamily, std::size_t iBytes) {
  if (iFamily == 0) {
    const std::size_t depth = (iBytes - 1) / 2;
    return std::string(depth, '(') + "A" + std::string(depth, ')');
  }
  if (iFamily == 1)
    return Nested("(A-B)[PT]", "-B)[PT]", (iBytes - 9) / 8 + 1);
  const std::string member = "(B-A)(M)-D[CF]-((D-B)-A)(L)";
  std::string text = member;
  while (text.size() + member.size() + 1 <= iBytes) {
    text += '-';
    text += member;
  }
  return text;
}

// Fresh DRF services for the frame of the 26 datums, made outside the timing: each analysis of
// a long text starts from services that have answered nothing yet.
KVRIQDMDRFServices_var FreshServices(benchmark::State& ioState) {
  ioState.PauseTiming();
  KVRIQDMDRFServices_var services;
  KVRQDMInstantiateComponent(68, services.Out());
  services->InitWithTPS(SetOf(0).frame);
  ioState.ResumeTiming();
  return services;
}

// The analysis of a text on fresh services, labelled with its size and that of its normal
// form.
void AnalyseOnFreshServices(benchmark::State& ioState, const std::string& iText,
                            const std::string& iLabel) {
  const KVRUnicodeString text(iText);
  std::size_t normalSize = 0;
  for (auto _ : ioState) {
    KVRIQDMDRFServices_var services = FreshServices(ioState);
    KVRUnicodeString normal;
    Analyse(services, text, normal);
    normalSize = normal.GetUnits().size();
    benchmark::DoNotOptimize(normal);
  }
  ioState.SetLabel(iLabel + ", " + std::to_string(iText.size()) + " characters, normal form " +
                   std::to_string(normalSize));
}

void AnalyseLongText(benchmark::State& ioState) {
  const char* const families[] = {"nested parentheses", "nested kept collections",
                                  "typical members"};
  AnalyseOnFreshServices(ioState,
                         LongText(static_cast<int>(ioState.range(0)),
                                  static_cast<std::size_t>(ioState.range(1)) * 1024),
                         families[ioState.range(0)]);
}

// iLevels collections nested in one another, each with a modifier: "((...(A-B)(M)-B)(M)...)".
// Every modifier travels down to the datums inside its collection.
void AnalyseNestedModifiers(benchmark::State& ioState) {
  AnalyseOnFreshServices(ioState,
                         Nested("(A-B)(M)", "-B)(M)", static_cast<std::size_t>(ioState.range(0))),
                         std::to_string(ioState.range(0)) + " levels");
}

// The datum-feature texts of iCount entries: four datums of A to Z in non-decreasing order, so
// that no two entries share a normal form.
std::vector<KVRUnicodeString> FeatureTexts(int iCount) {
  std::vector<KVRUnicodeString> texts;
  int letters[4] = {0, 0, 0, 0};
  for (int e = 0; e < iCount; ++e) {
    std::string text;
    for (int letter : letters) {
      if (!text.empty())
        text += '-';
      text += char('A' + letter);
    }
    texts.emplace_back(text);
    int at = 3;
    while (at > 0 && letters[at] == 25)
      --at;
    ++letters[at];
    for (int next = at + 1; next < 4; ++next)
      letters[next] = letters[at];
  }
  return texts;
}

// A fresh manager given iRange(0) situation features, each asked back once.
void SituationFeatures(benchmark::State& ioState) {
  DatumSet& set = SetOf(0);
  const int count = static_cast<int>(ioState.range(0));
  const std::vector<KVRUnicodeString> features = FeatureTexts(count);
  const KVRUnicodeString modifier("[PT]");
  for (auto _ : ioState) {
    KVRIQDMDRFServices_var services;
    KVRQDMInstantiateComponent(68, services.Out());
    services->InitWithTPS(set.frame);
    KVRIQDMDynamicManagerForDRFSituationFeatures_var manager;
    services->GetSituationFeaturesManager(manager);
    unsigned int compartment = 1;
    for (const KVRUnicodeString& feature : features)
      manager->AddSituationFeature(feature, modifier, &compartment, nullptr);
    for (const KVRUnicodeString& feature : features) {
      KVRBaseUnknown* found = nullptr;
      manager->GetSituationFeature(feature, modifier, &compartment, &found);
      benchmark::DoNotOptimize(found);
    }
  }
  ioState.SetItemsProcessed(ioState.iterations() * count);
  ioState.SetLabel(std::to_string(count) + " features");
}

} // namespace

#define KVR_TEXT_BENCHMARK(Name)                                                                   \
  BENCHMARK(Name)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5}})->Unit(benchmark::kMicrosecond)
KVR_TEXT_BENCHMARK(AnalyseText);
KVR_TEXT_BENCHMARK(Tokenize);
KVR_TEXT_BENCHMARK(CheckIdentifiers);
KVR_TEXT_BENCHMARK(CheckParentheses);
KVR_TEXT_BENCHMARK(Normalize);
KVR_TEXT_BENCHMARK(AnalyseBoxText);
BENCHMARK(AnalyseLongText)->ArgsProduct({{0, 1, 2}, {8, 64, 100}})->Unit(benchmark::kMillisecond);
BENCHMARK(AnalyseNestedModifiers)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(SituationFeatures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return KVRRunBenchmarks(argc, argv, [] {
    for (int i = 2; i >= 0; --i)
      sets[i].reset();
  });
}
