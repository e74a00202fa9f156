// "vantrel-host value" run as a user runs it: arguments it cannot use give a usage error and
// the exit status 2, every other value a text.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Starts the real program through a shell and checks its exit status, standard output and standard
// error together. RunValue finds the binary, runs it and gathers all three; the status stays -1
// when the command can't be started or doesn't end by a normal exit.
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The build's bin directory: KVR_BIN_DIR under CTest, else the test program's own directory.
std::string BinDirectory() {
  if (const char* bin = std::getenv("KVR_BIN_DIR"))
    return bin;
  char path[4096];
  // readlink writes no terminating zero, so the returned length has to bound the string below.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return ".";
  const std::string self(path, static_cast<std::size_t>(length));
  return self.substr(0, self.rfind('/'));
}

// The arguments reach the shell unquoted and are split at blanks: "1 NUM.DIMM 2 nan" arrives as
// four arguments.
CommandRun RunValue(const std::string& iArguments) {
  CommandRun run;
  // mkstemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char errors[] = "/tmp/kvr-value-err-XXXXXX";
  const int file = mkstemp(errors);
  if (file < 0)
    return run;
  close(file);
  // The quotes keep a directory name with blanks in one piece.
  std::string command = "'";
  command.append(BinDirectory()).append("/vantrel-host' value ").append(iArguments);
  // The pipe carries standard output only, so the errors take the way through a file.
  command.append(" 2>").append(errors);
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      run.out.append(buffer, read);
    // pclose waits for the command to end, so the error file is complete when it is read below.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream err(errors);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::remove(errors);
  return run;
}

std::string TextLine(const std::string& iOut) {
  // Without a line break find gives npos, and substr then returns the whole output.
  const std::size_t end = iOut.find('\n');
  return iOut.substr(0, end);
}

TEST(ValueCommand, WritesTheTextAtEveryPrecision) {
  // 0.9999999 degrees are 59.999994 minutes, and 304.7 mm are 11.996062992 inches, just short of a
  // foot. Without a description two decimals apply, and a value that rounds to zero loses its
  // minus.
  const std::pair<const char*, const char*> cases[] = {
      {"12.3456789 NUM.DIMM 9", "text: 12.3456789"},
      {"359.9999999 NUM.ADMS 9 2", "text: 359°59.999994'"},
      {"304.7 NUM.FTIN 9 2", "text: 0'11.996062992\""},
      {"12.345", "text: 12.35"},
      {"-0.001", "text: 0"}};
  for (const auto& [arguments, text] : cases) {
    const CommandRun run = RunValue(arguments);
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    EXPECT_EQ(TextLine(run.out), text) << arguments;
  }
}

TEST(ValueCommand, ArgumentsItCannotUseGiveAUsageError) {
  // Not finite numbers, precisions and factors that are no number, and values whose number in
  // the description's smallest unit is beyond a double.
  const char* const cases[] = {"inf",
                               "-inf",
                               "nan",
                               "1e400",
                               "1 NUM.DIMM nan",
                               "1 NUM.DIMM 2 nan",
                               "1 NUM.DIMM inf",
                               "1 NUM.DIMM 16",
                               "1 NUM.ADMS 2 0",
                               "-1e308 NUM.MICRON",
                               "1e308 NUM.ADMS 2 3"};
  for (const char* arguments : cases) {
    const CommandRun run = RunValue(arguments);
    EXPECT_EQ(run.status, 2) << arguments << ": " << run.out;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find("usage: vantrel-host value"), std::string::npos) << arguments;
  }
}

TEST(ValueCommand, HugeValuesThatFitTheirUnitAreWrittenWithTheirSign) {
  const CommandRun millimetres = RunValue("-1e308 NUM.DIMM 0");
  EXPECT_EQ(millimetres.status, 0) << millimetres.err;
  // Only the sign and two leading digits are compared.
  EXPECT_EQ(TextLine(millimetres.out).substr(0, 9), "text: -10");
  const CommandRun degrees = RunValue("1e308 NUM.DEG 0");
  EXPECT_EQ(degrees.status, 0) << degrees.err;
  EXPECT_EQ(TextLine(degrees.out).substr(0, 8), "text: 10") << "the angle does not overflow";
}

} // namespace
