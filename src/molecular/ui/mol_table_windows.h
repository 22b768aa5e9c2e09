#pragma once

// The two companion tables of frm_mol. frm_mol fills a table by handing it
// the cell texts (row 0 the heading row); the grid shows them and "Save
// Values" writes the same texts in the table's own report layout, so a saved
// file always holds what the grid shows. Opening a table again refills it.

#include <QTableWidgetItem>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "molecular/tables.h"
#include "shell/ui/tool_context.h"

class QPushButton;
class QTableWidget;

namespace maravel {

namespace Ui {
class MolPolyWindow;
class MolDistWindow;
}  // namespace Ui

// A table's cells as grid items, row by row. Items are plain data until a
// grid takes them, so a run can make them off the GUI thread.
using GridItems = std::vector<std::vector<std::unique_ptr<QTableWidgetItem>>>;
GridItems MakeGridItems(const TextTable& table);

class MolTableWindow : public QWidget {
 public:
  void Fill(const TextTable& table);
  // Fill with the items of `table` made beforehand (MakeGridItems).
  void Fill(TextTable table, GridItems items);
  const TextTable& Table() const { return m_table; }

 protected:
  MolTableWindow(const ToolContext& context, QWidget* parent,
                 std::function<std::string(const TextTable&)> report);
  // The form's grid, its column widths (a form cannot give them) and its
  // "Save Values" button.
  void BindGrid(QTableWidget& grid, const std::vector<int>& column_widths,
                QPushButton& cmd_save_file);

 private:
  void cmd_save_file_Click();

  ToolContext m_context;
  std::function<std::string(const TextTable&)> m_report;
  TextTable m_table;
  QTableWidget* m_grid = nullptr;
};

// frm_mol2: the proportion of differing sites of every pair.
class MolPolyWindow : public MolTableWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol2";
  explicit MolPolyWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MolPolyWindow() override;

 private:
  std::unique_ptr<Ui::MolPolyWindow> m_ui;
};

// frm_mol4: the proportion of each base and of gaps site by site.
class MolDistWindow : public MolTableWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol4";
  explicit MolDistWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MolDistWindow() override;

 private:
  std::unique_ptr<Ui::MolDistWindow> m_ui;
};

}  // namespace maravel
