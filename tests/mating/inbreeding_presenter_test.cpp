// The inbreeding window's behaviour without any face: what "Ok" marks and
// shows, its refusals, and the report of the last accepted pair.

#include "mating/inbreeding_presenter.h"

#include <gtest/gtest.h>

#include "mating/inbreeding.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

// Presenter harness for the inbreeding window; Triangle is the recording surface behind
// pct_triangle.
struct Inbreeding : PresenterHarness<InbreedingPresenter> {
  RecordingSurface& Triangle() { return *form.At("pct_triangle").plot; }
  // Types p and F and then clicks Ok, making one run that is either accepted or refused.
  void Ok(const char* p, const char* f) {
    Type("txt_p", p);
    Type("txt_f", f);
    Click("cmd_ok");
  }
  // Reads the six result labels lbl_value1 to lbl_value6: the inbred genotypes first, then the
  // panmictic ones.
  std::vector<std::string> Values() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 6; ++i) texts.push_back(form.Text("lbl_value" + std::to_string(i)));
    return texts;
  }
};

TEST(InbreedingPresenterTest, OkMarksBothCompositionsAndShowsThem) {
  Inbreeding w;
  // The triangle is drawn as the window opens.
  ASSERT_FALSE(w.Triangle().Ops().empty());
  EXPECT_EQ(w.Triangle().Ops()[0].kind, PlotOpKind::kBackColor);
  w.Triangle().ForgetOps();

  w.Type("txt_p", "0.5");
  // Enter in the p box moves focus to F; Enter in the F box then runs the calculation, as Ok does.
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kEnter, "txt_p"));
  EXPECT_EQ(w.form.focus, "txt_f");
  w.Type("txt_f", "0.5");
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kEnter, "txt_f"));
  EXPECT_TRUE(w.user.messages.empty());
  EXPECT_TRUE(w.form.Visible("Frame1"));
  // With p = F = 0.5, AA = 0.25 + 0.5 * 0.25 = 0.375, Aa = 0.5 * (1 - 0.5) = 0.25 and aa = 0.375.
  // The panmictic values are 0.25, 0.5 and 0.25.
  EXPECT_EQ(w.Values(),
            (std::vector<std::string>{"0.3750", "0.2500", "0.3750", "0.2500", "0.5000", "0.2500"}));
  const std::vector<PlotOp> points = w.Triangle().OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 2u);
  // Each point sits at (p, 1 - heterozygote frequency): the red inbred point at 1 - 0.25, the blue
  // panmictic point at 1 - 0.5.
  EXPECT_EQ(points[0].args, (std::vector<double>{0.5, 0.75}));
  EXPECT_EQ(points[0].color, (Rgb{255, 0, 0}));
  EXPECT_EQ(points[1].args, (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(points[1].color, (Rgb{0, 0, 255}));

  w.Click("cmd_clear");
  EXPECT_FALSE(w.form.Visible("Frame1"));
  EXPECT_EQ(w.form.focus, "txt_p");
}

TEST(InbreedingPresenterTest, RefusalsEmptyTheirBoxesAndTheReportKeepsTheLastPair) {
  Inbreeding w;
  w.Click("cmd_save");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  EXPECT_EQ(w.files.plot_data.at("pct_triangle")().RowCount(), 0);

  w.Ok("0.3", "0.5");
  w.user.messages.clear();
  // Both values are refused, p before F. Both boxes are emptied, and focus ends on F.
  w.Ok("1.5", "-1");
  EXPECT_EQ(w.user.Texts(),
            (std::vector<std::string>{"Invalid allele frequency p. Please restart.",
                                      "Invalid inbreeding coefficient F. Please restart."}));
  EXPECT_EQ(w.form.Text("txt_p"), "");
  EXPECT_EQ(w.form.Text("txt_f"), "");
  EXPECT_EQ(w.form.focus, "txt_f");

  // The report and the table come from the last accepted pair, 0.3 and 0.5.
  w.Click("cmd_save");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0], InbreedingReport(0.3, 0.5));
  EXPECT_EQ(w.files.plot_data.at("pct_triangle")().Row(1), InbreedingTable(0.3, 0.5).Row(1));
}

TEST(InbreedingPresenterTest, PointerReadOutAndPicture) {
  Inbreeding w;
  w.presenter.PointerMove("pct_triangle", 0.25, 0.5);
  EXPECT_EQ(w.Triangle().ToolTip(), "0.25 0.75");
  w.Click("cmd_save_picture");
  EXPECT_EQ(w.files.pictures, std::vector<std::string>{"pct_triangle"});
}

}  // namespace
}  // namespace maravel
