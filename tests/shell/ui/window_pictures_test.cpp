// Pictures of every tool window as it opens and after its buttons have been
// pressed (fixed seed, saves answered with files), with the messages it showed
// and the files it wrote, for comparing two builds pixel by pixel and byte by
// byte: tests/window_pictures.sh drives it. Without MARAVEL_PICTURES_DIR it
// does nothing.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "shell/ui/tool_registry.h"
#include "support/app_harness.h"
#include "support/press_everything.h"

namespace maravel {
namespace {

void WriteText(const QString& path, const QStringList& lines) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

// Inputs that let the tools whose boxes start empty make a run.
void FillInputs(const QString& command, QWidget* tool) {
  FillRunnableInputs(command, tool);
  const std::pair<const char*, const char*> drift[] = {{"txt_population", "20"},
                                                       {"txt_generation", "60"},
                                                       {"txt_size", "30"},
                                                       {"txt_frequency", "0.5"}};
  const std::pair<const char*, const char*> chi[] = {
      {"txt_1", "25"}, {"txt_2", "40"}, {"txt_3", "35"}};
  const std::pair<const char*, const char*> markov[] = {{"txt_n", "8"}};
  const auto type = [&](const auto& boxes) {
    for (const auto& [box, text] : boxes) {
      if (auto* edit = tool->findChild<QLineEdit*>(QString::fromLatin1(box))) {
        if (edit->text().isEmpty()) edit->setText(QString::fromLatin1(text));
      }
    }
  };
  if (command.startsWith(QLatin1String("mnu_drift"))) type(drift);
  if (command == QLatin1String("mnu_chi")) type(chi);
  if (command == QLatin1String("mnu_markov")) type(markov);
}

// Presses every enabled, visible button of `window` once, as PressEverything
// does, but those that clear the boxes only `with_clear`.
void PressButtons(QWidget* window, bool with_clear) {
  QList<QPointer<QAbstractButton>> buttons;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) buttons << b;
  const QPointer<QWidget> alive(window);
  for (const QPointer<QAbstractButton>& b : buttons) {
    if (alive.isNull()) return;
    if (b.isNull() || !b->isEnabled() || !b->isVisibleTo(window)) continue;
    if (b->text() == QLatin1String("Close")) continue;
    if (!with_clear && b->text().contains(QLatin1String("Clear"))) continue;
    b->click();
    if (!alive.isNull()) WaitForRun(window);
    QApplication::processEvents();
  }
}

// How many pixels of two pictures differ (every pixel when their sizes do).
qint64 DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return qint64{std::max(a.width(), b.width())} * std::max(a.height(), b.height());
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  qint64 differ = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) differ += p[col] != q[col] ? 1 : 0;
  }
  return differ;
}

// Every file of `baseline` is in `dir` with the same pixels (pictures) or
// bytes (everything else), and `dir` has no file that `baseline` lacks.
void Compare(const QDir& dir, const QDir& baseline) {
  const QStringList made = dir.entryList(QDir::Files, QDir::Name);
  const QStringList before = baseline.entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(made, before);
  int compared = 0;
  for (const QString& name : before) {
    if (!made.contains(name)) continue;
    SCOPED_TRACE(name.toStdString());
    ++compared;
    if (name.endsWith(QLatin1String(".png"))) {
      const QImage now(dir.filePath(name));
      const QImage then(baseline.filePath(name));
      ASSERT_FALSE(now.isNull());
      EXPECT_EQ(DifferingPixels(now, then), 0);
    } else {
      EXPECT_EQ(AppHarness::ReadFile(dir.filePath(name)),
                AppHarness::ReadFile(baseline.filePath(name)));
    }
  }
  std::printf("compared %d files against %s\n", compared, qPrintable(baseline.path()));
}

TEST(WindowPicturesTest, EveryToolAsItOpensAndAfterEveryButton) {
  const QString out = qEnvironmentVariable("MARAVEL_PICTURES_DIR");
  if (out.isEmpty()) GTEST_SKIP() << "MARAVEL_PICTURES_DIR is not set";
  QDir dir(out);
  ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
  for (const QString& old : dir.entryList(QDir::Files)) dir.remove(old);

  // A text cursor that never blinks is drawn the same in every picture.
  QApplication::setCursorFlashTime(0);
  AppHarness app;
  app.state.random().SetFixedSeed(1);
  // The aligner writes its files beside the sequences, so they are a copy.
  const QString fasta = app.TempPath(QStringLiteral("unaligned.fas"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MARAVEL_TEST_DATA "/molecular/unaligned.fas"), fasta));
  for (const auto& [name, command] : ToolCommands()) {
    SCOPED_TRACE(name.toStdString());
    QAction* action = app.window.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr);
    app.io.messages.clear();
    app.io.save_answers.clear();
    app.io.open_answers = {fasta, fasta};
    // Files are saved under names that say which tool wrote them, in order;
    // the save dialog's own extension is kept.
    for (int n = 0; n < 40; ++n) {
      app.io.save_answers.push_back(
          dir.filePath(QStringLiteral("%1_file%2").arg(name).arg(n, 2, 10, QLatin1Char('0'))));
    }
    action->trigger();
    QApplication::processEvents();
    app.window.grab().save(dir.filePath(name + QStringLiteral("_open.png")));
    QMdiSubWindow* active = app.window.area().activeSubWindow();
    if (active != nullptr && active->widget() != nullptr) {
      QPointer<QWidget> window(active->widget());
      FillInputs(name, window);
      // Twice: what has results only after a run is pressed again, then Clear.
      for (const bool with_clear : {false, true}) {
        if (!window.isNull()) PressButtons(window, with_clear);
        QApplication::processEvents();
        app.window.grab().save(
            dir.filePath(name + (with_clear ? QStringLiteral("_pressed_again.png")
                                            : QStringLiteral("_pressed.png"))));
      }
    }
    WriteText(dir.filePath(name + QStringLiteral("_messages.txt")), app.io.MessageTexts());
    app.window.area().closeAllSubWindows();
    QApplication::processEvents();
  }
  // Pictures saved as PDF carry the time they were made.
  for (const QString& pdf : dir.entryList({QStringLiteral("*.pdf")})) dir.remove(pdf);

  const QString baseline = qEnvironmentVariable("MARAVEL_PICTURES_BASELINE");
  if (!baseline.isEmpty()) Compare(dir, QDir(baseline));
}

}  // namespace
}  // namespace maravel
