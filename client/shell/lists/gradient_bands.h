// The gradient behind the paging bar and the title panel: solid bands from the begin colour to the
// end colour, as many as the largest channel difference plus one, each as thick as the length
// divided by that number plus one, each channel stepped with truncating division.
#pragma once

#include <cstdint>
#include <vector>

namespace vex::client {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A colour as the system stores it: red in the low byte, then green, then blue.
Rgb RgbOf(std::uint32_t colour);

struct GradientBand {
  int start = 0;      // along the gradient's axis
  int thickness = 0;
  Rgb colour;
};

// No band for a length below 1; bands stop where the next one would start beyond the length.
std::vector<GradientBand> GradientBands(int length, Rgb begin, Rgb end);

}  // namespace vex::client
