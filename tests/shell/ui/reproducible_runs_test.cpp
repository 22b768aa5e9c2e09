// A fixed seed makes every sequence of runs repeat, through the real windows
// and their reports; clock seeds make them differ.

#include <QPushButton>
#include <optional>

#include "shell/seed.h"
#include "shell/ui/command_line.h"
#include "support/app_harness.h"
#include "support/run_wait.h"

namespace maravel {
namespace {

// The expected caption while a fixed seed is in force, for example "Maravel — seed 42" for 42.
QString Caption(std::uint64_t seed) { return QStringLiteral("Maravel \u2014 seed %1").arg(seed); }

TEST(ReproducibleRunsTest, TheSeedIsAskedForAndShownInTheCaption) {
  AppHarness app;
  EXPECT_EQ(app.window.windowTitle(), "Maravel");
  // The steps run in order on one window, so each starts from the seed the previous step left:
  // refused answers keep 42, Cancel keeps 0, and "2.5" keeps none after the empty answer.
  // "9223372036854775808" is one past the largest accepted value, and the padded maximum shows
  // that surrounding spaces are accepted.
  const struct {
    const char* answer;
    std::optional<std::uint64_t> seed;  // afterwards
    bool refused;
  } steps[] = {
      {"42", 42, false},
      {"abc", 42, true},
      {"-1", 42, true},
      {"9223372036854775808", 42, true},
      {" 9223372036854775807 ", 9223372036854775807ULL, false},
      {"0", 0, false},
      {nullptr, 0, false},  // Cancel
      {"", std::nullopt, false},
      {"2.5", std::nullopt, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.answer != nullptr ? step.answer : "Cancel");
    // Read before the prompt opens, so the prompt's starting text can be checked against the seed
    // in force.
    const std::optional<std::uint64_t> before = app.state.random().FixedSeed();
    // Clearing the recorded prompts and messages makes index 0 refer to this step alone.
    app.io.prompts.clear();
    app.io.prompt_texts.clear();
    app.io.messages.clear();
    // A null QString answers as Cancel, which keeps the seed; an empty string is an answer and
    // returns to clock seeds.
    app.io.input_answers = {step.answer != nullptr ? QString::fromLatin1(step.answer) : QString()};
    app.Trigger("mnu_seed");
    ASSERT_EQ(app.io.prompts.size(), 1);
    EXPECT_EQ(app.io.prompts[0],
              "Seed for the random numbers (empty: a new seed from the clock every run):");
    // The prompt titles are not cleared, so back() holds this step's title.
    EXPECT_EQ(app.io.prompt_titles.back(), "Ostrel");
    // The prompt starts from the seed in force.
    EXPECT_EQ(app.io.prompt_texts.back(), before ? QString::number(*before) : QString());
    EXPECT_EQ(app.state.random().FixedSeed(), step.seed);
    EXPECT_EQ(app.window.windowTitle(), step.seed ? Caption(*step.seed) : QString("Maravel"));
    if (step.refused) {
      ASSERT_EQ(app.io.messages.size(), 1u);
      EXPECT_EQ(app.io.messages[0].text,
                "The seed must be a whole number from 0 to 9223372036854775807.");
      EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
      EXPECT_EQ(app.io.messages[0].title, "Ostrel");
    } else {
      EXPECT_TRUE(app.io.messages.empty());
    }
  }
}

// One teaching session: a seed typed (or none), two drift runs and the H
// decline, each saved as its report. Returns the reports in order.
class Session {
 public:
  // A null seed leaves the session on clock seeds.
  explicit Session(const char* seed) {
    if (seed != nullptr) SetSeed(seed);
  }
  void SetSeed(const char* seed) {
    app.io.input_answers = {QString::fromLatin1(seed)};
    app.Trigger("mnu_seed");
  }
  // Runs the drift window once with its defaults, waits for the run to end, and saves everything
  // as the next report.
  QByteArray Drift() {
    app.Trigger("mnu_drift2");
    app.Find<QPushButton>("cmd_ok")->click();
    WaitForRun(app.Find<QWidget>("frm_drift"));
    return Save([this] { app.Action("mnu_saveall")->trigger(); });
  }
  // Runs the H decline form and saves its result through the form's own save button.
  QByteArray HDecline() {
    app.Trigger("mnu_htime");
    QWidget* form = app.Find<QWidget>("frm_htime");
    form->findChild<QPushButton*>("cmd_ok")->click();
    WaitForRun(form);
    return Save([form] { form->findChild<QPushButton*>("cmd_savefile")->click(); });
  }
  std::vector<QByteArray> Lesson() { return {Drift(), Drift(), HDecline()}; }

