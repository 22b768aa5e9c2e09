/*
 * Serves a list of string rows to a Qt table view. SetRows swaps in new rows and headings inside a
 * model reset, so any attached view reloads completely. data answers only the display, font and
 * background roles, giving heading cells the stored font and brush.
 */
#include "shell/ui/rows_model.h"

#include <algorithm>
#include <utility>

#include "shell/ui/window_helpers.h"

namespace maravel {

RowsModel::RowsModel(int columns, const QFont& heading_font, const QBrush& heading_brush,
                     QObject* parent)
    : QAbstractTableModel(parent),
      m_columns(columns),
      m_heading_font(heading_font),
      m_heading_brush(heading_brush) {}

void RowsModel::SetRows(std::vector<std::vector<std::string>> rows, TableHeadings headings) {
  beginResetModel();
  m_rows = std::move(rows);
  m_headings = headings;
  // The column count only grows. It starts from the constructor's value and rises to the widest
  // row, so a start of 3 with rows of 2 and 5 cells gives 5, and a later, narrower set keeps 5.
  for (const auto& row : m_rows) m_columns = std::max(m_columns, static_cast<int>(row.size()));
  endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child was asked for, and this flat table has none.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns;
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::vector<std::string>& row = m_rows[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  // Rows shorter than the column count leave their trailing cells empty.
  if (column >= row.size()) return {};
  // A cell is a heading if it lies in the first `rows` rows or the first `columns` columns. With
  // both set to 1, cells (0,3) and (4,0) are headings and (2,2) is not.
  const bool heading = index.row() < m_headings.rows || index.column() < m_headings.columns;
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(row[column]);
    case Qt::FontRole:
      return heading ? QVariant(m_heading_font) : QVariant();
    case Qt::BackgroundRole:
      return heading ? QVariant(m_heading_brush) : QVariant();
    default:
      return {};
  }
}

Qt::ItemFlags RowsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace maravel
