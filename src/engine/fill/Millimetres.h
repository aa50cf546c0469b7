#pragma once

namespace r08 {

// Positions are sums of millimetre values and drift by a hair: they count
// as equal within a millionth of a millimetre.
inline constexpr double kEpsilon = 1e-6;

} // namespace r08
