/*
 * Shows mating marks on the form. The constructor prepares a white surface in the matrix's own
 * scale and draws the grid once. SetMarks keeps a copy of the marks and checks circles 1..9 to
 * match them, and SetLegend sets the two captions.
 */
#include "assortative/mating_matrix.h"

#include "common/files.h"
#include "common/form.h"
#include "common/plot_surface.h"

namespace maravel {

MatingMatrix::MatingMatrix(Form& form, Files& files) : m_form(form), m_marks(AllFilledMarks()) {
  PlotSurface& matrix = m_form.Plot(kPlot);
  matrix.SetBackColor(Rgb{255, 255, 255});
  matrix.SetUserScale(0, 0, kMatrixScaleWidth, kMatrixScaleHeight);
  DrawMatingMatrixGrid(matrix);
  // The callback reads m_marks when it is called, so copied data follows the latest SetMarks.
  files.SetPlotData(kPlot, [this] { return MatingMatrixTable(m_marks); });
}

void MatingMatrix::SetMarks(const MatingMarks& marks) {
  m_marks = marks;
  for (int k = 1; k <= 9; ++k) m_form.SetChecked(CircleName(k), marks[static_cast<std::size_t>(k)]);
}

void MatingMatrix::SetLegend(std::string_view filled, std::string_view empty) {
  m_form.SetText("lbl_assort1", filled);
  m_form.SetText("lbl_assort2", empty);
}

std::string MatingMatrix::CircleName(int circle) {
  return "sha_assortcircle(" + std::to_string(circle) + ")";
}

}  // namespace maravel
