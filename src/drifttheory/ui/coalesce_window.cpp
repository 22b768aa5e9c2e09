#include "drifttheory/ui/coalesce_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"
#include "shell/program_state.h"
#include "shell/ui/interaction.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

// Pixel layout: the boxes, the buttons and the results in a column on the
// left with the small histogram under them, the genealogy on the right.
constexpr int kMargin = 12;
constexpr int kCaptionWidth = 284;
constexpr int kValueLeft = kMargin + kCaptionWidth + 4;
constexpr int kRowHeight = 24;
constexpr int kRowStep = 32;
constexpr int kColumnWidth = 380;
constexpr int kButtonTop = kMargin + 4 * kRowStep + 8;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 8;
constexpr int kResultTop = kButtonTop + kButtonHeight + 14;
constexpr int kResultStep = 26;
constexpr int kHistTop = kResultTop + 5 * kResultStep + 30;
constexpr int kHistWidth = 380;
constexpr int kHistHeight = 200;
constexpr int kTreeLeft = kMargin + kColumnWidth + 12;
constexpr int kTreeWidth = 492;
constexpr int kTreeHeight = kHistTop + kHistHeight - kMargin;
constexpr int kWindowWidth = kTreeLeft + kTreeWidth + kMargin;
constexpr int kWindowHeight = kHistTop + kHistHeight + kMargin;

PlotWidget* MakePlot(const char* name, QWidget* parent, const QRect& place) {
  auto* plot = new PlotWidget(QString::fromLatin1(name), parent);
  plot->setGeometry(place);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(8.25);
  plot->setFont(font);
  plot->SetCrossCursor(true);
  plot->SetBackColor({255, 255, 255});
  plot->ClearSurface();
  return plot;
}

}  // namespace

CoalesceWindow::CoalesceWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Coalescence"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(kWindowWidth, kWindowHeight);
  BuildControls();
}

void CoalesceWindow::BuildControls() {
  const auto row = [](int index) {
    return QRect(kMargin, kMargin + index * kRowStep, kCaptionWidth, kRowHeight);
  };
  const auto box = [](int index) {
    return QRect(kValueLeft, kMargin + index * kRowStep, 80, kRowHeight);
  };
  MakeLabel(this, "Label1", QStringLiteral("Number of lineages sampled from population"), row(0));
  txt_lineages = MakeBox(this, "txt_lineages", QStringLiteral("10"), QString(), box(0));
  MakeLabel(this, "Label4", QStringLiteral("Effective population size (Ne)"), row(1));
  txt_ne = MakeBox(this, "txt_ne", QStringLiteral("100"), QString(), box(1));
  MakeLabel(this, "Label2", QStringLiteral("Time increments "), row(2));
  txt_increments = MakeBox(this, "txt_increments", QString(), QString(), box(2));
  MakeLabel(this, "Label3", QStringLiteral("Generations to run"), row(3));
  txt_gen = MakeBox(this, "txt_gen", QStringLiteral("100"),
                    QStringLiteral("Number of generations to run"), box(3).adjusted(0, 0, -16, 0));
  txt_gen->setReadOnly(true);
  auto* updown = new UpDown(QStringLiteral("UpDown1"), txt_gen, 10, 0, 10000, this);
  const QRect gen = txt_gen->geometry();
  updown->setGeometry(gen.right() + 1, gen.top(), 16, gen.height());

  const int button_width = (kColumnWidth - 3 * kButtonGap) / 4;
  const auto button = [&](int index) {
    return QRect(kMargin + index * (button_width + kButtonGap), kButtonTop, button_width,
                 kButtonHeight);
  };
  auto* cmd_ok = MakeButton(this, "cmd_ok", QStringLiteral("Ok"),
                            QStringLiteral("Click here to start"), button(0));
  auto* cmd_clear = MakeButton(this, "cmd_clear", QStringLiteral("Clear Screen"),
                               QStringLiteral("Clears the screen and the runs so far"), button(1));
  auto* cmd_save = MakeButton(this, "cmd_save", QStringLiteral("Save File"),
                              QStringLiteral("Save a text file with every run so far"), button(2));
  auto* cmd_picture =
      MakeButton(this, "cmd_picture", QStringLiteral("Save picture"),
                 QStringLiteral("Save both plots in a bitmap format file"), button(3));

  const auto result_row = [](int index) {
    return QRect(kMargin, kResultTop + index * kResultStep, kCaptionWidth, kRowHeight);
  };
  const auto value = [](int index) {
    return QRect(kValueLeft, kResultTop + index * kResultStep, kColumnWidth - kCaptionWidth - 4,
                 kRowHeight);
  };
  MakeLabel(this, "Label5", QStringLiteral("Generations to the most recent common ancestor"),
            result_row(0));
  lbl_tmrca = MakeLabel(this, "lbl_tmrca", QString(), value(0));
  lbl_remaining = MakeLabel(this, "lbl_remaining", QString(),
                            QRect(kMargin, kResultTop + kResultStep, kColumnWidth, kRowHeight));
  MakeLabel(this, "Label6", QStringLiteral("Runs since the window opened or was cleared"),
            result_row(2));
  lbl_runs = MakeLabel(this, "lbl_runs", QStringLiteral("0"), value(2));
  MakeLabel(this, "Label7", QStringLiteral("Mean time of the runs that reached it"), result_row(3));
  lbl_mean = MakeLabel(this, "lbl_mean", QString(), value(3));
  MakeLabel(this, "Label8", QStringLiteral("Expected time 4Ne(1 - 1/n)"), result_row(4));
  lbl_expected = MakeLabel(this, "lbl_expected", QString(), value(4));
  MakeLabel(this, "Label9", QStringLiteral("Times to the ancestor of the runs so far"),
            QRect(kMargin, kHistTop - kRowHeight - 2, kColumnWidth, kRowHeight));

  pct_hist = MakePlot("pct_hist", this, QRect(kMargin, kHistTop, kHistWidth, kHistHeight));
  pct_tree = MakePlot("pct_tree", this, QRect(kTreeLeft, kMargin, kTreeWidth, kTreeHeight));

  SetHelpTopic(cmd_ok, 5);
  SetHelpTopic(cmd_picture, 6);
  SetHelpTopic(cmd_save, 7);
  SetHelpTopic(cmd_clear, 8);
  SetHelpTopic(txt_gen, 17);

  connect(cmd_ok, &QPushButton::clicked, this, &CoalesceWindow::RunOk);
  connect(cmd_clear, &QPushButton::clicked, this, &CoalesceWindow::ClearScreen);
  connect(cmd_save, &QPushButton::clicked, this, [this] {
    SaveReportCommand(m_context.interaction, !m_tally.runs.empty(),
                      [this] { return CoalescenceReport(m_tally, LocaleDecimal()); });
  });
  connect(cmd_picture, &QPushButton::clicked, this, [this] {
    SavePicturesCommand(m_context.interaction, *this, {pct_tree, pct_hist});
  });
}

