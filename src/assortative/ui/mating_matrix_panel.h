#pragma once

// The mating matrix of the assortative windows on the desktop: the surface
// pct_matrix, the nine circles sha_assortcircle(1..9) laid over it and the
// legend (a filled circle with lbl_assort1, an empty one with lbl_assort2).
// The panel only places them; what they show is MatingMatrix's
// (assortative/mating_matrix.h), through the window's form.

#include <QWidget>
#include <array>

namespace maravel {

class CircleShape;

class MatingMatrixPanel : public QWidget {
  Q_OBJECT

 public:
  // The matrix fills `matrix_width` pixels across (its height follows from
  // the square units); the legend sits below it.
  explicit MatingMatrixPanel(QWidget* parent = nullptr, int matrix_width = 280);

  // For circles the user presses from the keyboard: room for their focus
  // rings, and Tab reaching them in reading order.
  void EnableKeyboard();

 private:
  std::array<CircleShape*, 10> m_circles{};
};

}  // namespace maravel
