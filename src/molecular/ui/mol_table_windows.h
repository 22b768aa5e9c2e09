#pragma once

// The two companion tables of frm_mol. frm_mol fills a table by handing it
// the cell texts (row 0 the heading row) and the same values as numbers; the
// grid shows the texts and "Save Values" writes them in the table's own report
// layout, so a saved text file always holds what the grid shows, or the
// numbers at full precision to a CSV name. Opening a table again refills it.

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "molecular/tables.h"
#include "shell/ui/tool_context.h"

class QPushButton;
class QTableView;

namespace maravel {

namespace Ui {
class MolPolyWindow;
class MolDistWindow;
}  // namespace Ui

// The cells of a table as a grid shows them, row 0 (the heading row) bold on
// the button colour. A grid asks only for the cells it paints, so a table of
// any length is shown at once.
class TextTableModel : public QAbstractTableModel {
 public:
  TextTableModel(int columns, const QFont& heading_font, const QBrush& heading_brush,
                 QObject* parent);
  void SetTable(TextTable table);
  const TextTable& Table() const { return m_table; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  int m_columns;
  QFont m_heading_font;
  QBrush m_heading_brush;
  TextTable m_table;
};

class MolTableWindow : public QWidget {
 public:
  void Fill(TextTable table, DataTable values);
  const TextTable& Table() const { return m_model->Table(); }

 protected:
  MolTableWindow(const ToolContext& context, QWidget* parent,
                 std::function<std::string(const TextTable&)> report);
  // The form's grid, its column widths (a form cannot give them) and its
  // "Save Values" button.
  void BindGrid(QTableView& grid, const std::vector<int>& column_widths,
                QPushButton& cmd_save_file);

 private:
  void cmd_save_file_Click();

  ToolContext m_context;
  std::function<std::string(const TextTable&)> m_report;
  DataTable m_data;
  TextTableModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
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
