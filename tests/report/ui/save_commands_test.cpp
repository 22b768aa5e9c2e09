#include "report/ui/save_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <csignal>

#include "plot/ui/plot_widget.h"
#include "report/report_writer.h"
#include "shell/ui/run_driver.h"
#include "support/csv_check.h"
#include "support/run_wait.h"
#include "support/scripted_interaction.h"

namespace maravel {
namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A table with every kind of field that needs care in a file.
DataTable Table() {
  DataTable table({"gen.", "p", "name"});
  table.AddRow({std::int64_t{0}, 0.1, std::string("a, \"b\"")});
  table.AddRow({std::int64_t{1}, 1.0 / 3, std::string("two\nlines")});
  return table;
}

TEST(SaveCommandsTest, DialogsAskForTextAndPictureFiles) {
  ScriptedInteraction io;
  SaveTextDialog(io);
  SavePictureDialog(io);
  ASSERT_EQ(io.save_requests.size(), 2u);
  EXPECT_EQ(io.save_requests[0].filter,
            "Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
  EXPECT_EQ(io.save_requests[0].defaultExtension, "txt");
  EXPECT_EQ(io.save_requests[1].filter,
            "Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png");
  EXPECT_EQ(io.save_requests[1].defaultExtension, "bmp");
}

TEST(SaveCommandsTest, SaveFileBeforeARunSaysSoAndAsksNothing) {
  ScriptedInteraction io;
  bool built = false;
  EXPECT_FALSE(SaveReportCommand(
      io, false,
      [&] {
        built = true;
        return std::string("x");
      },
      [&] {
        built = true;
        return DataTable();
      }));
  ASSERT_EQ(io.messages.size(), 1u);
  EXPECT_EQ(io.messages[0].text, "No data to save");
  EXPECT_EQ(io.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(io.messages[0].title, "Ostrel");
  EXPECT_TRUE(io.save_requests.empty());
  EXPECT_FALSE(built);
}

TEST(SaveCommandsTest, SaveFileWritesTheReportBytesOrNothingWhenCancelled) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  const QString path = dir.filePath("report.txt");
  io.save_answers = {path};
  EXPECT_TRUE(SaveReportCommand(
      io, true, [] { return std::string("Drift\r\n\r\n"); }, Table));
  EXPECT_EQ(Read(path), QByteArray("Drift\r\n\r\n"));
  EXPECT_TRUE(io.messages.empty());
  // Cancelled: the report is not even built.
  bool built = false;
  EXPECT_FALSE(SaveReportCommand(
      io, true,
      [&] {
        built = true;
        return std::string();
      },
      [&] {
        built = true;
        return DataTable();
      }));
  EXPECT_FALSE(built);
  EXPECT_TRUE(io.messages.empty());
}

// The name's ending decides, in any case: ".csv" writes the table, every
// other name the text report, and only the one written is built.
TEST(SaveCommandsTest, ACsvNameSavesTheTableAndAnyOtherNameTheTextReport) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  const struct {
    const char* name;
    bool csv;
  } cases[] = {{"report.csv", true}, {"REPORT.CSV", true},  {"report.txt", false},
               {"report", false},    {"report.dat", false}, {"report.csv.txt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    io.save_answers = {path};
    int texts = 0, tables = 0;
    EXPECT_TRUE(SaveReportCommand(
        io, true,
        [&] {
          ++texts;
          return std::string("Drift\r\n");
        },
        [&] {
          ++tables;
          return Table();
        }));
    EXPECT_EQ(texts, c.csv ? 0 : 1);
    EXPECT_EQ(tables, c.csv ? 1 : 0);
    if (c.csv) {
      EXPECT_EQ(ParseCsv(Read(path)), (CsvRecords{{"gen.", "p", "name"},
                                                  {"0", "0.1", "a, \"b\""},
                                                  {"1", "0.3333333333333333", "two\nlines"}}));
    } else {
      EXPECT_EQ(Read(path), QByteArray("Drift\r\n"));
    }
  }
  EXPECT_TRUE(io.messages.empty());
}

// A file is read anywhere: its numbers carry a point whatever the locale.
// "Copy data" goes to a spreadsheet of this user: its numbers are written as
// the locale writes them. A plot without a table has nothing to copy.
TEST(SaveCommandsTest, FilesTakeAPointAndCopiedDataTheLocalesSeparator) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QTemporaryDir dir;
  ScriptedInteraction io;
  io.save_answers = {dir.filePath("t.csv")};
  EXPECT_TRUE(SaveReportCommand(
      io, true, [] { return std::string(); }, Table));
  PlotWidget plot("pct_test");
  EXPECT_EQ(plot.Data(), "");
  SetPlotTable(plot, {});
  EXPECT_EQ(plot.Data(), "");
  int made = 0;
  SetPlotTable(plot, [&made] {
    ++made;
    return Table();
  });
  EXPECT_EQ(made, 0);
  const std::string copied = plot.Data();
  QLocale::setDefault(before);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Read(dir.filePath("t.csv")).toStdString(), CsvText(Table()));
  EXPECT_TRUE(Read(dir.filePath("t.csv")).contains("\r\n0,0.1,"));
  EXPECT_EQ(ParsePlotData(copied), (CsvRecords{{"gen.", "p", "name"},
                                               {"0", "0,1", "a, \"b\""},
                                               {"1", "0,3333333333333333", "two\nlines"}}));
}

