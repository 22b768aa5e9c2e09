#pragma once

// An up-down spinner bound to a text box: its arrows step the number in the
// box by a fixed amount within a range, while the box still accepts any typed
// text (the window checks that when it runs).

#include <QWidget>

class QLineEdit;

namespace maravel {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(const QString& object_name, QLineEdit* buddy, int step, int minimum, int maximum,
         QWidget* parent);

  void StepUp() { Step(m_step); }
  void StepDown() { Step(-m_step); }

 private:
  void Step(int delta);

  QLineEdit* m_buddy;
  int m_step;
  int m_minimum;
  int m_maximum;
};

}  // namespace maravel
