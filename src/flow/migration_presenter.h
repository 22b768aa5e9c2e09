#pragma once

// What frm_contisland, frm_twoisland and frm_flow share: the spinner-bound
// generations box read as a count, the plot on white paper in the migration
// frame's scale with "Save Picture", "Clear Screen" and the pointer read-out
// alike, "Ok" and "Save File" handed to the window, and the result frame
// `fra_freqs_flow` filled.

#include <array>
#include <string>

#include "common/presenter.h"
#include "flow/migration_plot.h"

namespace maravel {

class PlotSurface;

// The controls every migration form holds, under its own names.
struct MigrationControlNames {
  const char* plot;
  const char* generations;
  // The labels of `fra_freqs_flow`: two columns of p, P(AA), P(Aa), P(aa).
  std::array<std::array<const char*, 4>, 2> results;
};

class MigrationPresenter : public Presenter {
 public:
  void PointerMove(std::string_view plot, double x, double y) override;

 protected:
  MigrationPresenter(const Face& face, const MigrationControlNames& controls,
                     MigrationFrameKind kind);

  virtual void cmd_ok_Click() = 0;
  virtual void cmd_save_file_Click() = 0;

  PlotSurface& Plot();
  // The generations box as a count; it only changes through its spinner,
  // which keeps it within 0 .. 10000.
  int SpinnerGenerations() const;
  void ShowFrequencyTexts(const std::array<std::array<std::string, 4>, 2>& texts);

  const MigrationControlNames m_controls;
};

}  // namespace maravel
