// The two-locus window's behaviour without any face: what it shows, refuses,
// hands to its histogram and saves.

#include "linkage/linkage_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

// One histogram request as the presenter handed it over: the observed and expected gamete counts.
struct Bars {
  GameteArray observed;
  GameteArray expected;
};

// The harness is built with a callback that records each request, so "Histogram" opens nothing and
// the test reads what was asked for.
struct Linkage : PresenterHarness<LinkagePresenter> {
  Linkage()
      : PresenterHarness([this](const GameteArray& observed, const GameteArray& expected) {
          histograms.push_back({observed, expected});
        }) {}
  // Fills txt_link1 to txt_link4 in order, then clicks Ok.
  void Enter(const std::array<const char*, 4>& numbers) {
    for (std::size_t k = 0; k < 4; ++k) Type("txt_link" + std::to_string(k + 1), numbers[k]);
    Click("cmd_ok");
  }
  std::vector<Bars> histograms;
};

TEST(LinkagePresenterTest, OkShowsTheResultsAndTheHistogramReadsThemBack) {
  Linkage w;
  EXPECT_FALSE(w.form.Enabled("cmd_histo"));
  w.Enter({"40", "10", "10", "40"});
  EXPECT_TRUE(w.user.messages.empty());
  // For 40, 10, 10, 40: N = 100 and D = 0.4*0.4 - 0.1*0.1 = 0.15. Both allele frequencies are 0.5,
  // so each expected count is 25. The second gamete's difference is 10 - 25 = -15, and the
  // chi-square is 4 * 15^2/25 = 36.
  const std::pair<const char*, const char*> boxes[] = {
      {"txt_D", "0.15000"},       {"txt_linkR4", "0.25000"}, {"txt_linkA1", "25.000"},
      {"txt_linkA2", "25.00000"}, {"txtDiff2", "-15.00000"}, {"txt_chi", "36.00000"},
  };
  for (const auto& [name, text] : boxes) EXPECT_EQ(w.form.Text(name), text) << name;
  EXPECT_TRUE(w.form.Enabled("cmd_histo"));

  // The expected bars are what the boxes show, not what was computed.
  w.Type("txt_linkA4", "5");
  w.Click("cmd_histo");
  ASSERT_EQ(w.histograms.size(), 1u);
  EXPECT_EQ(w.histograms[0].observed, (GameteArray{40, 10, 10, 40}));
  EXPECT_EQ(w.histograms[0].expected, (GameteArray{25, 25, 25, 5}));
}

TEST(LinkagePresenterTest, RefusalsKeepTheEarlierResults) {
  Linkage w;
  w.Enter({"40", "10", "10", "40"});
  // 30, 20, 0, 0 leaves one locus with a single allele, so the sample is refused and the earlier
  // chi-square stays.
  w.Enter({"30", "20", "0", "0"});
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{kLinkageMonomorphic});
  EXPECT_EQ(w.form.Text("txt_chi"), "36.00000");

  w.user.messages.clear();
  // A comma in a count is refused at "Histogram" with a warning that moves focus to that box, and
  // no request is made.
  w.Type("txt_link2", "1,5");
  w.Click("cmd_histo");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(w.form.focus, "txt_link2");
  EXPECT_TRUE(w.histograms.empty());
}

TEST(LinkagePresenterTest, SaveFileReportsTheDisplayedTexts) {
  Linkage w;
  w.Click("cmd_save_file");
  EXPECT_EQ(w.user.Texts(), std::vector<std::string>{"No data to save"});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_TRUE(w.files.reports.empty());

  w.Enter({"40", "10", "10", "40"});
  // The report reads the boxes' texts, so the hand-typed D of 0.5 is what it writes, both in the
  // text and in the table's last row.
  w.form.SetText("txt_D", "0.5");
  w.Click("cmd_save_file");
  ASSERT_EQ(w.files.reports.size(), 1u);
  const std::string& report = w.files.reports[0];
  EXPECT_EQ(report.substr(report.find("Linkage Disequilibrium (D)")),
            "Linkage Disequilibrium (D) :  0.5 \r\n\r\n\r\n");
  EXPECT_NE(report.find("N(AB) =  40 \r\n"), std::string::npos);
  ASSERT_EQ(w.files.tables.size(), 1u);
  const DataTable& table = w.files.tables[0];
  ASSERT_EQ(table.RowCount(), 14);
  EXPECT_EQ(CellText(table.Row(13).back()), "0.5");
}

}  // namespace
}  // namespace maravel
