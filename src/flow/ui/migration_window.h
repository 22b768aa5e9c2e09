#pragma once

// What the three migration windows share beyond their forms: the
// spinner-bound generations box, the plot with "Save Picture", "Clear Screen"
// and the pointer read-out wired alike, "Ok" and "Save File" handed to the
// window, and the result frame `fra_freqs_flow` filled.

#include <QWidget>
#include <array>
#include <string>

#include "flow/migration_plot.h"
#include "shell/ui/tool_context.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class PlotWidget;
class UpDown;

class MigrationWindow : public QWidget {
 protected:
  // The controls every migration form holds, under its own names.
  struct Form {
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

  MigrationWindow(const ToolContext& context, QWidget* parent);
  // Called once the form is set up: the plot's look (Arial 8.25, white paper,
  // cross pointer) and scale, and the commands of every control in `form`.
  void Bind(const Form& form, MigrationFrameKind kind);

  virtual void cmd_ok_Click() = 0;
  virtual void cmd_save_file_Click() = 0;

  // The generations box as a count; it only changes through its spinner,
  // which keeps it within 0 .. 10000.
  int SpinnerGenerations() const;
  void ShowFrequencyTexts(const std::array<std::array<std::string, 4>, 2>& texts) const;

  ToolContext m_context;
  Form m_form{};
};

}  // namespace maravel
