#include "flow/ui/wahlund_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"
#include "ui_wahlund_window.h"

namespace maravel {

WahlundWindow::WahlundWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent) {
  const Ui::WahlundWindow& ui = *m_ui;
  m_inputs = {ui.txt_p1, ui.txt_p2, ui.txt_p3, ui.txt_p4, ui.txt_p5, ui.txt_f};
  m_populations = {{{ui.lbl_a1, ui.lbl_b1, ui.lbl_c1},
                    {ui.lbl_a2, ui.lbl_b2, ui.lbl_c2},
                    {ui.lbl_a3, ui.lbl_b3, ui.lbl_c3},
                    {ui.lbl_a4, ui.lbl_b4, ui.lbl_c4},
                    {ui.lbl_a5, ui.lbl_b5, ui.lbl_c5}}};
  m_expected = {ui.lbl_e1, ui.lbl_e2, ui.lbl_e3};
  m_observed = {ui.lbl_o1, ui.lbl_o2, ui.lbl_o3};
  connect(ui.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
}

WahlundWindow::~WahlundWindow() = default;

void WahlundWindow::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_context.interaction, *this)) return;
  const Ui::WahlundWindow& ui = *m_ui;
  WahlundInputs typed{};
  for (std::size_t i = 0; i < 6; ++i) typed[i] = ReadBox(m_inputs[i]);
  const UnitInputCheck check = CheckWahlundInputs(typed);
  for (std::size_t i = 0; i < static_cast<std::size_t>(check.accepted); ++i) m_stored[i] = typed[i];
  if (ShowRefusals(m_context.interaction, *this, check.refusals)) return;
  const WahlundResult r = calculus(m_stored, LocaleDecimal());
  auto set = [](QLabel* label, const std::string& text) { label->setText(ToQString(text)); };
  set(ui.lbl_avgp, r.avgP);
  set(ui.lbl_varp, r.varP);
  for (std::size_t k = 0; k < 5; ++k) {
    for (std::size_t c = 0; c < 3; ++c) set(m_populations[k][c], r.populations[k][c]);
  }
  for (std::size_t c = 0; c < 3; ++c) {
    set(m_expected[c], r.expected[c]);
    set(m_observed[c], r.observed[c]);
  }
  set(ui.lbl_fst, r.fst);
  set(ui.lbl_fit, r.fit);
  set(ui.lbl_fis, r.fis);
}

}  // namespace maravel
