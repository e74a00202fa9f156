// vantrel-host dim [OPTIONS] [BEFORE [AFTER [UPPER [LOWER]]]]: a size dimension as the dimension
// services (component 73) see it, and its four texts as other libraries rebuild them through
// the exported semantic-dimension text services. Without options, the sample diameter 10 of the
// ISO (level 5) and ASME (level 7) sets, with the semantic size rule against a reference on the
// top face and one on the front face; with options, one set (ISO, level 5 by default) and a
// dimension on a hole or on a sphere.
#include "app/Commands.h"
#include "dimtext/KVRIQDMDimServices.h"
#include "dimtext/KVRTPSSemanticDimBAULTextServices.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "tolerancing/KVRComponentTables.h"
#include "tolerancing/KVRITPSDimLimits.h"
#include "tolerancing/KVRITPSSetISODefaults.h"
#include "geometry/Face.h"
#include "ttrs/RGE.h"
#include "ttrs/TTRS.h"
#include "ttrs/TTRSSet.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

using Services = KVRTPSSemanticDimBAULTextServices;

// Returns the exit code for a wrong command line, so that the caller can return this call
// directly.
int Usage() {
  std::fprintf(stderr,
               "usage: vantrel-host dim [--set iso|asme] [--level N] [--value-type V] "
               "[--limit L] [--envelope] [--sphere] [--repetition N] [--old-style] "
               "[--defaults D1,D3] [--default-spec] [--modifier LIMIT:K0,K1,K2] "
               "[--areas LIMIT:NAMES] [BEFORE [AFTER [UPPER [LOWER]]]]\n");
  return 2;
}

// The name of a glyph of the modifier codes and the other dimension symbols.
const char* GlyphName(char16_t iUnit) {
  // The 0xF... values lie in Unicode's private use area, where a terminal font has no agreed
  // picture, and 0x24BA and 0x24BB are the circled E and F. Null means an ordinary character,
  // which Show prints as it is.
  switch (iUnit) {
  case 0xF10C: return "SA";
  case 0xF10D: return "SM";
  case 0xF10E: return "SD";
  case 0xF10A: return "SX";
  case 0xF10B: return "SN";
  case 0xF10F: return "rank 6";
  case 0xF11D: return "rank 7";
  case 0xF102: return "LP";
  case 0xF103: return "LS";
  case 0xF104: return "GG";
  case 0xF105: return "GX";
  case 0xF106: return "GN";
  case 0xF11A: return "GC";
  case 0x24BA: return "envelope";
  case 0xF107: return "code 80";
  case 0xF108: return "code 90";
  case 0xF109: return "code 100";
  case 0xF11C: return "code 110";
  case 0xF11B: return "code 120";
  case 0x24BB: return "free state";
  case 0xF055: return "statistical";
  default: return nullptr;
  }
}

// «text» with each glyph as [U+XXXX name].
std::string Show(const KVRUnicodeString& iText) {
  // The UTF-8 bytes of the opening guillemet; the return adds the closing one. An empty text is
  // thus still visible, as the bare pair.
  std::string shown = "\xC2\xAB";
  for (char16_t unit : iText.GetUnits()) {
    if (const char* name = GlyphName(unit)) {
      // The fixed part of the mark takes 9 characters and the terminator one, so names of up to 22
      // characters fit. The longest now, "statistical", gives 20 characters in all.
      char code[32];
      std::snprintf(code, sizeof code, "[U+%04X %s]", static_cast<unsigned>(unit), name);
      shown += code;
    } else {
      shown += KVRUnicodeString(std::u16string(1, unit)).ConvertToUTF8();
    }
  }
  return shown + "\xC2\xBB";
}

// The exported text services of the loaded library, called as another library calls them.
// The symbols are looked up in the library itself, so that the program keeps no tie to it.
struct TextServicesEntry {
  using Construct = void (*)(Services*, KVRBaseUnknown*);
  using Destroy = void (*)(Services*);
  using Update = HRESULT (*)(Services*, KVRUnicodeString&, KVRUnicodeString&, KVRUnicodeString&,
                             KVRUnicodeString&);
  void* library = nullptr;
  Construct construct = nullptr;
  Destroy destroy = nullptr;
  Update update = nullptr;

