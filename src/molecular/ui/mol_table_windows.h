#pragma once

// The two companion tables of frm_mol. frm_mol fills a table by handing it
// the cell texts (row 0 the heading row); the grid shows them and "Save
// Values" writes the same texts in the table's own report layout, so a saved
// file always holds what the grid shows. Opening a table again refills it.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "molecular/tables.h"
#include "shell/ui/tool_context.h"

class QPushButton;
class QTableWidget;

namespace maravel {

class MolTableWindow : public QWidget {
 public:
  void Fill(const TextTable& table);
  const TextTable& table() const { return m_table; }

 protected:
  MolTableWindow(const ToolContext& context, QWidget* parent, const char* form_name,
                 const QString& caption, const char* grid_name,
                 const std::vector<int>& column_widths,
                 std::function<std::string(const TextTable&)> report);

 private:
  void cmd_save_file_Click();

  ToolContext m_context;
  std::function<std::string(const TextTable&)> m_report;
  TextTable m_table;
  QTableWidget* m_grid;
  QPushButton* cmd_save_file;
};

// frm_mol2: the proportion of differing sites of every pair.
class MolPolyWindow : public MolTableWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol2";
  explicit MolPolyWindow(const ToolContext& context, QWidget* parent = nullptr);
};

// frm_mol4: the proportion of each base and of gaps site by site.
class MolDistWindow : public MolTableWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol4";
  explicit MolDistWindow(const ToolContext& context, QWidget* parent = nullptr);
};

}  // namespace maravel
