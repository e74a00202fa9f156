// The tolerances chosen for the stand-in's mathematics, named once.
#pragma once

namespace kvrhost {

struct Tolerances {
  // Length resolution of the default tolerance (millimetres).
  static constexpr double Resolution = 0.001;
  // Angle tolerance of the default tolerance (radians); also the parallelism test.
  static constexpr double Angle = 1e-4;
  // Relative tolerance of the default tolerance (ratios of measures).
  static constexpr double Relative = 1e-6;
  // Line-line intersection: the distance at which two lines meet and the largest parameter.
  static constexpr double LineIntersection = 0.01;
  static constexpr double ParameterLimit = 1e12;
};

} // namespace kvrhost
