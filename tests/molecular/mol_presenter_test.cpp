// The molecular window's behaviour without any face: files come through the
// file choice and Files, the aligner and the sequence pane through a
// recording MolServices; a refused or unreadable file, or a failed alignment,
// leaves what the window showed.

#include "molecular/mol_presenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/recording_face.h"

namespace maravel {
namespace {

// The desktop's part, recorded: the aligner answers when the test says.
struct RecordedServices : MolServices {
  // Returns whatever the test placed in input; a non-empty message stands for an aligner that
  // cannot be used.
  AlignerInput PrepareAligner() override { return input; }
  // The prefix lets a test check that a refused copy into the aligner's folder was reported.
  std::string AlignerInputFailure(std::string_view reason) override {
    return "cannot write: " + std::string(reason);
  }
  // Starts nothing; it keeps the callback so the test can finish the alignment later with any
  // result.
  void StartAligner(Folder folder, std::function<void(AlignerResult)> done) override {
    started_with = folder;
    finished = std::move(done);
  }
  void StopAligner() override { ++stops; }
  bool FileExists(std::string_view path) override { return existing.count(std::string(path)) > 0; }
  // Records each copy as "source -> target", marked when replacing is allowed, and answers with
  // copy_error, where an empty value means success.
  std::optional<std::string> CopyFile(std::string_view source, std::string_view target,
                                      bool replace) override {
    copies.push_back(std::string(source) + " -> " + std::string(target) +
                     (replace ? " (replace)" : ""));
    return copy_error;
  }
  // Text gathers in next_pane and reaches pane only on ShowPane, while DropPane discards it; a
  // failed load therefore leaves pane as it was.
  void BeginPane() override { next_pane = ""; }
  void AddToPane(std::string_view text) override { next_pane += text; }
  void ShowPane() override { pane = next_pane; }
  void DropPane() override { next_pane.clear(); }
  // Records each control the stop button is placed beside, in order.
  void PlaceStop(std::string_view control) override { stop_beside.emplace_back(control); }

  AlignerInput input;
  Folder started_with;
  std::function<void(AlignerResult)> finished;
  int stops = 0;
  std::set<std::string> existing;
  std::vector<std::string> copies;
  std::optional<std::string> copy_error;
  std::string next_pane, pane;
  std::vector<std::string> stop_beside;
};

struct Mol {
  // The table callbacks keep the last text tables from the frequency and distance buttons.
  Mol()
      : h(MakeServices(), MolPresenter::Tables{[this](TextTable t, DataTable) { pairs = t; },
                                               [this](TextTable t, DataTable) { sites = t; }}) {}
  std::unique_ptr<MolServices> MakeServices() {
    auto made = std::make_unique<RecordedServices>();
    services = made.get();
    return made;
  }
  // Queues the path as the file choice's answer before clicking, since the click asks for a path.
  void Open(const std::string& path) {
    h.user.paths.push_back(path);
    h.Click("cmd_ok_open_file");
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const char* name : {"lbl_nseqs", "lbl_large", "lbl_align", "lbl_sites", "lbl_k",
                             "lbl_gaps", "lbl_muts", "lbl_div"}) {
      out.push_back(h.form.Text(name));
    }
    return out;
  }

  MolPresenter& presenter() { return h.presenter; }

