#pragma once

// The controls the mutation window and the two-way window share: the input
// frame with its small A <-> a diagram, the hidden result frame, the plot and
// the two save buttons. Each window wires them to its own state.

#include <QString>

#include "selection/mutation.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace maravel {

class Interaction;
class PlotWidget;
class UpDown;

struct MutationControls {
  QGroupBox* Frame1;
  QLineEdit* txt_p;
  QLineEdit* txt_rate_m;
  QLineEdit* txt_rate_v;
  QLineEdit* txt_gen;
  UpDown* UpDown1;
  QPushButton* cmd_ok;
  QGroupBox* frm_mut_freqs;
  QLabel* lbl_p;
  QLabel* lbl_q;
  PlotWidget* plot;
  QPushButton* cmd_save_pic;
  QPushButton* cmd_savefile;
};

// Builds the shared controls on `window` (760 x 440 pixels); the buttons row
// under the plot leaves room on the right for a third button.
MutationControls BuildMutationControls(QWidget* window, const QString& p_caption,
                                       const QString& plot_name);

// "Ok": runs the model on the typed boxes, tells its messages under `title`,
// empties refused boxes, focuses the first and shows the result frame.
MutationOkOutcome RunMutationCommand(const MutationControls& c, MutationState& state,
                                     MutationWindowState& window, Interaction& interaction,
                                     const QString& title);

// Reads the value under the pointer as the mutation plot shows it.
void ConnectMutationReadOut(PlotWidget* plot);

}  // namespace maravel
