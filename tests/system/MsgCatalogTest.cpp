// Messages built from catalog files: parameters, comments, and the caller's default text for a
// missing key or catalog.
#include "ResourceSandbox.h"

#include "system/KVRMsgCatalog.h"
#include "system/KVRRscCatalog.h"
#include "system/KVRSysLog.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

class MsgCatalog : public ResourceSandbox {
protected:
  void SetUp() override {
    ResourceSandbox::SetUp();
    kvrhost::ClearLog();
    WriteFile("msgcatalog/KVRTPSCommand.msg", "// Messages of the compartment grammar.\n"
                                              "   // an indented comment\n"
                                              "\n"
                                              "Unexpected = \"Unexpected /P1 after /P2\";\n"
                                              "Twice=\"/P1 and /P1 again, /P3 stays, /P12 too\";\n"
                                              "Edges = \"/P1, a lone / and //P2 end /P\";\n"
                                              "Quoted = \"A \\\"quoted\\\" \xE2\x8C\x80 text\";\n"
                                              "Replaced = \"first\";\n"
                                              "Replaced = \"second\";\n"
                                              "this line is wrong\n"
                                              "NoText = ;\n");
  }

  static KVRUnicodeString Build(const char* iKey, std::initializer_list<const char*> iParameters,
                                const char* iDefault = "") {
    std::vector<KVRUnicodeString> parameters(iParameters.begin(), iParameters.end());
    return KVRMsgCatalog::BuildMessage("KVRTPSCommand", iKey, parameters.data(),
                                       static_cast<int>(parameters.size()), iDefault);
  }
};

TEST_F(MsgCatalog, SubstitutesParametersOnce) {
  EXPECT_EQ(Build("Unexpected", {"\")\"", "[A]"}).ConvertToUTF8(), "Unexpected \")\" after [A]");
  EXPECT_EQ(Build("Twice", {"x", "y"}).ConvertToUTF8(), "x and x again, /P3 stays, /P12 too");
  // Text around the placeholders stays as it is, at the start and the end too.
  EXPECT_EQ(Build("Edges", {"x", "y"}).ConvertToUTF8(), "x, a lone / and /y end /P");
  // A parameter that looks like a placeholder is not replaced again.
  EXPECT_EQ(Build("Unexpected", {"/P2", "B"}).ConvertToUTF8(), "Unexpected /P2 after B");
  EXPECT_EQ(Build("Unexpected", {}).ConvertToUTF8(), "Unexpected /P1 after /P2");
  EXPECT_EQ(KVRMsgCatalog::BuildMessage("KVRTPSCommand", "Unexpected", nullptr, 2).ConvertToUTF8(),
            "Unexpected /P1 after /P2");
}

TEST_F(MsgCatalog, ReadsQuotesUnicodeAndTheLastOfTwoLines) {
  EXPECT_EQ(Build("Quoted", {}).ConvertToUTF8(), "A \"quoted\" \xE2\x8C\x80 text");
  EXPECT_EQ(Build("Replaced", {}).ConvertToUTF8(), "second");
  // Malformed lines are skipped and logged, the rest of the file still counts.
  EXPECT_EQ(Build("NoText", {}, "fallback").ConvertToUTF8(), "fallback");
  EXPECT_EQ(kvrhost::LogEntries().size(), 2u);
}

TEST_F(MsgCatalog, MissingKeyOrCatalogGivesTheDefaultWithParameters) {
  EXPECT_EQ(Build("NoSuchKey", {"7"}, "Default /P1").ConvertToUTF8(), "Default 7");
  EXPECT_TRUE(Build("NoSuchKey", {}).IsNull());
  const KVRUnicodeString parameter("p");
  EXPECT_EQ(KVRMsgCatalog::BuildMessage("NoSuchCatalog", "Unexpected", &parameter, 1, "D /P1")
                .ConvertToUTF8(),
            "D p");
  EXPECT_EQ(KVRMsgCatalog::BuildMessage("../msgcatalog/KVRTPSCommand", "Unexpected", nullptr, 0,
                                        "refused")
                .ConvertToUTF8(),
            "refused");
}

TEST_F(MsgCatalog, FilesAreReadOnceUntilReloaded) {
  EXPECT_EQ(Build("Replaced", {}).ConvertToUTF8(), "second");
  WriteFile("msgcatalog/KVRTPSCommand.msg", "Replaced = \"third\";\n");
  EXPECT_EQ(Build("Replaced", {}).ConvertToUTF8(), "second");
  kvrhost::ReloadCatalogs();
  EXPECT_EQ(Build("Replaced", {}).ConvertToUTF8(), "third");
}

// Resource catalogs share the message files' lines but not their files: a .rsc and a .msg of
// one name are read and kept apart.
TEST_F(MsgCatalog, ResourcesComeFromTheirOwnFileWithParameters) {
  WriteFile("msgcatalog/KVRTPSCommand.rsc", "Replaced = \"icon_/P1.png\";\n");
  const KVRUnicodeString parameter("datum");
  KVRUnicodeString resource("stale");
  EXPECT_EQ(KVRRscCatalog::BuildResource("KVRTPSCommand", "Replaced", resource, &parameter, 1),
            S_OK);
  EXPECT_EQ(resource.ConvertToUTF8(), "icon_datum.png");
  EXPECT_EQ(Build("Replaced", {}).ConvertToUTF8(), "second");
  EXPECT_EQ(KVRRscCatalog::BuildResource("KVRTPSCommand", "Replaced", resource), S_OK);
  EXPECT_EQ(resource.ConvertToUTF8(), "icon_/P1.png");

  // A key only the messages have, a missing catalog and a path are failures with no text.
  for (const char* catalog : {"KVRTPSCommand", "NoSuchCatalog", "../msgcatalog/KVRTPSCommand"}) {
    SCOPED_TRACE(catalog);
    resource = KVRUnicodeString("stale");
    const char* key = std::string_view(catalog) == "KVRTPSCommand" ? "Unexpected" : "Replaced";
    EXPECT_EQ(KVRRscCatalog::BuildResource(catalog, key, resource), E_FAIL);
    EXPECT_TRUE(resource.IsNull());
  }
}

TEST(ShippedCatalog, ErrorsCatalogIsFound) {
  kvrhost::ReloadCatalogs();
  const KVRUnicodeString where("the datum services");
  EXPECT_EQ(KVRMsgCatalog::BuildMessage("KVRTPSErrors", "InternalError", &where, 1).ConvertToUTF8(),
            "Internal error in the datum services.");
}

} // namespace
