/*
 * Drives frm_chi. Ok passes the three typed counts to ChiSquareCompute and, unless they are
 * refused, writes its texts into the result boxes. Clear empties the boxes. Save Values rebuilds
 * ChiSquareBoxes from the boxes as they stand and hands the report and table builders to m_files.
 * A save goes ahead only once m_has_run has been set by a successful Ok.
 */
#include "frequencies/chi_presenter.h"

#include <array>
#include <string>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/user.h"
#include "frequencies/chi_square.h"

namespace maravel {

namespace {

// The rows of the form's boxes: AA, Aa, aa.
constexpr std::array<const char*, 3> kCounts = {"txt_1", "txt_2", "txt_3"};
// These are the result columns, each with rows AA, Aa, aa: observed frequency, expected frequency,
// expected count and chi-square part.
constexpr std::array<const char*, 3> kObserved = {"txt_obs1", "txt_obs2", "txt_obs3"};
constexpr std::array<const char*, 3> kExpected = {"txt_Exp1", "txt_Exp2", "txt_Exp3"};
constexpr std::array<const char*, 3> kExpectedCounts = {"txt_ExpN1", "txt_ExpN2", "txt_ExpN3"};
constexpr std::array<const char*, 3> kChi = {"txt_chi1", "txt_chi2", "txt_chi3"};

std::array<std::string, 3> ReadCounts(const Form& form) {
  std::array<std::string, 3> counts;
  for (std::size_t i = 0; i < 3; ++i) counts[i] = BoxText(form, kCounts[i]);
  return counts;
}

}  // namespace

ChiPresenter::ChiPresenter(const Face& face) : Presenter(face) {
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_clear", [this] { cmd_clear_Click(); });
  On(Event::kClick, "cmd_saveValue", [this] { cmd_saveValue_Click(); });
}

void ChiPresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const ChiSquareOutcome out = ChiSquareCompute(ReadCounts(m_form));
  // A refusal returns before any box is written, so the earlier results stay on show.
  if (TellRefusals(m_form, m_user, out.refusals)) return;
  m_has_run = true;
  const ChiSquareBoxes& b = out.boxes;
  m_form.SetText("txt_totalExp", b.totalExp);
  for (std::size_t i = 0; i < 3; ++i) {
    m_form.SetText(kObserved[i], b.obs[i]);
    m_form.SetText(kExpected[i], b.exp[i]);
    m_form.SetText(kExpectedCounts[i], b.expN[i]);
    m_form.SetText(kChi[i], b.chi[i]);
  }
  m_form.SetText("txt_totalchi", b.totalChi);
}

void ChiPresenter::cmd_clear_Click() {
  // The typed counts are emptied along with every result box.
  for (const auto* column : {&kCounts, &kObserved, &kExpected, &kExpectedCounts, &kChi}) {
    for (const char* box : *column) m_form.SetText(box, "");
  }
  m_form.SetText("txt_totalExp", "");
  m_form.SetText("txt_totalchi", "");
}

void ChiPresenter::cmd_saveValue_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  if (!m_has_run) {
    m_user.Tell("Nothing to save", Tone::kPlain, kProgramTitle);
    return;
  }
  // The counts are read as they stand now, not as the last Ok used them.
  const std::array<std::string, 3> counts = ReadCounts(m_form);
  ChiSquareBoxes boxes;
  for (std::size_t i = 0; i < 3; ++i) {
    boxes.obs[i] = m_form.Text(kObserved[i]);
    boxes.exp[i] = m_form.Text(kExpected[i]);
    boxes.expN[i] = m_form.Text(kExpectedCounts[i]);
    boxes.chi[i] = m_form.Text(kChi[i]);
  }
  boxes.totalExp = m_form.Text("txt_totalExp");
  boxes.totalChi = m_form.Text("txt_totalchi");
  // The lambdas copy counts, boxes and decimal, so the save works from this snapshot of the
  // window.
  const char decimal = m_form.Decimal();
  m_files.SaveReport(
      true, [=] { return ChiSquareReport(counts, boxes, decimal); },
      [=] { return ChiSquareTable(counts, boxes); });
}

}  // namespace maravel
