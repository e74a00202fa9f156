// Setting repositories: typed defaults from the files, reads that leave the caller's default
// on failure, writes, missing repositories, and the reset between sessions.
#include "ResourceSandbox.h"

#include "system/KVRSettingRepository.h"
#include "system/KVRSysLog.h"
#include "system/KVRSysSettingRepository.h"

#include <gtest/gtest.h>

namespace {

class Settings : public ResourceSandbox {
protected:
  void SetUp() override {
    // The base must run first: it creates the directory that WriteFile writes into and points
    // KVR_RESOURCES at it.
    ResourceSandbox::SetUp();
    // Tests count log entries, so whatever earlier tests logged has to go before this file is
    // read.
    kvrhost::ClearLog();
    // The spelling of a value gives its type: quotes make text, -2.5e-1 a real, true a boolean and
    // brackets a list. Spaces around the equals sign are optional. The last two lines are
    // malformed on purpose, one with an unclosed list and one without a key.
    WriteFile("settings/KVRTPSEditor.settings", "// Editor defaults\n"
                                                "# another comment\n"
                                                "TPS_ANNOT_DEFAULTPRECISION_SETTING = 3\n"
                                                "TPS_ANNOT_NUMDESCRIPTION_SETTING = \"NUM.DIMM\"\n"
                                                "Factor=-2.5e-1\n"
                                                "Marking = true\n"
                                                "Editors = [\"Part\", \"Product\"]\n"
                                                "Empty = []\n"
                                                "Big = 4294967296\n"
                                                "Broken = [\"a\"\n"
                                                "= 4\n");
  }

