// The report of an impossible state. It never stops the program: the report is formatted,
// printed and logged as an abend when the development stage is on, logged as an error
// otherwise, and the caller goes on (most often to answer E_UNEXPECTED).
#pragma once

#include "om/KVRTypes.h"

inline constexpr const char* KVRAssertTagNone = "";
inline constexpr const char* KVRAssertTagPointer = "ON POINTER ";
inline constexpr const char* KVRAssertTagBool = "BOOL IS FALSE";

// Formats ">> ASSERTION FAILED tag: text [File: file:line].<<" into a 288-byte buffer with
// the field widths of the shared form, reports it, and returns the formatted text's length.
KVR_EXPORT int KVRAssertionReport(const char* iTag, const char* iText, const char* iFile,
                                  int iLine);

// The report with the text of the caller and this source file and line.
#define KVR_ASSERT_REPORT(text) KVRAssertionReport(KVRAssertTagNone, (text), __FILE__, __LINE__)
// A null handler.
#define KVR_ASSERT_NULL_HANDLER()                                                                  \
  KVRAssertionReport(KVRAssertTagPointer, "NULL handler", __FILE__, __LINE__)
// A null pointer.
#define KVR_ASSERT_NULL_POINTER() KVRAssertionReport(KVRAssertTagPointer, "", __FILE__, __LINE__)
// A call that failed.
#define KVR_ASSERT_FALSE() KVRAssertionReport(KVRAssertTagBool, "", __FILE__, __LINE__)
// Where the source and line of the report are given as literals.
#define KVR_ASSERT_REPORT_AT(tag, text, source, line)                                              \
  KVRAssertionReport((tag), (text), (source), (line))
