/*
 * Implements the save commands shared by the tool windows: file dialogs through Interaction,
 * whole-file writes of text reports and pictures, and a stepped write of long reports inside a
 * RunSession. Each report command first checks that there is something to save, then asks for a
 * path. It then picks either the text report or its CSV table by the name's ending, and shows any
 * failure as a warning through TellNotSaved. Long reports are written by ReportFileJob into a
 * QSaveFile, so the target is replaced only after every piece has been written and committed.
 * Picture captions come from a hook, or else from the window's filled-in text boxes.
 */
#include "report/ui/save_commands.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "common/stepped_job.h"
#include "plot/ui/plot_widget.h"
#include "plot/ui/whole_file.h"
#include "shell/ui/run_driver.h"

namespace maravel {

namespace {

// Every failed save ends here, so all failures read alike: the path, then the reason the writer or
// the file gave.
void TellNotSaved(Interaction& interaction, const QString& path, const QString& reason,
                  const QString& title) {
  interaction.ShowMessage(QStringLiteral("The file %1 could not be saved: %2").arg(path, reason),
                          MessageKind::Warning, title);
}

}  // namespace

// The match ignores case, so "DATA.CSV" also selects the table.
bool IsCsvName(const QString& path) {
  return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

QString SaveTextDialog(Interaction& interaction) {
  return interaction.SaveFileName(FileDialogRequest{kReportFilter, QStringLiteral("txt")});
}

QString SavePictureDialog(Interaction& interaction, const QString& title) {
  return interaction.SaveFileName(FileDialogRequest{kPictureFilter, QStringLiteral("bmp"), title});
}

SaveFileChoice SavePictureChoice(Interaction& interaction, const QString& title) {
  // The trailing true asks the dialog for its caption line; SavePictureDialog leaves it off.
  return interaction.ChooseSaveFile(
      FileDialogRequest{kPictureFilter, QStringLiteral("bmp"), title, true});
}

QString OpenFileDialog(Interaction& interaction, const QString& filter,
                       const QString& default_extension) {
  return interaction.OpenFileName(FileDialogRequest{filter, default_extension});
}

bool WriteReportFile(Interaction& interaction, const QString& path, const std::string& bytes,
                     const QString& title) {
  QString reason;
  // fromRawData wraps the string's bytes without copying them; this holds because bytes outlives
  // the call.
  if (!WriteWholeFile(path,
                      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                      &reason)) {
    TellNotSaved(interaction, path, reason, title);
    return false;
  }
  return true;
}

namespace {

// The file is opened on the user-interface thread (so that it is also closed
// there, however the run ends); the pieces are made and written by the steps.
class ReportFileJob : public SteppedJob {
 public:
  // The job owns the report. The file is only named here, and nothing is created on disk until
  // Open.
  ReportFileJob(const QString& path, std::unique_ptr<ReportStream> report)
      : m_file(path), m_report(std::move(report)) {}

  // Must be called, and must succeed, before the job runs. QSaveFile writes to a temporary file,
  // so the target stays untouched until commit.
  bool Open() {
    if (m_file.open(QIODevice::WriteOnly)) return true;
    m_error = m_file.errorString();
    return false;
  }
  bool Finished() const override { return m_finished; }
  // Each step writes one piece, and the step after the last piece commits. With three pieces,
  // steps one to three write and step four finds AtEnd, commits and sets m_finished.
  void Step() override {
    if (!m_report->AtEnd()) {
      const std::string piece = m_report->NextPiece();
      if (!WriteAll(m_file, piece.data(), static_cast<qint64>(piece.size()), &m_error)) {
        // A failed write discards the temporary file, so any earlier file under that name stays as
        // it was. m_error already holds the reason WriteAll gave.
        m_file.cancelWriting();
        m_finished = true;
      }
      return;
    }
    // A failed commit is recorded but the job still ends, so the done callback reports it.
    if (!m_file.commit()) m_error = m_file.errorString();
    m_finished = true;
  }
  // Counts pieces, which matches the range set from PieceCount in WriteReportInRun.
  std::int64_t Progress() const override { return m_report->PiecesDone(); }

  const QString& Error() const { return m_error; }
  std::int64_t PieceCount() const { return m_report->PieceCount(); }

 private:
  QSaveFile m_file;
  std::unique_ptr<ReportStream> m_report;
  QString m_error;
  bool m_finished = false;
};

}  // namespace

void WriteReportInRun(RunSession& run, Interaction& interaction, const QString& path,
                      std::unique_ptr<ReportStream> report, QProgressBar* progress_bar,
                      const QString& title) {
  // Opening first means a path that cannot be created is reported at once, without starting a run
  // or touching the progress bar.
  auto job = std::make_unique<ReportFileJob>(path, std::move(report));
  if (!job->Open()) {
    TellNotSaved(interaction, path, job->Error(), title);
    return;
  }
  RunSession::Options options;
  options.progress_bar = progress_bar;
  // If the session will not begin, the job is dropped uncommitted, and QSaveFile's destructor
  // discards the unfinished write.
  if (!run.Begin(std::move(options))) return;
  RunSession::Phase phase;
  // QPointer becomes null if the bar is destroyed while the run lasts, so both callbacks check it
  // before each use.
  QPointer<QProgressBar> bar(progress_bar);
  // The bar's old value and range are kept here so they can be restored when the run ends.
  const int value = bar ? bar->value() : 0;
  const int minimum = bar ? bar->minimum() : 0;
  const int maximum = bar ? bar->maximum() : 0;
  if (bar) {
    // setRange takes ints, so piece counts above INT_MAX are clamped. The progress callback clamps
    // the same way, so a huge report still fills the bar.
    bar->setRange(0, static_cast<int>(std::min<std::int64_t>(job->PieceCount(), INT_MAX)));
    bar->setValue(0);
    phase.progress = [bar](std::int64_t done) {
      if (bar) bar->setValue(static_cast<int>(std::min<std::int64_t>(done, INT_MAX)));
    };
  }
  // run and interaction are captured by reference, so they must outlive the run; path, title and
  // the bar's old state are copied. The bar is restored and the run finished before any warning is
  // shown.
  phase.done = [&run, &interaction, path, title, bar, value, minimum, maximum](SteppedJob& done) {
    if (bar) {
      bar->setRange(minimum, maximum);
      bar->setValue(value);
    }
    run.Finish();
    // This downcast relies on the session handing back the ReportFileJob that was moved into
    // phase.job.
    const auto& written = static_cast<const ReportFileJob&>(done);
    if (!written.Error().isEmpty()) TellNotSaved(interaction, path, written.Error(), title);
  };
  phase.job = std::move(job);
  run.Run(std::move(phase));
}

void WriteReportInRun(RunSession& run, Interaction& interaction, const QString& path,
                      std::unique_ptr<ReportStream> report, DataTable table,
                      QProgressBar* progress_bar, const QString& title) {
  // For a CSV name the table is streamed through CsvStream and the text report is dropped unused.
  WriteReportInRun(run, interaction, path,
                   IsCsvName(path) ? CsvStream(std::move(table)) : std::move(report), progress_bar,
                   title);
}

void SaveReportInRun(RunSession& run, Interaction& interaction, bool has_run,
                     const std::function<std::unique_ptr<ReportStream>()>& make_report,
                     const std::function<DataTable()>& make_table, QProgressBar* progress_bar) {
  // Unlike SaveReportCommand, this warning always uses kNoDataToSave and kAppTitle.
  if (!has_run) {
    interaction.ShowMessage(ToQString(kNoDataToSave), MessageKind::Warning, kAppTitle);
    return;
  }
  const QString path = SaveTextDialog(interaction);
  // An empty path, as from a cancelled dialog, writes nothing and shows nothing.
  if (path.isEmpty()) return;
  WriteReportInRun(run, interaction, path,
                   IsCsvName(path) ? CsvStream(make_table()) : make_report(), progress_bar);
}

bool SaveReportCommand(Interaction& interaction, bool has_run,
                       const std::function<std::string()>& make_report,
                       const std::function<DataTable()>& make_table, const QString& no_data_message,
                       const QString& title) {
  if (!has_run) {
    interaction.ShowMessage(no_data_message, MessageKind::Warning, title);
    return false;
  }
  const QString path = SaveTextDialog(interaction);
  if (path.isEmpty()) return false;
  // The whole report or table text is built in memory before anything is written.
  return WriteReportFile(interaction, path, IsCsvName(path) ? CsvText(make_table()) : make_report(),
                         title);
}

void SetPlotTable(PlotWidget& plot, std::function<DataTable()> make_table) {
  // An empty function removes any earlier data source. Otherwise both lambdas keep their own copy
  // of make_table: one writes the table as text, the other only checks whether it has rows.
  if (!make_table) {
    plot.SetDataSource({});
    return;
  }
  // Making a table is cheap (a large one makes its rows as they are
  // written), writing its text is not.
  plot.SetDataSource([make = make_table] { return TsvText(make(), LocaleDecimal()); },
                     [make = make_table] { return make().RowCount() > 0; });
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

namespace {

// Several plots go into one PlotPicture, and any caption is taken from the first plot alone. Both
// callers pass at least one plot, which plots.front() requires.
bool WritePlots(Interaction& interaction, const std::vector<const PlotWidget*>& plots,
                PlotArrangement arrangement, const SaveFileChoice& choice, const QString& title) {
  PlotPicture picture(plots, arrangement);
  if (choice.caption) picture.SetCaption(PictureCaptionFor(*plots.front()));
  QString reason;
  if (!picture.Write(choice.path, &reason)) {
    TellNotSaved(interaction, choice.path, reason, title);
    return false;
  }
  return true;
}

}  // namespace

bool SavePictureCommand(Interaction& interaction, PlotWidget& surface, const QString& title,
                        const QString& dialog_title) {
  const SaveFileChoice choice = SavePictureChoice(interaction, dialog_title);
  // The dialog comes first, so a hidden surface is only noticed after the user has chosen a name;
  // then nothing is written and no message is shown.
  if (choice.path.isEmpty() || !surface.IsSurfaceVisible()) return false;
  return WritePlots(interaction, {&surface}, PlotArrangement::kStacked, choice, title);
}

bool SavePicturesCommand(Interaction& interaction, const std::vector<const PlotWidget*>& surfaces,
                         const QString& title, PlotArrangement arrangement) {
  const SaveFileChoice choice = SavePictureChoice(interaction);
  if (choice.path.isEmpty() || surfaces.empty()) return false;
  for (const PlotWidget* surface : surfaces) {
    // A single hidden surface cancels the whole picture, with no message.
    if (!surface->IsSurfaceVisible()) return false;
  }
  return WritePlots(interaction, surfaces, arrangement, choice, title);
}

void OfferPictureSaving(QWidget& window, Interaction& interaction, const QString& title,
                        const QString& dialog_title) {
  // interaction is captured by reference and must outlive the window's plots; the titles are
  // copied.
  SetPictureSaver(window, [&interaction, title, dialog_title](PlotWidget& plot) {
    SavePictureCommand(interaction, plot, title, dialog_title);
  });
}

QString DefaultPictureCaption(const QWidget& window) {
  QStringList pairs;
  // The focus chain runs through every widget of the top-level window, the
  // window's own in its tab order; once round is enough.
  const QWidget* w = window.nextInFocusChain();
  // The walk stops when it comes back to the window, at a null link, or after 100000 widgets, so a
  // broken focus chain cannot make it loop without end.
  for (int guard = 0; w != &window && w != nullptr && guard < 100000; ++guard) {
    const auto* box = qobject_cast<const QLineEdit*>(w);
    // A box counts only if it lies inside this window and is shown, enabled, editable and not
    // blank. isVisibleTo also skips a box whose parent inside the window is hidden.
    if (box != nullptr && window.isAncestorOf(box) && box->isVisibleTo(&window) &&
        box->isEnabledTo(&window) && !box->isReadOnly() && !box->text().trimmed().isEmpty()) {
      pairs << QStringLiteral("%1 = %2").arg(BoxName(box), box->text().trimmed());
    }
    w = w->nextInFocusChain();
  }
  const QString name = window.windowTitle();
  // Example: a window titled "Selection" whose boxes BoxName calls p and s, holding 0.5 and 0.1,
  // gives "Selection: p = 0.5, s = 0.1". With no filled boxes the result is the title alone.
  if (pairs.isEmpty()) return name;
  return QStringLiteral("%1: %2").arg(name, pairs.join(QStringLiteral(", ")));
}

QString PictureCaptionFor(const QWidget& plot) {
  // A caption hook found for the plot wins. Otherwise the caption is built from the picture
  // holder, or from the plot's top-level window when there is no holder.
  if (const PictureCaption hook = PictureCaptionOf(plot)) return hook();
  const QWidget* holder = PictureHolder(plot);
  return DefaultPictureCaption(holder != nullptr ? *holder : *plot.window());
}

}  // namespace maravel
