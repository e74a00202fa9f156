// Record and replay of a session of the host: while the main record captures, software levels
// are written into it; while it replays, they are read back (0 for a level that the record does
// not hold). There is no main record unless the session starts one.
#pragma once

#include "om/KVRTypes.h"

class KVR_EXPORT KVRRecord {
public:
  // The main record, or null.
  static KVRRecord* GetMain();

  int IsCapture() const { return _replay ? 0 : 1; }
  int IsReplay() const { return _replay ? 1 : 0; }
  HRESULT SetSoftwareLevel(const char* iName, int iLevel);
  // The level of that name in the record, 0 when absent.
  int GetSoftwareLevel(const char* iName) const;

  explicit KVRRecord(bool iReplay) : _replay(iReplay) {}

private:
  bool _replay;
};

namespace kvrhost {
// Starts a main record that captures or replays, keeping the levels written so far.
KVR_EXPORT void StartRecord(bool iReplay);
// Ends the main record; its levels are forgotten.
KVR_EXPORT void StopRecord();
} // namespace kvrhost
