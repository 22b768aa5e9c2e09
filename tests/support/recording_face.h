/*
 * PresenterHarness builds one of each fake around a presenter P. It reads the form from
 * P::kFormName, shares the scripted user with the recording files, and hands all four to the
 * presenter as a Face. Calls from the presenter land in plain public fields that tests inspect
 * afterwards: the form's controls and focus, the user's messages and prompts, the runs begun, and
 * the reports, tables and pictures. FollowChanges feeds box edits back into the presenter as
 * change events, the way the desktop does. Runs finish inside the call that starts them, so a
 * click's whole effect is visible as soon as Click returns.
 */
#pragma once

// A face for presenter tests, without Qt: a form read from a window's form
// snapshot (tests/data/forms) that remembers what the presenter shows and
// fails the test on any control the form lacks; a user whose answers are
// scripted; runs done to their end at once; files recorded, not written.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/file_source.h"
#include "common/files.h"
#include "common/form.h"
#include "common/presenter.h"
#include "common/random.h"
#include "common/recording_surface.h"
#include "common/runs.h"
#include "common/user.h"

namespace maravel {

// The parts a compound control makes inside itself, which a form's snapshot
// lists only as the whole control: by the control's class, each part's class
// and name.
inline std::vector<std::pair<std::string, std::string>> CompoundParts(const std::string& kind) {
  // Any kind other than the mating matrix panel has no parts. That panel gives twelve: its plot,
  // two labels and nine circles named sha_assortcircle(1) to sha_assortcircle(9).
  std::vector<std::pair<std::string, std::string>> parts;
  if (kind == "maravel::MatingMatrixPanel") {
    parts = {{"maravel::PlotWidget", "pct_matrix"},
             {"QLabel", "lbl_assort1"},
             {"QLabel", "lbl_assort2"}};
    for (int k = 1; k <= 9; ++k) {
      parts.emplace_back("maravel::CircleShape", "sha_assortcircle(" + std::to_string(k) + ")");
    }
  }
  return parts;
}

// Keeps every control by name. At reports an unknown name as a test failure and hands back one
// shared spare control, so the presenter can carry on after the failure.
class RecordingForm : public Form {
 public:
  // Holds every property any Form call may set; properties a kind never uses keep their defaults.
  struct Control {
    std::string kind;  // "QLineEdit", "maravel::PlotWidget", ...
    std::string text;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    bool read_only = false;
    std::vector<std::string> items;
    int current = -1;
    int value = 0, minimum = 0, maximum = 100;
    Bounds place;
    std::vector<std::vector<std::string>> rows;
    TableHeadings headings;
    std::unique_ptr<RecordingSurface> plot;
  };

  // The controls of the snapshot of `form_name`, as the window opens.
  explicit RecordingForm(const std::string& form_name) : m_name(form_name) {
    // A missing snapshot fails the test, but construction goes on and leaves the form with no
    // controls.
    std::ifstream in(std::string(MARAVEL_TEST_DATA) + "/forms/" + form_name + ".txt");
    EXPECT_TRUE(in.good()) << "no snapshot of " << form_name;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string kind, name;
      words >> kind;
      // The first line names the form itself: its first word becomes a control of kind "form", and
      // its quoted text becomes the caption.
      if (first) {
        first = false;
        m_controls[kind].kind = "form";
        m_controls[kind].text = Quoted(line);
        continue;
      }
      words >> name;
      // Parts are added before the name is checked, so a compound control listed without a name
      // still gets its parts.
      for (const auto& [part_kind, part] : CompoundParts(kind)) Add(part_kind, part);
      if (name == "-" || name.empty()) continue;
      Control& control = m_controls[name];
      control.kind = kind;
      control.text = Quoted(line);
      // The words " hidden" and " disabled" are looked for anywhere on the line.
      control.visible = line.find(" hidden") == std::string::npos;
      control.enabled = line.find(" disabled") == std::string::npos;
      std::string place, size;
      words >> place >> size;
      // A place like "12,30" and a size like "80x20" give left 12, top 30, width 80 and height 20.
      // A token that doesn't match leaves those fields as they were.
      std::sscanf(place.c_str(), "%d,%d", &control.place.left, &control.place.top);
      std::sscanf(size.c_str(), "%dx%d", &control.place.width, &control.place.height);
      if (kind == "maravel::PlotWidget") control.plot = std::make_unique<RecordingSurface>();
    }
  }

