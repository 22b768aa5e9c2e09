#pragma once

// The desktop's part of the three migration windows, whose behaviour is a
// MigrationPresenter: what their forms cannot say, the spinner's box, the
// plot's Arial 8.25 and its cross pointer.

#include "shell/ui/form_window.h"

class QLineEdit;

namespace maravel {

class PlotWidget;
class UpDown;

void PrepareMigrationWindow(UpDown& spinner, QLineEdit& generations, PlotWidget& plot);

template <class Ui>
QWidget* MakeMigrationWindow(const ToolContext& context, QLineEdit* Ui::*generations,
                             PlotWidget* Ui::*plot,
                             const typename PresenterWindow<Ui>::MakePresenter& make) {
  return new PresenterWindow<Ui>(
      context,
      [generations, plot](QWidget&, Ui& ui) {
        PrepareMigrationWindow(*ui.UpDown1, *(ui.*generations), *(ui.*plot));
      },
      make);
}

}  // namespace maravel
