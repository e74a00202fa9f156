/*
 * Keeps one record and the software levels by name in a single static state, so the levels belong
 * to no particular KVRRecord object. StartRecord replaces the record but keeps the levels;
 * StopRecord drops both.
 */
#include "frame/KVRRecord.h"

#include <map>
#include <memory>
#include <string>

namespace {

struct RecordState {
  std::unique_ptr<KVRRecord> main;
  std::map<std::string, int> levels;
};

RecordState& State() {
  static RecordState* state = new RecordState;
  return *state;
}

} // namespace

KVRRecord* KVRRecord::GetMain() {
  return State().main.get();
}

HRESULT KVRRecord::SetSoftwareLevel(const char* iName, int iLevel) {
  if (!iName)
    return E_INVALIDARG;
  State().levels[iName] = iLevel;
  return S_OK;
}

// A level of 0 and a name that was never set look the same to the caller.
int KVRRecord::GetSoftwareLevel(const char* iName) const {
  if (!iName)
    return 0;
  auto it = State().levels.find(iName);
  return it == State().levels.end() ? 0 : it->second;
}

namespace kvrhost {

void StartRecord(bool iReplay) {
  State().main = std::make_unique<KVRRecord>(iReplay);
}

void StopRecord() {
  State().main.reset();
  State().levels.clear();
}

} // namespace kvrhost
