// Leak accounting: every object of the object modeler is counted from its construction to
// its destruction, so a missing Release shows up with the class of what stayed alive.
#pragma once

#include "om/KVRTypes.h"

#include <cstdint>
#include <map>
#include <string>

namespace kvrom {

// Serial number the next object will get; objects made from now on have at least this one.
KVR_EXPORT std::uint64_t NextObjectSerial();
// Live objects made since a serial, counted per class name.
KVR_EXPORT std::map<std::string, int> LiveObjectsSince(std::uint64_t iSerial);
KVR_EXPORT std::size_t LiveObjectCount();
// "Class (n), Class (n)" for a report.
KVR_EXPORT std::string DescribeLiveObjects(const std::map<std::string, int>& iCounts);

} // namespace kvrom
