// De Finetti's parabola window's behaviour without any face: the static
// drawings, uncovering the interactive surface, and what a press on it draws
// and gives to "Copy data".

#include "mating/parabola_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

struct Parabola : PresenterHarness<ParabolaPresenter> {
  RecordingSurface& Plot(const char* name) { return *form.At(name).plot; }
  std::int64_t Rows(const char* plot) { return files.plot_data.at(plot)().RowCount(); }
};

TEST(ParabolaPresenterTest, OpensOnTheStaticDrawingsAndInteractUncoversTheSurface) {
  Parabola w;
  for (const char* plot : {"pct_triangle", "pct_anim", "pct_aux1"}) {
    EXPECT_EQ(w.Plot(plot).BackColor(), (Rgb{255, 255, 255})) << plot;
  }
  EXPECT_FALSE(w.Plot("pct_triangle").Segments().empty());
  EXPECT_FALSE(w.Plot("pct_aux1").Segments().empty());
  EXPECT_TRUE(w.Plot("pct_anim").Segments().empty());
  EXPECT_EQ(w.Rows("pct_triangle"), 1001);
  EXPECT_FALSE(w.files.plot_data.count("pct_anim"));

  EXPECT_FALSE(w.form.Visible("pct_anim"));
  w.Click("cmd_show");
  EXPECT_TRUE(w.form.Visible("pct_anim"));
  EXPECT_EQ(w.form.focus, "pct_anim");
  // Taking the focus draws the triangle on it.
  ASSERT_TRUE(w.presenter.Handle(Presenter::Event::kFocus, "pct_anim"));
  EXPECT_FALSE(w.Plot("pct_anim").Segments().empty());
}

TEST(ParabolaPresenterTest, APressInsideTheTriangleDrawsAndGivesItsComposition) {
  Parabola w;
  w.Click("cmd_show");
  w.Plot("pct_anim").ForgetOps();
  w.presenter.PointerDown("pct_anim", 0.5, 0.5);
  // Each press starts again on a clear surface.
  EXPECT_EQ(w.Plot("pct_anim").Ops().front().kind, PlotOpKind::kClear);
  const DataTable press = w.files.plot_data.at("pct_anim")();
  ASSERT_EQ(press.RowCount(), 1);
  EXPECT_EQ(press.Row(0), (TableRow{0.5f, 0.25f, 0.5f, 0.25f}));
  // Outside the triangle there is nothing to copy; a press on another plot
  // does nothing.
  w.presenter.PointerDown("pct_anim", 0.1, 0.2);
  EXPECT_EQ(w.Rows("pct_anim"), 0);
  const std::size_t drawn = w.Plot("pct_triangle").Ops().size();
  w.presenter.PointerDown("pct_triangle", 0.5, 0.5);
  EXPECT_EQ(w.Plot("pct_triangle").Ops().size(), drawn);
  EXPECT_EQ(w.Rows("pct_anim"), 0);

  w.Click("cmd_savepic");
  EXPECT_EQ(w.files.pictures, std::vector<std::string>{"pct_anim"});
}

}  // namespace
}  // namespace maravel