void CoalesceWindow::RunOk() {
  // The genealogy is random: not while another window's run holds the generator.
  if (!m_context.runs.RandomAvailable()) return;
  m_parameters = ReadCoalescenceParameters(ToStd(txt_gen->text()), ToStd(txt_lineages->text()),
                                           ToStd(txt_increments->text()), ToStd(txt_ne->text()));
  CoalescenceSettings settings;
  const std::vector<CoalescenceRefusal> refusals =
      CheckCoalescenceParameters(m_parameters, &settings);
  if (!refusals.empty()) {
    for (const CoalescenceRefusal& refusal : refusals) {
      m_context.interaction.ShowMessage(ToQString(refusal.message), MessageKind::Warning,
                                        kAppTitle);
      QLineEdit* refused =
          refusal.input == CoalescenceInput::kEffectiveSize ? txt_ne : txt_lineages;
      refused->clear();
      refused->setFocus();
    }
    return;
  }
  m_genealogy = SimulateGenealogy(m_context.state.random(), settings.lineages,
                                  settings.effective_size, settings.generations);
  m_tally.Add(settings, m_genealogy);

  pct_tree->ClearSurface();
  DrawGenealogy(m_genealogy, settings.increments, *pct_tree);
  pct_hist->ClearSurface();
  DrawTmrcaHistogram(m_tally, settings, *pct_hist);
  lbl_tmrca->setText(ToQString(TmrcaText(m_genealogy)));
  lbl_remaining->setText(ToQString(RemainingText(m_genealogy)));
  lbl_expected->setText(
      ToQString(ExpectedTmrcaText(settings.lineages, settings.effective_size, LocaleDecimal())));
  ShowTally();
}

void CoalesceWindow::ClearScreen() {
  m_tally = {};
  m_genealogy = {};
  pct_tree->ClearSurface();
  pct_hist->ClearSurface();
  lbl_tmrca->clear();
  lbl_remaining->clear();
  lbl_expected->clear();
  ShowTally();
}

void CoalesceWindow::ShowTally() {
  lbl_runs->setText(ToQString(NumberText(static_cast<std::int64_t>(m_tally.runs.size()))));
  lbl_mean->setText(ToQString(MeanTmrcaText(m_tally, LocaleDecimal())));
}

}  // namespace maravel
