#include "molecular/ui/mol_table_windows.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"
#include "ui_mol_dist_window.h"
#include "ui_mol_poly_window.h"

namespace maravel {

MolTableWindow::MolTableWindow(const ToolContext& context, QWidget* parent,
                               std::function<std::string(const TextTable&)> report)
    : QWidget(parent), m_context(context), m_report(std::move(report)) {}

void MolTableWindow::BindGrid(QTableWidget& grid, const std::vector<int>& column_widths,
                              QPushButton& cmd_save_file) {
  m_grid = &grid;
  for (int c = 0; c < static_cast<int>(column_widths.size()); ++c) {
    grid.setColumnWidth(c, column_widths[static_cast<std::size_t>(c)]);
  }
  connect(&cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
}

GridItems MakeGridItems(const TextTable& table) {
  GridItems items(table.size());
  for (std::size_t r = 0; r < table.size(); ++r) {
    for (const std::string& cell : table[r]) {
      items[r].push_back(std::make_unique<QTableWidgetItem>(ToQString(cell)));
    }
  }
  return items;
}

void MolTableWindow::Fill(const TextTable& table) { Fill(table, MakeGridItems(table)); }

void MolTableWindow::Fill(TextTable table, GridItems items) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_table = std::move(table);
  m_grid->setUpdatesEnabled(false);
  m_grid->clearContents();
  m_grid->setRowCount(static_cast<int>(items.size()));
  const QBrush fixed_row = palette().brush(QPalette::Button);
  QFont heading_font = font();
  heading_font.setBold(true);
  for (int r = 0; r < static_cast<int>(items.size()); ++r) {
    std::vector<std::unique_ptr<QTableWidgetItem>>& row = items[static_cast<std::size_t>(r)];
    for (int c = 0; c < m_grid->columnCount() && c < static_cast<int>(row.size()); ++c) {
      QTableWidgetItem* item = row[static_cast<std::size_t>(c)].release();
      if (r == 0) {
        item->setBackground(fixed_row);
        item->setFont(heading_font);
      }
      m_grid->setItem(r, c, item);
    }
  }
  m_grid->setUpdatesEnabled(true);
  m_grid->scrollToTop();
  QApplication::restoreOverrideCursor();
}

void MolTableWindow::cmd_save_file_Click() {
  const QString path = SaveTextDialog(m_context.interaction);
  if (path.isEmpty()) return;
  WriteReportFile(m_context.interaction, path, m_report(m_table));
}

MolPolyWindow::MolPolyWindow(const ToolContext& context, QWidget* parent)
    : MolTableWindow(context, parent, PairwiseReport), m_ui(std::make_unique<Ui::MolPolyWindow>()) {
  m_ui->setupUi(this);
  BindGrid(*m_ui->grd_poly, {Twips(3000), Twips(3000), Twips(1500)}, *m_ui->cmd_save_file);
}

MolPolyWindow::~MolPolyWindow() = default;

MolDistWindow::MolDistWindow(const ToolContext& context, QWidget* parent)
    : MolTableWindow(context, parent, SiteDistributionReport),
      m_ui(std::make_unique<Ui::MolDistWindow>()) {
  m_ui->setupUi(this);
  BindGrid(*m_ui->grd_dist,
           {Twips(900), Twips(1050), Twips(1050), Twips(1050), Twips(1050), Twips(1050)},
           *m_ui->cmd_save_file);
}

MolDistWindow::~MolDistWindow() = default;

}  // namespace maravel
