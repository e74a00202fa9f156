// vantrel-host frame --legacy TEXT1 [TEXT2 [TEXT3]]: a legacy datum reference frame of the
// sample ASME set (datums A, B, C on the bracket's bottom, left and front faces and D on its
// first hole) edited as a frame dialog edits it, through the DRF services (component 68): the
// new frame is read (which collects the datums of the set as identifiers), each compartment
// text is set, and per compartment the legacy model, the identifiers and modifiers offered at
// each position and the display texts are printed; the frame is then written to its feature
// and read back by a fresh component.
#include "app/Commands.h"
#include "app/HResultName.h"
#include "drf/KVRIQDMDRFServices.h"
#include "feature/KVRISpecAttrAccess.h"
#include "fixture/ModelBuilder.h"
#include "fixture/ModelBuilderTTRS.h"
#include "ttrs/KVRITTRSList.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A text with its characters above U+007F written as code points.
std::string Shown(const KVRUnicodeString& iText) {
  std::string shown;
  for (char16_t c : iText.GetUnits()) {
    if (c < 0x80) {
      shown += static_cast<char>(c);
      continue;
    }
    char point[16];
    std::snprintf(point, sizeof point, "<U+%04X>", static_cast<unsigned>(c));
    shown += point;
  }
  return shown;
}

std::string Quoted(const KVRListValKVRUnicodeString& iTexts) {
  std::string texts;
  for (int i = 1; i <= iTexts.Size(); ++i)
    texts += (i > 1 ? " \"" : "\"") + Shown(iTexts[i]) + "\"";
  return texts;
}

// The first hole of the sample: the TTRS of the set's diameter dimension.
kvrhost::TTRS* FirstHole(kvrhost::AnnotationSet* iSet) {
  for (kvrhost::Annotation* annotation : iSet->Annotations()) {
    if (std::strcmp(annotation->IsA(), "KVRTPSDimension") != 0)
      continue;
    KVRITTRSList_var list;
    if (SUCCEEDED(annotation->GetTTRS(list.OutTyped())) && list && list->Size() > 0)
      return dynamic_cast<kvrhost::TTRS*>(list->At(0).get());
  }
  return nullptr;
}

// The legacy model of each compartment as the component gives it.
void PrintModel(KVRIQDMDRFServices* iServices, bool iOffers) {
  for (int box = 1; box <= 3; ++box) {
    int count = 0;
    iServices->GetNbDatumsInBox(box, &count);
    KVRBoolean translation = 0, freeState = 0;
    iServices->GetDatumTranslation(box, &translation);
    iServices->GetFreeState(box, &freeState);
    std::printf("  compartment %d: %d datums, translation %d, free state %d\n", box, count,
                translation, freeState);
    for (int index = 1; index <= count; ++index) {
      KVRListValKVRUnicodeString offered;
      const int current = iServices->GetAvailableIdentifiers(box, index, offered);
      const KVRUnicodeString identifier = current >= 1 && current <= offered.Size() - 1
                                              ? offered[current + 1]
                                              : KVRUnicodeString();
      int code = 0;
      double value = 0.0;
      iServices->GetModifier(box, index, &code);
      iServices->GetBoundaryValue(box, index, &value);
      std::printf("    %d %s: code %d, value %g m\n", index, Shown(identifier).c_str(), code,
                  value);
      if (!iOffers)
        continue;
      std::printf("      offered %s (answer %d)\n", Quoted(offered).c_str(), current);
      KVRListValKVRUnicodeString modifiers;
      iServices->GetAvailableModifiers(identifier, modifiers);
      std::printf("      modifiers %s\n", Quoted(modifiers).c_str());
    }
  }
}

void PrintDisplayTexts(KVRIQDMDRFServices* iServices, KVRBoolean iSymbols) {
  KVRUnicodeString texts[3];
  const HRESULT hr =
      iServices->GetBoxDisplayTexts(texts[0], texts[1], texts[2], nullptr, iSymbols, 1, 0, 1);
  std::printf("  display texts%s: %s", iSymbols ? " with symbols" : "", HResultName(hr));
  if (SUCCEEDED(hr))
    std::printf(" \"%s\" | \"%s\" | \"%s\"", Shown(texts[0]).c_str(), Shown(texts[1]).c_str(),
                Shown(texts[2]).c_str());
  std::printf("\n");
}

// The unicity texts the legacy write stored: the display texts without symbols.
void PrintUnicityTexts(KVRITPS* iFrame) {
  KVRISpecAttrAccess_var access(iFrame);
  KVRISpecAttrKey_var key;
  if (access)
    key.Attach(access->GetAttrKey("DRFUnicityTexts"));
  std::unique_ptr<KVRListValKVRUnicodeString> texts(key ? access->GetListString(key.get())
                                                        : nullptr);
  std::printf("  stored unicity texts: %s\n", texts ? Quoted(*texts).c_str() : "none");
}

} // namespace

int RunFrameLegacyCommand(int iArgc, char** iArgv) {
  // One to three texts after --legacy, none of them an option.
  bool bad = iArgc < 4 || iArgc > 6;
  for (int a = 3; a < iArgc && !bad; ++a)
    bad = std::strncmp(iArgv[a], "--", 2) == 0;
  if (bad) {
    std::fprintf(stderr, "usage: vantrel-host frame --legacy TEXT1 [TEXT2 [TEXT3]]\n");
    return 2;
  }
  std::vector<std::string> texts(iArgv + 3, iArgv + iArgc);
  texts.resize(3);

  kvrhost::ModelBuilder builder;
  kvrhost::AnnotationSet* set = builder.SampleModel().asmeSet;
  kvrhost::TTRSBuilder::SetTTRS(builder.Datum(set, "D"), {FirstHole(set)});
  KVRIQDMDRFServices_var services;
  if (FAILED(KVRQDMInstantiateComponent(68, services.Out())) || !services) {
    std::fprintf(stderr, "vantrel-host: no DRF services component\n");
    return 1;
  }
  kvrhost::ReferenceFrame* frame = builder.Frame(set, texts[0], texts[1], texts[2]);
  services->InitWithTPS(frame);
  KVRBoolean version = 0, iso = 0;
  int level = 0;
  services->GetStandardInfo(&version, &iso, &level);
  std::printf("legacy frame \"%s\" | \"%s\" | \"%s\" of the sample ASME set (ISO flag %d, "
              "level %d)\n",
              texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), iso, level);
  std::printf("read the new frame: %s\n", HResultName(services->ReadDRFAttributes()));
  for (int box = 1; box <= 3; ++box)
    if (!texts[static_cast<std::size_t>(box - 1)].empty())
      std::printf("set compartment %d: %s\n", box,
                  HResultName(services->SetBoxText(
                      box, KVRUnicodeString(texts[static_cast<std::size_t>(box - 1)]))));
  PrintModel(services, true);
  PrintDisplayTexts(services, 0);
  PrintDisplayTexts(services, 1);

  std::printf("write the attributes: %s\n", HResultName(services->WriteDRFAttributes()));
  PrintUnicityTexts(frame);
  KVRIQDMDRFServices_var fresh;
  KVRQDMInstantiateComponent(68, fresh.Out());
  fresh->InitWithTPS(frame);
  std::printf("a fresh component reads the frame: %s\n", HResultName(fresh->ReadDRFAttributes()));
  PrintModel(fresh, false);
  PrintDisplayTexts(fresh, 0);
  return 0;
}
