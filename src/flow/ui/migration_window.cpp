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
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

MigrationWindow::MigrationWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  OfferPictureSaving(*this, m_context.interaction);
}

void MigrationWindow::Bind(const Form& form, MigrationFrameKind kind) {
  m_form = form;
  form.spinner->SetBuddy(form.generations);
  PlotWidget* plot = form.plot;
  QFont plot_font(QStringLiteral("Arial"));
  plot_font.setPointSizeF(8.25);
  plot->setFont(plot_font);
  plot->SetBackColor(Rgb{255, 255, 255});
  plot->SetCrossCursor(true);
  SetMigrationScale(*plot, kind);

  connect(form.cmd_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(); });
  connect(form.cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
  connect(form.cmd_save_picture, &QPushButton::clicked, this,
          [this, plot] { SavePictureCommand(m_context.interaction, *plot); });
  connect(form.cmd_clear_screen, &QPushButton::clicked, this, [plot] { plot->ClearSurface(); });
  connect(plot, &PlotWidget::MouseMove, this,
          [plot](double x, double y) { plot->SetToolTip(MigrationPointerText(x, y)); });
}

int MigrationWindow::SpinnerGenerations() const {
  return std::clamp<int>(RoundToInt16(ReadBox(m_form.generations)).value_or(0), 0, 10000);
}

void MigrationWindow::ShowFrequencyTexts(
    const std::array<std::array<std::string, 4>, 2>& texts) const {
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t r = 0; r < 4; ++r) m_form.results[c][r]->setText(ToQString(texts[c][r]));
  }
}

}  // namespace maravel
