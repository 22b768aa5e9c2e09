#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "report/report_stream.h"

namespace maravel {

// One field of a data table: a text, a whole number, or a value of single or
// double precision, which keeps as many digits as read it back exactly.
using TableCell = std::variant<std::string, std::int64_t, float, double>;
using TableRow = std::vector<TableCell>;

// The numbers behind a report or a plot as a spreadsheet takes them: a row of
// column names, then the data rows. A table either holds its rows or makes each
// one as it is written, so that one of millions of rows is never held whole; a
// made row reads state that must outlive the table unchanged.
class DataTable {
 public:
  using RowSource = std::function<TableRow(std::int64_t row)>;

  DataTable() = default;
  explicit DataTable(std::vector<std::string> columns);
  DataTable(std::vector<std::string> columns, std::int64_t rows, RowSource source);

  // Only for a table that holds its rows.
  void AddRow(TableRow row);

  const std::vector<std::string>& Columns() const { return m_columns; }
  std::int64_t RowCount() const;
  TableRow Row(std::int64_t row) const;

 private:
  std::vector<std::string> m_columns;
  std::vector<TableRow> m_rows;
  std::int64_t m_made_rows = 0;
  RowSource m_source;
};

// A cell's text with `decimal` as the decimal separator: whole numbers in full;
// floats and doubles in the fewest digits that read back as the same value, in
// plain decimals from 1e-5 up to 1e16 and with an exponent ("1.5e-07") beyond;
// "Infinity", "-Infinity" and "NaN" otherwise.
std::string CellText(const TableCell& cell, char decimal = '.');

// Comma-separated values for a file (RFC 4180): a point as decimal separator
// whatever the locale, a field holding a comma, a quote or a line break quoted
// with its quotes doubled, and CR LF after every record, the header included.
std::string CsvText(const DataTable& table);
// The same a block of rows at a time, for writing a large table to disk.
std::unique_ptr<ReportStream> CsvStream(DataTable table);

// Tab-separated values for the clipboard, which spreadsheets paste into
// columns: `decimal` as the user's locale writes numbers, a field holding a
// tab, a quote or a line break quoted as in CSV, and LF after every record.
// Empty for a table without rows: there is nothing to copy.
std::string TsvText(const DataTable& table, char decimal = '.');

}  // namespace maravel
