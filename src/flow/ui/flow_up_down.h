#pragma once

// A pair of arrow buttons bound to a text box, stepping the number in it
// within fixed bounds; the box itself may be read-only, so the arrows are the
// only way to change the count.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace maravel {

class FlowUpDown : public QWidget {
  Q_OBJECT

 public:
  FlowUpDown(const QString& object_name, QLineEdit* buddy, int step, int minimum, int maximum,
             QWidget* parent = nullptr);

  void StepUp();
  void StepDown();

 private:
  void StepBy(int delta);

  QLineEdit* m_buddy;
  int m_step;
  int m_minimum;
  int m_maximum;
};

}  // namespace maravel
