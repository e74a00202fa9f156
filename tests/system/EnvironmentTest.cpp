// Environment: scoped changes that put back what was there, boolean switches, and copies of
// values handed to the caller with their own release.
#include "system/KVRAllocString.h"
#include "system/KVRGetEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Checks reading environment variables as plain text, as switches and as allocated copies,
// together with the string allocation behind such copies. The tests share one variable name and
// change it through ScopedEnv, which puts the former state back at the end of its scope. Tests
// running at the same time in one process would disturb each other.
constexpr const char* kName = "KVR_SYSTEM_TEST_VARIABLE";

// Gives an absent variable a text of its own, so that it differs from one that is set but empty.
std::string Value(const char* iName) {
  const char* value = KVRGetEnv(iName);
  return value ? value : "<unset>";
}

TEST(ScopedEnv, RestoresTheOldValueOrItsAbsence) {
  unsetenv(kName);
  {
    kvrhost::ScopedEnv set(kName, "outer");
    EXPECT_EQ(Value(kName), "outer");
    {
      kvrhost::ScopedEnv unset(kName, nullptr);
      EXPECT_EQ(Value(kName), "<unset>");
      // Locals are destroyed in reverse order: this one restores the unset state first, then the
      // one above restores "outer".
      kvrhost::ScopedEnv empty(kName, "");
      EXPECT_EQ(Value(kName), "");
    }
    EXPECT_EQ(Value(kName), "outer");
  }
  EXPECT_EQ(Value(kName), "<unset>");

  // A name with "=" is not valid for a variable. Nothing may be set, in particular no variable
  // "A".
  kvrhost::ScopedEnv invalid("A=B", "x");
  EXPECT_EQ(Value("A"), "<unset>");
  kvrhost::ScopedEnv null(nullptr, "x");
  EXPECT_EQ(KVRGetEnv(nullptr), nullptr);
}

TEST(BoolEnvValue, ReadsTheUsualSpellingsAndFallsBackToTheDefault) {
  struct Case {
    const char* value;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  };
  // Case and surrounding blanks do not count, as " ON " shows. Other texts, such as "2" or
  // "maybe", give the caller's default, so each case is read with both defaults.
  const Case cases[] = {
      {"1", true, true},   {"true", true, true},    {"Yes", true, true},  {" ON ", true, true},
      {"0", false, false}, {"FALSE", false, false}, {"no", false, false}, {"off", false, false},
      {"", false, true},   {"maybe", false, true},  {"2", false, true},   {nullptr, false, true},
  };
  for (const Case& c : cases) {
    kvrhost::ScopedEnv env(kName, c.value);
    const char* shown = c.value ? c.value : "<unset>";
    EXPECT_EQ(KVROmxGetBoolEnvValue(kName, false), c.whenDefaultFalse) << shown;
    EXPECT_EQ(KVROmxGetBoolEnvValue(kName, true), c.whenDefaultTrue) << shown;
  }
}

TEST(EnvValue, CopyIsTheCallersToFree) {
  kvrhost::ScopedEnv env(kName, "/tmp/schemas");
  char* value = nullptr;
  ASSERT_EQ(KVRGetEnvValue(kName, &value), S_OK);
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "/tmp/schemas");
  KVRFreeString(value);

  kvrhost::ScopedEnv unset(kName, nullptr);
  // Any non-null address will do, as it is not followed; it shows that a failed call sets the
  // output to null.
  value = reinterpret_cast<char*>(&value);
  EXPECT_EQ(KVRGetEnvValue(kName, &value), E_FAIL);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(KVRGetEnvValue(nullptr, &value), E_INVALIDARG);
  EXPECT_EQ(KVRGetEnvValue(kName, nullptr), E_INVALIDARG);
}

TEST(AllocatedStrings, AreZeroedWithRoomForTheTerminator) {
  char* text = KVRAllocString(3);
  ASSERT_NE(text, nullptr);
  // The length leaves out the terminator: 3 characters need 4 zeroed elements. A length of 0 is
  // therefore valid, and only a negative one gives null.
  EXPECT_EQ(std::string(text, 4), std::string(4, '\0'));
  KVRFreeString(text);
  wchar_t* wide = KVRAllocWideString(0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[0], L'\0');
  KVRFreeWideString(wide);
  EXPECT_EQ(KVRAllocString(-1), nullptr);
  EXPECT_EQ(KVRAllocWideString(-1), nullptr);
  KVRFreeString(nullptr);
  KVRFreeWideString(nullptr);
}

} // namespace
