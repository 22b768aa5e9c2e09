#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "shell/ui/interaction.h"

class QWidget;

namespace maravel {

class PlotWidget;

// Pictures are saved as bitmaps unless the name chosen ends in ".png".
inline const QString kPictureFilter =
    QStringLiteral("Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png");

// The file dialogs every tool uses.
QString SaveTextDialog(Interaction& interaction);
QString SavePictureDialog(Interaction& interaction, const QString& title = QString());
QString OpenFileDialog(Interaction& interaction, const QString& filter,
                       const QString& default_extension);

// Writes a report completely or not at all. A file that cannot be written is
// told in a warning and false is returned.
bool WriteReportFile(Interaction& interaction, const QString& path, const std::string& bytes,
                     const QString& title = kAppTitle);

// The common "Save File": "No data to save" before a run, then the save
// dialog, then the report. True when a report was written.
bool SaveReportCommand(Interaction& interaction, bool has_run,
                       const std::function<std::string()>& make_report,
                       const QString& no_data_message = QStringLiteral("No data to save"),
                       const QString& title = kAppTitle);

// Writes a picture (see WritePicture) or tells in a warning why it could not.
bool WritePictureFile(Interaction& interaction, const QImage& picture, const QString& path,
                      const QString& title = kAppTitle);

// The common "Save picture": the picture dialog, then the surface as a BMP or
// PNG file when it is visible. True when a picture was written.
bool SavePictureCommand(Interaction& interaction, PlotWidget& surface,
                        const QString& title = kAppTitle, const QString& dialog_title = QString());

// "Save picture" for a window with several surfaces: one bitmap holding them
// as they stand in `window`, the space between them in the window's colour.
bool SavePicturesCommand(Interaction& interaction, const QWidget& window,
                         const std::vector<const PlotWidget*>& surfaces,
                         const QString& title = kAppTitle);

}  // namespace maravel
