// The annotation modeler's symbol table: records of a text written in parentheses and the
// character that stands for it.
#pragma once

#include "om/KVRTypes.h"

struct KVRDrwCstTxt {
  const char* text;    // "(M)"; null for a record the table leaves empty
  char16_t character;  // the symbol character; 0 for an empty record
};

// Records 0 "(/)" (diameter), 25 "(L)", 26 "(M)" and 27 "(P)" are filled; the others are
// empty.
inline constexpr int KVRDrwCstTxtCount = 28;
extern "C" KVR_EXPORT const KVRDrwCstTxt SymbolList[KVRDrwCstTxtCount];
