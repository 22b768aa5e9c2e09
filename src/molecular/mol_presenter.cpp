/*
 * Runs the molecular window: button handlers start runs through m_runs or open dialogs, and each
 * result comes back in a callback that carries the work on. Opening and aligning go through
 * BeginRun, then readSeqs (a SequenceLoad job), then FillSequencePane (two StepSequence runs off
 * the worker), then the Commit the handler passed in, which stores the set and, for a summarised
 * set, calls Summarise. Aligning first copies the file to the aligner's input with SourceCopy and
 * waits for MolServices::StartAligner before reading its GDE output. The set, the file paths, the
 * aligner's output and the last summary are members that all handlers share, and the two table
 * buttons and the composition save read them.
 */
#include "molecular/mol_presenter.h"

#include <utility>

#include "common/file_source.h"
#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"
#include "common/runs.h"
#include "common/user.h"
#include "molecular/statistics.h"

namespace maravel {

namespace {

// The open dialog takes FASTA, text or any file; the save dialog offers only .fas names.
const FileRequest kOpenRequest{
    "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*", "fas"};
const FileRequest kAlignedRequest{"Fasta Files(*.fas)|*.fas", "fas"};

// A pane shows lines as its text box does: without carriage returns.
std::string PaneText(const std::string& crlf_text) {
  // Only a CR directly followed by LF is dropped; a lone CR stays, so "a\r\nb\rc" becomes
  // "a\nb\rc".
  std::string text;
  text.reserve(crlf_text.size());
  for (std::size_t i = 0; i < crlf_text.size(); ++i) {
    if (crlf_text[i] == '\r' && i + 1 < crlf_text.size() && crlf_text[i + 1] == '\n') continue;
    text += crlf_text[i];
  }
  return text;
}

}  // namespace

// Each handler is bound by the control's name on the form; Command2 is the one that saves the base
// composition report.
MolPresenter::MolPresenter(const Face& face, std::unique_ptr<MolServices> services, Tables tables)
    : Presenter(face), m_services(std::move(services)), m_tables(std::move(tables)) {
  On(Event::kClick, "cmd_ok_open_file", [this] { cmd_ok_open_file_Click(); });
  On(Event::kClick, "cmd_align", [this] { cmd_align_Click(); });
  On(Event::kClick, "cmd_save_file", [this] { cmd_save_file_Click(); });
  On(Event::kClick, "cmdFreqs", [this] { cmdFreqs_Click(); });
  On(Event::kClick, "cmdDist", [this] { cmdDist_Click(); });
  On(Event::kClick, "Command2", [this] { Command2_Click(); });
}

void MolPresenter::Warn(std::string_view text) { m_user.Tell(text, Tone::kWarning, kProgramTitle); }

// Stop is placed before the run begins, and a stopped run drops the pane being filled out of
// sight, so the pane on show stays. Callers do nothing further when this returns false.
bool MolPresenter::BeginRun(std::string_view beside) {
  m_services->PlaceStop(beside);
  Runs::Options options;
  options.on_stopped = [this] { m_services->DropPane(); };
  return m_runs.Begin(std::move(options));
}

// The run is finished before the warning is shown.
void MolPresenter::EndUnread(const std::string& path) {
  m_runs.Finish();
  Warn("The file " + path + " could not be read.");
}

void MolPresenter::readSeqs(const std::string& path, SequenceFormat format, SummaryWhen when,
                            Commit commit) {
  // The job reads the source and, depending on `when`, summarises on a worker; the callback gets
  // the job once it has finished.
  m_runs.Run<SequenceLoad>(
      std::make_unique<SequenceLoad>(m_files.ReadFile(path), format, path, when, m_form.Decimal()),
      [this, path, commit = std::move(commit)](SequenceLoad& job) {
        LoadedSequences& loaded = job.Result();
        // A refused file is told as a refusal, an unreadable one as a plain warning; both end the
        // run without touching the set or the window.
        if (!loaded.read.refusals.empty()) {
          m_runs.Finish();
          TellRefusals(m_form, m_user, loaded.read.refusals);
          return;
        }
        if (loaded.unreadable) {
          EndUnread(path);
          return;
        }
        // The result is moved into a shared_ptr because the per-sequence step and both completion
        // callbacks hold it after this call returns.
        FillSequencePane(std::make_shared<LoadedSequences>(std::move(loaded)), commit);
      });
}

void MolPresenter::FillSequencePane(const std::shared_ptr<LoadedSequences>& loaded,
                                    const Commit& commit) {
  // The new pane fills out of sight, a sequence a step (laying out a long
  // line takes a while), and takes the place of the one on show once it is
  // complete; a stopped run drops it.
  m_services->BeginPane();
  auto fill = std::make_unique<StepSequence>();
  // One step per index of the set, each adding a name line and its sequence to the hidden pane.
  fill->Add(loaded->read.set.Count(), [this, loaded](std::int64_t s) {
    const SequenceSet& set = loaded->read.set;
    const std::string& sequence = set.sequences[static_cast<std::size_t>(s)];
    // A header with no sequence lines after it is left out of the pane, as in SequencesPaneText.
    if (sequence.empty()) return;
    m_services->AddToPane(set.names[static_cast<std::size_t>(s)] + '\n' + sequence + '\n');
  });
  Runs::Pace here;
  // The pane steps run off the worker, since they touch the pane.
  here.on_worker = false;
  m_runs.Run<StepSequence>(
      std::move(fill),
      [this, loaded, commit](StepSequence&) {
        // Its own step puts the new pane in place, and the painting of its
        // long lines comes before the rest of the commit, not on top of it.
        auto swap = std::make_unique<StepSequence>();
        swap->Then([this] { m_services->ShowPane(); });
        Runs::Pace place;
        place.on_worker = false;
        place.paced_ms = 1;
        m_runs.Run<StepSequence>(
            std::move(swap), [loaded, commit](StepSequence&) { commit(*loaded); },
            std::move(place));
      },
      std::move(here));
}

void MolPresenter::ShowSequences() {
  // The count and longest length come from m_set, so the commit must assign it first.
  m_form.SetText("lbl_nseqs", std::to_string(m_set.Count()));
  m_form.SetText("lbl_large", std::to_string(m_set.LongestSequenceLength()));
}

void MolPresenter::Summarise(const SequenceSummary& summary) {
  const char decimal = m_form.Decimal();
  // The summary parts are copied into members so that cmdFreqs and Command2 can use them after the
  // loaded set is gone; m_has_summary never goes back to false.
  m_composition_text = summary.composition_text;
  m_pairwise_table = summary.pairwise_table;
  m_pairwise_data = summary.pairwise_data;
  m_composition_table = summary.composition_table;
  m_has_summary = true;

  // The rich and plain composition panes get the same text, with CR LF turned into LF.
  const std::string pane = PaneText(m_composition_text);
  m_form.SetText("rtx_extra", pane);
  m_form.SetText("txt_extra", pane);
  // The labels use m_set's longest length, so m_set must already hold the summarised set.
  const ResultLabels labels =
      MakeResultLabels(m_set.LongestSequenceLength(), summary.sites, summary.diversity, decimal);
  m_form.SetText("lbl_k", labels.k);
  m_form.SetText("lbl_sites", labels.sites);
  m_form.SetText("lbl_gaps", labels.gaps);
  m_form.SetText("lbl_muts", labels.muts);
  m_form.SetText("lbl_div", labels.div);
}

void MolPresenter::cmd_ok_open_file_Click() {
  m_user.ChooseOpenFile(kOpenRequest, [this](std::optional<std::string> chosen) {
    // A cancelled or empty choice returns before any run begins, so nothing changes.
    if (!chosen || chosen->empty()) return;
    const std::string path = *chosen;
    if (!BeginRun("cmd_align")) return;
    readSeqs(path, SequenceFormat::kFasta, SummaryWhen::kIfAligned,
             [this, path](LoadedSequences& loaded) {
               // Set and path change only once reading and the pane have succeeded; a refused or
               // unreadable file never gets here.
               m_set = std::move(loaded.read.set);
               m_sequence_file_path = path;
               ShowSequences();
               // An unaligned set has no summary (kIfAligned), so the previous summary and its
               // labels and tables stay in place; only aligning is offered.
               if (!m_set.has_dashes) {
                 m_form.SetText("lbl_align", "No");
                 m_form.SetEnabled("cmd_align", true);
                 return;
               }
               m_form.SetText("lbl_align", "Yes");
               m_form.SetEnabled("cmd_align", false);
               // summary is present here because SequenceLoad summarises a set with dashes under
               // kIfAligned.
               Summarise(*loaded.summary);
               m_form.SetEnabled("cmdDist", true);
               m_form.SetEnabled("cmdFreqs", true);
             });
  });
}

void MolPresenter::cmd_align_Click() {
  // Aligning works on the file opened last; the path beside it is worked out before the run
  // begins.
  const std::string path = m_sequence_file_path;
  const std::string aligned_path = AlignedFilePathFor(path);
  if (!BeginRun("cmd_ok_open_file")) return;
  MolServices::AlignerInput input = m_services->PrepareAligner();
  // Without a folder the aligner cannot be prepared, and input.message says why.
  if (input.folder == nullptr) {
    m_runs.Finish();
    Warn(input.message);
    return;
  }
  // The aligner reads a copy, made off this thread: the chosen file may be a
  // pipe that blocks whoever opens it.
  m_runs.Run<SourceCopy>(
      std::make_unique<SourceCopy>(m_files.ReadFile(path), input.path),
      [this, path, aligned_path, folder = input.folder](SourceCopy& copied) {
        // kSource means the chosen file could not be read; kTarget means the aligner's input file
        // could not be written.
        if (copied.Failed() == SourceCopy::Failure::kSource) {
          EndUnread(path);
          return;
        }
        if (copied.Failed() == SourceCopy::Failure::kTarget) {
          m_runs.Finish();
          Warn(m_services->AlignerInputFailure(copied.TargetError()));
          return;
        }
        // While the aligner runs, stopping the run calls StopAligner.
        m_runs.Await([this] { m_services->StopAligner(); });
        m_services->StartAligner(folder, [this, aligned_path](MolServices::AlignerResult result) {
          // A result without an output path carries the warning in its message.
          if (!result.Ok()) {
            m_runs.Finish();
            Warn(result.message);
            return;
          }
          // The output is read as GDE and always summarised, so AlignedLoaded gets a summary
          // unless the output is refused.
          readSeqs(result.output_path, SequenceFormat::kGde, SummaryWhen::kAlways,
                   [this, aligned_path, result](LoadedSequences& loaded) {
                     AlignedLoaded(loaded, result, aligned_path);
                   });
        });
      });
}

void MolPresenter::AlignedLoaded(LoadedSequences& loaded, const MolServices::AlignerResult& result,
                                 const std::string& aligned_path) {
  m_set = std::move(loaded.read.set);
  m_aligned_file_path = aligned_path;
  // Holding the folder keeps the aligner's output file in place for "Save Aligned File".
  m_aligned_folder = result.folder;
  m_aligned_output = result.output_path;
  ShowSequences();
  // The set shown is the aligner's output: aligned, whatever the file was.
  m_form.SetText("lbl_align", "Yes");
  Summarise(*loaded.summary);
  m_form.SetEnabled("cmdDist", true);
  m_form.SetEnabled("cmdFreqs", true);
  // Saving is offered only once an aligned set is loaded.
  m_form.SetEnabled("cmd_save_file", true);

  // The aligned file appears next to the chosen one, where the aligner itself
  // would write it (replacing an earlier one); a folder that cannot take it
  // does not stop the alignment from being used.
  if (const auto error = m_services->CopyFile(result.output_path, aligned_path, true)) {
    // A failed copy is only information: the set, labels and summary above stay loaded.
    m_user.Tell("The aligned sequences could not be written to " + aligned_path + ": " + *error +
                    ". They are loaded; \"Save Aligned File\" saves them under another name.",
                Tone::kInformation, kProgramTitle);
  }
}

void MolPresenter::cmd_save_file_Click() {
  m_user.ChooseSaveFile(kAlignedRequest, [this](std::optional<SaveChoice> choice) {
    // Nothing is saved before an alignment has produced an output.
    if (!choice || choice->path.empty() || m_aligned_output.empty()) return;
    const std::string& path = choice->path;
    // An existing file is never replaced; the copy below also asks not to replace.
    if (m_services->FileExists(path)) {
      Warn("The file " + path +
           " already exists and was not replaced. Please choose another name.");
      return;
    }
    if (const auto error = m_services->CopyFile(m_aligned_output, path, false)) {
      Warn("The file " + path + " could not be saved: " + *error);
    }
  });
}

void MolPresenter::cmdFreqs_Click() {
  // The pairwise table of the last summary; the table is not opened when no callback is set.
  if (m_tables.pairwise) m_tables.pairwise(m_pairwise_table, m_pairwise_data);
}

void MolPresenter::cmdDist_Click() {
  // A table of every site of the longest sequence is made off this thread.
  // The set stays as it is meanwhile: opening and aligning wait for the run's
  // end.
  if (!BeginRun("cmdFreqs")) return;
  // Shared pointers carry the tables from the worker step to the completion callback.
  auto table = std::make_shared<TextTable>();
  auto values = std::make_shared<DataTable>();
  auto make = std::make_unique<StepSequence>();
  // The decimal character is read here, on this thread, before the step runs on the worker.
  make->Then([this, table, values, decimal = m_form.Decimal()] {
    *table = SiteDistributionTable(m_set, decimal);
    *values = SiteDistributionDataTable(m_set);
  });
  m_runs.Run<StepSequence>(std::move(make), [this, table, values](StepSequence&) {
    // The run ends before the table is handed on, so the window is free again when it opens.
    m_runs.Finish();
    if (m_tables.sites) m_tables.sites(std::move(*table), std::move(*values));
  });
}

void MolPresenter::Command2_Click() {
  // The composition report is built from the last summary's text only when it is saved;
  // m_has_summary tells whether there is anything to save.
  m_files.SaveReport(
      m_has_summary, [this] { return BaseCompositionReport(m_composition_text); },
      [this] { return m_composition_table; });
}

}  // namespace maravel
