/*
 * Splits a gradient into solid bands and reads packed system colours into separate channels.
 */
#include "client/shell/lists/gradient_bands.h"

#include <algorithm>
#include <cstdlib>

namespace vex::client {

Rgb RgbOf(std::uint32_t colour) {
  // 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF)};
}

std::vector<GradientBand> GradientBands(int length, Rgb begin, Rgb end) {
  std::vector<GradientBand> bands;
  if (length <= 0) return bands;
  const Rgb d{end.red - begin.red, end.green - begin.green, end.blue - begin.blue};
  // For length 10 from black to red 3 there are 4 bands of thickness 10 / 4 + 1 = 3, starting at
  // 0, 3, 6 and 9, with red stepped as 3 * 3 * k / 10 to 0, 0, 1 and 2.
  const int count = std::max({std::abs(d.red), std::abs(d.green), std::abs(d.blue)}) + 1;
  const int thickness = length / count + 1;
  for (int k = 0; k < count && k * thickness <= length; ++k) {
    const auto step = [&](int from, int delta) {
      // The product is taken in 64 bits so that delta times thickness times k cannot overflow int
      // on long gradients.
      return from + static_cast<int>(static_cast<std::int64_t>(delta) * thickness * k / length);
    };
    bands.push_back({k * thickness, thickness, {step(begin.red, d.red), step(begin.green, d.green), step(begin.blue, d.blue)}});
  }
  return bands;
}

}  // namespace vex::client
