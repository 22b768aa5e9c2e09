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
#include <string>
#include <utility>
#include <vector>

#include "molecular/tables.h"
#include "shell/ui/form_window.h"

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

// The grid of a table window, the numbers behind its cells and its "Save
// Values" button.
class TableGrid {
 public:
  explicit TableGrid(std::function<std::string(const TextTable&)> report)
      : m_report(std::move(report)) {}
  TableGrid(const TableGrid&) = delete;
  TableGrid& operator=(const TableGrid&) = delete;

  // The form's grid in `window`, its column widths (a form cannot give them)
  // and its "Save Values" button.
  void Bind(QWidget& window, Interaction& interaction, QTableView& grid,
            const std::vector<int>& column_widths, QPushButton& cmd_save_file);
  void Fill(TextTable table, DataTable values);
  const TextTable& Table() const { return m_model->Table(); }

 private:
  void cmd_save_file_Click();

  std::function<std::string(const TextTable&)> m_report;
  Interaction* m_interaction = nullptr;
  DataTable m_data;
  TextTableModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
};

template <class Form>
class MolTableWindow : public FormWindow<Form> {
 public:
  void Fill(TextTable table, DataTable values) {
    m_table.Fill(std::move(table), std::move(values));
  }
  const TextTable& Table() const { return m_table.Table(); }

 protected:
  MolTableWindow(const ToolContext& context, QWidget* parent,
                 std::function<std::string(const TextTable&)> report)
      : FormWindow<Form>(context, parent), m_table(std::move(report)) {}
  void BindGrid(QTableView& grid, const std::vector<int>& column_widths,
                QPushButton& cmd_save_file) {
    m_table.Bind(*this, this->m_context.interaction, grid, column_widths, cmd_save_file);
  }

 private:
  TableGrid m_table;
};

// frm_mol2: the proportion of differing sites of every pair.
class MolPolyWindow : public MolTableWindow<Ui::MolPolyWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol2";
  explicit MolPolyWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MolPolyWindow() override;
};

// frm_mol4: the proportion of each base and of gaps site by site.
class MolDistWindow : public MolTableWindow<Ui::MolDistWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol4";
  explicit MolDistWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MolDistWindow() override;
};

}  // namespace maravel
