/*
 * Tests for UpDown, a spinner bound to a QLineEdit that steps the number in the box. Each case
 * builds a fresh Bound and drives it by key clicks in the box or by wheel events sent to the box
 * or the spinner. The cases check the step size, clamping to the range, rounding of typed
 * fractions, how half wheel notches add up, read-only and disabled boxes, and moving the binding
 * with SetBuddy.
 */
#include "shell/ui/up_down.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace maravel {
namespace {

// A box bound to a spinner stepping by 10 within 0 .. 1000.
struct Bound {
  Bound() {
    box = new QLineEdit(QStringLiteral("100"), &window);
    spinner = new UpDown(QStringLiteral("UpDown1"), box, 10, 0, 1000, &window);
  }
  // Turns the wheel over `target` by `eighths` of a degree (120 a notch).
  static void Turn(QWidget* target, int eighths) {
    // The turn goes in the vertical angle delta with no pixel delta. sendEvent delivers it at
    // once, so each check sees its result.
    QWheelEvent wheel(QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), QPoint(),
                      QPoint(0, eighths), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }

  QWidget window;
  QLineEdit* box;
  UpDown* spinner;
};

TEST(UpDownTest, KeysInTheBoxStepItWithinTheRange) {
  struct Case {
    const char* start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* after;
  };
  // Page keys step by ten steps, 100 at a time, and clamp to the range: 950 goes to 1000, 50 goes
  // to 0, and Up at 1000 stays. "12.6" rounds to 13, so Up gives 23.
  const Case cases[] = {
      {"100", Qt::Key_Up, Qt::NoModifier, "110"},
      {"100", Qt::Key_Down, Qt::NoModifier, "90"},
      {"100", Qt::Key_PageUp, Qt::NoModifier, "200"},
      {"100", Qt::Key_PageDown, Qt::NoModifier, "0"},
      {"100", Qt::Key_Up, Qt::KeypadModifier, "110"},
      {"950", Qt::Key_PageUp, Qt::NoModifier, "1000"},
      {"50", Qt::Key_PageDown, Qt::NoModifier, "0"},
      {"1000", Qt::Key_Up, Qt::NoModifier, "1000"},
      // A typed fraction is rounded first; an empty box reads as 0.
      {"12.6", Qt::Key_Up, Qt::NoModifier, "23"},
      {"", Qt::Key_Up, Qt::NoModifier, "10"},
      // Other keys and modified arrows keep their meaning in the box.
      {"100", Qt::Key_Up, Qt::ShiftModifier, "100"},
      {"100", Qt::Key_Down, Qt::ControlModifier, "100"},
      {"100", Qt::Key_Home, Qt::NoModifier, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " key " << c.key << " " << c.modifiers);
    Bound b;
    b.box->setText(QString::fromLatin1(c.start));
    QTest::keyClick(b.box, c.key, c.modifiers);
    EXPECT_EQ(b.box->text(), c.after);
  }
}

TEST(UpDownTest, TheWheelStepsOnceANotchOverTheBoxOrTheArrows) {
  Bound b;
  Bound::Turn(b.box, 120);
  EXPECT_EQ(b.box->text(), "110");
  Bound::Turn(b.box, -240);
  EXPECT_EQ(b.box->text(), "90");
  // Half notches add up; a turn back starts afresh.
  Bound::Turn(b.box, 60);
  EXPECT_EQ(b.box->text(), "90");
  Bound::Turn(b.box, 60);
  EXPECT_EQ(b.box->text(), "100");
  Bound::Turn(b.box, 60);
  Bound::Turn(b.box, -60);
  Bound::Turn(b.box, 60);
  EXPECT_EQ(b.box->text(), "100");
  // A turn over the spinner itself steps the box as well.
  Bound::Turn(b.spinner, 120);
  EXPECT_EQ(b.box->text(), "110");
}

TEST(UpDownTest, AReadOnlyBoxStepsButTakesNoTypingAndADisabledOneNeither) {
  Bound b;
  b.box->setReadOnly(true);
  // The typed "7" is refused, yet Up and one notch each add 10: 100 becomes 110, then 120.
  QTest::keyClicks(b.box, QStringLiteral("7"));
  EXPECT_EQ(b.box->text(), "100");
  QTest::keyClick(b.box, Qt::Key_Up);
  Bound::Turn(b.box, 120);
  EXPECT_EQ(b.box->text(), "120");
  EXPECT_TRUE(b.box->isReadOnly());

  // With the spinner disabled, neither keys nor the wheel over either widget step the box.
  b.spinner->setEnabled(false);
  QTest::keyClick(b.box, Qt::Key_Up);
  Bound::Turn(b.box, 120);
  Bound::Turn(b.spinner, 120);
  EXPECT_EQ(b.box->text(), "120");
}

TEST(UpDownTest, BoundToAnotherBoxTheFirstNoLongerSteps) {
  Bound b;
  auto* other = new QLineEdit(QStringLiteral("5"), &b.window);
  // After SetBuddy, Up in the old box does nothing, while the new box goes from 5 to 15.
  b.spinner->SetBuddy(other);
  QTest::keyClick(b.box, Qt::Key_Up);
  QTest::keyClick(other, Qt::Key_Up);
  EXPECT_EQ(b.box->text(), "100");
  EXPECT_EQ(other->text(), "15");
}

}  // namespace
}  // namespace maravel