  // Declared before h: members initialise in declaration order, so this nullptr is set before h's
  // constructor calls MakeServices, which then stores the pointer.
  RecordedServices* services = nullptr;
  TextTable pairs, sites;
  PresenterHarness<MolPresenter> h;
};

TEST(MolPresenterTest, AnAlignedFileIsShownSummarisedAndTabulated) {
  Mol m;
  m.h.files.contents["/data/pair.fas"] = ">one\nACGT\n>two x\nACGA\n>three\nAC-A\n";
  m.Open("/data/pair.fas");
  EXPECT_TRUE(m.h.user.messages.empty());
  EXPECT_EQ(m.h.files.read, std::vector<std::string>{"/data/pair.fas"});
  EXPECT_EQ(m.services->stop_beside, std::vector<std::string>{"cmd_align"});
  EXPECT_EQ(m.services->pane, ">one\nACGT\n>two x\nACGA\n>three\nAC-A\n");
  EXPECT_EQ(m.presenter().SequenceFilePath(), "/data/pair.fas");
  EXPECT_EQ(m.h.form.Text("lbl_align"), "Yes");
  // An aligned file cannot be aligned again, while the frequency button is enabled.
  EXPECT_FALSE(m.h.form.Enabled("cmd_align"));
  EXPECT_TRUE(m.h.form.Enabled("cmdFreqs"));
  EXPECT_EQ(m.h.form.Text("txt_extra").find('\r'), std::string::npos);
  EXPECT_EQ(m.h.form.Text("rtx_extra"), m.h.form.Text("txt_extra"));

  m.h.Click("cmdFreqs");
  // "one" and "two x" differ at 1 of 4 sites, giving 0.25. Against "three" the gap site is left
  // out, so one of 3 sites differs (1/3).
  EXPECT_EQ(m.pairs, (TextTable{{"Species 1", "Species 2", "Pi"},
                                {"one", "two x", "0.25000"},
                                {"one", "three", "0.33333"},
                                {"two x", "three", "0.00000"}}));
  m.h.Click("cmdDist");
  EXPECT_EQ(m.services->stop_beside.back(), "cmdFreqs");
  // Every site of the longest sequence, and the one past its end.
  ASSERT_EQ(m.sites.size(), 6u);
  EXPECT_EQ(m.sites[3],
            (std::vector<std::string>{"3", "0.0000", "0.0000", "0.0000", "0.6667", "0.3333"}));
  m.h.Click("Command2");
  ASSERT_EQ(m.h.files.reports.size(), 1u);
  // The report opens with the first sequence's name and its size.
  EXPECT_EQ(m.h.files.reports[0].rfind("one\r\nSequence size = 4\r\n", 0), 0u)
      << m.h.files.reports[0];
}

TEST(MolPresenterTest, RefusedOrUnreadableFilesLeaveTheWindowAsItWas) {
  Mol m;
  m.h.files.contents["/data/a.fas"] = ">one\nACGT\n>two\nAC-A\n";
  m.Open("/data/a.fas");
  const std::vector<std::string> shown = m.Labels();
  const std::string pane = m.services->pane;

  // No contents were registered for this path, so reading it fails.
  m.Open("/data/missing.fas");
  EXPECT_EQ(m.h.user.Texts(), std::vector<std::string>{"The file /data/missing.fas could not "
                                                       "be read."});
  m.h.user.messages.clear();
  // Bytes that are not text must be refused before anything shown changes.
  m.h.files.contents["/data/binary.fas"] = std::string(
      "\x7f"
      "ELF\0\0",
      6);
  m.Open("/data/binary.fas");
  ASSERT_EQ(m.h.user.messages.size(), 1u);
  EXPECT_NE(m.h.user.messages[0].text.find("is not a text file of sequences"), std::string::npos);
  EXPECT_EQ(m.Labels(), shown);
  EXPECT_EQ(m.services->pane, pane);
  EXPECT_EQ(m.presenter().SequenceFilePath(), "/data/a.fas");

  // A cancelled choice starts nothing.
  m.h.user.messages.clear();
  const auto runs = m.h.runs.begun.size();
  // No path is queued, so the choice is cancelled.
  m.h.Click("cmd_ok_open_file");
  EXPECT_EQ(m.h.runs.begun.size(), runs);
  EXPECT_TRUE(m.h.user.messages.empty());
}

TEST(MolPresenterTest, AnUnalignedFileIsAlignedThroughTheServicesAndSaved) {
  Mol m;
  // A real folder, because the presenter writes the copy to the input's path on disk and the test
  // reads it back.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "mol_presenter_align";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  m.h.files.contents["/data/u.fa"] = ">a\nACT\n>b\nACGA\n";
  m.Open("/data/u.fa");
  EXPECT_EQ(m.h.form.Text("lbl_align"), "No");
  EXPECT_TRUE(m.h.form.Enabled("cmd_align"));

  // No aligner: told, nothing else.
  m.services->input.message = "no aligner";
  m.h.Click("cmd_align");
  EXPECT_EQ(m.h.user.Texts(), std::vector<std::string>{"no aligner"});
  m.h.user.messages.clear();

  // The file is copied into the aligner's folder, then the aligner's output
  // read in place of the set.
  m.services->input = {std::make_shared<int>(1), (folder / "sequences.fas").string(), ""};
  m.h.Click("cmd_align");
  // While the aligner runs, the stop button moves beside the open-file button.
  EXPECT_EQ(m.services->stop_beside.back(), "cmd_ok_open_file");
  EXPECT_EQ(m.services->started_with, m.services->input.folder);
  std::ifstream copied(folder / "sequences.fas");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), ">a\nACT\n>b\nACGA\n");
  ASSERT_TRUE(m.services->finished);

  // A failed result only shows its message; the set stays unaligned.
  m.services->finished({nullptr, "", "the aligner failed"});
  EXPECT_EQ(m.h.user.Texts(), std::vector<std::string>{"the aligner failed"});
  EXPECT_EQ(m.h.form.Text("lbl_align"), "No");
  m.h.user.messages.clear();

  // The copy never writes over a file.
  m.services->finished = nullptr;
  // sequences.fas is still in the folder from the last run, so the copy is refused and nothing
  // starts.
  m.h.Click("cmd_align");
  ASSERT_EQ(m.h.user.messages.size(), 1u);
  EXPECT_EQ(m.h.user.messages[0].text.rfind("cannot write: ", 0), 0u);
  EXPECT_FALSE(m.services->finished);
  m.h.user.messages.clear();

  std::filesystem::remove(folder / "sequences.fas");
  m.h.Click("cmd_align");
  // GDE output: each "#" line names a sequence, and the lines that follow are joined, "AC-T" and
  // "GG" becoming "AC-TGG".
  m.h.files.contents["/tmp/x/sequences.gde"] = "#a x\nAC-T\nGG\n#b\nACGA\nGG\n";
  // Making the copy beside the source fail shows that the aligned set is loaded even so.
  m.services->copy_error = "read-only folder";
  m.services->finished({m.services->input.folder, "/tmp/x/sequences.gde", ""});
  EXPECT_EQ(m.services->pane, ">a x\nAC-TGG\n>b\nACGAGG\n");
  EXPECT_EQ(m.Labels(), (std::vector<std::string>{"2", "6", "Yes", "5", "1", "1", "2", "0.2000"}));
  // The aligned file takes the source's name with the .gde extension.
  EXPECT_EQ(m.presenter().AlignedFilePath(), "/data/u.gde");
  EXPECT_EQ(m.services->copies.back(), "/tmp/x/sequences.gde -> /data/u.gde (replace)");
  EXPECT_EQ(m.h.user.Texts(),
            std::vector<std::string>{"The aligned sequences could not be written to /data/u.gde: "
                                     "read-only folder. They are loaded; \"Save Aligned File\" "
                                     "saves them under another name."});
  EXPECT_TRUE(m.h.form.Enabled("cmd_save_file"));

  // "Save Aligned File" never replaces a file.
  m.h.user.messages.clear();
  m.services->copy_error.reset();
  // The first chosen name exists and is refused; the second click takes the next queued name and
  // copies without replacing.
  m.services->existing = {"/data/kept.fas"};
  m.h.user.paths = {"/data/kept.fas", "/data/new.fas"};
  m.h.Click("cmd_save_file");
  EXPECT_EQ(m.h.user.Texts(),
            std::vector<std::string>{"The file /data/kept.fas already exists and was not "
                                     "replaced. Please choose another name."});
  m.h.Click("cmd_save_file");
  EXPECT_EQ(m.services->copies.back(), "/tmp/x/sequences.gde -> /data/new.fas");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace maravel
