/*
 * Maps any integer to one of sixteen fixed colours.
 */
#include "common/colors.h"

#include <array>

namespace maravel {

Rgb ConsoleColor(int k) {
  static constexpr std::array<Rgb, 16> kColors = {{
      {0, 0, 0},
      {0, 0, 128},
      {0, 128, 0},
      {0, 128, 128},
      {128, 0, 0},
      {128, 0, 128},
      {128, 128, 0},
      {192, 192, 192},
      {128, 128, 128},
      {0, 0, 255},
      {0, 255, 0},
      {0, 255, 255},
      {255, 0, 0},
      {255, 0, 255},
      {255, 255, 0},
      {255, 255, 255},
  }};
  // Wraps every k into 0..15, negative values included: k = -1 gives (-1 + 16) % 16 = 15, and k =
  // 17 gives 1.
  return kColors[static_cast<std::size_t>(((k % 16) + 16) % 16)];
}

}  // namespace maravel
