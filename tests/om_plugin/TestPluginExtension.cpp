// A library with one registered extension, loaded and unloaded by the object modeler tests.
#include "om/KVRRegistration.h"

class KVRITestPluginAnswer : public virtual KVRBaseUnknown {
  KVR_DECLARE_NAMED_INTERFACE_BASE(KVRITestPluginAnswer, KVRBaseUnknown)
public:
  virtual int Answer() = 0;
};

class TestPluginExtension : public KVRITestPluginAnswer {
  KVR_DECLARE_CLASS(TestPluginExtension, KVRBaseUnknown, KVRITestPluginAnswer)
public:
  int Answer() override { return 42; }
};

KVR_IMPLEMENT_CLASS(TestPluginExtension, DataExtension, "TestPluginLT")
KVR_EXTENSION_OF(TestPluginExtension, "TestPluginOtherLT")
KVR_TIE_ENTRY(KVRITestPluginAnswer, TestPluginExtension)
