// The name the demo host prints for an answer: the codes its commands meet by name, "failed"
// for any other.
#pragma once

#include "om/KVRTypes.h"

const char* HResultName(HRESULT iAnswer);
