#include "report/ui/save_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <csignal>

#include "plot/ui/plot_widget.h"
#include "report/report_writer.h"
#include "shell/ui/run_driver.h"
#include "support/csv_check.h"
#include "support/every_kind_of_drawing.h"
#include "support/plot_widget_internals.h"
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
            QStringLiteral("Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|"
                           "PNG at 2\u00d7 resolution (*@2x.png)|*@2x.png|"
                           "PNG at 4\u00d7 resolution (*@4x.png)|*@4x.png|"
                           "Scalable Vector Graphics (*.svg)|*.svg|PDF (*.pdf)|*.pdf"));
  EXPECT_EQ(io.save_requests[1].defaultExtension, "bmp");
  EXPECT_FALSE(io.save_requests[1].offerCaption);
  // Save picture offers the caption line, off unless the user asks for it.
  EXPECT_EQ(SavePictureChoice(io).caption, false);
  ASSERT_EQ(io.save_requests.size(), 3u);
  EXPECT_EQ(io.save_requests[2].filter, kPictureFilter);
  EXPECT_TRUE(io.save_requests[2].offerCaption);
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
                           "PNG (.png, @2x.png or @4x.png), JPEG (.jpg), SVG (.svg) or PDF (.pdf) "
                           "file: end the name with one of these.")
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

// How a saved picture looks, whatever its format, `scale` times its logical
// size: PNG and BMP as read back, SVG as Qt renders it, PDF as poppler renders
// it (its page is as many points as the picture is logical pixels).
QImage Rendered(const QString& path, QSize logical, int scale) {
  const QSize size = logical * scale;
  if (path.endsWith(QLatin1String(".svg"))) {
    QSvgRenderer svg(path);
    if (!svg.isValid()) return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
  }
  if (path.endsWith(QLatin1String(".pdf"))) {
    const QString out = path + QStringLiteral(".rendered");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                    QString::number(72 * scale), path, out});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return QImage();
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  }
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool HavePdfRenderer() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Key pixels of the drawing of every kind, `offset` logical pixels into `image`.
void ExpectEveryKind(const QImage& image, int scale, QPoint offset = QPoint()) {
  for (const KeyPixel& key : EveryKindKeys()) {
    SCOPED_TRACE(key.what);
    const QColor seen = LogicalPixel(image, key.at + offset, scale);
    EXPECT_TRUE(Near(seen, key.color))
        << seen.name().toStdString() << " instead of " << key.color.name().toStdString();
  }
  EXPECT_GT(DarkPixels(image, EveryKindText().translated(offset), scale), 8 * scale * scale);
}

// The same plot saved in every format shows the same picture: the same
// drawing at the same logical places, thin lines one logical pixel thick, at
// the logical size (BMP, PNG), drawn anew at 2× and 4×, or as vectors.
TEST(SaveCommandsTest, EveryFormatShowsTheSameLogicalPicture) {
  if (!HavePdfRenderer())
    GTEST_SKIP() << "pdftoppm (poppler-utils, which ./dev installs) is missing";
  QTemporaryDir dir;
  ScriptedInteraction io;
  PlotWidget plot("pct_kinds");
  plot.resize(kKindsWidth, kKindsHeight);
  plot.show();
  DrawEveryKind(plot);
  const QSize logical(kKindsWidth, kKindsHeight);
  const struct {
    const char* name;
    const char* magic;
    int size_scale;  // of the file itself
  } cases[] = {
      {"kinds.bmp", "BM", 1},         {"kinds.png", "\x89PNG", 1}, {"kinds@2x.png", "\x89PNG", 2},
      {"KINDS@4X.PNG", "\x89PNG", 4}, {"kinds.svg", "<?xml", 1},   {"kinds.pdf", "%PDF", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    io.save_answers = {path};
    ASSERT_TRUE(SavePictureCommand(io, plot));
    EXPECT_TRUE(Read(path).startsWith(c.magic));
    const QImage file = Rendered(path, logical, c.size_scale);
    ASSERT_EQ(file.size(), logical * c.size_scale);
    ExpectEveryKind(file, c.size_scale);
    // Drawn at that resolution, not blown up from the logical size.
    if (c.size_scale > 1) {
      EXPECT_GT(SplitPixels(file, c.size_scale), 20);
    }
    if (c.size_scale == 1) {
      // Vectors stay sharp at any size: a thin line is one logical pixel thick at 4× too.
      const QImage fine = Rendered(path, logical, 4);
      if (path.endsWith(QLatin1String(".svg")) || path.endsWith(QLatin1String(".pdf"))) {
        ASSERT_EQ(fine.size(), logical * 4);
        ExpectEveryKind(fine, 4);
        EXPECT_TRUE(Near(fine.pixelColor(400, 79), Qt::white));
        EXPECT_TRUE(Near(fine.pixelColor(400, 84), Qt::white));
      }
    }
  }
  EXPECT_TRUE(io.messages.empty());
  // In the SVG a line of draw width 1 is a stroke 1 logical pixel wide; none is wider than 3.
  const QString svg = QString::fromUtf8(Read(dir.filePath("kinds.svg")));
  EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 200 150\"")));
  QSet<QString> widths;
  const QRegularExpression stroke(QStringLiteral("stroke-width=\"([^\"]*)\""));
  for (auto it = stroke.globalMatch(svg); it.hasNext();) widths.insert(it.next().captured(1));
  EXPECT_EQ(widths, QSet<QString>({"1", "2", "3"}));
}

