#pragma once

// frm_mol: "Open File" reads the chosen FASTA file into the sequence set and
// shows it. A file with a "-" in some line counts as aligned and is summarised
// at once; otherwise "Align Sequences" runs the aligner on a copy of the file,
// writes its GDE output next to the file and loads that in place of the set,
// summarised the same way and shown as aligned. Both are runs: the file is
// read (and copied for the aligner) through a source that the run can abandon,
// so that a file that blocks holds up neither the window nor Stop; it is
// parsed and summarised on a worker, the aligner runs on its own (the face
// runs it, see MolServices), and the sequence pane is filled in slices behind
// the one on show; a stopped run leaves the window as it was. A summary fills
// the composition pane, the result labels and the pairwise table that "Display
// nucleotide ploymorphism" shows; the three belong to the set summarised last,
// which stays until the next summary even when a later file is unaligned.
// "Site nucleotide distribution" tabulates the set loaded last. A cancelled
// dialog, a refused file (one that is not text among them) or a failed
// alignment leaves everything as it was.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/presenter.h"
#include "molecular/sequence_load.h"
#include "molecular/sequences.h"
#include "molecular/tables.h"

namespace maravel {

// What the molecular window needs of its face besides a form, a user, runs
// and files: the external aligner, files kept beside the chosen one, the
// sequence pane filled out of sight, and where Stop stands.
class MolServices {
 public:
  // Keeps an aligner's private folder (and what is in it) while held.
  using Folder = std::shared_ptr<void>;
  // Where a run's input goes: the file the caller copies the sequences to
  // before StartAligner; without a folder, `message` is the warning to show.
  struct AlignerInput {
    Folder folder;
    std::string path;
    std::string message;
  };
  struct AlignerResult {
    Folder folder;            // holds the output
    std::string output_path;  // the GDE file, when the run succeeded
    std::string message;      // the warning, when it did not
    bool Ok() const { return !output_path.empty(); }
  };

  virtual ~MolServices() = default;

  virtual AlignerInput PrepareAligner() = 0;
  // The warning for an input that could not be written, for the system's `reason`.
  virtual std::string AlignerInputFailure(std::string_view reason) = 0;
  // `finished` is called once, when the aligner has ended, unless it is stopped.
  virtual void StartAligner(Folder folder, std::function<void(AlignerResult result)> finished) = 0;
  virtual void StopAligner() = 0;

  virtual bool FileExists(std::string_view path) = 0;
  // Copies a file in one go (with `replace`, over an existing target); the
  // reason when it could not.
  virtual std::optional<std::string> CopyFile(std::string_view source, std::string_view target,
                                              bool replace) = 0;

  // A new sequence pane, with its plain twin, filled out of sight piece by
  // piece, then shown in place of the pane on show, or dropped.
  virtual void BeginPane() = 0;
  virtual void AddToPane(std::string_view text) = 0;
  virtual void ShowPane() = 0;
  virtual void DropPane() = 0;

  // While a run lasts, Stop stands in place of `control`.
  virtual void PlaceStop(std::string_view control) = 0;
};

class MolPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_mol";

  // The companion tables, which the face opens and fills.
  struct Tables {
    std::function<void(TextTable table, DataTable values)> pairwise;
    std::function<void(TextTable table, DataTable values)> sites;
  };

  MolPresenter(const Face& face, std::unique_ptr<MolServices> services, Tables tables);

  const SequenceSet& Sequences() const { return m_set; }
  const std::string& SequenceFilePath() const { return m_sequence_file_path; }
  const std::string& AlignedFilePath() const { return m_aligned_file_path; }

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
  bool BeginRun(std::string_view beside);
  // readSeqs as phases of the run begun: the set in `path` with its summary
  // when asked, then the sequence pane, then `commit`; a refused file is told
  // and ends the run.
  void readSeqs(const std::string& path, SequenceFormat format, SummaryWhen when, Commit commit);
  void FillSequencePane(const std::shared_ptr<LoadedSequences>& loaded, const Commit& commit);
  void ShowSequences();
  // calcFreqs, nuclPoly and calcDiv, and the labels they fill.
  void Summarise(const SequenceSummary& summary);
  void AlignedLoaded(LoadedSequences& loaded, const MolServices::AlignerResult& result,
                     const std::string& aligned_path);
  void Warn(std::string_view text);
  // Ends the run over a file that could not be read, and says so.
  void EndUnread(const std::string& path);

  // Its runs end before it goes (the face ends them first), so a stopped
  // run's pane goes while the services are still there.
  std::unique_ptr<MolServices> m_services;
  Tables m_tables;

  SequenceSet m_set;
  std::string m_sequence_file_path;  // SequenceFilePath
  std::string m_aligned_file_path;   // AlignedFilePath
  // The aligner's output as loaded last, kept for "Save Aligned File".
  MolServices::Folder m_aligned_folder;
  std::string m_aligned_output;

  // The summary of the set summarised last.
  bool m_has_summary = false;
  std::string m_composition_text;
  TextTable m_pairwise_table;
  DataTable m_pairwise_data;
  DataTable m_composition_table;
};

}  // namespace maravel
