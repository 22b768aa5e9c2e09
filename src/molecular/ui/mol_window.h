#pragma once

// frm_mol: "Open File" reads the chosen FASTA file into the sequence set and
// shows it. A file with a "-" in some line counts as aligned and is summarised
// at once; otherwise "Align Sequences" runs ClustalW on a copy of the file
// (see AlignerRunner), writes its GDE output next to the file and loads that
// in place of the set, summarised the same way and shown as aligned. Both are
// runs of the run driver: the file is read (and copied for the aligner) by a
// thread that the run can abandon (see FileSource), so that a file that blocks
// holds up neither the window nor Stop; it is parsed and summarised on a
// worker thread, the aligner runs on its own, and the sequence pane is filled
// in slices behind the one on show; a stopped run leaves the window as it
// was. A summary fills the composition pane, the result labels and the
// pairwise table that "Display nucleotide ploymorphism" shows; the three
// belong to the set summarised last, which stays until the next summary even
// when a later file is unaligned. "Site nucleotide distribution" tabulates the
// set loaded last. A cancelled dialog, a refused file (one that is not text
// among them) or a failed alignment leaves everything as it was.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "molecular/sequence_load.h"
#include "molecular/sequences.h"
#include "molecular/tables.h"
#include "molecular/ui/aligner_runner.h"
#include "shell/ui/form_window.h"
#include "shell/ui/run_driver.h"

class QPushButton;
class QTemporaryDir;
class QTextDocument;
class QTextEdit;

namespace maravel {

namespace Ui {
class MolWindow;
}

class MolWindow : public FormWindow<Ui::MolWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol";

  explicit MolWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MolWindow() override;

  // The aligner this window runs; tests point it at stand-ins.
  AlignerRunner& Aligner() { return m_aligner; }
  const SequenceSet& Sequences() const { return m_set; }
  const QString& SequenceFilePath() const { return m_sequence_file_path; }
  const QString& AlignedFilePath() const { return m_aligned_file_path; }

 private:
  void cmd_ok_open_file_Click();
  void cmd_align_Click();
  void cmd_save_file_Click();
  void cmdFreqs_Click();
  void cmdDist_Click();
  void Command2_Click();

  // What a run does with the set it has read and shown.
  using Commit = std::function<void(LoadedSequences& loaded)>;

  // Begins a run of "Open File" or "Align Sequences", its Stop button in place
  // of the other one.
  bool BeginRun(QPushButton* beside);
  // readSeqs as phases of the run begun: the set in `path` with its summary
  // when asked, then the sequence pane, then `commit`; a refused file is told
  // and ends the run.
  void readSeqs(const QString& path, SequenceFormat format, SummaryWhen when, Commit commit);
  void FillSequencePane(const std::shared_ptr<LoadedSequences>& loaded, const Commit& commit);
  void DropNextPane();
  // The filled pane takes the place of rtx_seqs, and its plain twin's text
  // that of txt_seqs.
  void ShowNextPane();
  // How every sequence pane looks: what the form's pane and each run's share.
  static void SetUpSequencePane(QTextEdit& pane);
  void ShowSequences();
  // calcFreqs, nuclPoly and calcDiv, and the labels they fill.
  void Summarise(const SequenceSummary& summary);
  void AlignedLoaded(LoadedSequences& loaded, const AlignerResult& result,
                     const QString& aligned_path);
  void Warn(const QString& text);
  // Ends the run over a file that could not be read, and says so.
  void EndUnread(const QString& path);

  AlignerRunner m_aligner;

  SequenceSet m_set;
  QString m_sequence_file_path;  // SequenceFilePath
  QString m_aligned_file_path;   // AlignedFilePath
  // The aligner's output as loaded last, kept for "Save Aligned File".
  std::shared_ptr<QTemporaryDir> m_aligned_folder;
  QString m_aligned_output;

  // The summary of the set summarised last.
  bool m_has_summary = false;
  std::string m_composition_text;
  TextTable m_pairwise_table;
  DataTable m_pairwise_data;
  DataTable m_composition_table;

  // The sequence pane on show: the form's rtx_seqs until a run brings its own.
  QTextEdit* rtx_seqs = nullptr;
  // The sequence pane being filled by a run, behind rtx_seqs, and the text
  // of its hidden twin txt_seqs.
  QTextEdit* m_next_pane = nullptr;
  QTextDocument* m_next_plain = nullptr;

  // Last: a run in progress ends before what it uses goes.
  RunSession m_run;
};

}  // namespace maravel
