#include "report/ui/save_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "plot/ui/plot_widget.h"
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
      {"pic.bmp", "BMP", "BM"},          {"pic.png", "PNG", "\x89PNG\r\n"},
      {"PIC.PNG", "PNG", "\x89PNG\r\n"}, {"pic", "BMP", "BM"},
      {"pic.jpg", "BMP", "BM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    io.save_answers = {path};
    EXPECT_TRUE(SavePictureCommand(io, plot));
    EXPECT_TRUE(Read(path).startsWith(c.magic));
    const QImage saved(path, c.format);
    ASSERT_EQ(saved.size(), QSize(120, 80));
    EXPECT_EQ(saved.pixel(20, 30), qRgb(200, 0, 0));
    EXPECT_EQ(saved.pixel(5, 5), qRgb(255, 255, 255));
    QFile::remove(path);
  }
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

}  // namespace
}  // namespace maravel
