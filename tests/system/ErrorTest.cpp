// Raised errors: their codes and texts, and the last error that GetReturn records and
// KVRCleanLastError forgets.
#include "system/KVRError.h"
#include "system/KVRMsgCatalog.h"

#include <gtest/gtest.h>

namespace {

// Checks how raised errors become result codes and messages, and how the last one is kept. That
// record is shared state which outlives a test, so it is cleared before and after each one, and
// the catalogs are loaded again first.
class LastError : public ::testing::Test {
protected:
  void SetUp() override {
    kvrhost::ReloadCatalogs();
    KVRError::KVRCleanLastError();
  }
  void TearDown() override { KVRError::KVRCleanLastError(); }
};

HRESULT FailingOperation() {
  try {
    // Caught by reference, so GetReturn sees the derived error. The exception is gone once this
    // function returns, so the record must not depend on it.
    throw KVRInternalError("FailBasicDimAutoCreationNotSupported");
  } catch (const KVRError& error) {
    return KVRError::GetReturn(error);
  }
}

TEST_F(LastError, GetReturnRecordsTheErrorWithItsKind) {
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
  EXPECT_EQ(FailingOperation(), E_FAIL);
  const KVRError* last = KVRError::GetLastError();
  ASSERT_NE(last, nullptr);
  // The cast succeeds only if the record kept the derived type and not just its base part.
  EXPECT_NE(dynamic_cast<const KVRInternalError*>(last), nullptr);
  EXPECT_EQ(last->GetMsgKey(), KVRString("FailBasicDimAutoCreationNotSupported"));
  EXPECT_EQ(last->GetCatalogName(), KVRString("KVRTPSErrors"));

  // A later error replaces it, also one handed over from the record itself.
  EXPECT_EQ(KVRError::GetReturn(KVRIndexError(4, 3)), E_INVALIDARG);
  EXPECT_NE(dynamic_cast<const KVRIndexError*>(KVRError::GetLastError()), nullptr);
  // The argument is the record that the call replaces, so it must be copied before the old one
  // goes. The index 4 read below shows that its content survived.
  EXPECT_EQ(KVRError::GetReturn(*KVRError::GetLastError()), E_INVALIDARG);
  EXPECT_EQ(static_cast<const KVRIndexError*>(KVRError::GetLastError())->GetIndex(), 4);

  KVRError::KVRCleanLastError();
  EXPECT_EQ(KVRError::GetLastError(), nullptr);
}

TEST_F(LastError, MessagesComeFromTheCatalogOrTheErrorsOwnText) {
  // No parameter was given, so the placeholder /P1 stays in the text.
  EXPECT_EQ(KVRInternalError("InternalError").GetNLSMessage().ConvertToUTF8(),
            "Internal error in /P1.");
  // A key the catalog lacks shows itself.
  EXPECT_EQ(KVRInternalError("NotInCatalog").GetNLSMessage().ConvertToUTF8(), "NotInCatalog");
  EXPECT_STREQ(KVRInternalError("NotInCatalog").what(), "KVRTPSErrors/NotInCatalog");

  const KVRNullHandlerError nullHandler("KVRITTRS");
  EXPECT_EQ(nullHandler.GetCode(), E_FAIL);
  EXPECT_EQ(nullHandler.GetInterfaceName(), KVRString("KVRITTRS"));
  EXPECT_EQ(nullHandler.GetNLSMessage().ConvertToUTF8(), "Null handler of KVRITTRS used");
  // The message names the position asked for and the valid range, which starts at 1: position 0 of
  // a list of 2.
  EXPECT_EQ(KVRIndexError(0, 2).GetNLSMessage().ConvertToUTF8(), "List position 0 outside 1 to 2");
  EXPECT_EQ(KVRNullHandlerError(nullptr).GetInterfaceName(), KVRString(""));
}

} // namespace
