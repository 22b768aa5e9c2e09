/*
 * Drives frm_linkage1 through three clicks. "Ok" reads the four gamete boxes as text, lets
 * CalculateLinkage compute the results and update GameteFrequency in place, writes the returned
 * texts into the D, expected, difference and chi boxes, and unlocks "Histogram". "Histogram" and
 * "Save File" rebuild their numbers from the boxes, reading computed texts with the form's decimal
 * separator. HasLinkageData blocks saving until one "Ok" has succeeded.
 */
#include "linkage/linkage_presenter.h"

#include <array>
#include <string>
#include <utility>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/user.h"

namespace maravel {

namespace {

// Gamete order throughout: AB, Ab, aB, ab.
constexpr std::array<const char*, 4> kLink = {"txt_link1", "txt_link2", "txt_link3", "txt_link4"};
// kLinkR holds the expected frequencies, kLinkA the expected numbers and kDiff the
// typed-minus-expected differences, each in the gamete order above.
constexpr std::array<const char*, 4> kLinkR = {"txt_linkR1", "txt_linkR2", "txt_linkR3",
                                               "txt_linkR4"};
constexpr std::array<const char*, 4> kLinkA = {"txt_linkA1", "txt_linkA2", "txt_linkA3",
                                               "txt_linkA4"};
constexpr std::array<const char*, 4> kDiff = {"txtDiff1", "txtDiff2", "txtDiff3", "txtDiff4"};

}  // namespace

LinkagePresenter::LinkagePresenter(const Face& face, ShowHistogram show_histogram)
    : Presenter(face), m_show_histogram(std::move(show_histogram)) {
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
  On(Event::kClick, "cmd_histo", [this] { cmd_histo_Click(); });
  On(Event::kClick, "cmd_save_file", [this] { cmd_save_file_Click(); });
}

void LinkagePresenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  std::array<std::string, 4> typed;
  for (std::size_t k = 0; k < 4; ++k) typed[k] = BoxText(m_form, kLink[k]);
  // GameteFrequency is passed by reference: CalculateLinkage overwrites it only on success, and
  // any empty box falls back to the value stored by the last success.
  const LinkageOutcome outcome = CalculateLinkage(GameteFrequency, typed, m_form.Decimal());
  // A refused calculation leaves every result box and the Histogram button as they were.
  if (TellRefusals(m_form, m_user, outcome.refusals)) return;
  const LinkageTexts& t = *outcome.texts;
  m_form.SetText("txt_D", t.D);
  for (std::size_t k = 0; k < 4; ++k) {
    m_form.SetText(kLinkR[k], t.expectedFrequency[k]);
    m_form.SetText(kLinkA[k], t.expectedNumber[k]);
    m_form.SetText(kDiff[k], t.difference[k]);
  }
  m_form.SetText("txt_chi", t.chi);
  m_form.SetEnabled("cmd_histo", true);
  HasLinkageData = true;
}

void LinkagePresenter::cmd_histo_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  GameteArray observed{};
  GameteArray expected{};
  for (std::size_t k = 0; k < 4; ++k) {
    observed[k] = ReadBox(m_form, kLink[k]);
    // The expected number comes from its displayed text, so the bars use the rounded value the
    // user sees; the observed value is read from the typed box.
    expected[k] = ReadDisplayed(m_form.Text(kLinkA[k]), m_form.Decimal());
  }
  // If the face gave no callback, the click does nothing.
  if (m_show_histogram) m_show_histogram(observed, expected);
}

void LinkagePresenter::cmd_save_file_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  if (!HasLinkageData) {
    m_user.Tell(kNoDataToSave, Tone::kPlain, kProgramTitle);
    return;
  }
  // The texts are copied into the lambdas by value, so the report and table describe the boxes as
  // they stood at the click.
  LinkageReportTexts texts;
  for (std::size_t k = 0; k < 4; ++k) {
    texts.observed[k] = BoxText(m_form, kLink[k]);
    texts.expectedNumber[k] = m_form.Text(kLinkA[k]);
    texts.expectedFrequency[k] = m_form.Text(kLinkR[k]);
  }
  texts.chi = m_form.Text("txt_chi");
  texts.D = m_form.Text("txt_D");
  const char decimal = m_form.Decimal();
  m_files.SaveReport(
      true, [=] { return LinkageReport(texts, decimal); },
      [=] { return LinkageTable(texts, decimal); });
}

}  // namespace maravel
