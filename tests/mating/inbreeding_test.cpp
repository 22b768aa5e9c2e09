/*
 * Checks the inbreeding model functions directly. They cover genotype frequencies for allele
 * frequency p and coefficient F, range checks on both inputs, the points plotted on a recording
 * surface, and the formatted labels and report.
 */
#include "mating/inbreeding.h"

#include <gtest/gtest.h>

#include "common/recording_surface.h"
#include "mating/panmixia.h"

namespace maravel {
namespace {

// With q = 1 - p, AA = p^2 + Fpq, Aa = 2pq(1 - F) and aa = q^2 + Fpq. For p = 0.3 and F = 0.5 this
// gives 0.09 + 0.105 = 0.195, 0.42 * 0.5 = 0.21 and 0.49 + 0.105 = 0.595.
TEST(InbreedingTest, FrequenciesMoveHeterozygotesToTheHomozygotes) {
  struct Case {
    double p, f, d, h, r;
  };
  const Case cases[] = {
      {0.3, 0, 0.09, 0.42, 0.49},      // Hardy-Weinberg
      {0.3, 0.5, 0.195, 0.21, 0.595},  // half the heterozygotes gone
      {0.3, 1, 0.3, 0, 0.7},           // complete inbreeding: no heterozygotes
      {0, 0.5, 0, 0, 1},               // one allele only
      {0.5, 0.25, 0.3125, 0.375, 0.3125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << ", " << c.f);
    const InbreedingGenotypes g = InbreedingFrequencies(c.p, c.f);
    EXPECT_NEAR(g.dominant, c.d, 1e-12);
    EXPECT_NEAR(g.heterozygous, c.h, 1e-12);
    EXPECT_NEAR(g.recessive, c.r, 1e-12);
    // Inbreeding shifts genotypes without changing the allele frequency: AA plus half of Aa gives
    // back p.
    EXPECT_NEAR(g.dominant + g.heterozygous / 2, c.p, 1e-12);
  }
}

TEST(InbreedingTest, InputsOutsideZeroOneAreRefused) {
  // Both ends of the range 0 to 1 are accepted. Each refusal names the box to empty, with p listed
  // before F.
  EXPECT_TRUE(CheckInbreedingInputs(0, 0).empty());
  EXPECT_TRUE(CheckInbreedingInputs(1, 1).empty());
  const Refusal bad_p{{"txt_p"}, "Invalid allele frequency p. Please restart."};
  const Refusal bad_f{{"txt_f"}, "Invalid inbreeding coefficient F. Please restart."};
  EXPECT_EQ(CheckInbreedingInputs(1.5, -0.1), (Refusals{bad_p, bad_f}));
  EXPECT_EQ(CheckInbreedingInputs(0.5, 1.01), Refusals{bad_f});
  EXPECT_EQ(CheckInbreedingInputs(-0.5, 0.5), Refusals{bad_p});
}

TEST(InbreedingTest, MarksTheInbredPointBelowTheParabola) {
  RecordingSurface s;
  PlotInbreedingGenotypes(s, 0.3, 0.5);
  const auto points = s.OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].color, kInitialGenotypesRed);
  EXPECT_DOUBLE_EQ(points[0].args[0], 0.3);
  // The inbred point sits at 1 - 0.21, and the panmictic point at 1 - 2 * 0.3 * 0.7 = 0.58.
  EXPECT_NEAR(points[0].args[1], 1 - 0.21, 1e-12);
  EXPECT_EQ(points[1].color, kPanmicticGenotypesBlue);
  EXPECT_NEAR(points[1].args[1], 1 - 0.42, 1e-12);
  ASSERT_EQ(s.Segments().size(), 1u);
  EXPECT_EQ(s.DrawWidth(), 1);
}

TEST(InbreedingTest, LabelsAndReport) {
  // Labels use four decimals: inbred AA, Aa and aa, followed by the three panmictic values.
  EXPECT_EQ(
      ShowInbreedingFrequencies(0.3, 0.5),
      (std::array<std::string, 6>{"0.1950", "0.2100", "0.5950", "0.0900", "0.4200", "0.4900"}));
  // The ',' argument sets the decimal separator used throughout the report.
  EXPECT_EQ(InbreedingReport(0.3, 0.5, ','),
            "Inbreeding\r\n"
            "Allele frequency p :  0,3 \r\n"
            "Inbreeding coefficient F :  0,5 \r\n"
            "\r\n"
            "Genotype      Inbreeding    Panmixia\r\n"
            "P(AA)         0,1950        0,0900\r\n"
            "P(Aa)         0,2100        0,4200\r\n"
            "P(aa)         0,5950        0,4900\r\n");
}

}  // namespace
}  // namespace maravel
