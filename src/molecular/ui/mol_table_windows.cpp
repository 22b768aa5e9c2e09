#include "molecular/ui/mol_table_windows.h"

#include <QPalette>
#include <QPushButton>
#include <QTableView>

#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"
#include "ui_mol_dist_window.h"
#include "ui_mol_poly_window.h"

namespace maravel {

TextTableModel::TextTableModel(int columns, const QFont& heading_font, const QBrush& heading_brush,
                               QObject* parent)
    : QAbstractTableModel(parent),
      m_columns(columns),
      m_heading_font(heading_font),
      m_heading_brush(heading_brush) {}

void TextTableModel::SetTable(TextTable table) {
  beginResetModel();
  m_table = std::move(table);
  endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_table.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns;
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::vector<std::string>& row = m_table[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  if (column >= row.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(row[column]);
    case Qt::FontRole:
      return index.row() == 0 ? QVariant(m_heading_font) : QVariant();
    case Qt::BackgroundRole:
      return index.row() == 0 ? QVariant(m_heading_brush) : QVariant();
    default:
      return {};
  }
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TableGrid::Bind(QWidget& window, Interaction& interaction, QTableView& grid,
                     const std::vector<int>& column_widths, QPushButton& cmd_save_file) {
  m_interaction = &interaction;
  m_grid = &grid;
  QFont heading_font = window.font();
  heading_font.setBold(true);
  m_model = new TextTableModel(static_cast<int>(column_widths.size()), heading_font,
                               window.palette().brush(QPalette::Button), &window);
  grid.setModel(m_model);
  for (int c = 0; c < static_cast<int>(column_widths.size()); ++c) {
    grid.setColumnWidth(c, column_widths[static_cast<std::size_t>(c)]);
  }
  QObject::connect(&cmd_save_file, &QPushButton::clicked, &window,
                   [this] { cmd_save_file_Click(); });
}

void TableGrid::Fill(TextTable table, DataTable values) {
  m_model->SetTable(std::move(table));
  m_data = std::move(values);
  m_grid->scrollToTop();
}

void TableGrid::cmd_save_file_Click() {
  SaveReportCommand(
      *m_interaction, true, [this] { return m_report(Table()); }, [this] { return m_data; });
}

MolPolyWindow::MolPolyWindow(const ToolContext& context, QWidget* parent)
    : MolTableWindow(context, parent, PairwiseReport) {
  BindGrid(*m_ui->grd_poly, {Twips(3000), Twips(3000), Twips(1500)}, *m_ui->cmd_save_file);
}

MolPolyWindow::~MolPolyWindow() = default;

MolDistWindow::MolDistWindow(const ToolContext& context, QWidget* parent)
    : MolTableWindow(context, parent, SiteDistributionReport) {
  BindGrid(*m_ui->grd_dist,
           {Twips(900), Twips(1050), Twips(1050), Twips(1050), Twips(1050), Twips(1050)},
           *m_ui->cmd_save_file);
}

MolDistWindow::~MolDistWindow() = default;

}  // namespace maravel
