#pragma once

// The controls the mutation window and the two-way window share: the input
// frame with its small A <-> a diagram, the hidden result frame, the plot and
// the two save buttons. Each window's form holds them under the same names;
// each window wires them to its own state.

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

// The shared controls of a window's form, whose plot is `plot`.
template <class Form>
MutationControls MutationControlsOf(const Form& ui, PlotWidget* plot) {
  return {ui.txt_p,   ui.txt_rate_m, ui.txt_rate_v,    ui.txt_gen,
          ui.UpDown1, ui.cmd_ok,     ui.frm_mut_freqs, ui.lbl_p,
          ui.lbl_q,   plot,          ui.cmd_save_pic,  ui.cmd_savefile};
}

// What a form cannot say: the plot's scale and colour, the spinner's box, the
// help topics and the read-out of the value under the pointer.
void SetUpMutationControls(const MutationControls& c);

// "Ok": runs the model on the typed boxes of `form`, tells its refusals under
// `title` as the run reaches them and shows the result frame.
void RunMutationCommand(QWidget& form, const MutationControls& c, MutationState& state,
                        MutationWindowState& window, Interaction& interaction,
                        const QString& title);

}  // namespace maravel
