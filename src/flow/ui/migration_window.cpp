#include "flow/ui/migration_window.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/numeric_input.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

MigrationWindowBuilder::MigrationWindowBuilder(QWidget* window, const char* form_name,
                                               const char* caption)
    : m_window(window), m_inputs(new QGridLayout) {
  window->setObjectName(form_name);
  window->setWindowTitle(caption);
  window->setFont(QFont("Arial", 9));
  m_inputs->setColumnMinimumWidth(0, 190);
}

QLineEdit* MigrationWindowBuilder::AddInput(const char* name, const char* caption,
                                            const char* text) {
  auto* box = new QLineEdit(text, m_window);
  box->setObjectName(name);
  box->setFixedWidth(60);
  auto* label = new QLabel(caption, m_window);
  label->setWordWrap(true);
  m_inputs->addWidget(label, m_rows, 0);
  m_inputs->addWidget(box, m_rows, 1);
  ++m_rows;
  return box;
}

QLineEdit* MigrationWindowBuilder::AddGenerations(const char* name) {
  QLineEdit* box = AddInput(name, "Generations to run", "100");
  box->setReadOnly(true);
  m_inputs->addWidget(new UpDown("UpDown1", box, 10, 0, 10000, m_window), m_rows - 1, 2);
  return box;
}

MigrationWindowParts MigrationWindowBuilder::Finish(Interaction& interaction,
                                                    const FrequencyFrame& results,
                                                    const MigrationPlotSpec& plot) {
  MigrationWindowParts parts;
  parts.cmd_ok = Button(m_window, "cmd_ok", "Ok");

  PlotWidget* surface = new PlotWidget(plot.name, m_window);
  parts.plot = surface;
  surface->setFixedSize(453, plot.height);
  QFont plot_font("Arial");
  plot_font.setPointSizeF(8.25);
  surface->setFont(plot_font);
  surface->SetBackColor(Rgb{255, 255, 255});
  surface->SetCrossCursor(true);
  SetMigrationScale(*surface, plot.kind);

  parts.cmd_save_picture = Button(m_window, "cmd_save_picture", "Save Picture");
  parts.cmd_save_file = Button(m_window, "cmd_save_file", "Save File");
  parts.cmd_clear_screen = Button(m_window, "cmd_clear_screen", "Clear Screen");

  auto* left = new QVBoxLayout;
  left->addLayout(m_inputs);
  left->addWidget(parts.cmd_ok, 0, Qt::AlignLeft);
  left->addWidget(results.frame);
  left->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(parts.cmd_save_picture);
  buttons->addWidget(parts.cmd_save_file);
  buttons->addWidget(parts.cmd_clear_screen);
  auto* right = new QVBoxLayout;
  right->addWidget(surface);
  right->addLayout(buttons);
  auto* top = new QHBoxLayout(m_window);
  top->addLayout(left);
  top->addLayout(right);
  top->setSizeConstraint(QLayout::SetFixedSize);
  m_window->setFixedSize(m_window->sizeHint());

  Interaction* io = &interaction;
  QObject::connect(parts.cmd_save_picture, &QPushButton::clicked, m_window,
                   [io, surface] { SavePictureCommand(*io, *surface); });
  QObject::connect(parts.cmd_clear_screen, &QPushButton::clicked, m_window,
                   [surface] { surface->ClearSurface(); });
  QObject::connect(surface, &PlotWidget::MouseMove, m_window, [surface](double x, double y) {
    surface->SetToolTip(MigrationPointerText(x, y));
  });
  return parts;
}

void SetIslandButtonTips(const MigrationWindowParts& parts) {
  parts.cmd_ok->setToolTip("Click here to start");
  parts.cmd_save_picture->setToolTip("Saves the picture in BMP format");
  parts.cmd_save_file->setToolTip("Saves the calculated values");
  parts.cmd_clear_screen->setToolTip("Clears the screen");
}

int SpinnerGenerations(const QLineEdit* box) {
  return std::clamp<int>(RoundToInt16(ReadBox(box)).value_or(0), 0, 10000);
}

void RefuseIslandInput(Interaction& interaction, QLineEdit* box, const std::string& message) {
  interaction.ShowMessage(ToQString(message), MessageKind::Plain, kAppTitle);
  box->setFocus();
  box->clear();
}

}  // namespace maravel
