#pragma once

// frm_mol: "Open File" reads the chosen FASTA file into the sequence set and
// shows it. A file with a "-" in some line counts as aligned and is summarised
// at once; otherwise "Align Sequences" runs ClustalW on the file (see
// AlignerRunner), writes its GDE output next to the file and loads that in
// place of the set, summarised the same way. A summary fills the composition
// pane, the result labels and the pairwise table that "Display nucleotide
// ploymorphism" shows; the three belong to the set summarised last, which
// stays until the next summary even when a later file is unaligned. "Site
// nucleotide distribution" tabulates the set loaded last. A cancelled dialog,
// a refused file or a failed alignment leaves everything as it was.

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "molecular/sequences.h"
#include "molecular/tables.h"
#include "molecular/ui/aligner_runner.h"
#include "shell/ui/tool_context.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTemporaryDir;
class QTextEdit;

namespace maravel {

class MolWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_mol";

  explicit MolWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MolWindow() override;

  // The aligner this window runs; tests point it at stand-ins.
  AlignerRunner& aligner() { return m_aligner; }
  const SequenceSet& sequences() const { return m_set; }
  const QString& SequenceFilePath() const { return m_sequence_file_path; }
  const QString& AlignedFilePath() const { return m_aligned_file_path; }

 private:
  void cmd_ok_open_file_Click();
  void cmd_align_Click();
  void cmd_save_file_Click();
  void cmdFreqs_Click();
  void cmdDist_Click();
  void Command2_Click();

  // readSeqs: the set in `path`, or nothing after telling why it was refused.
  std::optional<SequenceSet> readSeqs(const QString& path, SequenceFormat format);
  void ShowSequences();
  // calcFreqs, nuclPoly and calcDiv, and the labels they fill.
  void Summarise();
  void Warn(const QString& text);

  ToolContext m_context;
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

  QPushButton* cmd_ok_open_file;
  QPushButton* cmd_align;
  QPushButton* cmdFreqs;
  QPushButton* cmdDist;
  QPushButton* cmd_save_file;
  QPushButton* Command2;
  QPushButton* Command1;
  QTextEdit* rtx_seqs;
  QTextEdit* rtx_extra;
  QPlainTextEdit* txt_seqs;
  QPlainTextEdit* txt_extra;
  QLabel* lbl_nseqs;
  QLabel* lbl_large;
  QLabel* lbl_align;
  QLabel* lbl_sites;
  QLabel* lbl_k;
  QLabel* lbl_gaps;
  QLabel* lbl_muts;
  QLabel* lbl_div;
};

}  // namespace maravel
