/*
 * Wires frm_magD's buttons and chart to the decay functions. The DecayState is held by reference
 * and shared with the rest of the program; HasDecayData and ReferenceD last only as long as this
 * window. The chart's "Copy data" table and the pointer tooltip are computed on demand from that
 * state and the pointer position.
 */
#include "linkage/magnitude_d_presenter.h"

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/numeric_input.h"
#include "common/plot_surface.h"
#include "common/runs.h"
#include "common/user.h"
#include "linkage/magnitude_d.h"

namespace maravel {

MagnitudeDPresenter::MagnitudeDPresenter(const Face& face, DecayState& decay)
    : Presenter(face), m_decay(decay) {
  PlotSurface& pct_D = m_form.Plot("pct_D");
  pct_D.SetBackColor(Rgb{255, 255, 255});
  SetDecayScale(pct_D);

  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_savefile", [this] { cmd_savefile_Click(); });
  On(Event::kClick, "cmd_savepic", [this] { cmd_savepic_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  // Until this window has drawn a curve the table is empty, even if the shared state holds an
  // earlier window's run.
  m_files.SetPlotData("pct_D",
                      [this] { return HasDecayData ? DecayCurveTable(m_decay) : DataTable(); });
}

void MagnitudeDPresenter::PointerMove(std::string_view plot, double x, double y) {
  // Other plots on the form get no tooltip here.
  if (plot == "pct_D") m_form.Plot(plot).SetToolTip(DecayPointerText(x, y, m_form.Decimal()));
}

void MagnitudeDPresenter::cmd_savepic_Click() { m_files.SavePicture("pct_D"); }

// Only the picture is cleared; the stored series and HasDecayData are kept, so saving still works.
void MagnitudeDPresenter::cmd_clear_Click() { m_form.Plot("pct_D").ClearSurface(); }

void MagnitudeDPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  // The curve's colour is random: the generator belongs to another window's
  // run until it ends.
  Random* random = m_runs.BorrowRandom();
  // While another window holds the generator, the click ends without reading or storing anything.
  if (random == nullptr) return;
  const double d0 = ReadBox(m_form, "txt_d");
  // TakeDecayInputs must run before the notices, because DecayGenerationsNotice compares the T it
  // has just stored with the previous run's T.
  if (TellRefusals(m_form, m_user,
                   TakeDecayInputs(m_decay, ReadBox(m_form, "txt_r"), d0,
                                   RoundToInt16(ReadBox(m_form, "txt_gentorun")),
                                   m_form.Checked("chk_points")))) {
    return;
  }
  PlotSurface& chart = m_form.Plot("pct_D");
  // Both notices can be told in turn, and each one clears the chart; the new curve is still drawn
  // afterwards.
  if (TellRefusals(m_form, m_user, DecayGenerationsNotice(m_decay))) chart.ClearSurface();
  if (TellRefusals(m_form, m_user, DecaySignNotice(ReferenceD, d0))) {
    chart.ClearSurface();
  } else if (ReferenceD == 0) {
    // The reference is set once, from the first nonzero D0 taken without a sign notice. After a
    // sign change it stays as it was, so every later run of the new sign clears the chart again.
    ReferenceD = d0;
  }

  RunDecay(m_decay, *random);
  // A D0 of 0 uses the positive frame; its series is all 0, so it gets no label.
  if (d0 >= 0) {
    DrawPositiveDAxes(chart, m_decay.DecayGenerations);
    DrawPositiveDecay(chart, m_decay);
  } else {
    DrawNegativeDAxes(chart, m_decay.DecayGenerations);
    DrawNegativeDecay(chart, m_decay);
  }
  HasDecayData = true;
}

void MagnitudeDPresenter::cmd_savefile_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  if (!HasDecayData) {
    m_user.Tell(kNoDataToSave, Tone::kPlain, kProgramTitle);
    return;
  }
  const double r = ReadBox(m_form, "txt_r");
  const double d0 = ReadBox(m_form, "txt_d");
  const double generations = ReadBox(m_form, "txt_gentorun");
  const char decimal = m_form.Decimal();
  const DecayState& decay = m_decay;
  // The box values are captured by copy now, while the shared state is captured by reference and
  // read when SaveReport calls the lambdas.
  m_files.SaveReport(
      true, [=, &decay] { return DecayReport(r, d0, generations, decay, decimal); },
      [=, &decay] { return DecayTable(generations, decay); });
}

}  // namespace maravel
