#include "report/ui/save_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>

#include "plot/ui/plot_widget.h"
#include "report/report_writer.h"
#include "shell/ui/run_driver.h"
#include "support/run_wait.h"
#include "support/scripted_interaction.h"

namespace maravel {
namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SaveCommandsTest, DialogsAskForTextAndPictureFiles) {
  ScriptedInteraction io;
  SaveTextDialog(io);
  SavePictureDialog(io);
  ASSERT_EQ(io.save_requests.size(), 2u);
  EXPECT_EQ(io.save_requests[0].filter, "Text Files(*.txt)|*.txt");
  EXPECT_EQ(io.save_requests[0].defaultExtension, "txt");
  EXPECT_EQ(io.save_requests[1].filter,
            "Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png");
  EXPECT_EQ(io.save_requests[1].defaultExtension, "bmp");
}

TEST(SaveCommandsTest, SaveFileBeforeARunSaysSoAndAsksNothing) {
  ScriptedInteraction io;
  bool built = false;
  EXPECT_FALSE(SaveReportCommand(io, false, [&] {
    built = true;
    return std::string("x");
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
  EXPECT_TRUE(SaveReportCommand(io, true, [] { return std::string("Drift\r\n\r\n"); }));
  EXPECT_EQ(Read(path), QByteArray("Drift\r\n\r\n"));
  EXPECT_TRUE(io.messages.empty());
  // Cancelled: the report is not even built.
  bool built = false;
  EXPECT_FALSE(SaveReportCommand(io, true, [&] {
    built = true;
    return std::string();
  }));
  EXPECT_FALSE(built);
  EXPECT_TRUE(io.messages.empty());
}

TEST(SaveCommandsTest, AReportThatCannotBeWrittenIsToldAndNothingIsReportedSaved) {
  QTemporaryDir dir;
  // A folder standing where the file should go cannot be replaced, not even by root.
  const QString path = dir.filePath("taken");
  ASSERT_TRUE(QDir().mkdir(path));
  ScriptedInteraction io;
  io.save_answers = {path};
  EXPECT_FALSE(SaveReportCommand(io, true, [] { return std::string("data"); }));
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
