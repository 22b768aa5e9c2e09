#pragma once

// What the three migration windows share beyond their forms: the
// spinner-bound generations box, the plot with "Save Picture", "Clear Screen"
// and the pointer read-out wired alike, "Ok" and "Save File" handed to the
// window, and the result frame `fra_freqs_flow` filled.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "flow/migration_plot.h"
#include "shell/ui/form_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;
class UpDown;

// The controls every migration form holds, under its own names.
struct MigrationControls {
  UpDown* spinner;
  QLineEdit* generations;
  PlotWidget* plot;
  QPushButton* cmd_ok;
  QPushButton* cmd_save_picture;
  QPushButton* cmd_save_file;
  QPushButton* cmd_clear_screen;
  // The labels of `fra_freqs_flow`: two columns of p, P(AA), P(Aa), P(aa).
  std::array<std::array<QLabel*, 4>, 2> results;
};

// The plot's look (Arial 8.25, white paper, cross pointer) and scale, and the
// commands of every control of `window` in `controls`.
void BindMigrationControls(QWidget& window, Interaction& interaction,
                           const MigrationControls& controls, MigrationFrameKind kind,
                           std::function<void()> cmd_ok_Click,
                           std::function<void()> cmd_save_file_Click);
// The generations box as a count; it only changes through its spinner,
// which keeps it within 0 .. 10000.
int MigrationGenerations(const MigrationControls& controls);
void ShowMigrationFrequencies(const MigrationControls& controls,
                              const std::array<std::array<std::string, 4>, 2>& texts);

// The desktop's part of a migration window whose behaviour is a
// MigrationPresenter: what its form cannot say, the spinner's box, the plot's
// Arial 8.25 and its cross pointer.
void PrepareMigrationWindow(UpDown& spinner, QLineEdit& generations, PlotWidget& plot);

template <class Ui>
QWidget* MakeMigrationWindow(const ToolContext& context, QLineEdit* Ui::*generations,
                             PlotWidget* Ui::*plot,
                             const typename PresenterWindow<Ui>::MakePresenter& make) {
  return new PresenterWindow<Ui>(
      context,
      [generations, plot](QWidget&, Ui& ui) {
        PrepareMigrationWindow(*ui.UpDown1, *(ui.*generations), *(ui.*plot));
      },
      make);
}

// A migration window: its form, with the controls every migration form holds
// bound alike once the window is made.
template <class Form>
class MigrationWindow : public FormWindow<Form> {
 protected:
  using FormWindow<Form>::FormWindow;

  void Bind(const MigrationControls& controls, MigrationFrameKind kind) {
    m_controls = controls;
    BindMigrationControls(
        *this, this->m_context.interaction, controls, kind, [this] { cmd_ok_Click(); },
        [this] { cmd_save_file_Click(); });
  }

  virtual void cmd_ok_Click() = 0;
  virtual void cmd_save_file_Click() = 0;

  int SpinnerGenerations() const { return MigrationGenerations(m_controls); }
  void ShowFrequencyTexts(const std::array<std::array<std::string, 4>, 2>& texts) const {
    ShowMigrationFrequencies(m_controls, texts);
  }

 private:
  MigrationControls m_controls{};
};

}  // namespace maravel
