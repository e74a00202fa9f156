// Constants of the platform's mathematics. Every tolerance test of host/math names one of
// these or a value of kvrhost::Tolerances, never a literal of its own.
#pragma once

#include <limits>
#include <numbers>

inline constexpr double KVRPI = std::numbers::pi;
inline constexpr double KVR2PI = 2.0 * std::numbers::pi;
inline constexpr double KVRPIBY2 = 0.5 * std::numbers::pi;
inline constexpr double KVRRadianToDegree = 180.0 / std::numbers::pi;
inline constexpr double KVRDegreeToRadian = std::numbers::pi / 180.0;
// Numerical zero of the mathematics (lengths, cosines) and its square root.
inline constexpr double KVREpsg = 1e-10;
inline constexpr double KVRSqrtEpsg = 1e-5;
inline constexpr double KVRdoubleMax = std::numeric_limits<double>::max();
