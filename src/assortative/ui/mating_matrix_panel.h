#pragma once

// The mating matrix of the assortative windows: the surface pct_matrix with
// its grid and captions, the nine circles sha_assortcircle(1..9) laid over it
// and the legend (a filled circle with lbl_assort1, an empty one with
// lbl_assort2). The panel only shows marks; a window that lets the user edit
// them calls EnableKeyboard, listens to Clicked and calls SetMarks.

#include <QWidget>
#include <array>

#include "assortative/assort_drawing.h"

class QLabel;

namespace maravel {

class CircleShape;
class PlotWidget;

class MatingMatrixPanel : public QWidget {
  Q_OBJECT

 public:
  // The matrix fills `matrix_width` pixels across (its height follows from
  // the square units); the legend sits below it.
  explicit MatingMatrixPanel(QWidget* parent = nullptr, int matrix_width = 280);

  void SetMarks(const MatingMarks& marks);
  const MatingMarks& Marks() const { return m_marks; }
  void SetLegend(const QString& filled, const QString& empty);
  PlotWidget* Matrix() const { return pct_matrix; }
  // Lets the keyboard mark as the mouse does: Tab reaches the nine circles in
  // reading order, and Space on one is a click on it.
  void EnableKeyboard();

 signals:
  // The circle under a left click, 1..9.
  void Clicked(int circle);

 private:
  MatingMarks m_marks;
  PlotWidget* pct_matrix;
  std::array<CircleShape*, 10> m_circles{};
  QLabel* lbl_assort1;
  QLabel* lbl_assort2;
};

}  // namespace maravel
