/*
 * Defines the symbol table by position: 24 empty records after "(/)" put "(L)" at index 25.
 */
#include "drafting/KVRDrwCstTxt.h"

extern "C" const KVRDrwCstTxt SymbolList[KVRDrwCstTxtCount] = {
    {"(/)", u'\u2300'}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {},  {},  {},  {},  {},  {},  {},  {},  {},  {},  {},
    {"(L)", u'\u24C1'}, {"(M)", u'\u24C2'}, {"(P)", u'\u24C5'}};
