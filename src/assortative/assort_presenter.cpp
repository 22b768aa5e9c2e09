/*
 * Holds the "Ok" command the assortative windows share. It checks the typed numbers, the window's
 * model choice and the starting genotypes, then redraws the triangle. It then runs the chosen
 * restricted-mating model with a progress bar, shows the final frequencies and plots the path from
 * the shared history. Subclasses supply the model, the link flag and the pre-run hook through the
 * virtuals. m_has_run decides whether there is trajectory data to copy or a report to save.
 */
#include "assortative/assort_presenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "assortative/assort_drawing.h"
#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/genotype_check.h"
#include "common/genotype_triangle.h"
#include "common/numeric_input.h"
#include "common/plot_surface.h"

namespace maravel {

namespace {

constexpr const char* kTriangle = "pct_triangle";
constexpr const char* kProgress = "pgb_status";
constexpr std::array<const char*, 5> kValues = {"lbl_value1", "lbl_value2", "lbl_value3",
                                                "lbl_value4", "lbl_value5"};

// The progress bar counts tenths, since a run starts at 0.1 of G + 1.1.
int Tenths(double value) { return static_cast<int>(std::lround(value * 10)); }

}  // namespace

AssortPresenter::AssortPresenter(const Face& face, AssortativeState& state, Views views)
    : Presenter(face), m_state(state), m_matrix(m_form, m_files), m_views(std::move(views)) {
  PlotSurface& triangle = m_form.Plot(kTriangle);
  triangle.SetBackColor(Rgb{255, 255, 255});
  triangle.SetUserScale(kTriangleScaleLeft, kTriangleScaleTop, kTriangleScaleSize,
                        kTriangleScaleSize);

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_savefile", [this] { cmd_savefile_Click(); });
  On(Event::kClick, "cmd_savepic", [this] { m_files.SavePicture(kTriangle); });
  On(Event::kClick, "cmd_cartesian", [this] {
    if (m_views.cartesian) m_views.cartesian();
  });
  On(Event::kClick, "cmd_equilibrium", [this] { cmd_equilibrium_Click(); });
  // Before the first successful run the copied data is an empty table.
  m_files.SetPlotData(kTriangle,
                      [this] { return m_has_run ? AssortTrajectoryTable(m_state) : DataTable(); });
}

void AssortPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const AssortModelChoice choice = ModelForRun();
  if (TellRefusals(m_form, m_user, choice.refusals)) return;
  const AssortModel& model = choice.model;
  TakeLinkPoints(m_form.Checked("chk_points"));

  const double d = ReadBox(m_form, "txt_d");
  const double h = ReadBox(m_form, "txt_h");
  ShowZeroWhenEmpty(m_form, {"txt_d", "txt_h"});
  // Genotypes are checked after the model is chosen and the link flag taken, so a refusal here
  // still leaves the flag as the checkbox set it.
  if (TellRefusals(m_form, m_user, GenotypeRefusals(d, h))) return;
  // The box is read-only and follows the spinner, so it always holds 0..10000.
  const int generations = RoundToInt32(ReadBox(m_form, "txt_gentorun")).value_or(0);

  PlotSurface& triangle = m_form.Plot(kTriangle);
  // The triangle is redrawn before the run, so it stays redrawn even if the run is then refused.
  DrawRestrictedTriangle(triangle);
  m_form.SetVisible("sst_assortative", true);

  BeforeRun();
  // Starts at -1 so the first progress call always sets the bar's range; later calls reset the
  // range only when the maximum changes, and the value is clamped to it.
  int maximum_shown = -1;
  m_form.SetBusy(true);
  const RestrictedRun run =
      RunRestrictedMating(m_state, model.kind, model.type, d, h, generations,
                          [this, &maximum_shown](double value, double maximum) {
                            if (maximum_shown != Tenths(maximum)) {
                              maximum_shown = Tenths(maximum);
                              m_form.SetRange(kProgress, 0, maximum_shown);
                            }
                            m_form.SetValue(kProgress, std::min(Tenths(value), maximum_shown));
                          });
  m_form.SetBusy(false);
  // A refused run puts the bar back to 0 and leaves the labels, the drawn path, m_has_run and the
  // companion buttons as they were.
  if (!run.refusals.empty()) {
    m_form.SetValue(kProgress, 0);
    TellRefusals(m_form, m_user, run.refusals);
    return;
  }
  const auto texts = ShowRestrictedFrequencies(run.final.D, run.final.H, m_form.Decimal());
  for (std::size_t i = 0; i < texts.size(); ++i) m_form.SetText(kValues[i], texts[i]);
  // Plots from m_state, which the successful run has just replaced with generations 0..G+1.
  PlotRestrictedTrajectory(triangle, m_state, LinkPoints());

  m_has_run = true;
  m_form.SetEnabled("cmd_cartesian", true);
  m_form.SetEnabled("cmd_equilibrium", true);
}

// Only the surface is cleared; the history, the labels and m_has_run stay, so copying, saving and
// the companion views still use the last run.
void AssortPresenter::cmd_clear_Click() { m_form.Plot(kTriangle).ClearSurface(); }

void AssortPresenter::cmd_equilibrium_Click() {
  if (m_views.equilibrium) m_views.equilibrium(EquilibriumModel());
}

void AssortPresenter::SaveReport() {
  m_files.SaveReport(
      m_has_run, [this] { return AssortReport(m_state, m_form.Decimal()); },
      [this] { return AssortTable(m_state); });
}

}  // namespace maravel
