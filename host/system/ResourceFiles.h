// Files shipped with the host stand-in: message catalogs and default settings. They lie under
// the resource directory, the environment variable KVR_RESOURCES when set, else the directory
// the library was built with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvrhost {

std::string ResourceDirectory();

// True for names made of letters, digits, '_', '-' and '.', not starting with '.': only such
// names are turned into resource file names.
bool IsResourceName(std::string_view iName);

// The lines of <resource directory>/<iSubdirectory>/<iFileName>; false when it cannot be read.
bool ReadResourceLines(const std::string& iSubdirectory, const std::string& iFileName,
                       std::vector<std::string>& oLines);

// Reads a double-quoted text starting at ioPos (escapes \" \\ \n \t); ioPos ends after the
// closing quote. False when there is no opening or closing quote.
bool ParseQuotedText(std::string_view iLine, std::size_t& ioPos, std::string& oText);

// Moves ioPos past blanks.
void SkipBlanks(std::string_view iLine, std::size_t& ioPos);

} // namespace kvrhost
