#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/refusal.h"
#include "plot/ui/plot_picture.h"
#include "report/data_table.h"
#include "report/report_stream.h"
#include "shell/ui/interaction.h"
#include "shell/ui/window_helpers.h"

class QProgressBar;
class QWidget;

namespace maravel {

class PlotWidget;
class RunSession;

// Pictures are saved as bitmaps unless the name chosen ends otherwise (see
// PictureFormatOf): the name decides, and the filter chosen adds its ending
// to a name that has none.
inline const QString kPictureFilter = QStringLiteral(
    "Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png|"
    "PNG at 2\u00d7 resolution (*@2x.png)|*@2x.png|PNG at 4\u00d7 resolution (*@4x.png)|*@4x.png|"
    "Scalable Vector Graphics (*.svg)|*.svg|PDF (*.pdf)|*.pdf");

// A report is saved as text unless the name chosen ends in ".csv": then its
// table is saved as comma-separated values.
inline const QString kReportFilter =
    QStringLiteral("Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
bool IsCsvName(const QString& path);

// The file dialogs every tool uses.
QString SaveTextDialog(Interaction& interaction);
QString SavePictureDialog(Interaction& interaction, const QString& title = QString());
// The picture dialog, offering a caption line.
SaveFileChoice SavePictureChoice(Interaction& interaction, const QString& title = QString());
QString OpenFileDialog(Interaction& interaction, const QString& filter,
                       const QString& default_extension);

// Writes a report completely or not at all. A file that cannot be written is
// told in a warning and false is returned.
bool WriteReportFile(Interaction& interaction, const QString& path, const std::string& bytes,
                     const QString& title = kAppTitle);

// Writes a report as a run of the window: a piece a step on a worker thread,
// into a file that appears complete or not at all, so a stopped or failed
// write leaves no file behind. The report's source must stay unchanged while
// the run lasts (the window's commands are disabled meanwhile). A file that
// cannot be written is told in a warning. The progress bar, if any, counts the
// pieces and then shows again what it showed before.
void WriteReportInRun(RunSession& run, Interaction& interaction, const QString& path,
                      std::unique_ptr<ReportStream> report, QProgressBar* progress_bar = nullptr,
                      const QString& title = kAppTitle);
// The same of the text report, or of its table when `path` is a CSV name.
void WriteReportInRun(RunSession& run, Interaction& interaction, const QString& path,
                      std::unique_ptr<ReportStream> report, DataTable table,
                      QProgressBar* progress_bar = nullptr, const QString& title = kAppTitle);

// The common "Save File" as a run of the window: "No data to save" before a
// run, then the save dialog, then WriteReportInRun of the text report or of
// its table.
void SaveReportInRun(RunSession& run, Interaction& interaction, bool has_run,
                     const std::function<std::unique_ptr<ReportStream>()>& make_report,
                     const std::function<DataTable()>& make_table,
                     QProgressBar* progress_bar = nullptr);

// The common "Save File": "No data to save" before a run, then the save
// dialog, then the text report or, for a CSV name, its table. True when a
// file was written.
bool SaveReportCommand(Interaction& interaction, bool has_run,
                       const std::function<std::string()>& make_report,
                       const std::function<DataTable()>& make_table,
                       const QString& no_data_message = ToQString(kNoDataToSave),
                       const QString& title = kAppTitle);

// What "Copy data" of `plot` copies: the table `make_table` makes at that
// moment, as tab-separated text in the numbers of the user's locale. The
// table is made only when copied, so setting it costs nothing.
void SetPlotTable(PlotWidget& plot, std::function<DataTable()> make_table);

// Writes a picture (see WritePicture) or tells in a warning why it could not.
bool WritePictureFile(Interaction& interaction, const QImage& picture, const QString& path,
                      const QString& title = kAppTitle);

// The common "Save picture": the picture dialog, then the surface in the
// format the name asks for (see PlotPicture), under a caption line if the
// user asked for one, when it is visible. True when a picture was written.
bool SavePictureCommand(Interaction& interaction, PlotWidget& surface,
                        const QString& title = kAppTitle, const QString& dialog_title = QString());

// "Save picture" for a window with several surfaces: one picture holding them
// one under the other, each centred, or side by side, on the first one's
// background, so that nothing of the window around them shows.
bool SavePicturesCommand(Interaction& interaction, const std::vector<const PlotWidget*>& surfaces,
                         const QString& title = kAppTitle,
                         PlotArrangement arrangement = PlotArrangement::kStacked);

// "Save picture…" of the context menu of every plot inside `window`, telling
// failures with `title`.
void OfferPictureSaving(QWidget& window, Interaction& interaction, const QString& title = kAppTitle,
                        const QString& dialog_title = QString());

// The caption line of a picture of `plot`: its window's hook (see
// SetPictureCaption), or else the window's caption and each box the user can
// type into, as "label = value" in the order Tab meets them.
QString PictureCaptionFor(const QWidget& plot);
QString DefaultPictureCaption(const QWidget& window);

}  // namespace maravel