  // A control as it opens when no snapshot says more: shapes filled, as
  // their desktop controls start.
  void Add(const std::string& kind, const std::string& name) {
    Control& control = m_controls[name];
    control.kind = kind;
    // Circle shapes start checked, that is, filled; every other kind starts unchecked.
    control.checked = kind == "maravel::CircleShape";
    if (kind == "maravel::PlotWidget") control.plot = std::make_unique<RecordingSurface>();
  }

  Control& At(std::string_view name) {
    const auto found = m_controls.find(std::string(name));
    if (found == m_controls.end()) {
      ADD_FAILURE() << m_name << " has no control " << name;
      return m_missing;
    }
    return found->second;
  }
  const Control& At(std::string_view name) const {
    // The const overload reuses the non-const lookup, so const getters report missing controls the
    // same way.
    return const_cast<RecordingForm*>(this)->At(name);
  }

  std::string Text(std::string_view c) const override { return At(c).text; }
  void SetText(std::string_view c, std::string_view text) override {
    Control& control = At(c);
    // Setting the same text again returns early and sends no change notice. Only line edits
    // notify, and only when changed is set.
    if (control.text == text) return;
    control.text = text;
    if (changed && control.kind == "QLineEdit") changed(c);
  }
  std::string Caption(std::string_view c) const override { return At(c).text; }
  void SetCaption(std::string_view c, std::string_view text) override { At(c).text = text; }
  std::string Label(std::string_view c) const override {
    // Checks that the control exists, then returns its name as the label.
    At(c);
    return std::string(c);
  }
  bool Visible(std::string_view c) const override { return At(c).visible; }
  void SetVisible(std::string_view c, bool v) override { At(c).visible = v; }
  bool Enabled(std::string_view c) const override { return At(c).enabled; }
  void SetEnabled(std::string_view c, bool v) override { At(c).enabled = v; }
  bool Checked(std::string_view c) const override { return At(c).checked; }
  void SetChecked(std::string_view c, bool v) override { At(c).checked = v; }
  bool ReadOnly(std::string_view c) const override { return At(c).read_only; }
  void SetReadOnly(std::string_view c, bool v) override { At(c).read_only = v; }
  std::vector<std::string> Items(std::string_view c) const override { return At(c).items; }
  void SetItems(std::string_view c, const std::vector<std::string>& items) override {
    At(c).items = items;
    // New items select the first one, or -1 when the list is empty.
    At(c).current = items.empty() ? -1 : 0;
  }
  int CurrentItem(std::string_view c) const override { return At(c).current; }
  void SetCurrentItem(std::string_view c, int index) override { At(c).current = index; }
  int Value(std::string_view c) const override { return At(c).value; }
  void SetValue(std::string_view c, int value) override { At(c).value = value; }
  void SetRange(std::string_view c, int minimum, int maximum) override {
    At(c).minimum = minimum;
    At(c).maximum = maximum;
  }
  Bounds Place(std::string_view c) const override { return At(c).place; }
  void Move(std::string_view c, int left, int top) override {
    At(c).place.left = left;
    At(c).place.top = top;
  }
  void Focus(std::string_view c) override {
    At(c);
    // Only the last name focused is kept.
    focus = c;
  }
  // Counts nested busy calls: each true adds one and each false takes one, so 0 means balanced.
  void SetBusy(bool busy) override { busy_depth += busy ? 1 : -1; }
  PlotSurface& Plot(std::string_view c) override {
    Control& control = At(c);
    // Asking a non-plot control for a plot fails the test, but a fresh surface is made so drawing
    // can continue.
    if (!control.plot) {
      ADD_FAILURE() << c << " is not a plot";
      control.plot = std::make_unique<RecordingSurface>();
    }
    return *control.plot;
  }
  void SetRows(std::string_view c, const std::vector<std::vector<std::string>>& rows,
               TableHeadings headings) override {
    At(c).rows = rows;
    At(c).headings = headings;
  }
  std::vector<std::string> TypedBoxes() const override {
    std::vector<std::string> boxes;
    for (const auto& [name, control] : m_controls) {
      // Returns visible, enabled, writable line edits in name order, because the map is sorted.
      if (control.kind == "QLineEdit" && control.visible && control.enabled && !control.read_only) {
        boxes.push_back(name);
      }
    }
    return boxes;
  }
  char Decimal() const override { return decimal; }

