/*
 * Locates the host's resource directory, reads a file below it into lines, and supplies the
 * scanning steps used to parse such lines. The scanners take a position by reference and move it
 * forward, so calls can be chained along one line.
 */
#include "system/ResourceFiles.h"

#include "system/KVRGetEnv.h"

#include <fstream>

#ifndef KVR_RESOURCE_DIR
#define KVR_RESOURCE_DIR "host/resources"
#endif

namespace kvrhost {

std::string ResourceDirectory() {
  const char* overridden = KVRGetEnv("KVR_RESOURCES");
  return overridden && *overridden ? std::string(overridden) : std::string(KVR_RESOURCE_DIR);
}

bool IsResourceName(std::string_view iName) {
  // Refusing a leading '.' rules out "..", and '/' is not allowed below, so a name adds no
  // directory step to a path.
  if (iName.empty() || iName.front() == '.')
    return false;
  for (char c : iName) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed)
      return false;
  }
  return true;
}

bool ReadResourceLines(const std::string& iSubdirectory, const std::string& iFileName,
                       std::vector<std::string>& oLines) {
  oLines.clear();
  std::ifstream file(ResourceDirectory() + "/" + iSubdirectory + "/" + iFileName);
  if (!file)
    return false;
  for (std::string line; std::getline(file, line);) {
    // getline strips only '\n'; a file with CRLF line ends would otherwise keep '\r' behind its
    // values.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    oLines.push_back(std::move(line));
  }
  return true;
}

void SkipBlanks(std::string_view iLine, std::size_t& ioPos) {
  while (ioPos < iLine.size() && (iLine[ioPos] == ' ' || iLine[ioPos] == '\t'))
    ++ioPos;
}

bool ParseQuotedText(std::string_view iLine, std::size_t& ioPos, std::string& oText) {
  oText.clear();
  if (ioPos >= iLine.size() || iLine[ioPos] != '"')
    return false;
  for (std::size_t pos = ioPos + 1; pos < iLine.size(); ++pos) {
    const char c = iLine[pos];
    if (c == '"') {
      ioPos = pos + 1;
      return true;
    }
    if (c != '\\' || pos + 1 == iLine.size()) {
      oText.push_back(c);
      continue;
    }
    // Stepping over the escaped character keeps \" from ending the text: "a\"b" reads as a"b. Any
    // other escape yields the character itself, \x giving x.
    const char escaped = iLine[++pos];
    oText.push_back(escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped);
  }
  return false;
}

} // namespace kvrhost
