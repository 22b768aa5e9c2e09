/*
 * Runs frm_wahlund's Ok. The six boxes are read in kInputs order, which must match WahlundInputs
 * (p1 .. p5, then f). They are checked, and calculus's texts go into the labels named below, AA,
 * Aa, aa in each subpopulation row.
 */
#include "flow/wahlund_presenter.h"

#include <array>
#include <string>

#include "common/form.h"
#include "common/form_input.h"

namespace maravel {

namespace {

constexpr std::array<const char*, 6> kInputs = {"txt_p1", "txt_p2", "txt_p3",
                                                "txt_p4", "txt_p5", "txt_f"};
// AA, Aa, aa of each subpopulation.
constexpr std::array<std::array<const char*, 3>, 5> kPopulations = {
    {{"lbl_a1", "lbl_b1", "lbl_c1"},
     {"lbl_a2", "lbl_b2", "lbl_c2"},
     {"lbl_a3", "lbl_b3", "lbl_c3"},
     {"lbl_a4", "lbl_b4", "lbl_c4"},
     {"lbl_a5", "lbl_b5", "lbl_c5"}}};
constexpr std::array<const char*, 3> kExpected = {"lbl_e1", "lbl_e2", "lbl_e3"};
constexpr std::array<const char*, 3> kObserved = {"lbl_o1", "lbl_o2", "lbl_o3"};

}  // namespace

WahlundPresenter::WahlundPresenter(const Face& face) : Presenter(face) {
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
}

void WahlundPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  WahlundInputs typed{};
  for (std::size_t i = 0; i < kInputs.size(); ++i) typed[i] = ReadBox(m_form, kInputs[i]);
  const UnitInputCheck check = CheckWahlundInputs(typed);
  // Only the accepted prefix is copied. If txt_p3 is refused, p1 and p2 replace the stored values,
  // while p3 .. f keep those of the last run, which start at zero.
  for (std::size_t i = 0; i < static_cast<std::size_t>(check.accepted); ++i) m_stored[i] = typed[i];
  if (TellRefusals(m_form, m_user, check.refusals)) return;
  // Computed from m_stored, which holds all six typed values once the check has refused nothing.
  const WahlundResult r = calculus(m_stored, m_form.Decimal());
  m_form.SetText("lbl_avgp", r.avgP);
  m_form.SetText("lbl_varp", r.varP);
  for (std::size_t k = 0; k < kPopulations.size(); ++k) {
    for (std::size_t c = 0; c < 3; ++c) m_form.SetText(kPopulations[k][c], r.populations[k][c]);
  }
  for (std::size_t c = 0; c < 3; ++c) {
    m_form.SetText(kExpected[c], r.expected[c]);
    m_form.SetText(kObserved[c], r.observed[c]);
  }
  m_form.SetText("lbl_fst", r.fst);
  m_form.SetText("lbl_fit", r.fit);
  m_form.SetText("lbl_fis", r.fis);
}

}  // namespace maravel
