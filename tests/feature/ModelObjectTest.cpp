// The base of model objects: refused interfaces, markers that keep identity, deletion.
#include "feature/ModelObject.h"

#include <gtest/gtest.h>

namespace {

// Puts a marker, a refusal and a deletion on model objects and checks what QueryInterface then
// answers. Ask turns each query into a handle that is empty on refusal, so the tests read it as
// true or false. One attached handle owns the object, while the raw model pointer drives it.
constexpr IID kMarker = KVR_IID("{75A60F97-4006-11D3-A92C-006094B99C4B}");

KVRBaseUnknown_var Ask(IUnknown* iObject, const IID& iIID) {
  KVRBaseUnknown_var answer;
  if (iObject)
    iObject->QueryInterface(iIID, answer.Out());
  return answer;
}

} // namespace

TEST(ModelObject, MarkerKeepsIdentityAndWithholdWins) {
  KVRBaseUnknown_var object;
  auto* model = new kvrhost::ModelObject("KVRTPSReferenceFrame");
  object.Attach(model);
  EXPECT_FALSE(Ask(object, kMarker));
  model->AddMarker(kMarker);
  KVRBaseUnknown_var marker = Ask(object, kMarker);
  ASSERT_TRUE(marker);
  EXPECT_TRUE(KVRComCmp(marker, object));
  EXPECT_EQ(marker->GetImpl(), object.get());
  // The marker is still added at this point; withholding takes precedence, so the query that
  // succeeded above now fails.
  model->Withhold(kMarker);
  EXPECT_FALSE(Ask(object, kMarker));
  EXPECT_STREQ(object->IsA(), "KVRTPSReferenceFrame");
  model->AddKindName("KVRElement");
  EXPECT_TRUE(object->IsAKindOf("KVRElement"));
  EXPECT_TRUE(object->IsAKindOf("KVRTPSReferenceFrame"));
  EXPECT_FALSE(object->IsAKindOf("KVRSolFsur"));
}

TEST(ModelObject, DeletedObjectRefusesEveryQueryButLivesOnItsReferences) {
  KVRBaseUnknown_var object;
  auto* model = new kvrhost::ModelObject("KVRTPSText");
  object.Attach(model);
  model->Delete();
  EXPECT_TRUE(model->IsNull());
  EXPECT_FALSE(Ask(object, IUnknown::ClassIID));
  EXPECT_FALSE(Ask(object, KVRBaseUnknown::ClassIID));
  // The refused queries left no reference behind: the count is the one that the attached handle
  // holds.
  EXPECT_EQ(object->RefCount(), 1u);
}
