#pragma once

#include "common/files.h"

namespace maravel {

class Interaction;
class RunSession;
class WidgetForm;

// The desktop's Files: the save dialogs of Interaction and the writers of
// save_commands.h, over the plots of a window's form.
class DesktopFiles : public Files {
 public:
  DesktopFiles(Interaction& interaction, WidgetForm& form)
      : m_interaction(interaction), m_form(form) {}

  // The window's run, through which long reports are written.
  void SetSession(RunSession& session) { m_session = &session; }

  void SaveReport(bool has_run, std::function<std::string()> make_report,
                  std::function<DataTable()> make_table, std::string_view no_data_message,
                  std::string_view title) override;
  void SaveReportInRun(bool has_run, std::function<std::unique_ptr<ReportStream>()> make_report,
                       std::function<DataTable()> make_table,
                       std::string_view progress_bar) override;
  void SavePicture(std::string_view plot, std::string_view title,
                   std::string_view dialog_title) override;
  void SavePictures(const std::vector<std::string>& plots, bool side_by_side,
                    std::string_view title) override;
  void SetPlotData(std::string_view plot, std::function<DataTable()> make_table) override;
  std::unique_ptr<ByteSource> ReadFile(std::string_view path) override;

 private:
  Interaction& m_interaction;
  WidgetForm& m_form;
  RunSession* m_session = nullptr;
};

}  // namespace maravel
