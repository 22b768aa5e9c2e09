#include "molecular/ui/mol_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "molecular/statistics.h"
#include "molecular/ui/file_source.h"
#include "molecular/ui/mol_table_windows.h"
#include "report/ui/save_commands.h"
#include "shell/ui/launcher.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_mol_window.h"

namespace maravel {

namespace {

const QString kOpenFilter = QStringLiteral(
    "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*");
const QString kAlignedFilter = QStringLiteral("Fasta Files(*.fas)|*.fas");

QString PaneText(const std::string& crlf_text) {
  QString text = ToQString(crlf_text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

MolWindow::MolWindow(const ToolContext& context, QWidget* parent)
    : FormWindow(context, parent), m_run(context.runs, this) {
  const Ui::MolWindow& ui = *m_ui;
  // The form's pane is the first on show; every run brings a pane of its own.
  rtx_seqs = ui.rtx_seqs;
  SetUpSequencePane(*rtx_seqs);
  m_run.PlaceStopButton(ui.cmd_align->geometry());
  // Stop follows "Align Sequences" when tabbing, so that the focus it leaves
  // behind at the end of a run goes where it always went.
  setTabOrder(ui.cmd_align, m_run.StopButton());

  connect(ui.cmd_ok_open_file, &QPushButton::clicked, this, [this] { cmd_ok_open_file_Click(); });
  connect(ui.cmd_align, &QPushButton::clicked, this, [this] { cmd_align_Click(); });
  connect(ui.cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
  connect(ui.cmdFreqs, &QPushButton::clicked, this, [this] { cmdFreqs_Click(); });
  connect(ui.cmdDist, &QPushButton::clicked, this, [this] { cmdDist_Click(); });
  connect(ui.Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

MolWindow::~MolWindow() = default;

void MolWindow::SetUpSequencePane(QTextEdit& pane) {
  // Sequence lines never wrap, and a fixed pitch keeps aligned columns under
  // each other. Lines run to 32767 characters, each laid out and painted
  // whole: plain letters need no shaping, which takes a third off both, and
  // the scroll bar stays, so that its coming and going never lays the text
  // out again.
  pane.setLineWrapMode(QTextEdit::NoWrap);
  pane.setAcceptRichText(false);
  pane.setReadOnly(true);
  pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane.document()->setUndoRedoEnabled(false);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(9);
  fixed.setStyleStrategy(QFont::PreferNoShaping);
  pane.setFont(fixed);
}

void MolWindow::Warn(const QString& text) {
  m_context.interaction.ShowMessage(text, MessageKind::Warning, kAppTitle);
}

bool MolWindow::BeginRun(QPushButton* beside) {
  m_run.PlaceStopButton(beside->geometry());
  RunSession::Options options;
  options.on_stopped = [this] { DropNextPane(); };
  return m_run.Begin(std::move(options));
}

void MolWindow::EndUnread(const QString& path) {
  m_run.Finish();
  Warn(QStringLiteral("The file %1 could not be read.").arg(path));
}

void MolWindow::readSeqs(const QString& path, SequenceFormat format, SummaryWhen when,
                         Commit commit) {
  RunSession::Phase read;
  read.job = std::make_unique<SequenceLoad>(FileSource(QFile::encodeName(path).toStdString()),
                                            format, ToStd(path), when, LocaleDecimal());
  read.done = [this, path, commit = std::move(commit)](SteppedJob& job) {
    LoadedSequences& loaded = static_cast<SequenceLoad&>(job).Result();
    if (!loaded.read.refusals.empty()) {
      m_run.Finish();
      ShowRefusals(m_context.interaction, *this, loaded.read.refusals);
      return;
    }
    if (loaded.unreadable) {
      EndUnread(path);
      return;
    }
    FillSequencePane(std::make_shared<LoadedSequences>(std::move(loaded)), commit);
  };
  m_run.Run(std::move(read));
}

void MolWindow::FillSequencePane(const std::shared_ptr<LoadedSequences>& loaded,
                                 const Commit& commit) {
  // The new pane fills out of sight, a sequence a step (laying out a long
  // line takes a while), and takes the place of the one on show once it is
  // complete; a stopped run drops it. It is shown (a hidden one would lay its
  // text out only when shown) but beside the window, not behind the pane on
  // show, which would be painted again, long lines and all. The hidden plain
  // twin gets its text the same way, into a document of its own.
  DropNextPane();
  m_next_pane = new QTextEdit(this);
  m_next_pane->resize(rtx_seqs->size());
  SetUpSequencePane(*m_next_pane);
  m_next_pane->move(-2 * width(), 0);
  m_next_pane->show();
  m_next_plain = new QTextDocument(this);
  m_next_plain->setDocumentLayout(new QPlainTextDocumentLayout(m_next_plain));
  m_next_plain->setUndoRedoEnabled(false);
  auto fill = std::make_unique<StepSequence>();
  fill->Add(loaded->read.set.Count(), [this, loaded](std::int64_t s) {
    const SequenceSet& set = loaded->read.set;
    const std::string& sequence = set.sequences[static_cast<std::size_t>(s)];
    if (sequence.empty()) return;
    const QString text = ToQString(set.names[static_cast<std::size_t>(s)] + '\n' + sequence + '\n');
    for (QTextDocument* document : {m_next_pane->document(), m_next_plain}) {
      QTextCursor cursor(document);
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(text);
    }
  });
  RunSession::Phase show;
  show.job = std::move(fill);
  show.on_worker = false;
  show.done = [this, loaded, commit](SteppedJob&) {
    // Its own step puts the new pane in place, and the painting of its long
    // lines comes before the rest of the commit, not on top of it.
    auto swap = std::make_unique<StepSequence>();
    swap->Then([this] { ShowNextPane(); });
    RunSession::Phase place;
    place.job = std::move(swap);
    place.on_worker = false;
    place.paced_ms = 1;
    place.done = [loaded, commit](SteppedJob&) { commit(*loaded); };
    m_run.Run(std::move(place));
  };
  m_run.Run(std::move(show));
}

void MolWindow::ShowNextPane() {
  QTextEdit* old = rtx_seqs;
  rtx_seqs = m_next_pane;
  m_next_pane = nullptr;
  old->setObjectName(QString());
  old->hide();
  rtx_seqs->setObjectName(QStringLiteral("rtx_seqs"));
  rtx_seqs->move(old->pos());
  // The box's own first document goes with setDocument; later ones are ours.
  QTextDocument* old_plain = m_ui->txt_seqs->document();
  if (old_plain->parent() != this) old_plain = nullptr;
  m_ui->txt_seqs->setDocument(m_next_plain);
  m_next_plain = nullptr;
  old->deleteLater();
  delete old_plain;
}

void MolWindow::DropNextPane() {
  if (m_next_pane != nullptr) {
    m_next_pane->hide();
    m_next_pane->deleteLater();
    m_next_pane = nullptr;
  }
  delete m_next_plain;
  m_next_plain = nullptr;
}

void MolWindow::ShowSequences() {
  m_ui->lbl_nseqs->setText(QString::number(m_set.Count()));
  m_ui->lbl_large->setText(QString::number(m_set.LongestSequenceLength()));
}

void MolWindow::Summarise(const SequenceSummary& summary) {
  const char decimal = LocaleDecimal();
  m_composition_text = summary.composition_text;
  m_pairwise_table = summary.pairwise_table;
  m_pairwise_data = summary.pairwise_data;
  m_composition_table = summary.composition_table;
  m_has_summary = true;

  const QString pane = PaneText(m_composition_text);
  m_ui->rtx_extra->setPlainText(pane);
  m_ui->txt_extra->setPlainText(pane);
  const ResultLabels labels =
      MakeResultLabels(m_set.LongestSequenceLength(), summary.sites, summary.diversity, decimal);
  m_ui->lbl_k->setText(ToQString(labels.k));
  m_ui->lbl_sites->setText(ToQString(labels.sites));
  m_ui->lbl_gaps->setText(ToQString(labels.gaps));
  m_ui->lbl_muts->setText(ToQString(labels.muts));
  m_ui->lbl_div->setText(ToQString(labels.div));
}

void MolWindow::cmd_ok_open_file_Click() {
  const QString path = OpenFileDialog(m_context.interaction, kOpenFilter, QStringLiteral("fas"));
  if (path.isEmpty()) return;
  if (!BeginRun(m_ui->cmd_align)) return;
  readSeqs(path, SequenceFormat::kFasta, SummaryWhen::kIfAligned,
           [this, path](LoadedSequences& loaded) {
             m_set = std::move(loaded.read.set);
             m_sequence_file_path = path;
             ShowSequences();
             if (!m_set.has_dashes) {
               m_ui->lbl_align->setText(QStringLiteral("No"));
               m_ui->cmd_align->setEnabled(true);
               return;
             }
             m_ui->lbl_align->setText(QStringLiteral("Yes"));
             m_ui->cmd_align->setEnabled(false);
             Summarise(*loaded.summary);
             m_ui->cmdDist->setEnabled(true);
             m_ui->cmdFreqs->setEnabled(true);
           });
}

void MolWindow::cmd_align_Click() {
  const QString path = m_sequence_file_path;
  const QString aligned_path = ToQString(AlignedFilePathFor(ToStd(path)));
  if (!BeginRun(m_ui->cmd_ok_open_file)) return;
  AlignerRunner::Input input = m_aligner.Prepare();
  if (input.folder == nullptr) {
    m_run.Finish();
    Warn(input.message);
    return;
  }
  // The aligner reads a copy, made off this thread: the chosen file may be a
  // pipe that blocks whoever opens it.
  RunSession::Phase copy;
  copy.job = std::make_unique<SourceCopy>(FileSource(QFile::encodeName(path).toStdString()),
                                          QFile::encodeName(input.path).toStdString());
  copy.done = [this, path, aligned_path, folder = input.folder](SteppedJob& job) {
    const auto& copied = static_cast<const SourceCopy&>(job);
    if (copied.Failed() == SourceCopy::Failure::kSource) {
      EndUnread(path);
      return;
    }
    if (copied.Failed() == SourceCopy::Failure::kTarget) {
      m_run.Finish();
      Warn(m_aligner.InputFailure(ToQString(copied.TargetError())));
      return;
    }
    m_run.Await([this] { m_aligner.Stop(); });
    m_aligner.Start(folder, [this, aligned_path](AlignerResult result) {
      if (!result.Ok()) {
        m_run.Finish();
        Warn(result.message);
        return;
      }
      readSeqs(result.output_path, SequenceFormat::kGde, SummaryWhen::kAlways,
               [this, aligned_path, result](LoadedSequences& loaded) {
                 AlignedLoaded(loaded, result, aligned_path);
               });
    });
  };
  m_run.Run(std::move(copy));
}

void MolWindow::AlignedLoaded(LoadedSequences& loaded, const AlignerResult& result,
                              const QString& aligned_path) {
  m_set = std::move(loaded.read.set);
  m_aligned_file_path = aligned_path;
  m_aligned_folder = result.folder;
  m_aligned_output = result.output_path;
  ShowSequences();
  // The set shown is the aligner's output: aligned, whatever the file was.
  m_ui->lbl_align->setText(QStringLiteral("Yes"));
  Summarise(*loaded.summary);
  m_ui->cmdDist->setEnabled(true);
  m_ui->cmdFreqs->setEnabled(true);
  m_ui->cmd_save_file->setEnabled(true);

  // The aligned file appears next to the chosen one, where the aligner itself
  // would write it (replacing an earlier one); a folder that cannot take it
  // does not stop the alignment from being used.
  QString error;
  if (!CopyFileContents(result.output_path, aligned_path, true, &error)) {
    m_context.interaction.ShowMessage(
        QStringLiteral("The aligned sequences could not be written to %1: %2. They are loaded; "
                       "\"Save Aligned File\" saves them under another name.")
            .arg(aligned_path, error),
        MessageKind::Information, kAppTitle);
  }
}

void MolWindow::cmd_save_file_Click() {
  const QString path =
      m_context.interaction.SaveFileName(FileDialogRequest{kAlignedFilter, QStringLiteral("fas")});
  if (path.isEmpty() || m_aligned_output.isEmpty()) return;
  if (QFileInfo::exists(path)) {
    Warn(QStringLiteral("The file %1 already exists and was not replaced. Please choose another "
                        "name.")
             .arg(path));
    return;
  }
  QString error;
  if (!CopyFileContents(m_aligned_output, path, false, &error)) {
    Warn(QStringLiteral("The file %1 could not be saved: %2").arg(path, error));
  }
}

void MolWindow::cmdFreqs_Click() { ShowMolPolyTable(m_context, m_pairwise_table, m_pairwise_data); }

void MolWindow::cmdDist_Click() {
  // A table of every site of the longest sequence is made off the GUI thread.
  // The set stays as it is meanwhile: opening and aligning wait for the run's
  // end.
  if (!BeginRun(m_ui->cmdFreqs)) return;
  auto table = std::make_shared<TextTable>();
  auto values = std::make_shared<DataTable>();
  auto make = std::make_unique<StepSequence>();
  make->Then([this, table, values, decimal = LocaleDecimal()] {
    *table = SiteDistributionTable(m_set, decimal);
    *values = SiteDistributionDataTable(m_set);
  });
  RunSession::Phase phase;
  phase.job = std::move(make);
  phase.done = [this, table, values](SteppedJob&) {
    m_run.Finish();
    ShowMolDistTable(m_context, std::move(*table), std::move(*values));
  };
  m_run.Run(std::move(phase));
}

void MolWindow::Command2_Click() {
  SaveReportCommand(
      m_context.interaction, m_has_summary,
      [this] { return BaseCompositionReport(m_composition_text); },
      [this] { return m_composition_table; });
}

}  // namespace maravel
