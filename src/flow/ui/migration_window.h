#pragma once

// The body the three migration windows share: captioned input boxes on the
// left above "Ok" and the result frame, and on the right the plot surface with
// "Save Picture", "Save File" and "Clear Screen" under it. The builder wires
// what all three do alike (saving the picture, clearing the plot, the pointer
// read-out); each window connects its own "Ok" and "Save File".

#include <string>

#include "flow/migration_plot.h"
#include "flow/ui/frequency_frame.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace maravel {

class Interaction;
class PlotWidget;

struct MigrationWindowParts {
  QPushButton* cmd_ok = nullptr;
  PlotWidget* plot = nullptr;
  QPushButton* cmd_save_picture = nullptr;
  QPushButton* cmd_save_file = nullptr;
  QPushButton* cmd_clear_screen = nullptr;
};

struct MigrationPlotSpec {
  const char* name;
  int height;  // pixels; every migration plot is 453 wide
  MigrationFrameKind kind;
};

class MigrationWindowBuilder {
 public:
  // Names the window and gives it its caption and font.
  MigrationWindowBuilder(QWidget* window, const char* form_name, const char* caption);

  // A box with its caption in the next input row.
  QLineEdit* AddInput(const char* name, const char* caption, const char* text);
  // The read-only "Generations to run" box, "100", with the spinner `UpDown1`
  // stepping it by 10 within 0 .. 10000.
  QLineEdit* AddGenerations(const char* name);

  // Adds "Ok", the result frame and the plot with its three buttons, fixes the
  // window's size and connects the picture, clearing and pointer commands.
  MigrationWindowParts Finish(Interaction& interaction, const FrequencyFrame& results,
                              const MigrationPlotSpec& plot);

 private:
  QWidget* m_window;
  QGridLayout* m_inputs;
  int m_rows = 0;
};

// The tooltips of "Ok" and the three plot buttons in the island windows.
void SetIslandButtonTips(const MigrationWindowParts& parts);

// The generations box as a count; it only changes through its spinner, which
// keeps it within 0 .. 10000.
int SpinnerGenerations(const QLineEdit* box);

// A refused island input: its plain message, then the focus on its box, which is emptied.
void RefuseIslandInput(Interaction& interaction, QLineEdit* box, const std::string& message);

}  // namespace maravel