  char decimal = '.';
  std::string focus;
  int busy_depth = 0;
  // Told of every change of a box's text, the presenter's own included, as a
  // desktop box tells its window; unset, changes go untold.
  std::function<void(std::string_view box)> changed;

 private:
  // Takes the text between the first quote and the next one. With no closing quote it takes the
  // rest of the line; with no quote at all, the result is empty.
  static std::string Quoted(const std::string& line) {
    const auto open = line.find('"');
    if (open == std::string::npos) return {};
    const auto close = line.find('"', open + 1);
    return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }

  std::string m_name;
  std::map<std::string, Control, std::less<>> m_controls;
  Control m_missing;
};

// Answers from scripts; every message is recorded.
class ScriptedUser : public User {
 public:
  struct Message {
    std::string text;
    Tone tone;
    std::string title;
  };
  void Tell(std::string_view text, Tone tone, std::string_view title,
            std::function<void()> then) override {
    // The message is recorded first, then on_tell runs, then the continuation, all before Tell
    // returns. So on_tell sees the face before anything the continuation changes.
    messages.push_back({std::string(text), tone, std::string(title)});
    if (on_tell) on_tell();
    if (then) then();
  }
  void Ask(std::string_view prompt, std::string_view,
           std::function<void(std::string)> answer) override {
    prompts.emplace_back(prompt);
    // An empty queue or a nullopt answer both reach the presenter as an empty string. AskOrCancel
    // passes nullopt through as a cancel.
    answer(Take(answers).value_or(""));
  }
  void AskOrCancel(std::string_view prompt, std::string_view, std::string_view,
                   std::function<void(std::optional<std::string>)> answer) override {
    prompts.emplace_back(prompt);
    answer(Take(answers));
  }
  void ChooseSaveFile(const FileRequest&,
                      std::function<void(std::optional<SaveChoice>)> answer) override {
    const auto path = Take(paths);
    // The next scripted path comes back with false as the choice's second field. An empty queue or
    // a nullopt entry comes back as a cancel.
    answer(path ? std::optional<SaveChoice>(SaveChoice{*path, false}) : std::nullopt);
  }
  void ChooseOpenFile(const FileRequest&,
                      std::function<void(std::optional<std::string>)> answer) override {
    answer(Take(paths));
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages) texts.push_back(m.text);
    return texts;
  }

  std::vector<Message> messages;
  // Looks at the face while a message is up.
  std::function<void()> on_tell;
  std::vector<std::string> prompts;
  std::deque<std::optional<std::string>> answers;
  std::deque<std::optional<std::string>> paths;

 private:
  static std::optional<std::string> Take(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto front = queue.front();
    queue.pop_front();
    return front;
  }
};

// Every phase runs to its end at once, on this thread, with a generator of
// its own leased to the run.
class InlineRuns : public Runs {
 public:
  bool Begin(Options options) override {
    // Every run is accepted and its options recorded. The generator is leased only when the
    // options ask for randomness.
    begun.push_back(options);
    m_running = true;
    m_leased = options.uses_random;
    return true;
  }
  Random& LeasedRandom() override {
    EXPECT_TRUE(m_leased) << "the generator is leased only to a run that asked for it";
    return random;
  }
  // The callback is dropped and never called.
  void Await(std::function<void()>) override {}
  void Finish() override { End(); }
  void Stop() override { End(); }
  void PutBackProgressBar() override {}
  bool Running() const override { return m_running; }
  // No generator is lent while a running run holds the lease; otherwise the shared one is lent.
  Random* BorrowRandom() override { return m_running && m_leased ? nullptr : &random; }

  Random random;
  std::vector<Options> begun;

 protected:
  // Steps the job to its end on this thread and reports progress after each step.
  void RunPhase(std::unique_ptr<SteppedJob> job, std::function<void()> done, Pace pace) override {
    while (!job->Finished()) {
      job->Step();
      if (pace.progress) pace.progress(job->Progress());
    }
    // If done starts a further phase, that nested call bumps m_phases. For example, phase 1's
    // completion starts phase 2: the inner call ends the run, and the outer call sees 2 rather
    // than 1 and doesn't end it again.
    const int started = ++m_phases;
    done();
    // A completion that started no further phase ended the run.
    if (m_phases == started) End();
  }