// Several plots make one picture in every format, each in its place and
// kept to its own area: nothing drawn past a plot's edge shows on the next.
TEST(SaveCommandsTest, SeveralPlotsMakeOnePictureInEveryFormat) {
  if (!HavePdfRenderer())
    GTEST_SKIP() << "pdftoppm (poppler-utils, which ./dev installs) is missing";
  QTemporaryDir dir;
  ScriptedInteraction io;
  PlotWidget top("pct_top");
  PlotWidget bottom("pct_bottom");
  for (PlotWidget* plot : {&top, &bottom}) {
    plot->resize(kKindsWidth, kKindsHeight);
    plot->show();
    DrawEveryKind(*plot);
  }
  // A narrower plot is centred under the wider one, on the first one's paper.
  PlotWidget narrow("pct_narrow");
  narrow.resize(100, 50);
  narrow.show();
  narrow.SetBackColor(Rgb{255, 255, 0});
  narrow.ClearSurface();
  for (const char* name : {"stack.png", "stack@2x.png", "stack.svg", "stack.pdf"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    const int scale = QString::fromLatin1(name).contains(QLatin1String("@2x")) ? 2 : 1;
    io.save_answers = {path};
    ASSERT_TRUE(SavePicturesCommand(io, {&top, &bottom, &narrow}));
    const QImage stacked = Rendered(path, QSize(200, 350), scale);
    ASSERT_EQ(stacked.size(), QSize(200, 350) * scale);
    ExpectEveryKind(stacked, scale);
    ExpectEveryKind(stacked, scale, QPoint(0, 150));
    // Lines past a plot's edges stay off its neighbours: the top plot's below
    // its bottom, the bottom plot's above its top.
    EXPECT_TRUE(Near(LogicalPixel(stacked, QPoint(100, 160), scale), Qt::white));
    EXPECT_TRUE(Near(LogicalPixel(stacked, QPoint(100, 140), scale), Qt::white));
    EXPECT_TRUE(Near(LogicalPixel(stacked, QPoint(100, 325), scale), Qt::yellow));
    EXPECT_TRUE(Near(LogicalPixel(stacked, QPoint(20, 325), scale), Qt::white));

    const QString side = dir.filePath(QStringLiteral("side-") + QString::fromLatin1(name));
    io.save_answers = {side};
    ASSERT_TRUE(SavePicturesCommand(io, {&top, &bottom}, kAppTitle, PlotArrangement::kSideBySide));
    const QImage beside = Rendered(side, QSize(400, 150), scale);
    ASSERT_EQ(beside.size(), QSize(400, 150) * scale);
    ExpectEveryKind(beside, scale);
    ExpectEveryKind(beside, scale, QPoint(200, 0));
    // The right plot's line left of its edge stays off the left plot.
    EXPECT_TRUE(Near(LogicalPixel(beside, QPoint(190, 75), scale), Qt::white));
  }
  EXPECT_TRUE(io.messages.empty());
}

// With the box ticked, the picture grows by a caption line above the plot:
// the window's caption and what the user typed into its boxes.
TEST(SaveCommandsTest, ACaptionLineNamesTheToolAndItsInputs) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Genetic Drift"));
  auto* populations = new QLineEdit(QStringLiteral("10"), &window);
  populations->setAccessibleName(QStringLiteral("Number of populations"));
  auto* size = new QLineEdit(QStringLiteral(" 100 "), &window);
  size->setAccessibleName(QStringLiteral("Population size"));
  auto* hidden = new QLineEdit(QStringLiteral("1"), &window);
  hidden->setAccessibleName(QStringLiteral("w1"));
  hidden->hide();
  auto* result = new QLineEdit(QStringLiteral("0.25"), &window);
  result->setAccessibleName(QStringLiteral("Result"));
  result->setReadOnly(true);
  auto* empty = new QLineEdit(&window);
  empty->setAccessibleName(QStringLiteral("Empty"));
  auto* plot = new PlotWidget(QStringLiteral("pct_kinds"), &window);
  plot->resize(kKindsWidth, kKindsHeight);
  QWidget::setTabOrder(size, populations);
  window.show();
  DrawEveryKind(*plot);
  OfferPictureSaving(window, io);

  EXPECT_EQ(PictureCaptionFor(*plot),
            "Genetic Drift: Population size = 100, Number of populations = 10");
  const QString png = dir.filePath(QStringLiteral("captioned.png"));
  io.save_answers = {png};
  io.caption_answers = {true};
  ASSERT_TRUE(SavePictureCommand(io, *plot));
  const QImage captioned = Rendered(png, QSize(), 1);
  ASSERT_EQ(captioned.width(), kKindsWidth);
  const int band = captioned.height() - kKindsHeight;
  EXPECT_GT(band, 10);
  EXPECT_GT(DarkPixels(captioned, QRect(0, 0, kKindsWidth, band), 1), 50);
  EXPECT_TRUE(captioned.copy(0, band, kKindsWidth, kKindsHeight) ==
              plot->LogicalImage().convertToFormat(QImage::Format_RGB32));
  // The same line in a vector picture, as text; and a window's own hook.
  SetPictureCaption(window, [] { return QStringLiteral("Drift, as the window tells it"); });
  const QString svg = dir.filePath(QStringLiteral("captioned.svg"));
  io.save_answers = {svg};
  io.caption_answers = {true};
  ASSERT_TRUE(SavePictureCommand(io, *plot));
  EXPECT_TRUE(Read(svg).contains(">Drift, as the window tells it</text>"));
  // Not asked for: no caption, the picture as the plot is.
  io.save_answers = {png};
  ASSERT_TRUE(SavePictureCommand(io, *plot));
  EXPECT_EQ(QImage(png).size(), QSize(kKindsWidth, kKindsHeight));
  // The context menu's "Save picture…" saves through the same command.
  io.save_answers = {dir.filePath(QStringLiteral("menu.pdf"))};
  PictureSaverOf (*plot)(*plot);
  EXPECT_TRUE(Read(dir.filePath(QStringLiteral("menu.pdf"))).startsWith("%PDF"));
  EXPECT_TRUE(io.messages.empty());
}

