// Powers of ten as the number readers and writers use them: the exact doubles
// and the 64-bit integers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tess::text {

// Whole numbers up to 2^53 and powers of ten up to 10^22 are exact doubles, so
// one multiplication or division of two of them rounds the decimal correctly.
inline constexpr std::uint64_t kMaxExactWhole = std::uint64_t{1} << 53;
inline constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^0 .. 10^19, every power of ten that 64 bits hold.
inline constexpr std::array<std::uint64_t, 20> kPow10 = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

}  // namespace tess::text
