/*
 * Writes one trace line for a path, and builds its text only while the call log is recording, so
 * that an idle log costs no object descriptions.
 */
#include "tolerancing/KVRTPSDumpPath.h"

#include "fixture/CallLog.h"
#include "vis/KVRNotification.h"
#include "vis/KVRPathElement.h"

#include <string>

void KVRTPSDumpPath(KVRPathElement* iPath) {
  if (!kvrhost::CallLog::IsRecording())
    return;
  std::string text = "KVRTPSDumpPath";
  if (!iPath)
    text += " null";
  for (int i = 0; iPath && i < iPath->GetSize(); ++i)
    text += " " + kvrhost::DescribeObject((*iPath)[i]);
  kvrhost::CallLog::Record(text);
}
