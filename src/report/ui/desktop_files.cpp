/*
 * Forwards each Files request from shared tool code to the Qt save commands. Plot and progress-bar
 * names become widgets of the window's form, and string views become QStrings. A plot name that
 * finds nothing makes SavePicture and SetPlotData do nothing, while SavePictures simply leaves it
 * out. Long reports need SetSession to have been called first; until then SaveReportInRun returns
 * without a dialog or a message.
 */
#include "report/ui/desktop_files.h"

#include <QFile>
#include <QProgressBar>
#include <utility>

#include "common/file_source.h"
#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/ui/widget_form.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

void DesktopFiles::SaveReport(bool has_run, std::function<std::string()> make_report,
                              std::function<DataTable()> make_table,
                              std::string_view no_data_message, std::string_view title) {
  SaveReportCommand(m_interaction, has_run, make_report, make_table, ToQString(no_data_message),
                    ToQString(title));
}

void DesktopFiles::SaveReportInRun(bool has_run,
                                   std::function<std::unique_ptr<ReportStream>()> make_report,
                                   std::function<DataTable()> make_table,
                                   std::string_view progress_bar) {
  // Without a session nothing happens at all, not even the "no data" warning, because the stepped
  // writer needs a RunSession to run in.
  if (m_session == nullptr) return;
  // An empty name means no bar. A found widget that is not a QProgressBar also gives null from
  // qobject_cast, and the writer accepts null.
  auto* bar =
      progress_bar.empty() ? nullptr : qobject_cast<QProgressBar*>(m_form.Find(progress_bar));
  maravel::SaveReportInRun(*m_session, m_interaction, has_run, make_report, make_table, bar);
}

void DesktopFiles::SavePicture(std::string_view plot, std::string_view title,
                               std::string_view dialog_title) {
  if (PlotWidget* widget = m_form.FindPlot(plot)) {
    SavePictureCommand(m_interaction, *widget, ToQString(title), ToQString(dialog_title));
  }
}

void DesktopFiles::SavePictures(const std::vector<std::string>& plots, bool side_by_side,
                                std::string_view title) {
  // Plots that cannot be found are skipped, so the picture may hold fewer surfaces than names.
  // With none found, SavePicturesCommand still shows its dialog and then writes nothing.
  std::vector<const PlotWidget*> widgets;
  for (const std::string& plot : plots) {
    if (const PlotWidget* widget = m_form.FindPlot(plot)) widgets.push_back(widget);
  }
  SavePicturesCommand(m_interaction, widgets, ToQString(title),
                      side_by_side ? PlotArrangement::kSideBySide : PlotArrangement::kStacked);
}

void DesktopFiles::SetPlotData(std::string_view plot, std::function<DataTable()> make_table) {
  if (PlotWidget* widget = m_form.FindPlot(plot)) SetPlotTable(*widget, std::move(make_table));
}

std::unique_ptr<ByteSource> DesktopFiles::ReadFile(std::string_view path) {
  // QFile::encodeName turns the path into the 8-bit form the platform's file calls expect, so a
  // name with non-ASCII characters reaches FileSource intact.
  return FileSource(QFile::encodeName(ToQString(path)).toStdString());
}

}  // namespace maravel
