/*
 * Places an unnamed caption label at x 16 and a named 100-pixel box at x 70, both 22 pixels high
 * at `top`.
 */
#include "mating/ui/labelled_box.h"

#include <QLineEdit>

#include "shell/ui/window_helpers.h"

namespace maravel {

QLineEdit* AddLabelledBox(QWidget* parent, const char* name, const QString& caption, int top,
                          const QString& text, const QString& tip) {
  MakeLabel(parent, QString(), caption, QRect(16, top, 50, 22));
  return MakeBox(parent, QString::fromLatin1(name), text, tip, QRect(70, top, 100, 22));
}

}  // namespace maravel
