#include "flow/ui/migration_window.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

void SetUpMigrationPlot(Interaction& interaction, PlotWidget& plot, QPushButton& save_picture,
                        QPushButton& clear_screen, MigrationFrameKind kind) {
  QFont plot_font(QStringLiteral("Arial"));
  plot_font.setPointSizeF(8.25);
  plot.setFont(plot_font);
  plot.SetBackColor(Rgb{255, 255, 255});
  plot.SetCrossCursor(true);
  SetMigrationScale(plot, kind);

  Interaction* io = &interaction;
  PlotWidget* surface = &plot;
  QObject::connect(&save_picture, &QPushButton::clicked, surface,
                   [io, surface] { SavePictureCommand(*io, *surface); });
  QObject::connect(&clear_screen, &QPushButton::clicked, surface,
                   [surface] { surface->ClearSurface(); });
  QObject::connect(surface, &PlotWidget::MouseMove, surface, [surface](double x, double y) {
    surface->SetToolTip(MigrationPointerText(x, y));
  });
}

int SpinnerGenerations(const QLineEdit* box) {
  return std::clamp<int>(RoundToInt16(ReadBox(box)).value_or(0), 0, 10000);
}

void ShowFrequencyTexts(const FrequencyLabels& labels,
                        const std::array<std::array<std::string, 4>, 2>& texts) {
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t r = 0; r < 4; ++r) labels[c][r]->setText(ToQString(texts[c][r]));
  }
}

}  // namespace maravel
