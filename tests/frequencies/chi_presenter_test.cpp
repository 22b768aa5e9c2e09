// The chi-square window's behaviour without any face: what it shows, refuses
// and saves.

#include "frequencies/chi_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using Chi = PresenterHarness<ChiPresenter>;

void Count(Chi& w, const char* aa, const char* ab, const char* bb) {
  w.Type("txt_1", aa);
  w.Type("txt_2", ab);
  w.Type("txt_3", bb);
  w.Click("cmd_ok");
}

TEST(ChiPresenterTest, OkFillsTheResultsAndSaveReportsWhatTheBoxesShow) {
  Chi w;
  w.Click("cmd_saveValue");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{"Nothing to save"});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_TRUE(w.files.reports.empty());

  Count(w, "10", "20", "70");
  EXPECT_EQ(w.form.Text("txt_totalExp"), "100");
  EXPECT_EQ(w.form.Text("txt_obs3"), "0.7000");
  EXPECT_EQ(w.form.Text("txt_ExpN2"), "32.0000");
  EXPECT_EQ(w.form.Text("txt_chi1"), "9.");
  EXPECT_EQ(w.form.Text("txt_totalchi"), "14.0625");

  // The report reads the boxes, so a box changed by hand shows in it.
  w.form.SetText("txt_totalchi", "99");
  w.Click("cmd_saveValue");
  ASSERT_EQ(w.files.reports.size(), 1u);
  const std::string& report = w.files.reports[0];
  const auto total = report.find("Chi-square total =");
  ASSERT_NE(total, std::string::npos);
  EXPECT_EQ(report.substr(total, report.find('\n', total) - total),
            "Chi-square total =           99 \r");
}

TEST(ChiPresenterTest, RefusalsAreToldAndEarlierResultsStay) {
  Chi w;
  Count(w, "30", "40", "30");
  w.user.messages.clear();
  Count(w, "0", "0", "0");
  EXPECT_EQ(w.user.Texts(),
            std::vector<std::string>{
                "The total number of individuals is 0: chi-square cannot be calculated. Please "
                "restart."});
  EXPECT_EQ(w.form.Text("txt_totalchi"), "4");
  EXPECT_EQ(w.form.focus, "txt_1");

  // A decimal comma where the user writes a point: told, the box kept and focused.
  w.user.messages.clear();
  Count(w, "3,5", "40", "30");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.form.Text("txt_1"), "3,5");
  EXPECT_EQ(w.form.focus, "txt_1");
  EXPECT_EQ(w.form.Text("txt_totalchi"), "4");
}

TEST(ChiPresenterTest, ClearEmptiesEveryBox) {
  Chi w;
  Count(w, "25", "50", "25");
  w.Click("cmd_clear");
  for (const char* box :
       {"txt_1", "txt_obs1", "txt_Exp2", "txt_ExpN3", "txt_chi1", "txt_totalExp", "txt_totalchi"}) {
    EXPECT_EQ(w.form.Text(box), "") << box;
  }
}

}  // namespace
}  // namespace maravel
