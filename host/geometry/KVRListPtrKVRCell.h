// A 1-based list of cells. It holds a reference on each cell, so a list handed out stays
// valid whatever happens to the body.
#pragma once

#include "om/KVRHandler.h"
#include "system/KVRListVal.h"

class KVRCell;
using KVRCell_var = KVRHandler<KVRCell>;
using KVRListPtrKVRCell = KVRListVal<KVRCell_var>;
