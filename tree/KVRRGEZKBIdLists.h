// Reading and writing the modeler-tag lists stored on an RGE feature ("TTRSZKBId",
// "TTRSZKBIdPart"): a list is read and written only when the attribute is valued.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRRawCollint.h"

#include <memory>

// The valued integer list iName of the RGE, or null.
KVR_EXPORT std::unique_ptr<KVRRawCollint> KVRReadRGEIdList(KVRBaseUnknown* iRGE,
                                                           const char* iName);
// Writes the list when the attribute iName is valued; false otherwise.
KVR_EXPORT bool KVRWriteRGEIdList(KVRBaseUnknown* iRGE, const char* iName,
                                  const KVRRawCollint& iValue);
