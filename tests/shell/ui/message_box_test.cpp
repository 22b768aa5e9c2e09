// The real message boxes show their whole title and text: a title bar holds
// the title beside the window's icon and up to three buttons, each as wide as
// the bar is high (window managers draw titles bold), so a box is at least
// that wide, however short its text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include "shell/ui/qt_interaction.h"

namespace maravel {
namespace {

struct Shown {
  int width = 0;
  int title_bar = 0;
  bool whole_text = false;
};

Shown ShowAndMeasure(const QString& text, MessageKind kind, const QString& title) {
  QWidget parent;
  QtInteraction io(&parent);
  Shown shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    shown.width = box->width();
    shown.title_bar = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * bar;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    shown.whole_text = label != nullptr && label->text() == text &&
                       label->width() >= label->minimumSizeHint().width() &&
                       label->height() >= label->heightForWidth(label->width());
    box->accept();
  });
  io.ShowMessage(text, kind, title);
  return shown;
}

TEST(MessageBoxTest, EveryBoxShowsItsWholeTitleAndText) {
  const struct {
    const char* text;
    MessageKind kind;
    const char* title;
  } cases[] = {
      {"Run stopped.", MessageKind::Plain, "Ostrel"},
      {"Ok", MessageKind::Warning, "Mutation"},
      {"Saved.", MessageKind::Information, "Select the generation to save"},
      {"", MessageKind::Plain, ""},
      {"The simulation of \"Genetic Drift\" is still running. Wait for it to end or stop it, "
       "then try again.",
       MessageKind::Plain, "Ostrel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Shown shown =
        ShowAndMeasure(QString::fromUtf8(c.text), c.kind, QString::fromUtf8(c.title));
    ASSERT_GT(shown.width, 0);
    EXPECT_GE(shown.width, shown.title_bar);
    EXPECT_TRUE(shown.whole_text);
  }
}

}  // namespace
}  // namespace maravel
