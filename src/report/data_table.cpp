/*
 * Holds tabular data and turns it into delimited text. A table keeps rows added to it, or asks its
 * RowSource for each row by index; RowCount and Row choose between the two by whether a source was
 * given. Each cell is rendered by CellText and quoted as the dialect requires. Each record ends
 * with the dialect's line end. The whole text is the header followed by every row. CsvPieces
 * yields the same CSV text in blocks: the header as piece zero, then up to 4096 rows a piece.
 */
#include "report/data_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <type_traits>
#include <utility>

namespace maravel {

DataTable::DataTable(std::vector<std::string> columns) : m_columns(std::move(columns)) {}

DataTable::DataTable(std::vector<std::string> columns, std::int64_t rows, RowSource source)
    : m_columns(std::move(columns)),
      m_made_rows(std::max<std::int64_t>(rows, 0)),
      m_source(std::move(source)) {}

void DataTable::AddRow(TableRow row) { m_rows.push_back(std::move(row)); }

std::int64_t DataTable::RowCount() const {
  // Once a source is given, rows added with AddRow are not counted or read.
  return m_source ? m_made_rows : static_cast<std::int64_t>(m_rows.size());
}

TableRow DataTable::Row(std::int64_t row) const {
  // No bounds check here: `row` must lie in [0, RowCount()).
  return m_source ? m_source(row) : m_rows[static_cast<std::size_t>(row)];
}

namespace {

template <typename Real>
std::string RealText(Real value, char decimal) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // The shortest digits that read back as the value, as d.ddde±XX; a plain
  // form is made of the same digits, since a fixed to_chars writes every digit
  // of a large float's exact value.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  std::string text;
  // 1.5e-07 has exponent -7 and keeps the scientific text; 123.45 gives "1.2345e+02", exponent 2,
  // and takes the plain branch.
  if (value == 0 || exponent < -5 || exponent >= 16) {
    text = scientific;
  } else {
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
      if (c >= '0' && c <= '9') digits.push_back(c);
    }
    if (exponent < 0) {
      // For 1.5e-03 the digits are "15" and the text is "0." plus two zeros plus "15", i.e.
      // "0.0015".
      text.assign("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    } else {
      // For 123.45 the digits are "12345" and the first three are whole, giving "123" and then
      // ".45"; for 1e+02 the single digit is padded to "100" and no point is written.
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() < whole) digits.append(whole - digits.size(), '0');
      text = digits.substr(0, whole);
      if (digits.size() > whole) text.append(".").append(digits, whole);
    }
    if (negative) text.insert(text.begin(), '-');
  }
  // Zero took the scientific branch above; its text is replaced here, keeping only its sign.
  if (value == 0) text = std::signbit(value) ? "-0" : "0";
  // Runs after the text is complete; the text holds at most one '.', the one in the mantissa.
  if (decimal != '.') std::replace(text.begin(), text.end(), '.', decimal);
  return text;
}

struct Dialect {
  char separator;
  std::string_view line_end;
  char decimal;
};

constexpr Dialect kCsv{',', "\r\n", '.'};

void AppendField(std::string& out, std::string_view field, const Dialect& dialect) {
  // For example, the field He said "hi" is written as "He said ""hi""". Under TSV a tab triggers
  // quoting, while a comma does not.
  const bool quoted = field.find_first_of(dialect.separator) != std::string_view::npos ||
                      field.find_first_of("\"\r\n") != std::string_view::npos;
  if (!quoted) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

template <typename Fields, typename Text>
void AppendRecord(std::string& out, const Fields& fields, const Dialect& dialect, Text text) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(dialect.separator);
    AppendField(out, text(fields[i]), dialect);
  }
  out.append(dialect.line_end);
}

void AppendHeader(std::string& out, const DataTable& table, const Dialect& dialect) {
  AppendRecord(out, table.Columns(), dialect,
               [](const std::string& name) -> std::string_view { return name; });
}

void AppendRows(std::string& out, const DataTable& table, std::int64_t first, std::int64_t end,
                const Dialect& dialect) {
  for (std::int64_t row = first; row < end; ++row) {
    // Each row is written with as many fields as it holds; the column count is not imposed on it.
    AppendRecord(out, table.Row(row), dialect,
                 [&dialect](const TableCell& cell) { return CellText(cell, dialect.decimal); });
  }
}

std::string DelimitedText(const DataTable& table, const Dialect& dialect) {
  std::string out;
  AppendHeader(out, table, dialect);
  AppendRows(out, table, 0, table.RowCount(), dialect);
  return out;
}

// The header, then the rows a block at a time.
class CsvPieces : public ReportStream {
 public:
  // Ceiling division: 10000 rows give (10000 + 4095) / 4096 = 3 blocks, and with the header 4
  // pieces.
  explicit CsvPieces(DataTable table)
      : m_table(std::move(table)),
        m_blocks((m_table.RowCount() + kRowsPerPiece - 1) / kRowsPerPiece) {}

  // An empty table has no blocks, so it yields only the header piece.
  bool AtEnd() const override { return m_done > m_blocks; }
  std::string NextPiece() override {
    std::string out;
    if (m_done == 0) {
      AppendHeader(out, m_table, kCsv);
    } else {
      // Piece n covers rows from (n - 1) * 4096 up to the row count or n * 4096, whichever is
      // lower. For 10000 rows, the last piece covers rows 8192 to 9999.
      const std::int64_t first = (m_done - 1) * kRowsPerPiece;
      AppendRows(out, m_table, first, std::min(m_table.RowCount(), first + kRowsPerPiece), kCsv);
    }
    ++m_done;
    return out;
  }
  std::int64_t PiecesDone() const override { return m_done; }
  std::int64_t PieceCount() const override { return m_blocks + 1; }

 private:
  static constexpr std::int64_t kRowsPerPiece = 4096;
  DataTable m_table;
  std::int64_t m_blocks;
  std::int64_t m_done = 0;
};

}  // namespace

std::string CellText(const TableCell& cell, char decimal) {
  return std::visit(
      [decimal](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(value);
        } else {
          // A float goes to to_chars as a float, so it gets the shortest digits for single
          // precision rather than those of its widened double.
          return RealText(value, decimal);
        }
      },
      cell);
}

std::string CsvText(const DataTable& table) { return DelimitedText(table, kCsv); }

std::unique_ptr<ReportStream> CsvStream(DataTable table) {
  return std::make_unique<CsvPieces>(std::move(table));
}

std::string TsvText(const DataTable& table, char decimal) {
  // Returns no text at all, not even a header.
  if (table.RowCount() == 0) return {};
  return DelimitedText(table, Dialect{'\t', "\n", decimal});
}

}  // namespace maravel
