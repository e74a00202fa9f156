// Every input of a fuzz target's committed corpus, run again through the target's entry
// point in a normal test executable: an input once found keeps its fault fixed. The target
// aborts on a broken property; the sanitizers of the build report the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize);

namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(KVR_CORPUS_DIR))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CorpusReplay, EveryCommittedInputKeepsTheTargetsProperties) {
  const std::vector<std::filesystem::path> files = CorpusFiles();
  ASSERT_FALSE(files.empty()) << "no corpus in " << KVR_CORPUS_DIR;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // Named before the call: an abort inside it leaves this line as the last one printed.
    std::fprintf(stderr, "replaying %s\n", file.filename().c_str());
    EXPECT_EQ(0, LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                        bytes.size()))
        << file;
  }
}

} // namespace