 private:
  void End() {
    m_running = false;
    m_leased = false;
  }
  bool m_running = false;
  bool m_leased = false;
  int m_phases = 0;
};

// Reports made where a save would write them.
class RecordingFiles : public Files {
 public:
  explicit RecordingFiles(User& user) : m_user(user) {}
  void SaveReport(bool has_run, std::function<std::string()> make_report,
                  std::function<DataTable()> make_table, std::string_view no_data_message,
                  std::string_view title) override {
    // With no run, the no-data message is told as a warning and nothing is recorded.
    if (!has_run) {
      m_user.Tell(no_data_message, Tone::kWarning, title, {});
      return;
    }
    reports.push_back(make_report());
    tables.push_back(make_table());
  }
  void SaveReportInRun(bool has_run, std::function<std::unique_ptr<ReportStream>()> make_report,
                       std::function<DataTable()> make_table, std::string_view) override {
    if (!has_run) {
      // Here the warning uses the fixed no-data text and program title, not a caller's.
      m_user.Tell(kNoDataToSave, Tone::kWarning, kProgramTitle, {});
      return;
    }
    std::string text;
    const std::unique_ptr<ReportStream> stream = make_report();
    while (!stream->AtEnd()) text += stream->NextPiece();
    reports.push_back(std::move(text));
    tables.push_back(make_table());
  }
  void SavePicture(std::string_view plot, std::string_view, std::string_view) override {
    pictures.emplace_back(plot);
  }
  void SavePictures(const std::vector<std::string>& plots, bool beside, std::string_view) override {
    for (const std::string& plot : plots) pictures.push_back(plot);
    // Only the last call's arrangement is kept.
    side_by_side = beside;
  }
  void SetPlotData(std::string_view plot, std::function<DataTable()> make_table) override {
    // A later table maker for the same plot replaces the earlier one.
    plot_data[std::string(plot)] = std::move(make_table);
  }
  // A file in `contents` reads as its text; any other fails.
  std::unique_ptr<ByteSource> ReadFile(std::string_view path) override {
    struct Unreadable : ByteSource {
      Status Next(std::string&) override { return Status::kFailed; }
    };
    // Every path asked for is recorded, whether it is found or not. An unknown path gives a source
    // that fails on its first read.
    read.emplace_back(path);
    const auto found = contents.find(std::string(path));
    if (found == contents.end()) return std::make_unique<Unreadable>();
    return std::make_unique<StreamSource>(std::make_unique<std::istringstream>(found->second));
  }

  std::vector<std::string> reports;
  std::vector<DataTable> tables;
  std::vector<std::string> pictures;
  // How the last picture of several plots arranged them.
  bool side_by_side = false;
  std::map<std::string, std::function<DataTable()>> plot_data;
  std::map<std::string, std::string> contents;
  std::vector<std::string> read;

 private:
  User& m_user;
};

// A presenter over a recording face.
template <class P>
struct PresenterHarness {
  // Members are built in declaration order, so the form, user, runs and files all exist before the
  // presenter's Face refers to them.
  template <class... Args>
  explicit PresenterHarness(Args&&... args)
      : form(P::kFormName),
        files(user),
        presenter(Face{form, user, runs, files}, std::forward<Args>(args)...) {}

  // Routes every change of a box's text to the presenter, as the desktop does.
  void FollowChanges() {
    // Changes the presenter makes itself also come back here, so Handle may be entered again from
    // inside its own SetText calls.
    form.changed = [this](std::string_view box) {
      presenter.Handle(Presenter::Event::kChange, box);
    };
  }
  // A change reaches the presenter only after FollowChanges, and only when the text actually
  // differs.
  void Type(std::string_view box, std::string_view text) { form.SetText(box, text); }
  void Click(std::string_view control) {
    // The click must be handled, meaning Handle returns true, or the test fails with the control's
    // name.
    EXPECT_TRUE(presenter.Handle(Presenter::Event::kClick, control)) << control;
  }

  RecordingForm form;
  ScriptedUser user;
  InlineRuns runs;
  RecordingFiles files;
  P presenter;
};

}  // namespace maravel
