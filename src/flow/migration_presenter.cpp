/*
 * Base class for the migration windows. The constructor prepares the plot and binds the four
 * shared buttons. Helpers look up the plot, read the generation count and fill the result labels
 * for the derived windows.
 */
#include "flow/migration_presenter.h"

#include <algorithm>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/numeric_input.h"
#include "common/plot_surface.h"

namespace maravel {

MigrationPresenter::MigrationPresenter(const Face& face, const MigrationControlNames& controls,
                                       MigrationFrameKind kind)
    : Presenter(face), m_controls(controls) {
  PlotSurface& plot = Plot();
  plot.SetBackColor(Rgb{255, 255, 255});
  plot.ClearSurface();
  // The scale is set once here, and all later drawing on this plot relies on it.
  SetMigrationScale(plot, kind);

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_save_file", [this] { cmd_save_file_Click(); });
  On(Event::kClick, "cmd_save_picture", [this] { m_files.SavePicture(m_controls.plot); });
  On(Event::kClick, "cmd_clear_screen", [this] { Plot().ClearSurface(); });
}

void MigrationPresenter::PointerMove(std::string_view plot, double x, double y) {
  // Only pointer moves over this window's own plot update its tooltip.
  if (plot == m_controls.plot) Plot().SetToolTip(MigrationPointerText(x, y));
}

// The plot is looked up by name on each call rather than held.
PlotSurface& MigrationPresenter::Plot() { return m_form.Plot(m_controls.plot); }

int MigrationPresenter::SpinnerGenerations() const {
  // A box whose text rounds to no 16-bit value reads as 0, and the result is kept within 0 ..
  // 10000.
  return std::clamp<int>(RoundToInt16(ReadBox(m_form, m_controls.generations)).value_or(0), 0,
                         10000);
}

void MigrationPresenter::ShowFrequencyTexts(
    const std::array<std::array<std::string, 4>, 2>& texts) {
  // Column c is population or island c + 1; rows are p, P(AA), P(Aa) and P(aa), in the order
  // MigrationGenotypeTexts produces them.
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t r = 0; r < 4; ++r) m_form.SetText(m_controls.results[c][r], texts[c][r]);
  }
}

}  // namespace maravel
