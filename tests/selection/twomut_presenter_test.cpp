// The two-way mutation window's behaviour without any face: its own series,
// its refusals and its report, all under its own title.

#include "selection/twomut_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using TwoWay = PresenterHarness<TwoWayMutationPresenter>;

// Fills the four boxes and presses OK, so every run in these tests goes through the same path the
// form takes, with its values still as text.
void Mutate(TwoWay& w, const char* p, const char* u, const char* v, const char* n) {
  w.Type("txt_p", p);
  w.Type("txt_rate_m", u);
  w.Type("txt_rate_v", v);
  w.Type("txt_gen", n);
  w.Click("cmd_ok");
}

// Builds one report row: a space, the generation, a space, eleven more spaces, the eight-decimal
// p, four spaces and CRLF; for example, Row("1", "0.95000000") gives " 1", twelve spaces,
// "0.95000000", four spaces, "\r\n".
std::string Row(const char* g, const char* p) {
  return std::string(" ") + g + " " + std::string(11, ' ') + p + std::string(4, ' ') + "\r\n";
}

// Before any run, saving is refused with a message and the plot holds no rows; after a run, the
// same button writes the report.
TEST(TwoWayMutationPresenterTest, RunsOnItsOwnSeriesAndSavesItsReport) {
  TwoWay w;
  w.Click("cmd_savefile");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].text, "No data to save");
  EXPECT_EQ(w.user.messages[0].title, "Two way mutation");
  EXPECT_EQ(w.files.plot_data.at("pct_twomut")().RowCount(), 0);
  EXPECT_FALSE(w.form.Visible("frm_mut_freqs"));

  // With p = 1, u = 0.05, v = 0.03 the recurrence gives p1 = 1 * 0.95 = 0.95 and p2 = 0.95 * 0.95
  // + 0.05 * 0.03 = 0.904.
  Mutate(w, "1", "0.05", "0.03", "2");
  EXPECT_EQ(w.user.messages.size(), 1u);
  EXPECT_TRUE(w.form.Visible("frm_mut_freqs"));
  EXPECT_EQ(w.form.Text("lbl_p"), "0.90400000");
  EXPECT_EQ(w.form.Text("lbl_q"), "0.09600000");
  auto& plot = static_cast<RecordingSurface&>(w.form.Plot("pct_twomut"));
  EXPECT_FALSE(plot.Segments().empty());
  // Three rows, one for each of generations 0, 1 and 2.
  EXPECT_EQ(w.files.plot_data.at("pct_twomut")().RowCount(), 3);

  w.Click("cmd_savefile");
  ASSERT_EQ(w.files.reports.size(), 1u);
  EXPECT_EQ(w.files.reports[0],
            "Two way mutation\r\nNumber of generations :  2 \r\nMutation rate (A -> a) =  0.05 "
            "\r\nMutation rate (a -> A) =  0.03 \r\n\r\n\r\ngen." +
                std::string(10, ' ') + "p\r\n" + Row("0", "1.00000000") + Row("1", "0.95000000") +
                Row("2", "0.90400000"));
  w.Click("cmd_save_pic");
  EXPECT_EQ(w.files.pictures, std::vector<std::string>{"pct_twomut"});
}

TEST(TwoWayMutationPresenterTest, RefusalsAreToldUnderItsTitleAsTheRunReachesThem) {
  TwoWay w;
  // Both p and u are out of range and v is in range, so two messages come, in box order.
  Mutate(w, "-1", "2", "0.5", "2");
  ASSERT_EQ(w.user.messages.size(), 2u);
  EXPECT_EQ(w.user.messages[0].text, "Frequency value incorrect");
  EXPECT_EQ(w.user.messages[0].tone, Tone::kInformation);
  EXPECT_EQ(w.user.messages[1].text, "Mutation rate incorrect");
  for (const auto& m : w.user.messages) EXPECT_EQ(m.title, "Two way mutation");
  EXPECT_EQ(w.form.Text("txt_p"), "");
  EXPECT_EQ(w.form.Text("txt_rate_m"), "");
  // A value in range keeps its text; only refused boxes are emptied.
  EXPECT_EQ(w.form.Text("txt_rate_v"), "0.5");
  // Focus goes to the first refused box, not the last.
  EXPECT_EQ(w.form.focus, "txt_p");
  // The run goes on from p = 0 with u = 0: p halves its way to 1 each generation.
  EXPECT_EQ(w.form.Text("lbl_p"), "0.75000000");
  EXPECT_EQ(w.form.Text("lbl_q"), "0.25000000");

  // A decimal comma where a point is written: told before anything runs.
  w.user.messages.clear();
  Mutate(w, "0,5", "0.05", "0.03", "2");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].title, "Two way mutation");
  // Unlike a range refusal, the comma text is left in its box.
  EXPECT_EQ(w.form.Text("txt_p"), "0,5");
  // lbl_p still shows the previous run's value.
  EXPECT_EQ(w.form.Text("lbl_p"), "0.75000000");
}

}  // namespace
}  // namespace maravel
