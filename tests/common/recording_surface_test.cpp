/*
 * Checks the recording surface's current position. A polyline starts at that position and leaves
 * it at its last point, and printed text moves it to the start of the next line.
 */
#include "common/recording_surface.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

TEST(RecordingSurfaceTest, PolylineSegmentsStartAtTheCurrentPosition) {
  RecordingSurface s;
  s.MoveTo(1, 2);
  const PlotPoint pts[] = {{3, 4}, {5, 6}};
  s.DrawPolyline(pts, Rgb{0, 0, 255});
  auto segs = s.Segments();
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0].x1, 1);
  EXPECT_EQ(segs[0].y2, 4);
  EXPECT_EQ(segs[1].x2, 5);
  EXPECT_EQ(segs[1].color, (Rgb{0, 0, 255}));
  EXPECT_EQ(s.CurrentX(), 5);
  EXPECT_EQ(s.CurrentY(), 6);
}

TEST(RecordingSurfaceTest, TextMovesToTheStartOfTheNextLine) {
  RecordingSurface s(200, 100, 10);
  // After printing, x returns to -1, the left end of this user scale, and y moves from 0.5 to 0.6.
  s.SetUserScale(-1, 0, 20, 1);
  s.MoveTo(5, 0.5);
  s.PrintText("p");
  EXPECT_EQ(s.CurrentX(), -1);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 0.6);
  EXPECT_EQ(s.Texts(), std::vector<std::string>{"p"});
}

}  // namespace
}  // namespace maravel
