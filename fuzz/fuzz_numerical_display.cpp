// Value texts of the drafting standard's numerical display descriptions: no part of a text in
// several parts reaches one unit of the part above it (never 60' or 12"), a text is written
// exactly when the description accepts the value, and a description asked with one step after
// another writes what the record writes for that step alone.
//
// Input: description, factors, two precisions, the value (8 bytes), a step (8 bytes).
#include "drafting/NumericalDisplayTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool iCondition) {
  if (!iCondition)
    std::abort();
}

// Precisions 0 to 15 as their steps, then no rounding, then the input's own step.
double StepOf(std::uint8_t iChoice, double iOwnStep) {
  const int choice = iChoice % 18;
  if (choice <= 15)
    return 1.0 / std::pow(10.0, choice);
  return choice == 16 ? 0.0 : iOwnStep;
}

// Reads the parts of a text: a number and its mark for each part shown, after the sign.
void CheckParts(const kvrhost::NumericalDisplayRecord& iRecord, int iParts,
                const std::u16string& iText) {
  std::size_t at = !iText.empty() && iText[0] == u'-' ? 1 : 0;
  for (int i = 0; i < iParts; ++i) {
    std::string number;
    for (; at < iText.size() && ((iText[at] >= u'0' && iText[at] <= u'9') || iText[at] == u'.');
         ++at)
      number += static_cast<char>(iText[at]);
    Check(!number.empty());
    const std::u16string& mark = iRecord.parts[i].mark;
    Check(iText.compare(at, mark.size(), mark) == 0);
    at += mark.size();
    if (i == 0)
      continue;
    const double unitsAbove = std::round(iRecord.parts[i - 1].size / iRecord.parts[i].size);
    Check(std::strtod(number.c_str(), nullptr) < unitsAbove);
  }
  Check(at == iText.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize < 4 + sizeof(double))
    return 0;
  double value = 0.0;
  double ownStep = 0.0;
  std::memcpy(&value, iData + 4, sizeof(double));
  if (iSize >= 4 + 2 * sizeof(double))
    std::memcpy(&ownStep, iData + 4 + sizeof(double), sizeof(double));

  const kvrhost::NumericalDisplayTable* table = kvrhost::NumericalDisplayTableOf("ISO");
  KVRIAnnNumericalDescription_var description = table->Entry(iData[0] % table->Count() + 1);
  const kvrhost::NumericalDisplayRecord& record =
      dynamic_cast<kvrhost::NumericalDisplayDescription&>(*description.get()).Record();
  // One to three factors, and a few outside that the descriptions bring back into it.
  const int factors = iData[1] % 6 - 1;
  const double firstStep = StepOf(iData[2], ownStep);
  const double step = StepOf(iData[3], ownStep);

  KVRUnicodeString text;
  description->GetValueString(value, firstStep, factors, text);
  const HRESULT written = description->GetValueString(value, step, factors, text);
  Check(SUCCEEDED(written) == !text.IsNull());
  Check(text == kvrhost::NumericalDisplayText(record, value, step, factors));
  if (FAILED(written))
    return 0;
  const int parts = std::clamp(factors, 1, static_cast<int>(record.parts.size()));
  CheckParts(record, parts, text.GetUnits());
  return 0;
}
