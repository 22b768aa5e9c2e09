// A number is never read silently wrong: a decimal comma is read as the point
// where the user's locale writes one and refused with a word elsewhere, and a
// number too large to be finite is refused, in every box of every tool.

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/numeric_input.h"
#include "shell/ui/tool_registry.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

// Every box a user can type into, in a window as it opens.
QList<QLineEdit*> TypedBoxes(QWidget* window) {
  QList<QLineEdit*> boxes;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (box->isVisibleTo(window) && box->isEnabled() && !box->isReadOnly()) boxes << box;
  }
  return boxes;
}

TEST(TypedNumbersTest, EveryBoxRefusesADecimalCommaOrANumberTooLargeByItsName) {
  AppHarness app;
  int boxes_seen = 0;
  for (const auto& [command, unused] : ToolCommands()) {
    SCOPED_TRACE(command.toStdString());
    app.window.findChild<QAction*>(command)->trigger();
    QApplication::processEvents();
    QMdiSubWindow* active = app.window.area().activeSubWindow();
    if (active == nullptr || active->widget() == nullptr) continue;
    QWidget* window = active->widget();
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmd_ok"));
    const QList<QLineEdit*> boxes = TypedBoxes(window);
    QStringList defaults;
    for (QLineEdit* box : boxes) defaults << box->text();
    for (qsizetype k = 0; k < boxes.size(); ++k) {
      QLineEdit* box = boxes[k];
      SCOPED_TRACE(box->objectName().toStdString());
      // The name the messages give it is the label beside it.
      ASSERT_FALSE(box->accessibleName().isEmpty());
      ASSERT_NE(ok, nullptr);
      ++boxes_seen;
      const struct {
        const char* text;
        std::string message;
        bool emptied;
      } cases[] = {
          {"0,5", DecimalCommaMessage(ToStd(box->accessibleName())), false},
          {"-1e309", NotFiniteMessage(ToStd(box->accessibleName())), true},
      };
      for (const auto& c : cases) {
        for (qsizetype j = 0; j < boxes.size(); ++j) boxes[j]->setText(defaults[j]);
        box->setText(QString::fromLatin1(c.text));
        app.io.messages.clear();
        ok->click();
        ASSERT_FALSE(RunInProgress(window));
        ASSERT_FALSE(app.io.messages.empty());
        EXPECT_EQ(app.io.messages[0].text, ToQString(c.message));
        EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(box->text(), c.emptied ? QString() : QString::fromLatin1(c.text));
        EXPECT_TRUE(box->hasFocus());
      }
      box->setText(defaults[k]);
    }
    for (QMdiSubWindow* sub : app.window.area().subWindowList()) sub->close();
    QApplication::processEvents();
  }
  EXPECT_GT(boxes_seen, 80);
}

// Where decimals are written with a comma, "0,5" is one half.
TEST(TypedNumbersTest, ACommaLocaleReadsItsDecimalComma) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    AppHarness app;
    app.Trigger("mnu_xlinked");
    app.Find<QLineEdit>("txt_pf")->setText(QStringLiteral("0,5"));
    app.Find<QLineEdit>("txt_pm")->setText(QStringLiteral("0"));
    app.Find<QPushButton>("cmd_ok")->click();
    EXPECT_TRUE(app.io.messages.empty());
    // Both sexes approach (2 pf + pm) / 3.
    EXPECT_EQ(app.Find<QLabel>("lbl_value6")->text(), "0,3333");
    EXPECT_EQ(app.Find<QLabel>("lbl_value1")->text(), "0,3333");
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace maravel
