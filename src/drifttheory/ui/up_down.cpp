/*
 * Builds a two-arrow spinner beside a line edit. Each click rereads the box's text and writes back
 * the value stepped by StepSpinnerValue.
 */
#include "drifttheory/ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>

#include "drifttheory/spinner.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

QWidget* AttachUpDown(QLineEdit* box, int step, int low, int high) {
  auto* updown = new QWidget(box->parentWidget());
  updown->setObjectName(QStringLiteral("UpDown1"));
  const QRect place = box->geometry();
  updown->setGeometry(place.right() + 1, place.top(), 16, place.height());
  auto* up = new QToolButton(updown);
  up->setObjectName(QStringLiteral("UpDown1_up"));
  up->setArrowType(Qt::UpArrow);
  up->setGeometry(0, 0, 16, place.height() / 2);
  auto* down = new QToolButton(updown);
  down->setObjectName(QStringLiteral("UpDown1_down"));
  down->setArrowType(Qt::DownArrow);
  // The lower arrow takes the rest of the height, so an odd height such as 21 splits into 10 and
  // 11.
  down->setGeometry(0, place.height() / 2, 16, place.height() - place.height() / 2);
  auto stepper = [box, low, high](int delta) {
    return [box, low, high, delta] {
      box->setText(QString::number(StepSpinnerValue(ToStd(box->text()), delta, low, high)));
    };
  };
  // With the box as context, Qt drops both connections when the box is destroyed.
  QObject::connect(up, &QToolButton::clicked, box, stepper(step));
  QObject::connect(down, &QToolButton::clicked, box, stepper(-step));
  return updown;
}

}  // namespace maravel
