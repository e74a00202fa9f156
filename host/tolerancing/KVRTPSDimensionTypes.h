// The integer codes of a size dimension that the tolerancing model shares: dimension type,
// value type, single limit and the feature-of-size modifiers.
#pragma once

// 1 a distance or diameter, 2 a radius, 3 a minor diameter, 4 an angle, 5 and 6 other kinds.
using KVRTPSDimensionType = int;
// 0 plain, 1 tolerance, 2 single limit, 3 reference, 4 limits, 5 in parentheses, 6 rank order.
using KVRTPSDimensionValueType = int;
// 1 the lower limit, 2 the upper limit.
using KVRTPSSingleLimit = int;
using KVRTPSUFModifierType = int;
// 1 stands for CT (common tolerance) under ISO and CF under ASME.
using KVRTPSCTorCFModifierType = int;
using KVRTPSNXModifierType = int;
