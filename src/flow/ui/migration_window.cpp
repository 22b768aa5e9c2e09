#include "flow/ui/migration_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

void BindMigrationControls(QWidget& window, Interaction& interaction,
                           const MigrationControls& controls, MigrationFrameKind kind,
                           std::function<void()> cmd_ok_Click,
                           std::function<void()> cmd_save_file_Click) {
  controls.spinner->SetBuddy(controls.generations);
  PlotWidget* plot = controls.plot;
  SetUpPlot(*plot, Rgb{255, 255, 255});
  plot->SetCrossCursor(true);
  SetMigrationScale(*plot, kind);

  QObject::connect(controls.cmd_ok, &QPushButton::clicked, &window, std::move(cmd_ok_Click));
  QObject::connect(controls.cmd_save_file, &QPushButton::clicked, &window,
                   std::move(cmd_save_file_Click));
  QObject::connect(controls.cmd_save_picture, &QPushButton::clicked, &window,
                   [&interaction, plot] { SavePictureCommand(interaction, *plot); });
  QObject::connect(controls.cmd_clear_screen, &QPushButton::clicked, &window,
                   [plot] { plot->ClearSurface(); });
  QObject::connect(plot, &PlotWidget::MouseMove, &window,
                   [plot](double x, double y) { plot->SetToolTip(MigrationPointerText(x, y)); });
}

void PrepareMigrationWindow(UpDown& spinner, QLineEdit& generations, PlotWidget& plot) {
  spinner.SetBuddy(&generations);
  SetUpPlot(plot, Rgb{255, 255, 255});
  plot.SetCrossCursor(true);
}

int MigrationGenerations(const MigrationControls& controls) {
  return std::clamp<int>(RoundToInt16(ReadBox(controls.generations)).value_or(0), 0, 10000);
}

void ShowMigrationFrequencies(const MigrationControls& controls,
                              const std::array<std::array<std::string, 4>, 2>& texts) {
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t r = 0; r < 4; ++r) controls.results[c][r]->setText(ToQString(texts[c][r]));
  }
}

}  // namespace maravel
