#include "molecular/ui/mol_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <fstream>

#include "molecular/statistics.h"
#include "molecular/ui/mol_table_windows.h"
#include "report/ui/save_commands.h"
#include "shell/ui/launcher.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

constexpr int kMargin = 8;
constexpr int kPaneWidth = 560;
constexpr int kSidebarLeft = kMargin + kPaneWidth + kMargin;
constexpr int kSidebarWidth = 316;
constexpr int kButtonHeight = 28;
constexpr int kLabelRow = 26;

const QString kOpenFilter = QStringLiteral(
    "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*");
const QString kAlignedFilter = QStringLiteral("Fasta Files(*.fas)|*.fas");

// The busy pointer for a block that may take a while.
struct BusyPointer {
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

QString PaneText(const std::string& crlf_text) {
  QString text = ToQString(crlf_text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

MolWindow::MolWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_run(context.runs, this) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Molecular Population Genetics"));
  setFont(QFont(QStringLiteral("Arial"), 9));

  rtx_seqs = MakeSequencePane();
  rtx_seqs->setObjectName(QStringLiteral("rtx_seqs"));

  rtx_extra = new QTextEdit(this);
  rtx_extra->setObjectName(QStringLiteral("rtx_extra"));
  rtx_extra->setGeometry(kMargin, kMargin + 300 + kMargin, kPaneWidth, 236);
  rtx_extra->setAcceptRichText(false);
  rtx_extra->setReadOnly(true);

  txt_seqs = new QPlainTextEdit(this);
  txt_seqs->setObjectName(QStringLiteral("txt_seqs"));
  txt_seqs->hide();
  txt_extra = new QPlainTextEdit(this);
  txt_extra->setObjectName(QStringLiteral("txt_extra"));
  txt_extra->hide();

  const int half = (kSidebarWidth - kMargin) / 2;
  cmd_ok_open_file = MakeButton(this, "cmd_ok_open_file", QStringLiteral("Open File"), QString(),
                                QRect(kSidebarLeft, kMargin, half, kButtonHeight));
  cmd_align = MakeButton(this, "cmd_align", QStringLiteral("Align Sequences"), QString(),
                         QRect(kSidebarLeft + half + kMargin, kMargin, half, kButtonHeight));
  cmd_align->setEnabled(false);
  m_run.PlaceStopButton(cmd_align->geometry());
  Command1 =
      MakeButton(this, "Command1", QStringLiteral("Command1"), QString(), QRect(0, 0, 10, 10));
  Command1->hide();

  const int frame_top = kMargin + kButtonHeight + kMargin;
  const int frame_height = 8 * kLabelRow + 24;
  auto* fra_results = new QGroupBox(this);
  fra_results->setObjectName(QStringLiteral("fra_results"));
  fra_results->setGeometry(kSidebarLeft, frame_top, kSidebarWidth, frame_height);
  struct Row {
    const char* name;
    const char* heading;
    QLabel** label;
  };
  const Row rows[] = {
      {"lbl_nseqs", "Number of sequences in file", &lbl_nseqs},
      {"lbl_large", "Largest sequence on file", &lbl_large},
      {"lbl_align", "Sequences aligned?", &lbl_align},
      {"lbl_sites", "Number of sites (excluding gaps)", &lbl_sites},
      {"lbl_k", "Number of segregating sites (k)", &lbl_k},
      {"lbl_gaps", "Number of gaps", &lbl_gaps},
      {"lbl_muts", "Number of mutations (gaps + k)", &lbl_muts},
      {"lbl_div", "Nucleotide diversity", &lbl_div},
  };
  const int value_width = 76;
  for (int i = 0; i < 8; ++i) {
    const int top = 14 + i * kLabelRow;
    auto* heading = new QLabel(QString::fromLatin1(rows[i].heading), fra_results);
    heading->setObjectName(QString::fromLatin1(rows[i].name) + QStringLiteral("_heading"));
    heading->setGeometry(10, top, kSidebarWidth - value_width - 30, 22);
    auto* value = new QLabel(fra_results);
    value->setObjectName(QString::fromLatin1(rows[i].name));
    value->setGeometry(kSidebarWidth - value_width - 12, top, value_width, 22);
    value->setFrameShape(QFrame::StyledPanel);
    value->setFrameShadow(QFrame::Sunken);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *rows[i].label = value;
  }
  lbl_align->setText(QStringLiteral("?"));

  int top = frame_top + frame_height + kMargin;
  const auto next = [&top] {
    const QRect where(kSidebarLeft, top, kSidebarWidth, kButtonHeight);
    top += kButtonHeight + 6;
    return where;
  };
  cmdFreqs = MakeButton(this, "cmdFreqs", QStringLiteral("Display nucleotide ploymorphism"),
                        QString(), next());
  cmdFreqs->setEnabled(false);
  cmdDist = MakeButton(this, "cmdDist", QStringLiteral("Site nucleotide distribution"), QString(),
                       next());
  cmdDist->setEnabled(false);
  cmd_save_file =
      MakeButton(this, "cmd_save_file", QStringLiteral("Save Aligned File"), QString(), next());
  cmd_save_file->setEnabled(false);
  Command2 =
      MakeButton(this, "Command2", QStringLiteral("Save Extra information"), QString(), next());
  Command2->setToolTip(QStringLiteral("Save calculated value in a ASCII file"));

  setFixedSize(kSidebarLeft + kSidebarWidth + kMargin, kMargin + 300 + kMargin + 236 + kMargin);

  connect(cmd_ok_open_file, &QPushButton::clicked, this, [this] { cmd_ok_open_file_Click(); });
  connect(cmd_align, &QPushButton::clicked, this, [this] { cmd_align_Click(); });
  connect(cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
  connect(cmdFreqs, &QPushButton::clicked, this, [this] { cmdFreqs_Click(); });
  connect(cmdDist, &QPushButton::clicked, this, [this] { cmdDist_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

MolWindow::~MolWindow() = default;

QTextEdit* MolWindow::MakeSequencePane() {
  // Sequence lines never wrap, and a fixed pitch keeps aligned columns under
  // each other. Lines run to 32767 characters, each laid out and painted
  // whole: plain letters need no shaping, which takes a third off both, and
  // the scroll bar stays, so that its coming and going never lays the text
  // out again.
  auto* pane = new QTextEdit(this);
  pane->setGeometry(kMargin, kMargin, kPaneWidth, 300);
  pane->setLineWrapMode(QTextEdit::NoWrap);
  pane->setAcceptRichText(false);
  pane->setReadOnly(true);
  pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane->document()->setUndoRedoEnabled(false);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(9);
  fixed.setStyleStrategy(QFont::PreferNoShaping);
  pane->setFont(fixed);
  return pane;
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

void MolWindow::readSeqs(const QString& path, SequenceFormat format, SummaryWhen when,
                         Commit commit) {
  auto in =
      std::make_unique<std::ifstream>(QFile::encodeName(path).toStdString(), std::ios::binary);
  // A folder opens as a stream here and reads as an empty file.
  if (!*in || QFileInfo(path).isDir()) {
    m_run.Finish();
    Warn(QStringLiteral("The file %1 could not be read.").arg(path));
    return;
  }
  RunSession::Phase read;
  read.job = std::make_unique<SequenceLoad>(std::move(in), format, when, LocaleDecimal());
  read.done = [this, path, format, commit = std::move(commit)](SteppedJob& job) {
    LoadedSequences& loaded = static_cast<SequenceLoad&>(job).result();
    if (loaded.read.refusal) {
      m_run.Finish();
      Warn(ToQString(ReadRefusalMessage(*loaded.read.refusal, format)));
      return;
    }
    if (loaded.unreadable) {
      m_run.Finish();
      Warn(QStringLiteral("The file %1 could not be read.").arg(path));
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
  m_next_pane = MakeSequencePane();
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
  QTextDocument* old_plain = txt_seqs->document();
  if (old_plain->parent() != this) old_plain = nullptr;
  txt_seqs->setDocument(m_next_plain);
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
  lbl_nseqs->setText(QString::number(m_set.Count()));
  lbl_large->setText(QString::number(m_set.LongestSequenceLength()));
}

void MolWindow::Summarise(const SequenceSummary& summary) {
  const char decimal = LocaleDecimal();
  m_composition_text = summary.composition_text;
  m_pairwise_table = summary.pairwise_table;
  m_has_summary = true;

  const QString pane = PaneText(m_composition_text);
  rtx_extra->setPlainText(pane);
  txt_extra->setPlainText(pane);
  const ResultLabels labels =
      MakeResultLabels(m_set.LongestSequenceLength(), summary.sites, summary.diversity, decimal);
  lbl_k->setText(ToQString(labels.k));
  lbl_sites->setText(ToQString(labels.sites));
  lbl_gaps->setText(ToQString(labels.gaps));
  lbl_muts->setText(ToQString(labels.muts));
  lbl_div->setText(ToQString(labels.div));
}

void MolWindow::cmd_ok_open_file_Click() {
  const QString path = OpenFileDialog(m_context.interaction, kOpenFilter, QStringLiteral("fas"));
  if (path.isEmpty()) return;
  if (!BeginRun(cmd_align)) return;
  readSeqs(path, SequenceFormat::kFasta, SummaryWhen::kIfAligned,
           [this, path](LoadedSequences& loaded) {
             m_set = std::move(loaded.read.set);
             m_sequence_file_path = path;
             ShowSequences();
             if (!m_set.has_dashes) {
               lbl_align->setText(QStringLiteral("No"));
               cmd_align->setEnabled(true);
               return;
             }
             lbl_align->setText(QStringLiteral("Yes"));
             cmd_align->setEnabled(false);
             Summarise(*loaded.summary);
             cmdDist->setEnabled(true);
             cmdFreqs->setEnabled(true);
           });
}

void MolWindow::cmd_align_Click() {
  const QString aligned_path =
      QString::fromUtf8(AlignedFilePathFor(m_sequence_file_path.toUtf8().toStdString()));
  if (!BeginRun(cmd_ok_open_file)) return;
  m_run.Await([this] { m_aligner.Stop(); });
  m_aligner.Start(m_sequence_file_path, [this, aligned_path](AlignerResult result) {
    if (!result.ok()) {
      m_run.Finish();
      Warn(result.message);
      return;
    }
    readSeqs(result.output_path, SequenceFormat::kGde, SummaryWhen::kAlways,
             [this, aligned_path, result](LoadedSequences& loaded) {
               AlignedLoaded(loaded, result, aligned_path);
             });
  });
}

void MolWindow::AlignedLoaded(LoadedSequences& loaded, const AlignerResult& result,
                              const QString& aligned_path) {
  m_set = std::move(loaded.read.set);
  m_aligned_file_path = aligned_path;
  m_aligned_folder = result.folder;
  m_aligned_output = result.output_path;
  ShowSequences();
  Summarise(*loaded.summary);
  cmdDist->setEnabled(true);
  cmdFreqs->setEnabled(true);
  cmd_save_file->setEnabled(true);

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

void MolWindow::cmdFreqs_Click() {
  m_context.launcher.Open<MolPolyWindow>()->Fill(m_pairwise_table);
}

void MolWindow::cmdDist_Click() {
  MolDistWindow* window = m_context.launcher.Open<MolDistWindow>();
  TextTable table;
  {
    BusyPointer busy;
    table = SiteDistributionTable(m_set, LocaleDecimal());
  }
  window->Fill(table);
}

void MolWindow::Command2_Click() {
  SaveReportCommand(m_context.interaction, m_has_summary,
                    [this] { return BaseCompositionReport(m_composition_text); });
}

}  // namespace maravel
