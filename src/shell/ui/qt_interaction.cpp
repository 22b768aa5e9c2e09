/*
 * Shows the program's dialogs with Qt widgets: messages, text input, and open and save file
 * dialogs. Filters arrive as bar-separated description and pattern pairs, and QtNameFilters
 * rewrites them into Qt's "Description (patterns)" form. FilterSuffix and FilterEnding read the
 * first pattern of the filter the user picks: the first yields a plain extension for the dialog's
 * default suffix, the second a longer ending the dialog cannot add, which RunFileDialog appends
 * once the dialog is accepted. RunFileDialog remembers the folder of the last accepted file in
 * m_last_folder and opens there next time.
 */
#include "shell/ui/qt_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>

namespace maravel {

// "Pictures (*.png)|*.png;*.bmp|All|*.*" gives "Pictures (*.png *.bmp);;All (*)": each description
// loses its own parenthesised list and takes the cleaned patterns.
QString QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // A trailing description without patterns is dropped by the i + 1 bound.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QStringList patterns;
    for (const QString& pattern : QString(parts[i + 1])
                                      .replace(QLatin1Char(';'), QLatin1Char(' '))
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // "*.*" means every file; here it would hide the many files without a dot.
      patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty()) continue;
    const qsizetype paren = description.indexOf(QLatin1Char('('));
    if (paren >= 0) description = description.left(paren).trimmed();
    filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
  }
  // An empty filter, or one with no usable pair, still leaves the dialog one choice.
  if (filters.isEmpty()) filters << QStringLiteral("All Files (*)");
  return filters.join(QStringLiteral(";;"));
}

namespace {

// The first pattern of a Qt filter: "*.png" of "Pictures (*.png *.bmp)".
QString FirstPattern(const QString& qt_filter) {
  // The last parentheses are used, so a description with parentheses of its own still works.
  const qsizetype open = qt_filter.lastIndexOf(QLatin1Char('('));
  const qsizetype close = qt_filter.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close < open) return QString();
  return qt_filter.mid(open + 1, close - open - 1)
      .section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

}  // namespace

QString FilterSuffix(const QString& qt_filter) {
  const QString first = FirstPattern(qt_filter);
  // "*.png" gives "png"; "*." fails the length test and "*.*" the star test, both giving no
  // suffix.
  if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3) return QString();
  const QString suffix = first.mid(2);
  return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

namespace {

// Qt sizes a message box for its text and leaves its title only a little
// room, so a short message ("Run stopped.") gets a box whose title bar cuts
// the title. The bar holds the title, which window managers draw bold, beside
// the window's icon and up to three buttons as wide as the bar is high.
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QFont title_font = QApplication::font("QMdiSubWindowTitleBar");
  title_font.setBold(true);
  const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  const QMargins margins = grid->contentsMargins();
  // The bar must hold the title plus the icon and three buttons, four bar heights in all; the
  // grid's margins already add their width, so they are taken off.
  const int width = QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + 4 * bar -
                    margins.left() - margins.right();
  // A zero-height spacer in a new bottom row spanning every column widens the box without adding
  // height.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(),
                0, 1, grid->columnCount());
}

}  // namespace

QString FilterEnding(const QString& qt_filter) {
  const QString first = FirstPattern(qt_filter);
  // Takes only one leading star followed by text containing a dot: "*@2x.png" gives "@2x.png",
  // while "*.png" gives nothing, being left to the default suffix.
  if (!first.startsWith(QLatin1Char('*')) || first.startsWith(QStringLiteral("*.")) ||
      first.count(QLatin1Char('*')) != 1 || !first.contains(QLatin1Char('.'))) {
    return QString();
  }
  return first.mid(1);
}

QString WithFilterEnding(const QString& path, const QString& qt_filter) {
  const QString ending = FilterEnding(qt_filter);
  if (ending.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + ending;
}

void QtInteraction::ShowMessage(const QString& text, MessageKind kind, const QString& title) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Any other kind shows no icon.
  if (kind == MessageKind::Warning) icon = QMessageBox::Warning;
  if (kind == MessageKind::Information) icon = QMessageBox::Information;
  QMessageBox box(icon, title.isEmpty() ? kAppTitle : title, text, QMessageBox::Ok, m_parent);
  MakeRoomForTitle(box);
  box.exec();
}

QString QtInteraction::RunFileDialog(const FileDialogRequest& request, bool save, bool* caption) {
  QString title = request.title;
  if (title.isEmpty()) title = save ? QStringLiteral("Save As") : QStringLiteral("Open");
  QFileDialog dialog(m_parent, title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(QtNameFilters(request.filter));
  dialog.setDefaultSuffix(request.defaultExtension);
  // A name typed without an extension takes the one of the filter chosen; an
  // ending the dialog cannot add ("@2x.png") is added below.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &request](const QString& f) {
                     const QString suffix = FilterSuffix(f);
                     // An ending filter clears the default suffix: otherwise "chart" would become
                     // "chart." plus the request's extension, which already has a suffix, so the
                     // ending would never be added.
                     dialog.setDefaultSuffix(!FilterEnding(f).isEmpty() ? QString()
                                             : suffix.isEmpty()         ? request.defaultExtension
                                                                        : suffix);
                   });
  QCheckBox* caption_box = nullptr;
  if (save && request.offerCaption) {
    // The platform's own dialog takes no check box of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    caption_box = new QCheckBox(QStringLiteral("Add a caption with the tool and its inputs"));
    caption_box->setObjectName(QStringLiteral("chk_caption"));
    // The non-native dialog lays itself out on a grid; the box takes a new row spanning all its
    // columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(caption_box, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (dialog.layout() != nullptr) {
      dialog.layout()->addWidget(caption_box);
    }
  }
  if (!m_last_folder.isEmpty()) dialog.setDirectory(m_last_folder);
  // On cancel the caption flag is left as the caller set it.
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return QString();
  QString file = files.first();
  if (save) {
    const QString ended = WithFilterEnding(file, dialog.selectedNameFilter());
    // The dialog asked before replacing the name as typed, not this one.
    if (ended != file && QFileInfo::exists(ended) &&
        QMessageBox::question(m_parent, title,
                              QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(ended).fileName())) != QMessageBox::Yes) {
      // Declining the replacement cancels the whole save, just as the Cancel button does.
      return QString();
    }
    file = ended;
  }
  if (caption != nullptr) *caption = caption_box != nullptr && caption_box->isChecked();
  // Only an accepted file moves the remembered folder.
  m_last_folder = QFileInfo(file).absolutePath();
  return file;
}

QString QtInteraction::SaveFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

SaveFileChoice QtInteraction::ChooseSaveFile(const FileDialogRequest& request) {
  SaveFileChoice choice;
  choice.path = RunFileDialog(request, true, &choice.caption);
  return choice;
}

QString QtInteraction::OpenFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

QString QtInteraction::AskInput(const QString& prompt, const QString& title) {
  // Cancel and an empty answer both give an empty string here; AskInputOrCancel keeps them apart.
  return AskInputOrCancel(prompt, title, QString()).value_or(QString());
}

std::optional<QString> QtInteraction::AskInputOrCancel(const QString& prompt, const QString& title,
                                                       const QString& text) {
  bool ok = false;
  const QString answer = QInputDialog::getText(m_parent, title.isEmpty() ? kAppTitle : title,
                                               prompt, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return answer;
}

}  // namespace maravel
