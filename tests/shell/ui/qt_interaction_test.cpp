#include "shell/ui/qt_interaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace maravel {
namespace {

// The patterns of each Qt filter, as the file dialog applies them.
std::vector<QStringList> PatternsOf(const QString& qt_filters) {
  std::vector<QStringList> out;
  const QRegularExpression inside(QStringLiteral("\\(([^)]*)\\)$"));
  for (const QString& filter : qt_filters.split(QStringLiteral(";;"))) {
    const QRegularExpressionMatch match = inside.match(filter);
    out.push_back(match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                   : QStringList());
  }
  return out;
}

TEST(QtNameFiltersTest, EveryFilterBecomesAQtFilterWithCleanPatterns) {
  const struct {
    const char* filter;
    const char* expected;
  } cases[] = {
      {"Text Files(*.txt)|*.txt", "Text Files (*.txt)"},
      {"Pictures(*.bmp)|*.bmp", "Pictures (*.bmp)"},
      {"Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png",
       "Pictures (*.bmp);;Portable Network Graphics (*.png)"},
      {"Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*",
       "Fasta files (*.fas *.fa);;Text files (*.txt);;All files (*)"},
      {"", "All Files (*)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(QtNameFilters(QString::fromLatin1(c.filter)).toStdString(), c.expected);
  }
}

TEST(QtNameFiltersTest, AllFilesShowsFilesWithoutAnExtension) {
  const std::vector<QStringList> patterns = PatternsOf(QtNameFilters(QStringLiteral(
      "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*")));
  ASSERT_EQ(patterns.size(), 3u);
  EXPECT_TRUE(QDir::match(patterns[0], QStringLiteral("x.fa")));
  EXPECT_FALSE(QDir::match(patterns[0], QStringLiteral("sequences")));
  EXPECT_TRUE(QDir::match(patterns[1], QStringLiteral("x.txt")));
  for (const char* name : {"sequences", "x.fas", "my seqs.v2.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(QDir::match(patterns[2], QString::fromLatin1(name)));
  }
}

TEST(QtNameFiltersTest, ANameTypedWithoutExtensionTakesTheChosenFiltersOne) {
  const struct {
    const char* filter;
    const char* suffix;
  } cases[] = {
      {"Pictures (*.bmp)", "bmp"},
      {"Portable Network Graphics (*.png)", "png"},
      {"Fasta files (*.fas *.fa)", "fas"},
      {"All files (*)", ""},
      {"Odd (*.*)", ""},
      {"No patterns", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(FilterSuffix(QString::fromLatin1(c.filter)).toStdString(), c.suffix);
  }
}

// An ending the dialog cannot add by itself ("@2x.png") is added to a name
// typed without an extension when its filter is chosen; a name with one keeps
// it, since the name decides the format.
TEST(QtNameFiltersTest, AScaledPictureFilterAddsItsEndingToANameWithout) {
  const struct {
    const char* path;
    const char* filter;
    const char* chosen;
  } cases[] = {
      {"/tmp/drift", "PNG at 2\u00d7 resolution (*@2x.png)", "/tmp/drift@2x.png"},
      {"/tmp/drift", "PNG at 4\u00d7 resolution (*@4x.png)", "/tmp/drift@4x.png"},
      {"/tmp/drift.png", "PNG at 4\u00d7 resolution (*@4x.png)", "/tmp/drift.png"},
      {"/tmp/drift@2x.png", "PNG at 2\u00d7 resolution (*@2x.png)", "/tmp/drift@2x.png"},
      {"/tmp/drift", "Scalable Vector Graphics (*.svg)", "/tmp/drift"},
      {"/tmp/drift", "All files (*)", "/tmp/drift"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.filter);
    const QString filter = QString::fromUtf8(c.filter);
    EXPECT_EQ(WithFilterEnding(QString::fromLatin1(c.path), filter).toStdString(), c.chosen);
  }
  EXPECT_EQ(FilterEnding(QStringLiteral("PNG at 2\u00d7 resolution (*@2x.png)")), "@2x.png");
  EXPECT_EQ(FilterSuffix(QStringLiteral("PNG at 2\u00d7 resolution (*@2x.png)")), "");
  EXPECT_EQ(FilterEnding(QStringLiteral("Pictures (*.bmp)")), "");
}

// Drives the real save dialog: `prepare` runs once it shows, then `name` is
// typed and accepted (an empty name cancels).
SaveFileChoice ChooseWithDialog(const FileDialogRequest& request,
                                const std::function<void(QFileDialog&)>& prepare,
                                const QString& name) {
  QtInteraction interaction;
  bool prepared = false;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    if (!prepared) {
      prepared = true;
      prepare(*dialog);
    }
    if (name.isEmpty()) {
      dialog->reject();
      return;
    }
    // As the user types it: selectFile() leaves a name box that has the
    // focus as it is.
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(box, nullptr);
    box->setText(name);
    static_cast<QDialog*>(dialog)->accept();
  });
  timer.start();
  return interaction.ChooseSaveFile(request);
}

// The picture dialog offers the caption in a check box, off until ticked; a
// name typed bare under a scaled filter gets that filter's ending.
TEST(QtInteractionTest, ThePictureDialogOffersACaptionOffByDefault) {
  QTemporaryDir dir;
  const QString filter =
      QStringLiteral("Pictures(*.bmp)|*.bmp|PNG at 2\u00d7 resolution (*@2x.png)|*@2x.png");
  FileDialogRequest request{filter, QStringLiteral("bmp")};
  request.offerCaption = true;
  bool offered_unticked = false;
  const SaveFileChoice ticked = ChooseWithDialog(
      request,
      [&](QFileDialog& dialog) {
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chk_caption"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Add a caption with the tool and its inputs");
        offered_unticked = box->isVisible() && !box->isChecked();
        box->setChecked(true);
        dialog.setDirectory(dir.path());
        // As the user picks the filter in the dialog's list.
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(1);
        emit types->activated(1);
        emit types->textActivated(types->itemText(1));
      },
      QStringLiteral("drift"));
  EXPECT_TRUE(offered_unticked);
  EXPECT_TRUE(ticked.caption);
  EXPECT_EQ(QFileInfo(ticked.path).fileName(), "drift@2x.png");

  const SaveFileChoice plain = ChooseWithDialog(
      request, [&](QFileDialog& dialog) { dialog.setDirectory(dir.path()); },
      QStringLiteral("drift"));
  EXPECT_FALSE(plain.caption);
  EXPECT_EQ(QFileInfo(plain.path).fileName(), "drift.bmp");

  // A dialog that offers no caption has no such box.
  request.offerCaption = false;
  bool boxed = true;
  ChooseWithDialog(
      request,
      [&](QFileDialog& dialog) {
        boxed = dialog.findChild<QCheckBox*>(QStringLiteral("chk_caption")) != nullptr;
      },
      QString());
  EXPECT_FALSE(boxed);
}

}  // namespace
}  // namespace maravel
