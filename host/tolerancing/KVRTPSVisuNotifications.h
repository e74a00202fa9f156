// The notifications of the tolerancing library that ask the display of an annotation set or of
// an annotation to follow a change: its 3D visualisation, its 2D visualisation, its related
// surfaces, and the mirroring of its views.
#pragma once

#include "vis/KVRNotification.h"

class KVR_EXPORT KVRTPSModify3DVisu : public KVRNotification {
public:
  explicit KVRTPSModify3DVisu(IUnknown* iObject) : KVRNotification(iObject) {}
  const char* ClassName() const override { return "KVRTPSModify3DVisu"; }
  KVRNotification* Clone() const override { return new KVRTPSModify3DVisu(*this); }
};

class KVR_EXPORT KVRTPSModifyForVisu2D : public KVRNotification {
public:
  explicit KVRTPSModifyForVisu2D(IUnknown* iObject) : KVRNotification(iObject) {}
  const char* ClassName() const override { return "KVRTPSModifyForVisu2D"; }
  KVRNotification* Clone() const override { return new KVRTPSModifyForVisu2D(*this); }
};

class KVR_EXPORT KVRTPSModifyForRelatedSurf : public KVRNotification {
public:
  explicit KVRTPSModifyForRelatedSurf(IUnknown* iObject) : KVRNotification(iObject) {}
  const char* ClassName() const override { return "KVRTPSModifyForRelatedSurf"; }
  KVRNotification* Clone() const override { return new KVRTPSModifyForRelatedSurf(*this); }
};

class KVR_EXPORT KVRTPSModifyMirroring : public KVRNotification {
public:
  explicit KVRTPSModifyMirroring(IUnknown* iObject) : KVRNotification(iObject) {}
  const char* ClassName() const override { return "KVRTPSModifyMirroring"; }
  KVRNotification* Clone() const override { return new KVRTPSModifyMirroring(*this); }
};