// A report written as a run of its window: the table of a CSV name streamed
// a block of rows a piece, the text report for any other name.
TEST(SaveCommandsTest, AReportRunWritesTheTableOfACsvName) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  QWidget window;
  RunDriver driver(io);
  RunSession run(driver, &window);
  run.PlaceStopButton(QRect(0, 0, 10, 10));
  const std::int64_t rows = 10000;
  const auto table = [rows] {
    return DataTable({"gen.", "p"}, rows, [](std::int64_t row) {
      return TableRow{row, 1.0 / static_cast<double>(row + 1)};
    });
  };
  const auto text = [] {
    return std::make_unique<ReportParts>(
        '.', [](ReportWriter& w) { w.Write("Drift", Sep::kEndLine); }, 0, nullptr);
  };
  io.save_answers = {dir.filePath("big.csv"), dir.filePath("big.txt")};
  SaveReportInRun(run, io, true, text, table);
  ASSERT_TRUE(WaitForRun(&window));
  SaveReportInRun(run, io, true, text, table);
  ASSERT_TRUE(WaitForRun(&window));
  EXPECT_TRUE(io.messages.empty());
  const QByteArray csv = Read(dir.filePath("big.csv"));
  EXPECT_EQ(csv.toStdString(), CsvText(table()));
  const CsvRecords records = ParseCsv(csv);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(rows) + 1);
  EXPECT_EQ(records[3], (std::vector<std::string>{"2", "0.3333333333333333"}));
  EXPECT_EQ(Read(dir.filePath("big.txt")), QByteArray("Drift\r\n"));
  // Before a run: nothing asked, nothing built.
  SaveReportInRun(
      run, io, false, [] { return std::unique_ptr<ReportStream>(); },
      []() -> DataTable {
        ADD_FAILURE() << "built";
        return {};
      });
  ASSERT_EQ(io.messages.size(), 1u);
  EXPECT_EQ(io.messages[0].text, "No data to save");
  EXPECT_EQ(io.save_requests.size(), 2u);
}

