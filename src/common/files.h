#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"
#include "common/user.h"
#include "report/data_table.h"
#include "report/report_stream.h"

namespace maravel {

class ByteSource;

// What leaves the program and what comes into it, through the user's dialogs:
// the same save path for every tool on a face.
class Files {
 public:
  virtual ~Files() = default;

  // A window's "Save": `no_data_message` when it has nothing to save yet,
  // otherwise the save dialog, then the report written under the chosen name
  // (its table as CSV where the name asks for it); a failure is told.
  virtual void SaveReport(bool has_run, std::function<std::string()> make_report,
                          std::function<DataTable()> make_table,
                          std::string_view no_data_message = kNoDataToSave,
                          std::string_view title = kProgramTitle) = 0;
  // The same for a report long to write: written piece by piece as a run of
  // the window, into a file that appears complete or not at all; the progress
  // bar, where given, counts the pieces.
  virtual void SaveReportInRun(bool has_run,
                               std::function<std::unique_ptr<ReportStream>()> make_report,
                               std::function<DataTable()> make_table,
                               std::string_view progress_bar = {}) = 0;
  // "Save picture": the picture dialog (with its own title, where given), then
  // the plot written; a failure is told with `title`.
  virtual void SavePicture(std::string_view plot, std::string_view title = kProgramTitle,
                           std::string_view dialog_title = {}) = 0;
  // The same for a window with several plots: one picture holding them, one
  // under the other or side by side.
  virtual void SavePictures(const std::vector<std::string>& plots, bool side_by_side,
                            std::string_view title = kProgramTitle) = 0;
  // What a plot's "Copy data" and its CSV give, made when asked for.
  virtual void SetPlotData(std::string_view plot, std::function<DataTable()> make_table) = 0;
  // The bytes of the file at `path`, as a file choice gave it, read so that a
  // file that blocks holds up neither the face nor a run that stops.
  virtual std::unique_ptr<ByteSource> ReadFile(std::string_view path) = 0;
};

}  // namespace maravel
