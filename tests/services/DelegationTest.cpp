// Requests handed to the K1 or K2 delegate, and the check of views and captures.
#include "ServicesFixture.h"

#include "fixture/CallLog.h"
#include "om/KVRObject.h"

#include <cstdio>

namespace {

using kvrhost::CallLog;

// Expected log entries hold addresses as text, so this must spell a pointer exactly as the log's
// writer does, null included, whose %p form depends on the C library.
std::string Pointer(const void* iPointer) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", iPointer);
  return text;
}

TEST_F(ServicesTest, ObjectWithoutLifeCycleMakesNoDelegate) {
  KVRBaseUnknown_var plain;
  plain.Attach(new KVRObject("KVRPlainObject"));
  KVRIQDMServices_var services = QDMServices();
  // An object that is not null but has no life cycle fails just like a null one. The empty log
  // then shows that neither call got as far as creating a delegate.
  EXPECT_EQ(services->DispatchToGenerationDelegate(plain, nullptr), E_FAIL);
  EXPECT_EQ(services->DispatchToGenerationDelegate(nullptr, nullptr), E_FAIL);
  EXPECT_TRUE(CallLog::Entries().empty());
}

TEST_F(ServicesTest, EachGenerationHasItsDelegateMadeOnce) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* k2 = b.Datum(set, "A");
  kvrhost::Annotation* k1 = b.Datum(set, "B");
  // Only this datum is marked. The other keeps the builder's default generation, which the
  // expectations below route to QDM58.
  k1->MarkK1();
  // The two scripted codes differ from each other and from S_OK, so the returned value alone tells
  // which delegate answered.
  CallLog::Script("QDM57.m4", S_FALSE);
  CallLog::Script("QDM58.m4", E_NOTIMPL);
  int argument = 0;

  KVRIQDMServices_var services = QDMServices();
  EXPECT_EQ(services->DispatchToGenerationDelegate(static_cast<KVRITPS*>(k2), &argument),
            E_NOTIMPL);
  EXPECT_EQ(services->DispatchToGenerationDelegate(static_cast<KVRITPS*>(k1), &argument), S_FALSE);
  // Going back to k2 after k1 matters: a services object that remembered only its latest delegate
  // would create QDM58 a second time here.
  EXPECT_EQ(services->DispatchToGenerationDelegate(static_cast<KVRITPS*>(k2), &argument),
            E_NOTIMPL);
  EXPECT_EQ(services->DispatchToK2Delegate(&argument, nullptr), S_OK);

  EXPECT_EQ(CallLog::Count("QDM57 created"), 1);
  EXPECT_EQ(CallLog::Count("QDM58 created"), 1);
  // Two entries, from the first and third dispatch; the direct K2 call reaches m13 instead and is
  // counted apart.
  EXPECT_EQ(CallLog::Count("QDM58.m4 KVRTPSDatum " + Pointer(&argument)), 2);
  EXPECT_EQ(CallLog::Count("QDM57.m4 KVRTPSDatum " + Pointer(&argument)), 1);
  EXPECT_EQ(CallLog::Count("QDM58.m13 " + Pointer(&argument) + " " + Pointer(nullptr)), 1);

  // Another services object has delegates of its own.
  KVRITPSServices_var other = TPSServices();
  // The log is not cleared, so the QDM58 count goes from 1 to 2.
  other->DispatchToK2Delegate(nullptr, nullptr);
  EXPECT_EQ(CallLog::Count("QDM58 created"), 2);
}

TEST_F(ServicesTest, MissingDelegateIsTriedAgainAtTheNextCall) {
  Session().RemoveComponent(KVRComponentFamily::QDM, 58);
  KVRIQDMServices_var services = QDMServices();
  EXPECT_EQ(services->DispatchToK2Delegate(nullptr, nullptr), E_FAIL);
  // The same services object is used before and after the component returns, so a remembered
  // failure would make the second call fail too.
  kvrhost::ClearComponentOverrides();
  EXPECT_EQ(services->DispatchToK2Delegate(nullptr, nullptr), S_OK);
  EXPECT_EQ(CallLog::Count("QDM58 created"), 1);
}

TEST_F(ServicesTest, CheckOfViewsAndCaptures) {
  kvrhost::AnnotationSet* set = b.AnnotationSet(b.Part("Bracket"), "ISO", 4);
  kvrhost::Annotation* datum = b.Datum(set, "A");
  kvrhost::View* view = b.View(set, "Front View", {datum});
  kvrhost::Capture* capture = b.Capture(set, "Capture.1");
  kvrhost::Capture* unchecked = b.Capture(set, "Capture.2");
  unchecked->Withhold(KVRIDftCheckableObject::ClassIID);
  KVRIQDMServices_var services = QDMServices();

  EXPECT_EQ(services->CheckViewOrCapture(static_cast<KVRITPS*>(capture)), S_OK);
  // The counter proves that the object itself was asked, which S_OK alone would not.
  EXPECT_EQ(capture->CheckCount(), 1);
  EXPECT_EQ(services->CheckViewOrCapture(static_cast<KVRITPS*>(view)), S_OK);
  EXPECT_EQ(view->CheckCount(), 1);
  // A capture that cannot be checked is then asked as a view, which it is not.
  EXPECT_FAILED_HR(services->CheckViewOrCapture(static_cast<KVRITPS*>(unchecked)));
  EXPECT_FAILED_HR(services->CheckViewOrCapture(static_cast<KVRITPS*>(datum)));
  EXPECT_EQ(services->CheckViewOrCapture(nullptr), E_INVALIDARG);
}

} // namespace