TEST(SaveCommandsTest, AReportThatCannotBeWrittenIsToldAndNothingIsReportedSaved) {
  QTemporaryDir dir;
  // A folder standing where the file should go cannot be replaced, not even by root.
  const QString path = dir.filePath("taken");
  ASSERT_TRUE(QDir().mkdir(path));
  ScriptedInteraction io;
  io.save_answers = {path};
  EXPECT_FALSE(SaveReportCommand(
      io, true, [] { return std::string("data"); }, Table));
  ASSERT_EQ(io.messages.size(), 1u);
  EXPECT_EQ(io.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(io.messages[0].text.contains(path));
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(SaveCommandsTest, AReportIntoAMissingFolderIsTold) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  const QString path = dir.filePath("no/such/folder/report.txt");
  EXPECT_FALSE(WriteReportFile(io, path, "data"));
  ASSERT_EQ(io.messages.size(), 1u);
  EXPECT_TRUE(io.messages[0].text.startsWith("The file "));
  EXPECT_FALSE(QFile::exists(path));
}

TEST(SaveCommandsTest, SavePictureWritesTheFormatTheNameAsksForAtTheLogicalSize) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  PlotWidget plot("pct_test");
  plot.resize(120, 80);
  plot.show();
  plot.SetUserScale(0, 0, 120, 80);
  plot.ClearSurface();
  plot.FillBox(10, 20, 30, 40, Rgb{200, 0, 0});
  const struct {
    const char* name;
    const char* format;
    const char* magic;
  } cases[] = {
      {"pic.bmp", "BMP", "BM"},
      {"pic.png", "PNG", "\x89PNG\r\n"},
      {"PIC.PNG", "PNG", "\x89PNG\r\n"},
      {"pic", "BMP", "BM"},
      {"pic.jpg", "JPEG", "\xFF\xD8\xFF"},
      {"pic.JPEG", "JPEG", "\xFF\xD8\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    io.save_answers = {path};
    EXPECT_TRUE(SavePictureCommand(io, plot));
    EXPECT_TRUE(Read(path).startsWith(c.magic));
    const QImage saved(path, c.format);
    ASSERT_EQ(saved.size(), QSize(120, 80));
    // JPEG keeps colours only nearly.
    const auto near = [](QRgb a, QRgb b) {
      return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
             std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    EXPECT_TRUE(near(saved.pixel(20, 30), qRgb(200, 0, 0)));
    EXPECT_TRUE(near(saved.pixel(5, 5), qRgb(255, 255, 255)));
    if (qstrcmp(c.format, "JPEG") != 0) {
      EXPECT_EQ(saved.pixel(20, 30), qRgb(200, 0, 0));
    }
    QFile::remove(path);
  }
  // A name whose ending is no picture format is not given other contents.
  const QString gif = dir.filePath("pic.gif");
  io.save_answers = {gif};
  EXPECT_FALSE(SavePictureCommand(io, plot));
  ASSERT_EQ(io.messages.size(), 1u);
  EXPECT_EQ(io.messages[0].text,
            QStringLiteral("The file %1 could not be saved: a picture is written as a BMP (.bmp), "
                           "PNG (.png) or JPEG (.jpg) file: end the name with one of these.")
                .arg(gif));
  io.messages.clear();
  // Cancelled: nothing written.
  EXPECT_FALSE(SavePictureCommand(io, plot));
  EXPECT_TRUE(io.messages.empty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(SaveCommandsTest, APictureThatCannotBeWrittenIsTold) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  PlotWidget plot("pct_test");
  plot.resize(40, 30);
  plot.show();
  plot.ClearSurface();
  const QString path = dir.filePath("missing/pic.png");
  io.save_answers = {path};
  EXPECT_FALSE(SavePictureCommand(io, plot));
  ASSERT_EQ(io.messages.size(), 1u);
  EXPECT_TRUE(
      io.messages[0].text.startsWith(QStringLiteral("The file %1 could not be saved: ").arg(path)));
  EXPECT_EQ(io.messages[0].kind, MessageKind::Warning);
}

// While it lives, files of this process cannot grow beyond `bytes`: a write
// past it fails as a full disk does, with the system's reason.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, m_old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_old_handler);
  }

 private:
  rlimit m_old{};
  void (*m_old_handler)(int) = nullptr;
};

// A file that runs out of room is told with the reason, never as "Unknown
// error", and nothing is left of it: reports written at once or piece by
// piece in a run, and pictures.
TEST(SaveCommandsTest, AFileThatRunsOutOfRoomSaysWhyAndLeavesNothing) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  const QString reason = QStringLiteral("File too large");
  const std::string big(100000, 'x');
  PlotWidget plot("pct_test");
  plot.resize(400, 400);
  plot.show();
  plot.ClearSurface();

  QWidget window;
  RunDriver driver(io);
  RunSession run(driver, &window);
  run.PlaceStopButton(QRect(0, 0, 10, 10));
  const QString piecewise = dir.filePath("pieces.txt");
  {
    const FileSizeLimit limit(4096);
    EXPECT_FALSE(WriteReportFile(io, dir.filePath("report.txt"), big));
    EXPECT_FALSE(WritePictureFile(io, plot.LogicalImage(), dir.filePath("pic.bmp")));
    WriteReportInRun(run, io, piecewise,
                     std::make_unique<ReportParts>(
                         '.', [](ReportWriter&) {}, 100,
                         [&big](ReportWriter& w, std::int64_t) {
                           w.Write(big.substr(0, 1000), Sep::kEndLine);
                         }));
    ASSERT_TRUE(WaitForRun(&window));
  }
  ASSERT_EQ(io.messages.size(), 3u);
  for (const auto& message : io.messages) {
    SCOPED_TRACE(message.text.toStdString());
    EXPECT_TRUE(message.text.endsWith(QStringLiteral("could not be saved: ") + reason));
    EXPECT_EQ(message.kind, MessageKind::Warning);
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace maravel
