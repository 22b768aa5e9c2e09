// The delta q view without any face: it draws the fitnesses the module state
// holds when asked, refuses those it cannot draw, and reads the pointer.

#include "selection/deltaq_presenter.h"

#include <gtest/gtest.h>

#include "selection/selection_state.h"
#include "selection/selection_views.h"
#include "support/recording_face.h"

namespace maravel {
namespace {

struct DeltaQView {
  SelectionState state;
  PresenterHarness<DeltaQPresenter> w{state};
  RecordingSurface& plot = static_cast<RecordingSurface&>(w.form.Plot("pct_delta"));

  // A run of one generation with fitnesses `fitness`.
  void Ran(std::array<float, 3> fitness) {
    state.run.SelectionFitness = fitness;
    state.run.PostSelectionAA = {0.2, 0.25};
  }
};

TEST(DeltaQPresenterTest, DrawsTheFitnessesOfTheModuleStateWhenAsked) {
  DeltaQView d;
  ASSERT_EQ(d.plot.OpsOf(PlotOpKind::kSetUserScale).size(), 1u);
  EXPECT_EQ(d.plot.OpsOf(PlotOpKind::kSetUserScale)[0].args,
            (std::vector<double>{-0.1, 0, 1.211, 0.7}));

  // Before any run the frame stays empty, without a word.
  d.w.presenter.DrawDeltaQ();
  EXPECT_TRUE(d.plot.Segments().empty());
  EXPECT_TRUE(d.w.user.messages.empty());
  EXPECT_TRUE(d.w.files.plot_data.empty());

  d.Ran({0.8f, 1.0f, 0.6f});
  d.w.presenter.DrawDeltaQ();
  EXPECT_TRUE(d.w.user.messages.empty());
  EXPECT_FALSE(d.plot.Segments().empty());
  // The stable interior point of heterozygote advantage is marked.
  EXPECT_FALSE(d.plot.OpsOf(PlotOpKind::kCircle).empty());
  // "Copy data" keeps the fitnesses drawn, whatever the state holds later.
  d.state.run.SelectionFitness = {1, 1, 1};
  const DataTable points = d.w.files.plot_data.at("pct_delta")();
  ASSERT_EQ(points.RowCount(), 10001);
  EXPECT_EQ(CellText(points.Row(5000)[1]), CellText(DeltaQ({0.8f, 1.0f, 0.6f}, 0.5)));

  d.w.presenter.PointerMove("pct_delta", 0.5, 0.35);
  EXPECT_EQ(d.plot.ToolTip(), "Delta q = 0  q = 0.5");
  d.w.presenter.PointerMove("pct_delta", -0.05, 0.35);
  EXPECT_EQ(d.plot.ToolTip(), kOutOfGraphText);
}

TEST(DeltaQPresenterTest, FitnessesWithAZeroMeanFitnessAreRefusedAndNothingIsDrawn) {
  DeltaQView d;
  d.Ran({0, 1, 1});
  d.w.presenter.DrawDeltaQ();
  ASSERT_EQ(d.w.user.messages.size(), 1u);
  EXPECT_EQ(d.w.user.messages[0].text, kDeltaQMeanFitnessMessage);
  EXPECT_EQ(d.w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(d.w.user.messages[0].title, "Ostrel");
  EXPECT_TRUE(d.plot.Segments().empty());
  EXPECT_TRUE(d.w.files.plot_data.empty());
}

}  // namespace
}  // namespace maravel
