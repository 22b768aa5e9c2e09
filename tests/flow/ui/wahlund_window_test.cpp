/*
 * Drives the Wahlund effect window through its own harness, which opens the window from the menu
 * and presses "cmd_ok". The default inputs fill every label, inbreeding and equal pools change the
 * indices, and the first bad input is reported while the earlier results stay in place.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/app_harness.h"

namespace maravel {
namespace {

struct WahlundApp : AppHarness {
  WahlundApp() { Trigger("mnu_wahlund"); }
  QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
  QString Label(const char* name) { return Find<QLabel>(name)->text(); }
  void Ok() { Find<QPushButton>("cmd_ok")->click(); }
  void Type(const char* name, const QString& text) {
    Box(name)->clear();
    QTest::keyClicks(Box(name), text);
  }
};

TEST(WahlundWindowTest, DefaultsFillEveryLabel) {
  WahlundApp app;
  auto* window = app.Find<QWidget>("frm_wahlund");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->windowTitle(), "Wahlund Effect");
  app.Ok();
  EXPECT_TRUE(app.io.messages.empty());
  // The defaults p = 0.9 down to 0.5 give mean 0.7 and variance 0.02, and 0.02 / (0.7·0.3) ≈ 0.095
  // matches lbl_fst. With f = 0, lbl_fis is 0 and lbl_fit equals lbl_fst.
  const std::pair<const char*, const char*> labels[] = {
      {"lbl_avgp", "0.700"}, {"lbl_varp", "0.020"}, {"lbl_a1", "0.8100"}, {"lbl_b1", "0.1800"},
      {"lbl_c1", "0.0100"},  {"lbl_a5", "0.2500"},  {"lbl_b5", "0.5000"}, {"lbl_c5", "0.2500"},
      {"lbl_e1", "0.4900"},  {"lbl_e2", "0.4200"},  {"lbl_e3", "0.0900"}, {"lbl_o1", "0.5100"},
      {"lbl_o2", "0.3800"},  {"lbl_o3", "0.1100"},  {"lbl_fst", "0.095"}, {"lbl_fit", "0.095"},
      {"lbl_fis", "0.000"},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(app.Label(name), text) << name;
}

TEST(WahlundWindowTest, InbreedingAndMonomorphicPools) {
  WahlundApp app;
  app.Type("txt_f", "0.5");
  app.Ok();
  EXPECT_EQ(app.Label("lbl_o2"), "0.1900");
  EXPECT_EQ(app.Label("lbl_fit"), "0.548");
  EXPECT_EQ(app.Label("lbl_fis"), "0.500");
  for (const char* box : {"txt_p1", "txt_p2", "txt_p3", "txt_p4", "txt_p5"}) app.Type(box, "1");
  app.Ok();
  EXPECT_TRUE(app.io.messages.empty());
  // With every p equal to 1, pq is zero, so F_ST reads "undefined" and no message is raised.
  EXPECT_EQ(app.Label("lbl_fst"), "undefined");
  EXPECT_EQ(app.Label("lbl_avgp"), "1.000");
}

TEST(WahlundWindowTest, FirstInvalidInputIsToldAndLeftAsTyped) {
  WahlundApp app;
  app.Ok();
  app.Type("txt_p3", "1.2");
  app.Type("txt_f", "-1");
  app.Type("txt_p1", "0.1");
  app.Ok();
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "Population 3 p value is invalid. Please restart.");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Plain);
  EXPECT_EQ(app.Box("txt_p3")->text(), "1.2");
  // lbl_a1 still shows 0.9² from the earlier run, so the typed p1 of 0.1 was never used.
  EXPECT_EQ(app.Label("lbl_a1"), "0.8100");  // the earlier results stay

  app.Type("txt_p3", "0.7");
  app.Ok();
  ASSERT_EQ(app.io.messages.size(), 2u);
  // Once p3 is valid the check moves on to f, so the p1 of 0.1 passed.
  EXPECT_EQ(app.io.messages[1].text, "Inbreeding coefficient f is invalid. Please restart.");
}

}  // namespace
}  // namespace maravel
