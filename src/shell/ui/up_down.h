#pragma once

// An up-down spinner bound to a text box: its arrows step the number in the
// box by a fixed amount within a range, while the box still accepts any typed
// text (the window checks that when it runs) unless the form made it
// read-only. Once bound, the box steps too: Up and Down by one step, Page Up
// and Page Down by kPageSteps, the mouse wheel over the box or the arrows by
// one step a notch. A form sets its step and range; the window binds it to
// its box. Its arrows are named after it ("UpDown1_up", "UpDown1_down").

#include <QWidget>

class QLineEdit;
class QToolButton;
class QWheelEvent;

namespace maravel {

class UpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int step READ step WRITE setStep)
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)

 public:
  static constexpr int kPageSteps = 10;

  explicit UpDown(QWidget* parent = nullptr);
  UpDown(const QString& object_name, QLineEdit* buddy, int step, int minimum, int maximum,
         QWidget* parent);

  void SetBuddy(QLineEdit* buddy);
  int step() const { return m_step; }
  void setStep(int step) { m_step = step; }
  int minimum() const { return m_minimum; }
  void setMinimum(int minimum) { m_minimum = minimum; }
  int maximum() const { return m_maximum; }
  void setMaximum(int maximum) { m_maximum = maximum; }

  void StepUp() { Step(m_step); }
  void StepDown() { Step(-m_step); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Step(int delta);
  // True when the keys and the wheel may step the box.
  bool Steppable() const;
  // Steps once for each whole notch turned so far; false when the event
  // turned nothing this way.
  bool Wheel(QWheelEvent* event);
  void NameArrows(const QString& name);

  QLineEdit* m_buddy = nullptr;
  QToolButton* m_up;
  QToolButton* m_down;
  int m_step = 1;
  int m_minimum = 0;
  int m_maximum = 100;
  // What the wheel turned short of a notch (120 eighths of a degree).
  int m_wheel_rest = 0;
};

}  // namespace maravel
