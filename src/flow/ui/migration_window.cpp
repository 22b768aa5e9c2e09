/*
 * Binds the spinner to the generations box and gives the plot a white background and a cross
 * pointer.
 */
#include "flow/ui/migration_window.h"

#include "plot/ui/plot_widget.h"
#include "shell/ui/up_down.h"

namespace maravel {

void PrepareMigrationWindow(UpDown& spinner, QLineEdit& generations, PlotWidget& plot) {
  spinner.SetBuddy(&generations);
  SetUpPlot(plot, Rgb{255, 255, 255});
  plot.SetCrossCursor(true);
}

}  // namespace maravel
