/*
 * Builds frm_quanti2's desktop window. MakePresentedWindow pairs the generated form with
 * Quanti2Presenter, and the extra setup step tunes the pct_freqs chart on the new window before it
 * is used.
 */
#include "frequencies/ui/quanti2_window.h"

#include <QLabel>

#include "frequencies/quanti2_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "ui_quanti2_window.h"

namespace maravel {

QWidget* MakeQuanti2Window(const ToolContext& context) {
  return MakePresentedWindow<Ui::Quanti2Window, Quanti2Presenter>(
      context, [](QWidget& window, Ui::Quanti2Window& ui) {
        PlotWidget& chart = *ui.pct_freqs;
        // The chart takes the palette's Base colour, the colour behind the window's input boxes,
        // split into the three components Rgb needs.
        const QColor box_colour = window.palette().color(QPalette::Base);
        chart.SetBackColor(Rgb{box_colour.red(), box_colour.green(), box_colour.blue()});
        // The captions laid over the chart's margins leave the pointer to the chart.
        for (QLabel* caption : chart.findChildren<QLabel*>()) {
          caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
      });
}

}  // namespace maravel
