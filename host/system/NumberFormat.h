// Number conversions behind KVRUnicodeString::BuildFromNum and ConvertToNum. A caller's format
// reaches printf only after it was checked against the argument type, and reading never goes
// through scanf, whose integer overflow is undefined.
#pragma once

#include <string>

namespace kvrhost {

enum class NumberKind { Int, UInt, Long, ULong, Double };

// True when iFormat is a printf format with exactly one conversion suited to iKind.
bool IsPrintFormatFor(const char* iFormat, NumberKind iKind);
// True when iFormat is a scanf format with exactly one conversion suited to iKind.
bool IsScanFormatFor(const char* iFormat, NumberKind iKind);

// Each answers false (and leaves oText empty) when the format is refused.
bool FormatNumber(int iValue, const char* iFormat, std::string& oText);
bool FormatNumber(unsigned int iValue, const char* iFormat, std::string& oText);
bool FormatNumber(long iValue, const char* iFormat, std::string& oText);
bool FormatNumber(unsigned long iValue, const char* iFormat, std::string& oText);
bool FormatNumber(double iValue, const char* iFormat, std::string& oText);

// Each answers the number of items converted (0 or 1) with sscanf's matching rules; a number
// out of the type's range is a failed read.
int ScanNumber(const std::string& iText, const char* iFormat, int& oValue);
int ScanNumber(const std::string& iText, const char* iFormat, unsigned int& oValue);
int ScanNumber(const std::string& iText, const char* iFormat, long& oValue);
int ScanNumber(const std::string& iText, const char* iFormat, unsigned long& oValue);
int ScanNumber(const std::string& iText, const char* iFormat, double& oValue);

} // namespace kvrhost
