/*
 * Lays out the desktop widgets of the mating matrix: a PlotWidget sized from the matrix scale,
 * nine circles placed over it from MatingCircleBounds, and a legend row below. Every circle
 * ignores the mouse, so presses reach the plot. EnableKeyboard, used by the window that lets the
 * user edit marks, widens the circles for focus rings and chains their Tab order.
 */
#include "assortative/ui/mating_matrix_panel.h"

#include <QLabel>

#include "assortative/assort_drawing.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/circle_shape.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

CircleShape* AddCircle(const QString& name, QWidget* parent) {
  auto* circle = new CircleShape(parent);
  circle->setObjectName(name);
  // Clicks belong to the matrix below, which decides what they hit.
  circle->setAttribute(Qt::WA_TransparentForMouseEvents);
  return circle;
}

}  // namespace

MatingMatrixPanel::MatingMatrixPanel(QWidget* parent, int matrix_width) : QWidget(parent) {
  const double unit = matrix_width / kMatrixScaleWidth;
  // Adding 0.5 before truncating rounds the height to the nearest pixel.
  const int matrix_height = static_cast<int>(kMatrixScaleHeight * unit + 0.5);
  auto* pct_matrix = new PlotWidget(QStringLiteral("pct_matrix"), this);
  pct_matrix->setGeometry(0, 0, matrix_width, matrix_height);
  pct_matrix->setFont(QFont(QStringLiteral("Arial"), 9));
  SetHelpTopic(pct_matrix, 11);

  for (int k = 1; k <= 9; ++k) {
    const MatrixRect r = MatingCircleBounds(k);
    auto* circle = AddCircle(QStringLiteral("sha_assortcircle(%1)").arg(k), pct_matrix);
    // Adding 1 before truncating puts the edge inside the drawn cell; width and height run to the
    // truncated right and bottom, so 20.4 and 40.7 scaled give left 21 and width 19.
    const int left = static_cast<int>(r.left * unit + 1);
    const int top = static_cast<int>(r.top * unit + 1);
    circle->setGeometry(left, top, static_cast<int>(r.right * unit) - left,
                        static_cast<int>(r.bottom * unit) - top);
    // Slot 0 stays null; only 1..9 hold circles, matching the names MatingMatrix checks.
    m_circles[static_cast<std::size_t>(k)] = circle;
  }

  const int legend_top = matrix_height + 8;
  // The legend's filled sample is named circle 0, outside the 1..9 range that
  // MatingMatrix::SetMarks sets.
  auto* filled = AddCircle(QStringLiteral("sha_assortcircle(0)"), this);
  filled->setGeometry(10, legend_top, 16, 16);
  auto* lbl_assort1 = new QLabel(this);
  lbl_assort1->setObjectName(QStringLiteral("lbl_assort1"));
  lbl_assort1->setGeometry(32, legend_top - 2, 90, 20);
  auto* empty = AddCircle(QStringLiteral("Shape1"), this);
  empty->SetFilled(false);
  empty->setGeometry(130, legend_top, 16, 16);
  auto* lbl_assort2 = new QLabel(this);
  lbl_assort2->setObjectName(QStringLiteral("lbl_assort2"));
  lbl_assort2->setGeometry(152, legend_top - 2, matrix_width - 152, 20);
  // The panel's height covers the 8-pixel gap and the 20-pixel legend row below the matrix.
  setFixedSize(matrix_width, legend_top + 20);
}

void MatingMatrixPanel::EnableKeyboard() {
  // Circle k stands in column (k - 1) / 3 and row (k - 1) % 3.
  constexpr int kReadingOrder[] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  CircleShape* previous = nullptr;
  for (const int k : kReadingOrder) {
    CircleShape* circle = m_circles[static_cast<std::size_t>(k)];
    const int room = CircleShape::kRingRoom;
    // Each call grows every circle again by kRingRoom on all sides.
    circle->setGeometry(circle->geometry().adjusted(-room, -room, room, room));
    if (previous != nullptr) setTabOrder(previous, circle);
    previous = circle;
  }
}

}  // namespace maravel
