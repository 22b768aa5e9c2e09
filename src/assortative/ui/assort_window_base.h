#pragma once

// The assortative windows on the desktop: the shared Designer form, under
// each window's own name, over an AssortPresenter, which holds everything
// they do. The window keeps only what a form cannot say: the generations
// spinner's box steps it from the keyboard.

#include "assortative/assort_presenter.h"
#include "shell/ui/form_window.h"

namespace maravel {

class MatingMatrixPanel;

namespace Ui {
class AssortWindowBase;
}

// What the companion views' buttons open: the Cartesian view of the shared
// history and the equilibrium view of a model.
AssortPresenter::Views AssortViews(const ToolContext& context);

class AssortWindow : public PresenterWindow<Ui::AssortWindowBase> {
 public:
  AssortWindow(const ToolContext& context, const char* form_name, const MakePresenter& make);
  ~AssortWindow() override;

 protected:
  // The generations spinner takes no focus: its read-only box steps it from
  // the keyboard, as the boxes of the other windows' spinners do.
  bool eventFilter(QObject* watched, QEvent* event) override;

  MatingMatrixPanel& Matrix();
};

}  // namespace maravel
