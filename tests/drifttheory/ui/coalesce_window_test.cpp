#include "drifttheory/ui/coalesce_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "support/app_harness.h"

namespace maravel {
namespace {

TEST(CoalesceWindowTest, OkKeepsTheThreeValuesWithoutAWord) {
  AppHarness app;
  app.Trigger("mnu_coalescence");
  auto* window = app.Find<CoalesceWindow>("frm_coalesce");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Coalescence");
  auto* gen = app.Find<QLineEdit>("txt_gen");
  EXPECT_EQ(gen->text(), "100");
  EXPECT_TRUE(gen->isReadOnly());
  EXPECT_EQ(gen->toolTip(), "Number of generations to run");
  EXPECT_EQ(app.Find<QLineEdit>("txt_lineages")->text(), "");
  EXPECT_EQ(app.Find<QLineEdit>("txt_increments")->text(), "");
  auto* ok = app.Find<QPushButton>("cmd_ok");
  EXPECT_EQ(ok->toolTip(), "Click here to start");

  ok->click();
  EXPECT_EQ(window->parameters(), (CoalescenceParameters{100, 0, 0}));

  app.Find<QToolButton>("UpDown1_up")->click();
  app.Find<QLineEdit>("txt_lineages")->setText("12");
  app.Find<QLineEdit>("txt_increments")->setText("0.25abc");
  ok->click();
  EXPECT_EQ(window->parameters(), (CoalescenceParameters{110, 12, 0.25}));
  for (int i = 0; i < 1100; ++i) app.Find<QToolButton>("UpDown1_up")->click();
  EXPECT_EQ(gen->text(), "10000");
  EXPECT_TRUE(app.io.messages.empty());
}

}  // namespace
}  // namespace maravel
