// The highlight set of the editor: the objects shown highlighted, each held with a reference.
#pragma once

#include "vis/KVRSO.h"

class KVR_EXPORT KVRHSO : public KVRSO {};
