// The autosomal panmixia window's behaviour without any face: what "Ok" marks
// and shows, what it refuses, and what activation, Enter and the pointer do.

#include "mating/panmixia_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

// Drives PanmixiaPresenter with no real face; Ok types both boxes and clicks cmd_ok, the same path
// a user takes.
struct Panmixia : PresenterHarness<PanmixiaPresenter> {
  RecordingSurface& Triangle() { return *form.At("pct_triangle").plot; }
  void Ok(const char* d, const char* h) {
    Type("txt_d", d);
    Type("txt_h", h);
    Click("cmd_ok");
  }
  // Index 0 holds lbl_value1, so Values()[2] is the third label, P(aa).
  std::vector<std::string> Values() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 10; ++i) texts.push_back(form.Text("lbl_value" + std::to_string(i)));
    return texts;
  }
};

TEST(PanmixiaPresenterTest, OkMarksBothCompositionsAndShowsTheirFrequencies) {
  Panmixia w;
  // Before any Ok the triangle plot already has its white background and the results frame is
  // hidden.
  EXPECT_EQ(w.Triangle().BackColor(), (Rgb{255, 255, 255}));
  EXPECT_FALSE(w.form.Visible("fra_values"));
  // Enter in P(AA) moves on to P(Aa); Enter there is "Ok".
  w.Type("txt_d", "0.1");
  // Handle returns whether the event was taken; the focus check after it means nothing if Enter
  // was ignored.
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kEnter, "txt_d"));
  EXPECT_EQ(w.form.focus, "txt_h");
  w.Type("txt_h", "0.3");
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kEnter, "txt_h"));

  EXPECT_TRUE(w.user.messages.empty());
  EXPECT_TRUE(w.form.Visible("fra_values"));
  // With d = 0.1 and h = 0.3: P(aa) = 1 - 0.1 - 0.3 = 0.6, p = 0.1 + 0.3/2 = 0.25 and q = 0.75.
  // The panmictic values are p² = 0.0625, 2pq = 0.375 and q² = 0.5625, and p and q are repeated
  // last.
  EXPECT_EQ(w.Values(),
            (std::vector<std::string>{"0.1000", "0.3000", "0.6000", "0.2500", "0.7500", "0.0625",
                                      "0.3750", "0.5625", "0.2500", "0.7500"}));
  const std::vector<PlotOp> points = w.Triangle().OpsOf(PlotOpKind::kPoint);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].color, (Rgb{255, 0, 0}));
  // The y axis is 1 minus the heterozygote share, so the red initial mark sits at (p, 1 - h) =
  // (0.25, 0.7).
  EXPECT_DOUBLE_EQ(points[0].args[0], 0.25);
  EXPECT_DOUBLE_EQ(points[0].args[1], 0.7);
  EXPECT_EQ(points[1].color, (Rgb{0, 0, 255}));
  // The blue panmictic mark has the same x = p, with y = 1 - 2pq = 0.625.
  EXPECT_DOUBLE_EQ(points[1].args[1], 1 - 2 * 0.25 * 0.75);
  // plot_data holds a callable per plot that builds its table; row 1 is the panmictic row, a name
  // followed by P(AA), P(Aa), P(aa), p and q.
  const TableRow panmictic = w.files.plot_data.at("pct_triangle")().Row(1);
  const double expected[] = {0.0625, 0.375, 0.5625, 0.25, 0.75};
  ASSERT_EQ(panmictic.size(), 6u);
  EXPECT_EQ(std::get<std::string>(panmictic[0]), "Panmixia");
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(std::get<double>(panmictic[i + 1]), expected[i]) << i;
  }

  // Empty boxes read as 0 and show it.
  w.Ok("", "");
  EXPECT_EQ(w.form.Text("txt_d"), "0");
  EXPECT_EQ(w.form.Text("txt_h"), "0");
  // Both boxes read as 0, so p = 0 and P(aa) = 1.
  EXPECT_EQ(w.Values()[2], "1.0000");
}

TEST(PanmixiaPresenterTest, RefusalsEmptyTheBoxesTheLastNamesAndKeepTheResults) {
  Panmixia w;
  w.Ok("0.25", "0.5");
  // Counted after an accepted Ok, so the later check proves the refused Ok draws nothing at all.
  const std::size_t drawn = w.Triangle().Ops().size();
  // 1.5 fails the AA range check and also pushes the sum over 1, so both messages appear in that
  // order.
  w.Ok("1.5", "0");
  EXPECT_EQ(w.user.Texts(),
            (std::vector<std::string>{"Invalid frequency of homozygotes AA. Please restart.",
                                      "P(AA) + P(Aa) are over 1. Please restart."}));
  // Both boxes end up empty with focus on txt_d, because the last failing check, the sum, decides
  // which boxes are emptied.
  EXPECT_EQ(w.form.Text("txt_d"), "");
  EXPECT_EQ(w.form.Text("txt_h"), "");
  EXPECT_EQ(w.form.focus, "txt_d");
  // The labels keep the accepted (0.25, 0.5) pair: 0.25 + 0.5/2 = 0.5, so P(AA) still reads
  // 0.2500.
  EXPECT_EQ(w.form.Text("lbl_value1"), "0.2500");
  EXPECT_EQ(w.Triangle().Ops().size(), drawn);
}

TEST(PanmixiaPresenterTest, ActivationAndClearRedrawTheTriangleAndFocusPAA) {
  Panmixia w;
  w.Ok("0.25", "0.5");
  // Forgetting the recorded ops and the focus isolates what activation alone does.
  w.Triangle().ForgetOps();
  w.form.focus.clear();
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kActivate, "frm_panmixia"));
  EXPECT_EQ(w.form.focus, "txt_d");
  // Drawn over what is there: no clearing first.
  ASSERT_FALSE(w.Triangle().Ops().empty());
  EXPECT_TRUE(w.Triangle().OpsOf(PlotOpKind::kClear).empty());
  // The triangle's op count is kept so the clear below can be compared against it exactly.
  const std::size_t triangle = w.Triangle().Ops().size();

  w.Triangle().ForgetOps();
  w.form.focus.clear();
  w.Click("cmd_clear");
  EXPECT_FALSE(w.form.Visible("fra_values"));
  EXPECT_EQ(w.form.focus, "txt_d");
  // Clear records one kClear op and then the same triangle ops that activation drew.
  ASSERT_EQ(w.Triangle().Ops().size(), triangle + 1);
  EXPECT_EQ(w.Triangle().Ops()[0].kind, PlotOpKind::kClear);
}

TEST(PanmixiaPresenterTest, PointerReadOutAndPicture) {
  Panmixia w;
  // The read-out depends only on x: it shows x and 1 - x, so the y of 0.5 does not appear in it.
  w.presenter.PointerMove("pct_triangle", 0.25, 0.5);
  EXPECT_EQ(w.Triangle().ToolTip(), "0.25 0.75");
  // The decimal separator comes from the form, so switching it to a comma changes the tooltip.
  w.form.decimal = ',';
  w.presenter.PointerMove("pct_triangle", 0.5, 0.5);
  EXPECT_EQ(w.Triangle().ToolTip(), "0,5 0,5");
  w.Click("cmd_save_picture");
  // The picture command records which plot it saved, here the triangle.
  EXPECT_EQ(w.files.pictures, std::vector<std::string>{"pct_triangle"});
}

}  // namespace
}  // namespace maravel
