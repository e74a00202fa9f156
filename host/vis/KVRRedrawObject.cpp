/*
 * Answers the redraw requests of a tree node with a log line naming the object behind the
 * extension; nothing is drawn here. The text is built only while the log is recording, which
 * spares describing the object otherwise.
 */
#include "vis/KVRRedrawObject.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "vis/KVRNotification.h"

KVRRedrawObject::~KVRRedrawObject() = default;

void KVRRedrawObject::Redraw() {
  if (kvrhost::CallLog::IsRecording())
    kvrhost::CallLog::Record("Redraw " + kvrhost::DescribeObject(GetImpl()));
}

void KVRRedrawObject::RedrawParent() {
  if (kvrhost::CallLog::IsRecording())
    kvrhost::CallLog::Record("RedrawParent " + kvrhost::DescribeObject(GetImpl()));
}

void KVRRedrawObject::RedrawNodeVisu() {
  if (kvrhost::CallLog::IsRecording())
    kvrhost::CallLog::Record("RedrawNodeVisu " + kvrhost::DescribeObject(GetImpl()));
}

KVR_IMPLEMENT_CLASS(KVRRedrawObject, DataExtension, kKVRAnyObjectLateType)
KVR_TIE_ENTRY(KVRIRedrawEvent, KVRRedrawObject)