// A plot whose drawing grew too large to keep still saves as pixels at its
// logical size; at 2×, 4× or as vectors the user is told why not.
TEST(SaveCommandsTest, APlotTooLargeToDrawAgainSavesOnlyAtItsOwnSize) {
  QTemporaryDir dir;
  ScriptedInteraction io;
  PlotWidget plot("pct_large");
  plot.resize(100, 100);
  plot.show();
  PlotWidgetInternals::LimitDrawing(plot, 1000);
  plot.SetUserScale(0, 0, 100, 100);
  plot.ClearSurface();
  std::vector<PlotPoint> many;
  for (int i = 0; i < 200; ++i) many.push_back({i * 0.5, 50.0 + i % 3});
  plot.DrawPolyline(many);
  for (const char* name : {"large.bmp", "large.png"}) {
    io.save_answers = {dir.filePath(QString::fromLatin1(name))};
    EXPECT_TRUE(SavePictureCommand(io, plot)) << name;
  }
  EXPECT_TRUE(io.messages.empty());
  for (const char* name : {"large@2x.png", "large@4x.png", "large.svg", "large.pdf"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    io.save_answers = {path};
    io.messages.clear();
    EXPECT_FALSE(SavePictureCommand(io, plot));
    ASSERT_EQ(io.messages.size(), 1u);
    EXPECT_EQ(io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(io.messages[0].text,
              QStringLiteral("The file %1 could not be saved: this plot is too large to be saved "
                             "at 2\u00d7 or 4\u00d7 resolution or as SVG or PDF: save it as a BMP "
                             "or PNG file.")
                  .arg(path));
    EXPECT_FALSE(QFile::exists(path));
  }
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
