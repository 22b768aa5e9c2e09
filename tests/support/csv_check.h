#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <optional>
#include <string>

#include "report/data_table.h"
#include "support/csv_reader.h"

namespace maravel {

// Python's csv module reading `bytes` in its strict mode (UTF-8, the dialect
// spreadsheets write); nullopt when there is no python3 on this machine.
// A text it refuses fails the test.
inline std::optional<CsvRecords> ReadCsvWithPython(const QByteArray& bytes, char separator = ',') {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import csv, io, json, sys\n"
                                        "text = sys.stdin.buffer.read().decode('utf-8')\n"
                                        "rows = csv.reader(io.StringIO(text, newline=''), "
                                        "delimiter=sys.argv[1], strict=True)\n"
                                        "json.dump(list(rows), sys.stdout)\n"),
                         QString(QLatin1Char(separator))});
  if (!process.waitForStarted()) return std::nullopt;
  process.write(bytes);
  process.closeWriteChannel();
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << "Python's csv module refused the text: "
                  << process.readAllStandardError().toStdString();
    return CsvRecords{};
  }
  CsvRecords records;
  for (const QJsonValue& row : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
    records.emplace_back();
    for (const QJsonValue& field : row.toArray()) {
      records.back().push_back(field.toString().toStdString());
    }
  }
  return records;
}

// The records of a saved CSV file as real readers see them: the strict
// RFC 4180 reader, and Python's csv module where there is one, which must agree.
inline CsvRecords ParseCsv(const QByteArray& bytes) {
  const std::optional<CsvRecords> strict = ReadStrictCsv(bytes.toStdString());
  if (!strict) {
    ADD_FAILURE() << "Not RFC 4180 text: " << bytes.left(200).toStdString();
    return {};
  }
  if (const std::optional<CsvRecords> python = ReadCsvWithPython(bytes)) {
    EXPECT_EQ(*python, *strict);
  }
  return *strict;
}

// What "Copy data" gives, read as a spreadsheet pastes it: tab-separated
// records ended by LF, by the strict reader and by Python's where there is one.
inline CsvRecords ParsePlotData(const std::string& text) {
  const std::optional<CsvRecords> strict = ReadStrictCsv(text, '\t', "\n");
  if (!strict) {
    ADD_FAILURE() << "Not tab-separated records: " << text.substr(0, 200);
    return {};
  }
  if (const std::optional<CsvRecords> python =
          ReadCsvWithPython(QByteArray::fromStdString(text), '\t')) {
    EXPECT_EQ(*python, *strict);
  }
  return *strict;
}

// A field read back as the number it was written from.
inline double Number(const std::string& field) { return std::stod(field); }
inline float Single(const std::string& field) { return std::stof(field); }

}  // namespace maravel
