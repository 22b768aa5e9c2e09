#pragma once

// The controls the mutation window and the two-way window share: the input
// frame with its small A <-> a diagram, the hidden result frame, the plot and
// the two save buttons. Each window's form holds them under the same names;
// each window wires them to its own state.

#include <QString>

#include "report/ui/save_commands.h"
#include "selection/mutation.h"
#include "shell/ui/form_window.h"
#include "shell/ui/up_down.h"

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

// A window of the form `Ui` over a presenter of the shared controls: what its
// form cannot say is the spinner's box and the title of what saving a picture
// from the plot's menu tells.
template <class Ui>
class MutationControlsWindow : public PresenterWindow<Ui> {
 public:
  MutationControlsWindow(const ToolContext& context,
                         const typename PresenterWindow<Ui>::MakePresenter& make,
                         const QString& title)
      : PresenterWindow<Ui>(context, make) {
    Ui& ui = this->Widgets();
    ui.UpDown1->SetBuddy(ui.txt_gen);
    OfferPictureSaving(*this, context.interaction, title);
  }
};

}  // namespace maravel
