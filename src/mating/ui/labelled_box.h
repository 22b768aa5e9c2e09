#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace maravel {

// The input rows of the random-mating windows: a short caption at the left
// edge and its box beside it, at `top` pixels.
QLineEdit* AddLabelledBox(QWidget* parent, const char* name, const QString& caption, int top,
                          const QString& text = QString(), const QString& tip = QString());

}  // namespace maravel