  AppHarness app;

 private:
  // Each call gets a new numbered path, report1.txt, report2.txt and so on, queued as the save
  // dialog's answer before the command runs.
  QByteArray Save(const std::function<void()>& command) {
    const QString path = app.TempPath(QStringLiteral("report%1.txt").arg(++m_saved));
    app.io.save_answers = {path};
    command();
    // Both forms are waited on, so the file is read only once neither has a run in progress.
    for (QWidget* form : {app.Find<QWidget>("frm_drift"), app.Find<QWidget>("frm_htime")}) {
      WaitForRun(form);
    }
    return AppHarness::ReadFile(path);
  }
  int m_saved = 0;
};

TEST(ReproducibleRunsTest, AFixedSeedRepeatsEveryRunAndClockSeedsDoNot) {
  const std::vector<QByteArray> first = Session("42").Lesson();
  for (const QByteArray& report : first) ASSERT_FALSE(report.isEmpty());
  // The drift window's two runs differ from each other ...
  EXPECT_NE(first[0], first[1]);
  // ... and the whole lesson repeats in another session with the same seed.
  EXPECT_EQ(Session("42").Lesson(), first);
  // A different seed already changes the first report.
  EXPECT_NE(Session("43").Lesson()[0], first[0]);
  // Two sessions seeded from the clock differ from each other.
  EXPECT_NE(Session(nullptr).Lesson()[0], Session(nullptr).Lesson()[0]);

  // Typing the seed again starts the sequence again; an empty answer goes
  // back to the clock.
  Session again("42");
  // Setting a seed and running gives the same first report as a new session with that seed.
  EXPECT_EQ(again.Drift(), first[0]);
  // Typing the same seed again restarts the sequence, so the next two runs repeat the lesson's
  // first two.
  again.SetSeed("42");
  EXPECT_EQ(again.Drift(), first[0]);
  EXPECT_EQ(again.Drift(), first[1]);
  again.SetSeed("42");
  // An empty answer after a fixed seed returns to clock seeds.
  again.SetSeed("");
  EXPECT_FALSE(again.app.state.random().FixedSeed().has_value());
  EXPECT_NE(again.Drift(), first[0]);
}

TEST(ReproducibleRunsTest, TheCommandLineFixesTheSeedOrRefusesToStart) {
  const struct {
    QStringList arguments;
    std::optional<std::uint64_t> seed;
    const char* error;  // the start of the error; nullptr: none
  } cases[] = {
      {{"maravel"}, std::nullopt, nullptr},
      {{"maravel", "--seed", "1"}, 1, nullptr},
      {{"maravel", "--seed=9223372036854775807"}, 9223372036854775807ULL, nullptr},
      {{"maravel", "--seed", "-3"},
       std::nullopt,
       "The seed must be a whole number from 0 to 9223372036854775807."},
      {{"maravel", "--seed", ""},
       std::nullopt,
       "The seed must be a whole number from 0 to 9223372036854775807."},
      {{"maravel", "--seed"}, std::nullopt, "Missing value after '--seed'."},
      {{"maravel", "--colour"},
       std::nullopt,
       "Unknown option 'colour'.\nKnown options: --seed <N>, -h or --help, -v or --version."},
      {{"maravel", "lesson.txt"},
       std::nullopt,
       "Unexpected argument: lesson.txt\nKnown options: --seed <N>, -h or --help, -v or "
       "--version."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // Every case here leaves help unset; the seed is set only when the whole line parses.
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.seed, c.seed);
    EXPECT_FALSE(line.help);
    EXPECT_EQ(line.error.toStdString(), c.error ? c.error : "");
  }
  // The help text names the seed option.
  const CommandLine help = ParseCommandLine({"maravel", "--help"});
  EXPECT_TRUE(help.help);
  EXPECT_TRUE(help.text.contains("--seed <N>"));

  // As main applies it.
  AppHarness app;
  // After parsing, main hands a fixed seed to the window, which updates the caption and the random
  // state together.
  app.window.SetSeed(1);
  EXPECT_EQ(app.window.windowTitle(), Caption(1));
  EXPECT_EQ(app.state.random().FixedSeed(), 1u);
}

}  // namespace
}  // namespace maravel
