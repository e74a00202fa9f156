#include "vis/KVRRedrawObject.h"

#include "fixture/CallLog.h"
#include "om/KVRRegistration.h"
#include "vis/KVRNotification.h"

KVRRedrawObject::~KVRRedrawObject() = default;

void KVRRedrawObject::Redraw() {
  kvrhost::CallLog::Record("Redraw " + kvrhost::DescribeObject(GetImpl()));
}

void KVRRedrawObject::RedrawParent() {
  kvrhost::CallLog::Record("RedrawParent " + kvrhost::DescribeObject(GetImpl()));
}

void KVRRedrawObject::RedrawNodeVisu() {
  kvrhost::CallLog::Record("RedrawNodeVisu " + kvrhost::DescribeObject(GetImpl()));
}

KVR_IMPLEMENT_CLASS(KVRRedrawObject, DataExtension, kKVRAnyObjectLateType)
KVR_TIE_ENTRY(KVRIRedrawEvent, KVRRedrawObject)
