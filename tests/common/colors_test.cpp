/*
 * Checks that ConsoleColor maps indices 0 to 15 to the sixteen standard console colours, and that
 * an index shifted by sixteen either way gives the same colour.
 */
#include "common/colors.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

TEST(ConsoleColorTest, GivesTheSixteenStandardColoursAndWrapsRound) {
  const Rgb expected[16] = {
      {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
      {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
      {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
  };
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ConsoleColor(k), expected[k]);
    // For example, index 17 and index -15 must both give {0, 0, 128}, the colour of index 1.
    EXPECT_EQ(ConsoleColor(k + 16), expected[k]);
    EXPECT_EQ(ConsoleColor(k - 16), expected[k]);
  }
}

}  // namespace
}  // namespace maravel