  // RTLD_NOLOAD gives a handle only if the process already has the library loaded and does not
  // load it. On failure the pointers stay null, which Ready reports.
  TextServicesEntry() {
    library = dlopen("libVantrel.so", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
      return;
    // Names mangled by the Itanium C++ ABI: C1 is the complete-object constructor and D1 the
    // complete-object destructor. Both, like the member function below, take the object as an
    // ordinary first argument when called through a plain pointer. A change in a signature changes
    // the name, and the lookup then yields null.
    construct = reinterpret_cast<Construct>(
        dlsym(library, "_ZN33KVRTPSSemanticDimBAULTextServicesC1EP14KVRBaseUnknown"));
    destroy = reinterpret_cast<Destroy>(
        dlsym(library, "_ZN33KVRTPSSemanticDimBAULTextServicesD1Ev"));
    update = reinterpret_cast<Update>(dlsym(
        library, "_ZN33KVRTPSSemanticDimBAULTextServices24GetUpdatedTextComponentsER16"
                 "KVRUnicodeStringS1_S1_S1_"));
  }
  // Even with RTLD_NOLOAD a successful dlopen adds a reference, which is given back here. The
  // struct is passed by reference throughout: a copy would give the same handle back twice.
  ~TextServicesEntry() {
    if (library)
      dlclose(library);
  }
  // Covers both a library that was not found and a single missing symbol. It must be true before
  // Run is called, which uses the three pointers without a test.
  bool Ready() const { return construct && destroy && update; }

  // The four texts go in as the caller's and are rewritten in place, in the order before, after,
  // upper, lower. The array reference fixes their number at compile time.
  HRESULT Run(kvrhost::Dimension* iDimension, KVRUnicodeString (&ioTexts)[4]) const {
    // Plain bytes with the size and alignment of the class, because the object is built by the
    // looked-up constructor and not by the language. For the same reason nothing destroys it
    // automatically: destroy has to be called after update and before the function returns.
    alignas(Services) unsigned char storage[sizeof(Services)];
    auto* services = reinterpret_cast<Services*>(storage);
    construct(services, static_cast<KVRITPSAdvDim*>(iDimension));
    const HRESULT result = update(services, ioTexts[0], ioTexts[1], ioTexts[2], ioTexts[3]);
    destroy(services);
    return result;
  }
};

// What the command line asks for. The initial values are those of a run with options that leaves
// the rest out: an ISO set of level 5 with no extras.
struct Options {
  std::string standard = "ISO";
  int level = 5;
  int valueType = 0;
  int limit = 0;
  bool envelope = false;
  bool sphere = false;
  int repetition = 0;
  bool oldStyle = false;
  bool defaults = false;
  int d1 = 0, d3 = 0;
  bool defaultSpec = false;
  // Each entry is a limit, 0 or 1, with exactly three codes. Entries are applied in the order
  // given, so a later one for the same limit replaces the earlier codes, whereas the areas below
  // add up.
  std::vector<std::pair<int, std::vector<int>>> modifiers;
  std::vector<std::pair<int, std::vector<std::string>>> areas;
  std::vector<std::string> texts;
  // Set by any argument that begins with "--" and selects RunOptions. Texts alone leave it false,
  // so they are applied to the two sample sets.
  bool any = false;
};

// Accepts a whole decimal number only: "12" is read, "12x" fails on the character left over and ""
// on its first character. The range test also catches strtol's saturated result for an overlong
// number and makes the cast to int lossless. On failure oValue keeps its value.
bool ReadInt(const char* iText, int& oValue) {
  char* end = nullptr;
  const long value = std::strtol(iText, &end, 10);
  if (!iText[0] || *end || value < -100000 || value > 100000)
    return false;
  oValue = static_cast<int>(value);
  return true;
}

// An empty part between commas is kept and one after the last comma is not: "1,,3" gives three
// parts, "1,3," gives two and an empty text gives none. The callers' checks on size and number
// rely on this.
std::vector<std::string> Split(const std::string& iText) {
  std::vector<std::string> parts;
  std::stringstream stream(iText);
  for (std::string part; std::getline(stream, part, ',');)
    parts.push_back(part);
  return parts;
}

// LIMIT:REST, the limit 0 or 1.
bool ReadLimitAndRest(const std::string& iText, int& oLimit, std::string& oRest) {
  // Splits at the first colon, so the rest may contain others: "0:7,0,0" gives limit 0 and
  // "7,0,0". The limit later serves as an array index, which is why "2:7,0,0" is refused here.
  const std::size_t colon = iText.find(':');
  if (colon == std::string::npos || !ReadInt(iText.substr(0, colon).c_str(), oLimit) ||
      (oLimit != 0 && oLimit != 1))
    return false;
  oRest = iText.substr(colon + 1);
  return true;
}

// Stops at the first argument it cannot use. oOptions may then be partly filled, and the caller
// prints the usage instead of using it.
bool Parse(int iArgc, char** iArgv, Options& oOptions) {
  for (int i = 2; i < iArgc; ++i) {
    const std::string arg = iArgv[i];
    // Takes the following argument and moves i past it, so that the loop does not read it again.
    // It is taken as it stands, even if it begins with a dash, which lets "--limit -1" work.
    auto value = [&](std::string& oValue) {
      if (i + 1 >= iArgc)
        return false;
      oValue = iArgv[++i];
      return true;
    };
    std::string text;
    // With start position 0, rfind matches only at the beginning, so this tests for a leading
    // "--". A text such as "-0.1" with a single dash counts as one of the four texts; a fifth is
    // an error.
    if (arg.rfind("--", 0) != 0) {
      if (oOptions.texts.size() >= 4)
        return false;
      oOptions.texts.push_back(arg);
      continue;
    }
    oOptions.any = true;
    if (arg == "--set") {
      if (!value(text) || (text != "iso" && text != "asme"))
        return false;
      oOptions.standard = text == "iso" ? "ISO" : "ASME";
    } else if (arg == "--level") {
      if (!value(text) || !ReadInt(text.c_str(), oOptions.level) || oOptions.level < 0)
        return false;
    } else if (arg == "--value-type") {
      if (!value(text) || !ReadInt(text.c_str(), oOptions.valueType))
        return false;
    } else if (arg == "--limit") {
      if (!value(text) || !ReadInt(text.c_str(), oOptions.limit))
        return false;
    } else if (arg == "--envelope") {
      oOptions.envelope = true;
    } else if (arg == "--sphere") {
      oOptions.sphere = true;
    } else if (arg == "--repetition") {
      if (!value(text) || !ReadInt(text.c_str(), oOptions.repetition))
        return false;
    } else if (arg == "--old-style") {
      oOptions.oldStyle = true;
    } else if (arg == "--defaults") {
      // A missing value becomes an empty list, so the size test rejects it together with a wrong
      // number of parts. "1,3" sets d1 to 1 and d3 to 3.
      const std::vector<std::string> parts = value(text) ? Split(text) : std::vector<std::string>();
      if (parts.size() != 2 || !ReadInt(parts[0].c_str(), oOptions.d1) ||
          !ReadInt(parts[1].c_str(), oOptions.d3))
        return false;
      oOptions.defaults = true;
    } else if (arg == "--default-spec") {
      oOptions.defaultSpec = true;
    } else if (arg == "--modifier") {
      int limit = 0;
      std::string rest;
      if (!value(text) || !ReadLimitAndRest(text, limit, rest))
        return false;
      std::vector<int> codes;
      for (const std::string& part : Split(rest)) {
        int code = 0;
        if (!ReadInt(part.c_str(), code))
          return false;
        codes.push_back(code);
      }
      // RunOptions reads three codes for each entry without checking, so a shorter or longer list
      // must end here.
      if (codes.size() != 3)
        return false;
      oOptions.modifiers.emplace_back(limit, codes);
    } else if (arg == "--areas") {
      int limit = 0;
      std::string rest;
      if (!value(text) || !ReadLimitAndRest(text, limit, rest))
        return false;
      // The names are taken without a check, and with nothing after the colon the list is empty
      // and adds no area.
      oOptions.areas.emplace_back(limit, Split(rest));
    } else {
      return false;
    }
  }
  return true;
}

// Each answer feeds a later question: the sub-size case is needed for the feature counts, and both
// go into the regularity check and the label. The order of the calls therefore matters. The
// HRESULTs are not looked at; the initial values stand in for an answer that is not given.
void PrintDimension(KVRIQDMDimServices* iServices, kvrhost::Dimension* iDimension) {
  KVRITPSAdvDim* dim = iDimension;
  KVRTPSDimensionType type = 0;
  int subType = 0, valuePlusOne = 0;
  KVRTPSSingleLimit single = 0;
  dim->GetDimensionType(&type);
  dim->GetDimensionSubType(&subType);
  // The limits are a separate interface of the same object. If it is not there, both values stay 0
  // and the value type prints as -1.
  if (KVRITPSDimLimits_var limits(dim); limits) {
    limits->GetValueType(&valuePlusOne);
    limits->GetSingleLimit(&single);
  }
  // The interface gives the value type plus one, so an answer of 1 is printed as 0.
  std::printf("  type %d, sub-type %d, value type %d, single limit %d\n", type, subType,
              valuePlusOne - 1, single);
  KVRTPSSizeCase size = KVRTPSSizeCaseNone;
  KVRTPSSubSizeCase sub = KVRTPSSubSizeCaseNone;
  iServices->GetSizeFeatureKind(dim, size, sub);
  std::printf("  size case %d, sub-size case %d, supported %s\n", static_cast<int>(size),
              static_cast<int>(sub), iServices->IsSizeFeatureKindSupported(dim, size) ? "yes" : "no");
  int components = 0, surfaces = 0;
  KVRRawCollint counts;
  iServices->GetFeatureCounts(dim, sub, components, surfaces, counts);
  std::string list;
  // This collection is indexed from 1 to Size() inclusive, unlike the standard containers around
  // it.
  for (int i = 1; i <= counts.Size(); ++i)
    list += (i > 1 ? ", " : "") + std::to_string(counts[i]);
  std::printf("  components %d, elementary surfaces %d, feature counts (%s), regular %s\n",
              components, surfaces, list.c_str(),
              iServices->AreFeatureCountsRegular(counts, 0) ? "yes" : "no");
  KVRBoolean keep = 0;
  int modifier = 0, section = 0, rank = 0;
  iServices->GetSizeModifierForFeature(dim, keep, modifier, section, rank);
  std::printf("  mapping: keep %d, modifier %d %s, section %d, rank %d\n", keep, modifier,
              Show(iServices->GetEnumCorrespondingModString(modifier)).c_str(), section, rank);
  std::printf("  modifiers applicable: ISO %s, ASME %s\n",
              iServices->IsSizeModifierApplicable(dim, 0, KVRTPSSubSizeCaseNone) ? "yes" : "no",
              iServices->IsSizeModifierApplicable(dim, 1, KVRTPSSubSizeCaseNone) ? "yes" : "no");
  // A dimension without the repetition interface is treated as one that occurs once.
  int repetition = 1;
  if (KVRITPSDimRepetition_var count(dim); count)
    count->GetRepetitionCount(&repetition);
  std::printf("  repetition text %s, label %s\n",
              Show(iServices->BuildRepetitionText(sub, repetition, 0)).c_str(),
              Show(iServices->GetFOSUFLabel(sub, components, counts, 0)).c_str());
}

// Asks for the rule name between the dimension and a reference made for this one question. Each
// call leaves a new perpendicularity tolerance in the set, tied first to iFace and then to the
// dimension's own TTRS.
void PrintRule(KVRIQDMDimServices* iServices, kvrhost::ModelBuilder& ioBuilder,
               kvrhost::AnnotationSet* iSet, kvrhost::Dimension* iDimension, kvrhost::Face* iFace,
               kvrhost::TTRS* iTTRS) {
  kvrhost::Annotation* reference =
      ioBuilder.Tolerance(iSet, kvrhost::Characteristic::Perpendicularity, 0.1);
  kvrhost::TTRSBuilder::SetTTRS(reference, {kvrhost::TTRSBuilder::TTRS(iSet, {iFace}), iTTRS});
  int status = 0;
  KVRString name;
  const KVRBoolean result = iServices->GetSemanticSizeRuleName(
      iDimension, KVRBaseUnknown_var(static_cast<KVRITPS*>(reference)), &status, &name);
  const std::vector<kvrhost::RGE*> rge = iTTRS->ComponentRGE();
  // Only for the printed line: the face behind the TTRS's first RGE, or "?" if it has none or its
  // support is no Face.
  auto* face = rge.empty() ? nullptr : dynamic_cast<kvrhost::Face*>(kvrhost::Cell::Of(rge.front()->SupportFace()));
  std::printf("  rule against (%s, %s): %s, status %d, rule \"%s\"\n", iFace->Name().c_str(),
              face ? face->Name().c_str() : "?", result ? "true" : "false", status,
              name.c_str());
}

// Rebuilds the texts through the exported services and returns 0 or 1, which the callers use as
// exit status.
int PrintTexts(const TextServicesEntry& iEntry, kvrhost::Dimension* iDimension,
               const std::vector<std::string>& iTexts) {
  KVRUnicodeString texts[4];
  // Texts not given on the command line stay default-constructed, and are printed after the update
  // like the others.
  for (std::size_t i = 0; i < iTexts.size() && i < 4; ++i)
    texts[i] = KVRUnicodeString(iTexts[i].c_str());
  // Only S_OK counts as success here; another success code, such as S_FALSE, is reported as
  // failed.
  const HRESULT result = iEntry.Run(iDimension, texts);
  const char* names[4] = {"before", "after", "upper", "lower"};
  std::printf("  texts: %s\n", result == S_OK ? "S_OK" : "failed");
  for (int i = 0; i < 4; ++i)
    std::printf("    %-6s %s\n", names[i], Show(texts[i]).c_str());
  std::printf("    font   \"%s\"\n", iDimension->Font().ConvertToUTF8().c_str());
  return result == S_OK ? 0 : 1;
}

// The first dimension in the set's annotation order, or null if it has none. RunSample calls it
// before PrintRule adds annotations to the set.
kvrhost::Dimension* SampleDimension(kvrhost::AnnotationSet* iSet) {
  for (kvrhost::Annotation* annotation : iSet->Annotations())
    if (auto* dimension = dynamic_cast<kvrhost::Dimension*>(annotation))
      return dimension;
  return nullptr;
}

int RunSample(KVRIQDMDimServices* iServices, const TextServicesEntry& iEntry,
              const std::vector<std::string>& iTexts) {
  kvrhost::ModelBuilder builder;
  kvrhost::ModelBuilder::Sample sample = builder.SampleModel();
  int status = 0;
  // Both sets come from one sample model, and each is handled with its own part, which supplies
  // the faces for its rules.
  for (auto [title, part, set] :
       {std::tuple{"Bracket, ISO set (level 5)", sample.isoPart, sample.isoSet},
        std::tuple{"Bracket-ASME, ASME set (level 7)", sample.asmePart, sample.asmeSet}}) {
    kvrhost::Dimension* dimension = SampleDimension(set);
    // Ends the whole run, so a missing dimension in the first set also leaves out the second.
    if (!dimension)
      return 1;
    std::printf("%s: %s\n", title, dimension->Name().ConvertToUTF8().c_str());
    PrintDimension(iServices, dimension);
    // The services hand out the dimension's TTRS as an interface; the rule lines need the host's
    // own class behind it.
    KVRITTRS_var first;
    iServices->GetTTRSOfTPS(static_cast<KVRITPSAdvDim*>(dimension), first);
    auto* ttrs = dynamic_cast<kvrhost::TTRS*>(first ? first->GetImpl() : nullptr);
    kvrhost::Body* body = kvrhost::TTRSBuilder::Container(part)->Geometry().Bodies().front();
    for (const char* face : {"Top", "Front"})
      PrintRule(iServices, builder, set, dimension, body->FindFace(face), ttrs);
    // Combined with |= so that a failure in the ISO set survives a success in the ASME set: 1 and
    // then 0 leaves 1.
    status |= PrintTexts(iEntry, dimension, iTexts);
  }
  return status;
}

// Builds a part with a single dimension, applies every option to it and only then questions the
// services, since a setting made after the printing would not show.
int RunOptions(KVRIQDMDimServices* iServices, const TextServicesEntry& iEntry,
               const Options& iOptions) {
  kvrhost::ModelBuilder builder;
  kvrhost::PartRef part = builder.Part("Bracket");
  kvrhost::GeometryBuilder geometry = kvrhost::TTRSBuilder::Geometry(part);
  kvrhost::Body* block = geometry.PrismaticBracket({60, 40, 10}, KVRMathPoint(0, 0, 0));
  kvrhost::AnnotationSet* set = builder.AnnotationSet(part, iOptions.standard, iOptions.level);
  // Only the face differs between the two cases. The dimension made below is a diameter of 10 on
  // either.
  kvrhost::Face* face = iOptions.sphere
                            ? geometry.SphereFace(block, KVRMathPoint(30, 20, 10), 5)
                            : geometry.Hole(block->FindFace("Top"), {15, 10}, {10}).wall;
  kvrhost::Dimension* dimension =
      builder.Dimension(set, kvrhost::DimensionKind::Diameter, 10.0);
  kvrhost::TTRSBuilder::SetTTRS(dimension, {kvrhost::TTRSBuilder::TTRS(set, {face})});
  dimension->ValueType(iOptions.valueType).SingleLimit(iOptions.limit).Envelope(iOptions.envelope);
  // Zero, the initial value, and negative numbers leave the repetition as the builder made it.
  if (iOptions.repetition > 0)
    dimension->Repetition(iOptions.repetition);
  if (iOptions.oldStyle)
    set->GetTTRSSet()->SetVersionRecord({6, 210, 0, 16});
  // If the set does not offer this interface the option has no effect and no message is given. The
  // command line carries two of the three values, so the middle one is 0.
  if (iOptions.defaults)
    if (KVRITPSSetISODefaultSpecifications_var defaults(static_cast<KVRIQDMSet*>(set)); defaults)
      defaults->SetDefaults(iOptions.d1, 0, iOptions.d3);
  dimension->Modifiers().defaultSpecification = iOptions.defaultSpec ? 1 : 0;
  // The indices stay in range because parsing admits only limits 0 and 1 and exactly three codes.
  // "1:7,0,0" writes 7, 0, 0 into the row of limit 1 and leaves the other row alone.
  for (const auto& [limit, codes] : iOptions.modifiers)
    for (int kind = 0; kind < 3; ++kind)
      dimension->Modifiers().codes[limit][kind] = codes[kind];
  // Every name makes its own restricted-area annotation in the set, so a name given twice yields
  // two areas.
  for (const auto& [limit, names] : iOptions.areas)
    for (const std::string& name : names)
      dimension->Modifiers().areas[limit].push_back(KVRBaseUnknown_var(
          static_cast<KVRITPS*>(builder.OtherAnnotation(set, "KVRTPSRestrictedArea", name))));
  std::printf("Bracket, %s set (level %d): %s on %s\n", iOptions.standard.c_str(), iOptions.level,
              dimension->Name().ConvertToUTF8().c_str(), face->Name().c_str());
  PrintDimension(iServices, dimension);
  return PrintTexts(iEntry, dimension, iOptions.texts);
}

} // namespace

// The command line is checked before any service is requested. The exit code is 2 for wrong usage,
// 1 for a missing service or a failed text update, and 0 otherwise.
int RunDimCommand(int iArgc, char** iArgv) {
  Options options;
  if (!Parse(iArgc, iArgv, options))
    return Usage();
  KVRIQDMDimServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(73, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: the dimension services are not available\n");
    return 1;
  }
  TextServicesEntry entry;
  // Checked once here, for both branches below, because Run calls through the looked-up pointers
  // without testing them.
  if (!entry.Ready()) {
    std::fprintf(stderr, "vantrel-host: the semantic-dimension text services are not available\n");
    return 1;
  }
  return options.any ? RunOptions(services, entry, options)
                     : RunSample(services, entry, options.texts);
}
