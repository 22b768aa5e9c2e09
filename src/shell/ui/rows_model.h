#pragma once

// A read-only table's cells as a grid view shows them: texts, with the heading
// rows and columns in a font and on a brush of their own. A view asks only
// for the cells it paints, so a table of any length is shown at once.

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <string>
#include <vector>

#include "common/form.h"

namespace maravel {

class RowsModel : public QAbstractTableModel {
 public:
  // At least `columns` columns, however narrow the rows.
  RowsModel(int columns, const QFont& heading_font, const QBrush& heading_brush, QObject* parent);

  void SetRows(std::vector<std::vector<std::string>> rows, TableHeadings headings);
  const std::vector<std::vector<std::string>>& Rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  int m_columns;
  QFont m_heading_font;
  QBrush m_heading_brush;
  std::vector<std::vector<std::string>> m_rows;
  TableHeadings m_headings;
};

}  // namespace maravel
