// The demo's drf subcommand, run as the program it is: arguments it cannot use are refused with
// a usage message and exit status 2, before any text is analysed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs vantrel-host drf through the shell and checks its exit status and its two output streams.
// RunDrf quotes the arguments, sends both streams to temporary files and returns their text with
// the status in a CommandRun; each test walks a table of argument lists through it. Both tests
// first assert that KVR_BIN_DIR is set, since RunDrf looks for the program there and without it
// returns an empty run with status -1.
struct CommandRun {
  int status = -1;
  std::string out, err;
};

// Single quotes keep the shell from reading (, > or a blank in an argument as syntax. A quote
// inside closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'. An
// empty argument becomes '' and so still reaches the program as an argument of its own.
std::string Quoted(const std::string& iArgument) {
  std::string quoted = "'";
  for (const char c : iArgument)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Contents(const std::string& iPath) {
  std::ifstream file(iPath);
  std::stringstream text;
  text << file.rdbuf();
  std::remove(iPath.c_str());
  return text.str();
}

// vantrel-host drf with the arguments, its standard streams kept in files.
CommandRun RunDrf(const std::vector<std::string>& iArguments) {
  const char* dir = std::getenv("KVR_BIN_DIR");
  if (!dir)
    return {};
  // Writable arrays, because mkstemp puts the chosen name over the X's. It also creates the file,
  // so its descriptor can be closed at once; the shell opens the path again for the redirection.
  char outPath[] = "/tmp/kvr-drf-out-XXXXXX";
  char errPath[] = "/tmp/kvr-drf-err-XXXXXX";
  close(mkstemp(outPath));
  close(mkstemp(errPath));
  std::string command = Quoted(std::string(dir) + "/vantrel-host") + " drf";
  for (const std::string& argument : iArguments)
    command += " " + Quoted(argument);
  command += " >" + std::string(outPath) + " 2>" + std::string(errPath);
  const int status = std::system(command.c_str());
  CommandRun run;
  // -1 stands for a command that did not exit normally; it equals neither 2 nor 0, the statuses
  // the tests expect.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Contents(outPath);
  run.err = Contents(errPath);
  return run;
}

} // namespace

TEST(DrfCommand, ArgumentsItCannotUseGiveAUsageError) {
  ASSERT_NE(std::getenv("KVR_BIN_DIR"), nullptr) << "KVR_BIN_DIR names the build's bin directory";
  const struct {
    std::vector<std::string> arguments;
    const char* problem; // on the standard error stream
  } cases[] = {
      {{"A", "--datums"}, "--datums needs a list of datum labels"},
      {{"--datums"}, "--datums needs a list of datum labels"},
      {{"--datums", "A", "--datums", "B", "A"}, "--datums is given twice"},
      {{"--datums", "A,(", "A"}, "\"(\" is no datum label"},
      {{"--datums", "A,-", "A-A"}, "\"-\" is no datum label"},
      {{"--datums", "(M),A", "A(M)"}, "\"(M)\" is no datum label"},
      {{"--datums", "A,[CF]", "A"}, "\"[CF]\" is no datum label"},
      {{"--datums", "A,><", "A"}, "\"><\" is no datum label"},
      {{"--datums", "A, B", "A"}, "\" B\" is no datum label"},
      {{"--datums", "A,,B", "A"}, "\"\" is no datum label"},
      {{"--datums", "A,", "A"}, "\"\" is no datum label"},
      {{"--datums", "", "A"}, "\"\" is no datum label"},
      {{}, "usage: vantrel-host drf"},
      {{"A", "B", "C", "D"}, "usage: vantrel-host drf"},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunDrf(c.arguments);
    std::string arguments;
    // The brackets keep an empty argument visible in a failure: --datums, an empty list and A
    // print as [--datums][][A].
    for (const std::string& argument : c.arguments)
      arguments += "[" + argument + "]";
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find("usage: vantrel-host drf"), std::string::npos) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

TEST(DrfCommand, ListedDatumsAndTheSampleSet) {
  ASSERT_NE(std::getenv("KVR_BIN_DIR"), nullptr) << "KVR_BIN_DIR names the build's bin directory";
  const struct {
    std::vector<std::string> arguments;
    const char* normal;
  } cases[] = {
      {{"--datums", "A,B,Q1", "(Q1-B-A)(M)"}, "normalised \"A(M)-B(M)-Q1(M)\""},
      {{"(B-A)(M)", "--datums", "A,B"}, "normalised \"A(M)-B(M)\""},
      {{"(E-E-A)(M)"}, "normalised \"(E-E)(M)-A(M)\""},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunDrf(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.normal), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}
