// The frame's feature attributes, on one model built once: a bracket whose set holds the datums
// A, B, C (contacting), P (projected 25), H (projected, values hidden), D, K, S and E (from a
// collection written E-E), and a frame of each standard.
//
// An input whose first line is "L" gives, after it, a legacy compartment text that goes into
// each box of the legacy frame: the box's identifiers, codes and values keep one length, the
// codes stay within 0 to 6 and the values are finite.
//
// Any other input gives the ISO 5459:2011 attributes of the ISO frame, one line each: the
// datums (one letter of the pool per datum: their count), then "CompRules", "Collections",
// "CollectionModifiers" and "Modifier" as integers separated by commas. The read gives three
// empty texts, or texts that a write and a read give back unchanged.
#include "feature/KVRISpecAttrAccess.h"
#include "fixture/Session.h"
#include "tests/drf/DRFRulesModel.h"

#include "tolerancing/KVRTPSDRFHashComp.h"

#include <set>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

// Both frames of the model: the ISO one of the rules model and a legacy one in an ASME set of
// the same bracket.
struct AttributesModel {
  AttributesModel() : iso(), legacy("ASME", 2) {}
  drftest::RulesModel iso;
  drftest::RulesModel legacy;
};

// Built once for the process when no session runs (the fuzzer), for each input inside the
// caller's session otherwise (the corpus replay, whose session checks that nothing stays alive).
struct Standalone {
  kvrhost::Session session;
  AttributesModel model;
};

template <class F> void WithModel(F&& iCheck) {
  if (kvrhost::Session::Current()) {
    AttributesModel model;
    iCheck(model);
    return;
  }
  static Standalone standalone;
  iCheck(standalone.model);
}

std::vector<std::string> Lines(const std::string& iInput) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= iInput.size()) {
    std::size_t end = iInput.find('\n', start);
    if (end == std::string::npos)
      end = iInput.size();
    lines.push_back(iInput.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The integers of a line; entries that are no number are left out.
KVRRawCollint Integers(const std::string& iLine) {
  KVRRawCollint values;
  std::size_t start = 0;
  while (start < iLine.size() && values.Size() < 64) {
    std::size_t end = iLine.find(',', start);
    if (end == std::string::npos)
      end = iLine.size();
    const std::string entry = iLine.substr(start, end - start);
    char* stop = nullptr;
    const long value = std::strtol(entry.c_str(), &stop, 10);
    if (stop != entry.c_str() && value >= -1000 && value <= 1000)
      values.Append(static_cast<int>(value));
    start = end + 1;
  }
  return values;
}

void CheckLegacyText(drftest::RulesModel& ioModel, const KVRUnicodeString& iText) {
  KVRTPSDRFServicesImpl* services = ioModel.Services();
  for (int box = 1; box <= 3; ++box) {
    Check(ioModel.services->SetBoxText(box, iText) == S_OK);
    const int count = services->BoxIdentifiers(box).Size();
    Check(services->BoxModifiers(box).Size() == count);
    Check(services->BoxBoundaryValues(box).Size() == count);
    for (int i = 1; i <= count; ++i) {
      const int code = services->BoxModifiers(box)[i];
      Check(code >= 0 && code <= 6);
      Check(std::isfinite(services->BoxBoundaryValues(box)[i]));
    }
  }
}

struct Texts {
  KVRUnicodeString box[3];
  bool Empty() const { return box[0].IsNull() && box[1].IsNull() && box[2].IsNull(); }
  bool operator==(const Texts& iOther) const {
    return box[0] == iOther.box[0] && box[1] == iOther.box[1] && box[2] == iOther.box[2];
  }
};

Texts ReadFrame(kvrhost::ReferenceFrame* iFrame) {
  KVRIQDMDRFServices_var services = drftest::NewServices();
  services->InitWithTPS(iFrame);
  Check(services->ReadDRFAttributes() == S_OK);
  Texts texts;
  for (int box = 1; box <= 3; ++box)
    services->GetBoxText(box, texts.box[box - 1]);
  return texts;
}

kvrhost::DatumAnnotation* PoolDatum(drftest::RulesModel& iModel, char iLetter) {
  switch (iLetter) {
  case 'A': return iModel.A;
  case 'B': return iModel.B;
  case 'C': return iModel.C;
  case 'P': return iModel.P;
  case 'H': return iModel.H;
  case 'D': return iModel.D;
  case 'K': return iModel.K;
  case 'S': return iModel.S;
  case 'E': return iModel.E;
  default: return nullptr;
  }
}

// Whatever the attributes hold, the frame's semantic components are made, one record a key.
void CheckSemanticComponents(drftest::RulesModel& ioModel) {
  KVRSysSimpleHashTable* table = nullptr;
  Check(ioModel.services->GetSemanticComponents(drftest::RulesModel::Object(ioModel.frame), &table,
                                                KVRUnicodeString()) == S_OK);
  std::set<std::string> keys;
  for (int i = 0; table && i < table->Size(); ++i) {
    auto* record = static_cast<KVRTPSDRFHashComp*>(table->Get(i));
    Check(keys.insert(record->_Key.ConvertToUTF8()).second);
    delete record;
  }
  delete table;
}

void CheckISOAttributes(drftest::RulesModel& ioModel, const std::vector<std::string>& iLines) {
  auto line = [&](std::size_t iIndex) {
    return iIndex < iLines.size() ? iLines[iIndex] : std::string();
  };
  KVRISpecAttrAccess_var access = drftest::RulesModel::Object(ioModel.frame);
  auto key = [&](const char* iName) {
    KVRISpecAttrKey_var attribute;
    attribute.Attach(access->GetAttrKey(iName));
    return attribute;
  };
  KVRISpecAttrKey_var datums = key("Datums");
  access->ClearList(datums.get());
  int count = 0;
  for (char letter : line(0))
    if (kvrhost::DatumAnnotation* datum = PoolDatum(ioModel, letter); datum && count < 64)
      access->SetSpecObjectAt(datums.get(), drftest::RulesModel::Object(datum).get(), ++count);
  const char* names[] = {"CompRules", "Collections", "CollectionModifiers", "Modifier"};
  for (std::size_t i = 0; i < 4; ++i)
    access->SetListInteger(key(names[i]).get(), Integers(line(i + 1)));

  CheckSemanticComponents(ioModel);
  const Texts read = ReadFrame(ioModel.frame);
  if (read.Empty())
    return;
  ioModel.services->WriteISOAttributes(read.box[0], read.box[1], read.box[2], 0);
  Check(ReadFrame(ioModel.frame) == read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const std::string input(reinterpret_cast<const char*>(iData), iSize);
  if (input.size() > 4096)
    return 0;
  const std::vector<std::string> lines = Lines(input);
  WithModel([&](AttributesModel& ioModel) {
    if (lines.front() == "L") {
      const std::size_t start = std::min(input.size(), lines.front().size() + 1);
      CheckLegacyText(ioModel.legacy, KVRUnicodeString(input.substr(start)));
      return;
    }
    CheckISOAttributes(ioModel.iso, lines);
  });
  return 0;
}
