#pragma once

// The mating matrix of the assortative windows as their presenters see it:
// the surface pct_matrix with its grid and captions, the nine circles
// sha_assortcircle(1..9) laid over it, filled where a mating occurs, and the
// legend's captions lbl_assort1 (filled) and lbl_assort2 (empty). It only
// shows marks; a presenter that lets the user edit them finds the circle a
// press hits with MatingCircleAt and shows the new marks.

#include <string>
#include <string_view>

#include "assortative/assort_drawing.h"

namespace maravel {

class Files;
class Form;

class MatingMatrix {
 public:
  static constexpr const char* kPlot = "pct_matrix";

  // Draws the grid; "Copy data" of the matrix gives the marks it shows.
  MatingMatrix(Form& form, Files& files);
  MatingMatrix(const MatingMatrix&) = delete;
  MatingMatrix& operator=(const MatingMatrix&) = delete;

  void SetMarks(const MatingMarks& marks);
  const MatingMarks& Marks() const { return m_marks; }
  void SetLegend(std::string_view filled, std::string_view empty);

  // The name of circle k (1..9).
  static std::string CircleName(int circle);

 private:
  Form& m_form;
  MatingMarks m_marks;
};

}  // namespace maravel
