/*
 * Checks the migration plot helpers by drawing onto a RecordingSurface, which records segments,
 * texts and scale calls, and then reading back coordinates, colours and captions. The frame tests
 * set the scale before drawing the frame. The island case drops the recorded scale ops first, so
 * the counts cover only the frame. The other tests cover the frequency path, the pointer tooltip
 * text and genotype formatting.
 */
#include "flow/migration_plot.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"

namespace maravel {
namespace {

// Ticks are found by exact endpoints. Vertical-axis ticks run from x = -0.01 to 0, and
// horizontal-axis ticks from y = 1.01 to 1. The axis lines match neither pair, so they are left
// out. Drawing ticks with any other endpoints makes them invisible to this helper.
std::vector<PlotSegment> TicksWhere(const RecordingSurface& s, bool vertical_axis) {
  std::vector<PlotSegment> out;
  for (const PlotSegment& seg : s.Segments()) {
    const bool on_vertical = seg.x1 == -0.01 && seg.x2 == 0;
    const bool on_horizontal = seg.y1 == 1.01 && seg.y2 == 1;
    if (vertical_axis ? on_vertical : on_horizontal) out.push_back(seg);
  }
  return out;
}

TEST(MigrationFrameTest, IslandFrameHasAxesElevenTicksEachAndItsCaptions) {
  RecordingSurface s;
  SetMigrationScale(s, MigrationFrameKind::kIsland);
  // Only the recorded ops are dropped. ScaleTop and ScaleHeight are still read at the end, so the
  // surface keeps the scale itself.
  s.ForgetOps();
  DrawMigrationFrame(s, MigrationFrameKind::kIsland, 100);
  const auto segs = s.Segments();
  ASSERT_GE(segs.size(), 2u);
  EXPECT_EQ(segs[0].x1, 0);
  EXPECT_EQ(segs[0].y1, 0);
  EXPECT_EQ(segs[0].y2, 1);
  EXPECT_EQ(segs[1].x1, 0);  // the horizontal axis continues from the vertical one's end
  EXPECT_EQ(segs[1].y1, 1);
  EXPECT_EQ(segs[1].x2, 1);
  const auto vertical = TicksWhere(s, true);
  const auto horizontal = TicksWhere(s, false);
  ASSERT_EQ(vertical.size(), 11u);
  ASSERT_EQ(horizontal.size(), 11u);
  // The eleventh vertical tick must land within 1e-9 of 1 but strictly below it. A change in how
  // tick positions are computed shows up here.
  EXPECT_NEAR(vertical.back().y1, 1, 1e-9);
  EXPECT_LT(vertical.back().y1, 1);
  // Island ticks start at 0 and step by 0.1, so index 3 is at 0.3. The gene-flow frame below
  // starts one step later, at 0.1, and ends at 1.1.
  EXPECT_NEAR(horizontal[3].x1, 0.3, 1e-12);
  for (const PlotSegment& seg : segs) EXPECT_EQ(seg.color, (Rgb{0, 0, 0}));

  const auto texts = s.OpsOf(PlotOpKind::kText);
  ASSERT_EQ(texts.size(), 4u);
  const std::vector<std::tuple<std::string, double, double>> expected = {
      {"Generations", 0.8, 1.02}, {"p", -0.025, 0.05}, {" 100 ", 0.97, 1.02}, {"0", -0.025, 1.02}};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, std::get<0>(expected[i]));
    EXPECT_DOUBLE_EQ(texts[i].args[0], std::get<1>(expected[i]));
    EXPECT_DOUBLE_EQ(texts[i].args[1], std::get<2>(expected[i]));
  }
  EXPECT_TRUE(s.OpsOf(PlotOpKind::kClear).empty());
  // Top plus height is the bottom edge of the scale, which is 1.102 for the island frame. The
  // gene-flow frame below uses 1.08.
  EXPECT_DOUBLE_EQ(s.ScaleTop() + s.ScaleHeight(), 1.102);
}

TEST(MigrationFrameTest, GeneFlowFrameShiftsGenerationTicksAndHasNoCaptions) {
  RecordingSurface s;
  SetMigrationScale(s, MigrationFrameKind::kGeneFlow);
  EXPECT_DOUBLE_EQ(s.ScaleTop() + s.ScaleHeight(), 1.08);
  DrawMigrationFrame(s, MigrationFrameKind::kGeneFlow, 100);
  const auto horizontal = TicksWhere(s, false);
  ASSERT_EQ(horizontal.size(), 11u);
  EXPECT_NEAR(horizontal.front().x1, 0.1, 1e-12);
  EXPECT_NEAR(horizontal.back().x1, 1.1, 1e-9);
  EXPECT_EQ(TicksWhere(s, true).size(), 11u);
  EXPECT_TRUE(s.Texts().empty());
}

TEST(MigrationFrameTest, PathGoesThroughEveryGenerationInSinglePrecisionX) {
  RecordingSurface s;
  const std::vector<double> p = {0.1, 0.18, 0.262};
  // With g = 2 and three frequencies, the path has one segment per generation. x steps by 1/g (0,
  // 0.5, 1) and y is 1 - p: for example, p = 0.1 gives y = 0.9.
  DrawFrequencyPath(s, p, 2, kFlowBlue);
  const auto segs = s.Segments();
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_EQ(segs[0].x1, 0);
  EXPECT_DOUBLE_EQ(segs[0].y1, 0.9);
  EXPECT_DOUBLE_EQ(segs[0].x2, 0.5);
  EXPECT_DOUBLE_EQ(segs[1].y2, 1 - 0.262);
  EXPECT_EQ(segs[1].color, kFlowBlue);

  RecordingSurface thirds;
  DrawFrequencyPath(thirds, std::vector<double>{0, 0, 0, 0}, 3, kFlowRed);
  // The x step is computed in single precision. With g = 3, the first end sits at 1.0f/3.0f
  // widened to double, not at the double value of 1/3.
  EXPECT_EQ(thirds.Segments()[0].x2, static_cast<double>(1.0f / 3.0f));

  RecordingSurface none;
  // Zero generations draw nothing, even though one frequency is given.
  DrawFrequencyPath(none, std::vector<double>{0.5}, 0, kFlowRed);
  EXPECT_TRUE(none.Segments().empty());
}

TEST(MigrationFrameTest, PointerTextShowsOneMinusYInsideTheAxes) {
  const struct {
    double x, y;
    const char* text;
  } cases[] = {
      {0.5, 0.25, "0.75"},
      {0, 1, "0"},
      {0.3, -0.04, "1.04"},
      {-0.01, 0.5, "Out of graph boundaries"},
      {0.5, 1.05, "Out of graph boundaries"},
      {2, 0.9, "0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The text is 1 - y. The accepted region is asymmetric: x = -0.01 is refused but x = 2 is
    // accepted, and y = -0.04 is accepted (giving 1.04) while y = 1.05 is refused.
    EXPECT_EQ(MigrationPointerText(c.x, c.y), c.text);
  }
}

TEST(MigrationFrameTest, MigrationGenotypeTexts) {
  // The four texts are p, p², 2pq and q² to four decimals. For p = 0.9 they are 0.81, 0.18 and
  // 0.01 after p itself. The optional character replaces the decimal point.
  EXPECT_EQ(MigrationGenotypeTexts(0.9),
            (std::array<std::string, 4>{"0.9000", "0.8100", "0.1800", "0.0100"}));
  EXPECT_EQ(MigrationGenotypeTexts(0.5, ','),
            (std::array<std::string, 4>{"0,5000", "0,2500", "0,5000", "0,2500"}));
}

}  // namespace
}  // namespace maravel