  // The result is null while the repository is removed, so callers check it before use.
  static KVRSettingRepository* Editor() {
    return KVRSettingRepository::GetRepository("KVRTPSEditor", 0, 1, nullptr);
  }
};

TEST_F(Settings, DefaultsAreReadWithTheirTypes) {
  KVRSettingRepository* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // Each variable starts with something other than the file's value, so a read that reports
  // success without storing anything is noticed.
  int precision = 0;
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_DEFAULTPRECISION_SETTING", precision), S_OK);
  EXPECT_EQ(precision, 3);
  KVRUnicodeString description;
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_NUMDESCRIPTION_SETTING", description), S_OK);
  EXPECT_EQ(description.ConvertToUTF8(), "NUM.DIMM");
  double factor = 0;
  EXPECT_EQ(editor->ReadSetting("Factor", factor), S_OK);
  EXPECT_DOUBLE_EQ(factor, -0.25);
  KVRBoolean marking = 0;
  EXPECT_EQ(editor->ReadSetting("Marking", marking), S_OK);
  EXPECT_EQ(marking, 1);
  KVRListValKVRUnicodeString editors;
  EXPECT_EQ(editor->ReadSetting("Editors", editors), S_OK);
  ASSERT_EQ(editors.Size(), 2);
  EXPECT_EQ(editors[2].ConvertToUTF8(), "Product");
  // The list still holds the two names from the previous read, so a size of 0 shows that reading
  // replaces the contents rather than adding to them.
  EXPECT_EQ(editor->ReadSetting("Empty", editors), S_OK);
  EXPECT_EQ(editors.Size(), 0);
  // The two malformed lines are logged and skipped.
  EXPECT_EQ(editor->HasSetting("Broken"), 0);
  // This count also shows that the two comment lines, # and //, are not taken for malformed ones.
  EXPECT_EQ(kvrhost::LogEntries().size(), 2u);
}

TEST_F(Settings, FailedReadsLeaveTheCallersDefault) {
  KVRSettingRepository* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // The same variable goes through all five failing reads, so the single check for 17 afterwards
  // covers every one of them.
  int value = 17;
  EXPECT_EQ(editor->ReadSetting("Missing", value), E_FAIL);
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_NUMDESCRIPTION_SETTING", value), E_FAIL);
  EXPECT_EQ(editor->ReadSetting("Factor", value), E_FAIL); // a real is not an integer
  EXPECT_EQ(editor->ReadSetting("Big", value), E_FAIL);    // out of the int range
  EXPECT_EQ(editor->ReadSetting(nullptr, value), E_FAIL);
  EXPECT_EQ(value, 17);
  unsigned int big = 5;
  // 4294967296 is 2 to the power of 32, one more than a 32-bit unsigned int can hold; cutting it
  // down would give 0.
  EXPECT_EQ(editor->ReadSetting("Big", big), E_FAIL);
  EXPECT_EQ(big, 5u);
  KVRUnicodeString text("default");
  // A number is not turned into text: the 3 stands without quotes in the file, so it is an integer
  // only.
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_DEFAULTPRECISION_SETTING", text), E_FAIL);
  EXPECT_EQ(text.ConvertToUTF8(), "default");
  // An integer reads as a real.
  double real = 0;
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_DEFAULTPRECISION_SETTING", real), S_OK);
  EXPECT_DOUBLE_EQ(real, 3.0);
}

TEST_F(Settings, WritesAreSeenByBothLayersUntilTheReset) {
  // The fixture writes no file for this name, yet the repository exists. It simply has no such key
  // until one is written.
  KVRSettingRepository* browser = KVRSettingRepository::GetRepository("KVRTPSBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->HasSetting("PARALLEL_ON_SCREEN_SETTING"), 0);
  // The value is written as unsigned and read back below as a plain int, which works because 1
  // fits both.
  EXPECT_EQ(browser->WriteSetting("PARALLEL_ON_SCREEN_SETTING", 1u), S_OK);
  EXPECT_EQ(browser->WriteSetting("Name", "text"), S_OK);
  EXPECT_EQ(browser->WriteSetting("", 1), E_FAIL);

  // This older interface works on the same stored values but reports differently: 1 for success
  // and -1 for failure, instead of S_OK and E_FAIL.
  KVRSysSettingRepository* old = KVRSysSettingRepository::GetRepository("KVRTPSBrowser", 0);
  ASSERT_NE(old, nullptr);
  int value = 0;
  EXPECT_EQ(old->ReadAttr("PARALLEL_ON_SCREEN_SETTING", &value, 1), 1);
  EXPECT_EQ(value, 1);
  KVRUnicodeString name;
  EXPECT_EQ(old->ReadAttr("Name", &name), 1);
  EXPECT_EQ(name.ConvertToUTF8(), "text");
  const int written = 4;
  // WriteAttr takes the address of the value. The read through the other interface shows that
  // writes pass in this direction too.
  EXPECT_EQ(old->WriteAttr("SwitchOffWeldMarking", &written), 1);
  EXPECT_EQ(browser->ReadSetting("SwitchOffWeldMarking", value), S_OK);
  EXPECT_EQ(value, 4);

  // Four failures follow: an unknown key, text read as an integer, a count of 0 and a null output.
  // The 9 must survive them all.
  value = 9;
  EXPECT_EQ(old->ReadAttr("Missing", &value, 1), -1);
  EXPECT_EQ(old->ReadAttr("Name", &value, 1), -1);
  EXPECT_EQ(old->ReadAttr("SwitchOffWeldMarking", &value, 0), -1);
  EXPECT_EQ(old->ReadAttr("SwitchOffWeldMarking", static_cast<int*>(nullptr), 1), -1);
  EXPECT_EQ(value, 9);

  // The reset drops the written values but keeps the repository object, so pointers obtained
  // earlier remain usable and a new lookup returns the same address.
  kvrhost::ResetSettings();
  EXPECT_EQ(browser->HasSetting("PARALLEL_ON_SCREEN_SETTING"), 0);
  EXPECT_EQ(KVRSettingRepository::GetRepository("KVRTPSBrowser"), browser);
}

TEST_F(Settings, RemovedRepositoryIsMissingUntilTheReset) {
  KVRSettingRepository* editor = Editor();
  ASSERT_NE(editor, nullptr);
  // Removal makes lookups return null in both interfaces, while the pointer taken before can still
  // be called. Its reads and writes then fail with E_FAIL.
  kvrhost::RemoveRepository("KVRTPSEditor");
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(KVRSysSettingRepository::GetRepository("KVRTPSEditor"), nullptr);
  int precision = 0;
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_DEFAULTPRECISION_SETTING", precision), E_FAIL);
  EXPECT_EQ(editor->WriteSetting("TPS_ANNOT_DEFAULTPRECISION_SETTING", 1), E_FAIL);

  kvrhost::ResetSettings();
  // The same object comes back after the reset, and its values are again those of the file, so the
  // 3 is readable.
  ASSERT_EQ(Editor(), editor);
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_DEFAULTPRECISION_SETTING", precision), S_OK);
  EXPECT_EQ(precision, 3);
}

TEST_F(Settings, SessionValuesAreTypedLikeTheFiles) {
  // The repository starts out removed, so the successful lookup further down shows that setting a
  // value makes it available again.
  kvrhost::RemoveRepository("KVRTPSEditorVisu");
  EXPECT_TRUE(kvrhost::SetSettingText("KVRTPSEditorVisu", "relatedsurfaces", "1"));
  EXPECT_TRUE(kvrhost::SetSettingText("KVRTPSEditorVisu", "Plain", "NUM.DIMM"));
  // The inner quotes belong to the setting's text and force a string: without them 12 would be
  // typed as an integer, as the 1 above is.
  EXPECT_TRUE(kvrhost::SetSettingText("KVRTPSEditorVisu", "Quoted", "\"12\""));
  // A repository name containing a path and an empty key are both turned down with false.
  EXPECT_FALSE(kvrhost::SetSettingText("../KVRTPSEditorVisu", "Key", "1"));
  EXPECT_FALSE(kvrhost::SetSettingText("KVRTPSEditorVisu", "", "1"));

  KVRSettingRepository* visu = KVRSettingRepository::GetRepository("KVRTPSEditorVisu");
  ASSERT_NE(visu, nullptr);
  int related = 0;
  EXPECT_EQ(visu->ReadSetting("relatedsurfaces", related), S_OK);
  EXPECT_EQ(related, 1);
  KVRUnicodeString text;
  EXPECT_EQ(visu->ReadSetting("Plain", text), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "NUM.DIMM");
  EXPECT_EQ(visu->ReadSetting("Quoted", text), S_OK);
  EXPECT_EQ(text.ConvertToUTF8(), "12");
}

TEST_F(Settings, NamesThatAreNotPlainNamesAreRefused) {
  EXPECT_EQ(KVRSettingRepository::GetRepository(nullptr), nullptr);
  EXPECT_EQ(KVRSettingRepository::GetRepository(""), nullptr);
  // This path leads back to the file the fixture wrote, so the null result comes from the form of
  // the name and not from a missing file.
  EXPECT_EQ(KVRSettingRepository::GetRepository("../settings/KVRTPSEditor"), nullptr);
  EXPECT_EQ(KVRSysSettingRepository::GetRepository(".hidden"), nullptr);
}

// Being a plain TEST without the sandbox, this reads the settings the program normally finds. The
// reset first clears values left by earlier tests.
TEST(ShippedSettings, EditorDefaultsAreFound) {
  kvrhost::ResetSettings();
  KVRSettingRepository* editor = KVRSettingRepository::GetRepository("KVRTPSEditor");
  ASSERT_NE(editor, nullptr);
  int factor = 0;
  EXPECT_EQ(editor->ReadSetting("TPS_ANNOT_NUMDISPLAYFACTOR_SETTING", factor), S_OK);
  EXPECT_EQ(factor, 1);
}

} // namespace
