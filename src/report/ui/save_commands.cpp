#include "report/ui/save_commands.h"

#include <QPainter>
#include <QSaveFile>
#include <QWidget>

#include "plot/ui/plot_widget.h"

namespace maravel {

namespace {

void TellNotSaved(Interaction& interaction, const QString& path, const QString& reason,
                  const QString& title) {
  interaction.ShowMessage(QStringLiteral("The file %1 could not be saved: %2").arg(path, reason),
                          MessageKind::Warning, title);
}

}  // namespace

QString SaveTextDialog(Interaction& interaction) {
  return interaction.SaveFileName(
      FileDialogRequest{QStringLiteral("Text Files(*.txt)|*.txt"), QStringLiteral("txt")});
}

QString SavePictureDialog(Interaction& interaction, const QString& title) {
  return interaction.SaveFileName(FileDialogRequest{kPictureFilter, QStringLiteral("bmp"), title});
}

QString OpenFileDialog(Interaction& interaction, const QString& filter,
                       const QString& default_extension) {
  return interaction.OpenFileName(FileDialogRequest{filter, default_extension});
}

bool WriteReportFile(Interaction& interaction, const QString& path, const std::string& bytes,
                     const QString& title) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    TellNotSaved(interaction, path, file.errorString(), title);
    return false;
  }
  const qint64 size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.commit()) {
    TellNotSaved(interaction, path, file.errorString(), title);
    file.cancelWriting();
    return false;
  }
  return true;
}

bool SaveReportCommand(Interaction& interaction, bool has_run,
                       const std::function<std::string()>& make_report,
                       const QString& no_data_message, const QString& title) {
  if (!has_run) {
    interaction.ShowMessage(no_data_message, MessageKind::Warning, title);
    return false;
  }
  const QString path = SaveTextDialog(interaction);
  if (path.isEmpty()) return false;
  return WriteReportFile(interaction, path, make_report(), title);
}

bool WritePictureFile(Interaction& interaction, const QImage& picture, const QString& path,
                      const QString& title) {
  QString reason;
  if (!WritePicture(picture, path, &reason)) {
    TellNotSaved(interaction, path, reason, title);
    return false;
  }
  return true;
}

bool SavePictureCommand(Interaction& interaction, PlotWidget& surface, const QString& title,
                        const QString& dialog_title) {
  const QString path = SavePictureDialog(interaction, dialog_title);
  if (path.isEmpty() || !surface.IsSurfaceVisible()) return false;
  return WritePictureFile(interaction, surface.LogicalImage(), path, title);
}

bool SavePicturesCommand(Interaction& interaction, const QWidget& window,
                         const std::vector<const PlotWidget*>& surfaces, const QString& title) {
  const QString path = SavePictureDialog(interaction);
  if (path.isEmpty()) return false;
  QRect bounds;
  for (const PlotWidget* surface : surfaces) {
    if (!surface->IsSurfaceVisible()) return false;
    bounds |= QRect(surface->mapTo(&window, QPoint(0, 0)), surface->size());
  }
  QImage picture(bounds.size(), QImage::Format_RGB32);
  picture.fill(window.palette().color(QPalette::Window));
  {
    QPainter painter(&picture);
    for (const PlotWidget* surface : surfaces) {
      painter.drawImage(surface->mapTo(&window, QPoint(0, 0)) - bounds.topLeft(),
                        surface->LogicalImage());
    }
  }
  return WritePictureFile(interaction, picture, path, title);
}

}  // namespace maravel
