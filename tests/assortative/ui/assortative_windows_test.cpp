/*
 * Drives the assortative windows through a running Qt application harness: each test opens a
 * window from its menu action, finds controls by object name, clicks circles on the matrix, fills
 * the frequency boxes and presses Ok, then checks labels, the shared assortative state, plot
 * pixels, saved reports and the equilibrium and Cartesian child windows. Assort wraps one opened
 * form and maps matrix coordinates to widget pixels, while EquilibriumWindows collects the MDI
 * subwindows that carry an equilibrium presenter. History, run counter and group label live in
 * app.state.Assortative(), so one window's run changes what another window's report or views show.
 * Messages and save dialogs go through app.io, so tests clear messages before the step they check
 * and queue a path in save_answers before each save.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <utility>

#include "assortative/assort_drawing.h"
#include "assortative/assort_equilibrium.h"
#include "assortative/assort_equilibrium_presenter.h"
#include "assortative/restricted_mating_presenter.h"
#include "mating/ui/plot_pixels.h"
#include "plot/ui/plot_widget.h"
#include "report/number_format.h"
#include "shell/ui/form_window.h"
#include "shell/ui/window_helpers.h"
#include "support/app_harness.h"
#include "support/csv_check.h"

namespace maravel {
namespace {

// Compared whole against the warning text, so it must match the presenter's refusal exactly,
// spelling included.
const char* const kNoModel =
    "The selected group of crossings does not represent a assortative matings model. Check Help "
    "file for more information";

// One assortative window of a harness, found by its form name.
struct Assort {
  // The harness must outlive the Assort that refers to it.
  AppHarness& app;
  // Null when the menu opened no form of that name; tests assert it is not null before using it.
  QWidget* form;

  // The menu is triggered before the lookup so the form exists; a second trigger of a restricted
  // menu finds the same open form, as the kind-change test shows.
  Assort(AppHarness& harness, const char* menu, const char* form_name) : app(harness) {
    app.Trigger(menu);
    form = app.window.findChild<QWidget*>(QString::fromLatin1(form_name));
  }
  template <class T>
  T* Find(const char* name) const {
    // Searches every descendant of the form and returns null when no child has that name and type.
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  // Clicks the centre of circle k as the drawing code places it.
  void ClickCircle(int circle) {
    auto* matrix = Find<PlotWidget>("pct_matrix");
    // Circle bounds are in matrix units; the divisors 100 and 90.5 scale them to the widget's
    // width and height, so a centre at x = 50 on a 200-pixel-wide matrix lands on pixel 100.
    const MatrixRect r = MatingCircleBounds(circle);
    const double x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    QTest::mouseClick(matrix, Qt::LeftButton, {},
                      QPoint(static_cast<int>(x / 100 * matrix->width()),
                             static_cast<int>(y / 90.5 * matrix->height())));
  }
  // The link box defaults to checked, so restricted runs leave points linked unless a test passes
  // false.
  void Ok(const char* d, const char* h, bool link = true) {
    Find<QLineEdit>("txt_d")->setText(QString::fromLatin1(d));
    Find<QLineEdit>("txt_h")->setText(QString::fromLatin1(h));
    Find<QCheckBox>("chk_points")->setChecked(link);
    QTest::mouseClick(Find<QPushButton>("cmd_ok"), Qt::LeftButton);
  }
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Labels come in the order d, h, r, p, 1 − p: the sterile run ends at d 0.1236, h 0.5673, r
  // 0.3090, p 0.4073, shown with 0.5927 last.
  QStringList Labels() const {
    QStringList out;
    for (int i = 1; i <= 5; ++i) {
      out << Find<QLabel>(QStringLiteral("lbl_value%1").arg(i).toLatin1().constData())->text();
    }
    return out;
  }
  // Samples the centre pixel only, which the focus ring leaves unchanged, so a focused circle
  // still reads by its fill.
  bool CircleFilled(int k) const {
    // Filled circles are black at their centre.
    QWidget* circle = Find<QWidget>(QStringLiteral("sha_assortcircle(%1)").arg(k).toLatin1());
    const QImage image = circle->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2) == QColor(Qt::black);
  }
};

// An open equilibrium window: its number, its surface and its frame.
struct EquilibriumWindow {
  // The widget inside the MDI subwindow, not the subwindow frame.
  QWidget* window;
  // The number the presenter gives the view; a repeated request for the same number reuses the
  // window.
  int Number() const { return PresenterOf<AssortEquilibriumPresenter>(window)->Number(); }
  PlotWidget* Surface() const { return window->findChild<PlotWidget*>("pct_triangle"); }
  // The QMdiSubWindow holding the view, which tests close to remove it.
  QWidget* parentWidget() const { return window->parentWidget(); }
};

// Keeps only subwindows whose widget has an AssortEquilibriumPresenter, so Cartesian and
// assortative forms are skipped.
std::vector<EquilibriumWindow> EquilibriumWindows(AppHarness& app) {
  std::vector<EquilibriumWindow> out;
  // subWindowList defaults to creation order, which lets tests pick windows by index.
  for (QMdiSubWindow* sub : app.window.findChild<QMdiArea*>()->subWindowList()) {
    if (PresenterOf<AssortEquilibriumPresenter>(sub->widget()) != nullptr) {
      out.push_back({sub->widget()});
    }
  }
  return out;
}

// With nothing marked every mating is allowed, so all circles start filled and no run has enabled
// the companion buttons.
TEST(RestrictedMatingWindowTest, OpensWithTheControlsOfItsKind) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  ASSERT_NE(w.form, nullptr);
  EXPECT_EQ(w.form->windowTitle(), "Assortative matings");
  EXPECT_EQ(app.state.Flags().restrictionKind, RestrictionKind::kForbidden);
  EXPECT_TRUE(app.state.Flags().AssortLinkPoints);
  EXPECT_EQ(w.Find<QLabel>("lbl_assort1")->text(), "allowed");
  EXPECT_EQ(w.Find<QLabel>("lbl_assort2")->text(), "forbidden");
  EXPECT_EQ(w.Find<QLabel>("lbl_guide")->text(),
            "Choose the mating types that should be forbidden in the population by clicking on "
            "the circles below");
  EXPECT_EQ(w.Find<QLineEdit>("txt_gentorun")->text(), "100");
  EXPECT_TRUE(w.Find<QLineEdit>("txt_gentorun")->isReadOnly());
  EXPECT_FALSE(w.Find<QPushButton>("cmd_cartesian")->isEnabled());
  EXPECT_FALSE(w.Find<QPushButton>("cmd_equilibrium")->isEnabled());
  EXPECT_FALSE(w.Find<QTabWidget>("sst_assortative")->isVisible());
  EXPECT_EQ(w.Find<QCheckBox>("chk_points")->toolTip(),
            "Selecting here will make the points to be linked");
  EXPECT_EQ(w.Find<QPushButton>("cmd_equilibrium")->toolTip(),
            "Generate the equilibrium points for the selected model");
  EXPECT_EQ(w.Find<QPushButton>("cmd_savefile")->toolTip(),
            "Save a text file with the calculated values for all generations");
  // Each control paired with its help topic id; the name is streamed into any failure.
  const std::pair<const char*, int> help[] = {
      {"txt_d", 1},         {"txt_h", 10},        {"cmd_ok", 5},      {"cmd_savepic", 6},
      {"cmd_savefile", 7},  {"cmd_clear", 8},     {"pct_matrix", 11}, {"chk_points", 18},
      {"txt_gentorun", 17}, {"cmd_cartesian", 14}};
  for (auto [name, id] : help) EXPECT_EQ(HelpTopic(w.Find<QWidget>(name)), id) << name;
  // Every circle starts filled because every mating starts allowed.
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(w.CircleFilled(k)) << k;

  // The spinner moves G in tens within 0..10000.
  auto* spinner = w.Find<QScrollBar>("upd_gen_assort");
  // One step adds ten generations: 100 becomes 110; a value past the range is clamped, so 20000
  // shows as 10000.
  spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w.Find<QLineEdit>("txt_gentorun")->text(), "110");
  spinner->setValue(20000);
  EXPECT_EQ(w.Find<QLineEdit>("txt_gentorun")->text(), "10000");
}

TEST(RestrictedMatingWindowTest, TabReachesTheCirclesInReadingOrderAndSpaceMarksThem) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  // Backwards from the first box: the circles stand before it, row by row.
  QWidget* box = w.Find<QWidget>("txt_d");
  box->setFocus();
  QStringList reached;
  // Nine Backtabs from txt_d visit the circles in reverse, so prepending leaves the list in
  // forward focus order.
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    reached.prepend(QApplication::focusWidget()->objectName());
  }
  QStringList reading;
  // The expected forward focus order of the nine circles.
  for (const int k : {1, 4, 7, 2, 5, 8, 3, 6, 9})
    reading << QStringLiteral("sha_assortcircle(%1)").arg(k);
  EXPECT_EQ(reached, reading);

  // The focused circle shows a ring around it; the circle itself stays as drawn.
  auto* circle = w.Find<QWidget>("sha_assortcircle(2)");
  box->setFocus();
  const QImage plain = circle->grab().toImage();
  circle->setFocus();
  const QImage focused = circle->grab().toImage();
  // Focus must change the drawing somewhere, and a highlight-coloured pixel on the middle row
  // shows it is a ring.
  EXPECT_NE(plain, focused);
  const QColor ring = circle->palette().color(QPalette::Highlight);
  bool ring_shown = false;
  for (int x = 0; x < focused.width(); ++x) {
    ring_shown = ring_shown || focused.pixelColor(x, focused.height() / 2) == ring;
  }
  EXPECT_TRUE(ring_shown);
  // The centre pixel is the same in both grabs, so focus leaves the fill as drawn.
  EXPECT_EQ(plain.pixelColor(plain.width() / 2, plain.height() / 2),
            focused.pixelColor(focused.width() / 2, focused.height() / 2));

  // Space does what a click does: circle 2 with its pair, circle 5 alone.
  QTest::keyClick(circle, Qt::Key_Space);
  // Space on circle 2 emptied it and its unlike pair 4, leaving diagonal circle 5 filled.
  EXPECT_FALSE(w.CircleFilled(2));
  EXPECT_FALSE(w.CircleFilled(4));
  EXPECT_TRUE(w.CircleFilled(5));
  // A diagonal circle has no pair, so Space on circle 5 empties only it.
  QTest::keyClick(w.Find<QWidget>("sha_assortcircle(5)"), Qt::Key_Space);
  EXPECT_FALSE(w.CircleFilled(5));
  // A click on circle 2 refills both it and circle 4.
  w.ClickCircle(2);
  EXPECT_TRUE(w.CircleFilled(4));
}

TEST(RestrictedMatingWindowTest, MarksThatAreNoModelAreRefused) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  // Sets clicked in turn: none (all allowed); 1, 2, 3, 5, 6, 9, which with pairs 4, 7 and 8 marks
  // all nine; aa.aa alone; and the AA.Aa pair.
  const std::vector<std::vector<int>> clicks = {{}, {1, 2, 3, 5, 6, 9}, {9}, {2}};
  for (const auto& set : clicks) {
    for (int k : set) w.ClickCircle(k);
    // Messages are cleared after the clicks so only the Ok's warning is counted.
    app.io.messages.clear();
    w.Ok("0.25", "0.5");
    ASSERT_EQ(app.io.messages.size(), 1u);
    EXPECT_EQ(app.io.messages[0].text, kNoModel);
    EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(app.io.messages[0].title, "Ostrel");
    EXPECT_FALSE(w.Find<QTabWidget>("sst_assortative")->isVisible());
    EXPECT_FALSE(app.state.Assortative().HasHistory());
    // Clicking the same circles again restores all-filled marks, so each set starts from none
    // marked.
    for (int k : set) w.ClickCircle(k);
  }
  // No refused Ok counts as a run.
  EXPECT_EQ(app.state.Assortative().AssortRunCounter, 0);
}

// One click empties the pair 2 and 4; a click on 4 fills both again.
TEST(RestrictedMatingWindowTest, ClicksTogglePairsAndRunTheModel) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  w.ClickCircle(2);
  EXPECT_FALSE(w.CircleFilled(2));
  EXPECT_FALSE(w.CircleFilled(4));
  w.ClickCircle(4);
  EXPECT_TRUE(w.CircleFilled(2));
  // Type 2: AA.Aa, AA.aa, Aa.aa forbidden.
  for (int k : {2, 3, 6}) w.ClickCircle(k);
  // A click outside every circle does nothing.
  QTest::mouseClick(w.Find<PlotWidget>("pct_matrix"), Qt::LeftButton, {}, QPoint(2, 2));
  // Type 2 from d = 0.25, h = 0.5.
  w.Ok("0.25", "0.5");
  EXPECT_TRUE(app.io.messages.empty());
  // Heterozygote matings are forbidden, so d falls to 0 while p stays 0.5 and h and r each reach
  // 0.5.
  EXPECT_EQ(w.Labels(), (QStringList{"0.5000", "0.0000", "0.5000", "0.5000", "0.5000"}));
  EXPECT_TRUE(w.Find<QTabWidget>("sst_assortative")->isVisible());
  EXPECT_TRUE(w.Find<QPushButton>("cmd_cartesian")->isEnabled());
  EXPECT_TRUE(w.Find<QPushButton>("cmd_equilibrium")->isEnabled());
  EXPECT_EQ(app.state.Assortative().AssortRunCounter, 1);
  // History holds G + 2 entries, indices 0 to G + 1: 102 for G = 100.
  EXPECT_EQ(app.state.Assortative().AssortHistoryAA.size(), 102u);
  auto* progress = w.Find<QProgressBar>("pgb_status");
  EXPECT_EQ(progress->value(), progress->maximum());
  // The path runs straight down x = 0.5 to the base; the outline and parabola are drawn.
  auto* triangle = w.Find<PlotWidget>("pct_triangle");
  // Triangle points sit at x = p and y = 1 − h, so the path stays at x = 0.5 and runs down toward
  // the base as h falls.
  EXPECT_TRUE(ColourNear(*triangle, 0.5, 0.875, QColor(255, 0, 0)));
  EXPECT_TRUE(ColourNear(*triangle, 0.5, 0.995, QColor(255, 0, 0)));
  // No red off that vertical line, so no point strays from p = 0.5.
  EXPECT_FALSE(ColourNear(*triangle, 0.45, 0.9, QColor(255, 0, 0), 3));
  // Black at y = 1 is the base of the outline.
  EXPECT_TRUE(ColourNear(*triangle, 0.1, 1, QColor(0, 0, 0), 1));

  // The report: 101 data lines, generation 0 first.
  app.io.save_answers.push_back(app.TempPath("r.txt"));
  w.Click("cmd_savefile");
  const QByteArray report = AppHarness::ReadFile(app.TempPath("r.txt"));
  // Generation 0 row: p = 0.25 + 0.5 / 2 = 0.5 and r = 1 − 0.25 − 0.5 = 0.25.
  EXPECT_TRUE(
      report.startsWith("Group chosen : forbidden AA.Aa AA.aa Aa.aa\r\n"
                        "Number of generations :  100 \r\n\r\n\r\n"
                        "gen.          p             d             h             r\r\n"
                        " 0            0.5000        0.2500        0.5000        0.2500\r\n"));
  // Five heading lines (group, generations, two blanks, column names) plus 101 data lines for
  // generations 0 to 100.
  EXPECT_EQ(report.count("\r\n"), 5 + 101);
  EXPECT_EQ(app.io.save_requests.back().defaultExtension, "txt");
}

// The whole road of a restricted-mating session: "Sterile", marks, "Ok", the
// equilibrium view of the run's model, the Cartesian view and the report of
// the same run.
TEST(RestrictedMatingWindowTest, SterileRoadFromMarksToBothViewsAndTheReport) {
  AppHarness app;
  Assort w(app, "mnu_assortative_sterile", "frm_assort");
  ASSERT_NE(w.form, nullptr);
  // The sterile menu sets the program-wide kind before the window opens.
  EXPECT_EQ(app.state.Flags().restrictionKind, RestrictionKind::kSterile);
  // Type 3: AA.AA, Aa.Aa and aa.aa sterile.
  for (int k : {1, 5, 9}) w.ClickCircle(k);
  // Sets G to 10 directly, bypassing the step of ten.
  w.Find<QScrollBar>("upd_gen_assort")->setValue(10);
  // Generation 0: p = 0.2 + 0.3 / 2 = 0.35 and r = 1 − 0.2 − 0.3 = 0.5.
  w.Ok("0.2", "0.3");
  EXPECT_TRUE(app.io.messages.empty());
  EXPECT_EQ(PresenterOf<RestrictedMatingPresenter>(w.form)->RestrictedModelType(), 3);
  // Generation 11 in the labels.
  EXPECT_EQ(w.Labels(), (QStringList{"0.1236", "0.5673", "0.3090", "0.4073", "0.5927"}));
  auto* triangle = w.Find<PlotWidget>("pct_triangle");
  // Generation 1 at p = 0.4274, y = 1 - 0.6613, linked to generation 2.
  EXPECT_TRUE(ColourNear(*triangle, 0.427419, 0.338710, QColor(255, 0, 0)));
  // Midway between generations 1 and 2: x = (0.4274 + 0.4030) / 2 ≈ 0.415 and y = 1 − (0.6613 +
  // 0.5473) / 2 ≈ 0.3957, so red there means the two points are linked.
  EXPECT_TRUE(ColourNear(*triangle, 0.415, 0.3957, QColor(255, 0, 0), 1));

  w.Click("cmd_equilibrium");
  const auto windows = EquilibriumWindows(app);
  ASSERT_EQ(windows.size(), 1u);
  // Numbered 1 because one restricted run has been counted.
  EXPECT_EQ(windows[0].Number(), 1);
  // The program-wide link flag reads false once the equilibrium view is open.
  EXPECT_FALSE(app.state.Flags().AssortLinkPoints);
  const PlotWidget& view = *windows[0].Surface();
  // The sterile view of type 3: blue stable points, red initial populations,
  // the outline in black over the paths.
  EXPECT_TRUE(ColourNear(view, 0.24, 0.5, QColor(0, 0, 255), 1));
  EXPECT_TRUE(ColourNear(view, 0.76, 0.5, QColor(0, 0, 255), 1));
  EXPECT_TRUE(ColourNear(view, 0.39, 0.8, QColor(255, 0, 0), 1));
  EXPECT_TRUE(ColourNear(view, 0.25, 1, QColor(0, 0, 0), 1));

  // The Cartesian view shows the same run, one tenth of the width per generation for G = 10.
  w.Click("cmd_cartesian");
  auto* cartesian = app.window.findChild<QWidget*>("frm_assort_cartesian");
  ASSERT_NE(cartesian, nullptr);
  const PlotWidget& curves = *cartesian->findChild<PlotWidget*>("pct_cartesian");
  // Generation i at x = i / 10: P(Aa) rises to 0.6613 and P(AA) falls to
  // 0.0968 at generation 1; p settles near 0.4073.
  EXPECT_TRUE(ColourNear(curves, 0.1, 1 - 0.6613, QColor(0, 255, 0), 1));
  EXPECT_TRUE(ColourNear(curves, 0.1, 1 - 0.0968, QColor(255, 0, 0), 1));
  // p reaches 0.4073 by generation 7; no black at 0.35 there confirms the curve is p and not some
  // other line.
  EXPECT_TRUE(ColourNear(curves, 0.7, 1 - 0.4073, QColor(0, 0, 0), 1));
  EXPECT_FALSE(ColourNear(curves, 0.7, 1 - 0.35, QColor(0, 0, 0), 1));

  app.io.save_answers.push_back(app.TempPath("sterile.txt"));
  w.Click("cmd_savefile");
  // The whole report: generations 0 to 10 only, even though the history holds index 11.
  EXPECT_EQ(AppHarness::ReadFile(app.TempPath("sterile.txt")),
            "Group chosen : sterile AA.AA Aa.Aa aa.aa\r\n"
            "Number of generations :  10 \r\n\r\n\r\n"
            "gen.          p             d             h             r\r\n"
            " 0            0.3500        0.2000        0.3000        0.5000\r\n"
            " 1            0.4274        0.0968        0.6613        0.2419\r\n"
            " 2            0.4030        0.1293        0.5473        0.3233\r\n"
            " 3            0.4083        0.1222        0.5722        0.3056\r\n"
            " 4            0.4070        0.1239        0.5662        0.3099\r\n"
            " 5            0.4073        0.1235        0.5676        0.3088\r\n"
            " 6            0.4073        0.1236        0.5673        0.3091\r\n"
            " 7            0.4073        0.1236        0.5674        0.3090\r\n"
            " 8            0.4073        0.1236        0.5673        0.3090\r\n"
            " 9            0.4073        0.1236        0.5673        0.3090\r\n"
            " 10           0.4073        0.1236        0.5673        0.3090\r\n");
}

// The same road to numbers: the report's table to a CSV name, and "Copy
// data" of the matrix, the triangle (generations 1 .. G), the equilibrium
// view (its paths) and the Cartesian view (generations 0 .. G, as drawn).
TEST(RestrictedMatingWindowTest, SterileRoadSavesAndCopiesItsNumbers) {
  AppHarness app;
  Assort w(app, "mnu_assortative_sterile", "frm_assort");
  auto* triangle = w.Find<PlotWidget>("pct_triangle");
  // Before any run the triangle has nothing to copy.
  EXPECT_EQ(triangle->Data(), "");
  for (int k : {1, 5, 9}) w.ClickCircle(k);
  // Copy data marks 0 where a mating is marked sterile (the diagonal here) and 1 elsewhere, row
  // genotype first.
  EXPECT_EQ(ParsePlotData(w.Find<PlotWidget>("pct_matrix")->Data()),
            (CsvRecords{{"genotype", "AA", "Aa", "aa"},
                        {"AA", "0", "1", "1"},
                        {"Aa", "1", "0", "1"},
                        {"aa", "1", "1", "0"}}));
  w.Find<QScrollBar>("upd_gen_assort")->setValue(10);
  w.Ok("0.2", "0.3");
  const AssortativeState& state = app.state.Assortative();
  // A save name ending in .csv makes the report a CSV table rather than aligned text.
  app.io.save_answers = {app.TempPath("sterile.csv")};
  w.Click("cmd_savefile");
  const CsvRecords saved = ParseCsv(AppHarness::ReadFile(app.TempPath("sterile.csv")));
  // Header plus generations 0 to 10.
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved[0], (std::vector<std::string>{"gen.", "p", "d", "h", "r"}));
  // Generation 0 comes straight from the boxes: p = 0.35, r = 0.5.
  EXPECT_EQ(saved[1], (std::vector<std::string>{"0", CellText(0.15 + 0.2), "0.2", "0.3",
                                                CellText(1 - 0.2 - 0.3)}));
  for (std::size_t g = 0; g <= 10; ++g) {
    // Every row is rebuilt from history: p = h / 2 + d and r = 1 − d − h.
    const double d = state.AssortHistoryAA[g], h = state.AssortHistoryAa[g];
    EXPECT_EQ(saved[g + 1],
              (std::vector<std::string>{std::to_string(g), CellText(h / 2 + d), CellText(d),
                                        CellText(h), CellText(1 - d - h)}));
  }
  // The triangle marks generations 1 .. G.
  CsvRecords trajectory{saved[0]};
  // Drops the generation 0 row, since the triangle marks only generations 1 to G.
  trajectory.insert(trajectory.end(), saved.begin() + 2, saved.end());
  EXPECT_EQ(ParsePlotData(triangle->Data()), trajectory);

  w.Click("cmd_equilibrium");
  // Recomputes the sterile type 3 view from the same state to predict what the window copies.
  const EquilibriumView view =
      RunEquilibriumView(app.state.Assortative(), RestrictionKind::kSterile, 3);
  const CsvRecords paths = ParsePlotData(EquilibriumWindows(app)[0].Surface()->Data());
  ASSERT_FALSE(view.paths.empty());
  EXPECT_EQ(paths[0], (std::vector<std::string>{"path", "gen.", "d", "h"}));
  std::size_t points = 0;
  // Each path gives at most 200 rows, generations 0 to min(n, 199), and never more than its stored
  // populations.
  for (const EquilibriumPath& p : view.paths) {
    points += std::min<std::size_t>(static_cast<std::size_t>(std::min(199, p.n)) + 1,
                                    p.populations.size());
  }
  // One more row for the header.
  ASSERT_EQ(paths.size(), points + 1);
  // The first data row is path 1 at generation 0 with the first population's D and H.
  EXPECT_EQ(paths[1], (std::vector<std::string>{"1", "0", CellText(view.paths[0].populations[0].D),
                                                CellText(view.paths[0].populations[0].H)}));
  // Paths are numbered from 1, so the last row carries the path count.
  EXPECT_EQ(paths.back()[0], std::to_string(view.paths.size()));

  w.Click("cmd_cartesian");
  auto* cartesian = app.window.findChild<QWidget*>("frm_assort_cartesian");
  ASSERT_NE(cartesian, nullptr);
  const PlotWidget& curves = *cartesian->findChild<PlotWidget*>("pct_cartesian");
  // The Cartesian copy holds generations 0 to G, the same rows as the saved CSV, header included.
  EXPECT_EQ(ParsePlotData(curves.Data()), saved);
}

TEST(RestrictedMatingWindowTest, KindChangesKeepTheMarksAndRerunUnderTheOtherKind) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  // Type 3: AA.AA, Aa.Aa, aa.aa excluded.
  for (int k : {1, 5, 9}) w.ClickCircle(k);
  w.Ok("0.3", "0.4");
  // Forbidden type 3 from d = 0.3, h = 0.4 gives d ≈ 0.185714 at generation 1.
  EXPECT_NEAR(app.state.Assortative().AssortHistoryAA[1], 0.185714, 1e-6);
  // Typed into the box so the test can see the kind change keep it.
  w.Find<QLineEdit>("txt_d")->setText("0.3");
  app.Trigger("mnu_assortative_sterile");
  // The sterile menu reuses the open form rather than opening a second one.
  EXPECT_EQ(app.window.findChild<QWidget*>("frm_assort"), w.form);
  EXPECT_EQ(app.state.Flags().restrictionKind, RestrictionKind::kSterile);
  EXPECT_EQ(w.Find<QLabel>("lbl_assort1")->text(), "fertile");
  EXPECT_EQ(w.Find<QLabel>("lbl_assort2")->text(), "sterile");
  EXPECT_EQ(w.Find<QLabel>("lbl_guide")->text(),
            "Choose the mating types that should be sterile in the population by clicking on the "
            "circles below");
  EXPECT_EQ(w.Find<QLineEdit>("txt_d")->text(), "0.3");
  // Circle 1 stays empty: the marks survive the kind change.
  EXPECT_FALSE(w.CircleFilled(1));
  w.Ok("0.3", "0.4");
  // The same marks and inputs under sterility give 0.181818 instead, and the run counts as the
  // second.
  EXPECT_NEAR(app.state.Assortative().AssortHistoryAA[1], 0.181818, 1e-6);
  EXPECT_EQ(app.state.Assortative().AssortGroupLabel, "sterile AA.AA Aa.Aa aa.aa");
  EXPECT_EQ(app.state.Assortative().AssortRunCounter, 2);

  // Closing the window resets the marks and the companion buttons; the shared
  // history and the run count stay.
  qobject_cast<QMdiSubWindow*>(w.form->parentWidget())->close();
  // Flushing deferred deletes removes the old form, so the next lookup cannot find it.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Assort again(app, "mnu_assortative_forbidden", "frm_assort");
  ASSERT_NE(again.form, nullptr);
  // The reopened form starts over: every circle filled and model type 0.
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(again.CircleFilled(k)) << k;
  EXPECT_EQ(PresenterOf<RestrictedMatingPresenter>(again.form)->RestrictedModelType(), 0);
  EXPECT_FALSE(again.Find<QPushButton>("cmd_cartesian")->isEnabled());
  EXPECT_FALSE(again.Find<QPushButton>("cmd_equilibrium")->isEnabled());
  EXPECT_TRUE(again.Find<QLineEdit>("txt_d")->text().isEmpty());
  // Run count and shared history belong to the program, not the window, so closing keeps them.
  EXPECT_EQ(app.state.Assortative().AssortRunCounter, 2);
  EXPECT_TRUE(app.state.Assortative().HasHistory());
}

TEST(RestrictedMatingWindowTest, RefusedInputsEmptyTheirBoxes) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  // Type 2 marks, so the only refusals here come from the boxes.
  for (int k : {2, 3, 6}) w.ClickCircle(k);
  struct Case {
    const char *d, *h;
    bool d_emptied, h_emptied;
    QStringList messages;
  };
  // Each case lists which boxes are emptied and the warnings given; with d = 1.2 both the range
  // and the sum warnings appear, so the sum is checked even after d fails.
  const Case cases[] = {
      {"-0.2", "0.5", true, false, {"Invalid frequency of homozygotes AA. Please restart."}},
      {"1.2",
       "0",
       true,
       true,
       {"Invalid frequency of homozygotes AA. Please restart.",
        "P(AA) + P(Aa) are over 1. Please restart."}},
      {"0.2", "-0.1", false, true, {"Invalid frequency of heterozygotes Aa. Please restart."}},
      {"0.6", "0.6", true, true, {"P(AA) + P(Aa) are over 1. Please restart."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    app.io.messages.clear();
    w.Ok(c.d, c.h);
    EXPECT_EQ(app.io.MessageTexts(), c.messages);
    EXPECT_EQ(w.Find<QLineEdit>("txt_d")->text().isEmpty(), c.d_emptied);
    EXPECT_EQ(w.Find<QLineEdit>("txt_h")->text().isEmpty(), c.h_emptied);
    // Focus goes to the d box when it was emptied, otherwise to the h box.
    EXPECT_EQ(QApplication::focusWidget(), w.Find<QLineEdit>(c.d_emptied ? "txt_d" : "txt_h"));
    // No refused input starts a run, so no history appears.
    EXPECT_FALSE(app.state.Assortative().HasHistory());
  }
  // Empty boxes read as 0 and show it.
  w.Ok("", "");
  EXPECT_EQ(w.Find<QLineEdit>("txt_d")->text(), "0");
  EXPECT_EQ(w.Find<QLineEdit>("txt_h")->text(), "0");
  EXPECT_TRUE(app.state.Assortative().HasHistory());
}

TEST(RestrictedMatingWindowTest, SaveBeforeRunClearAndUndefinedPopulations) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  w.Click("cmd_savefile");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text, "No data to save");
  EXPECT_EQ(app.io.messages[0].kind, MessageKind::Warning);
  // The warning comes before any save dialog is requested.
  EXPECT_TRUE(app.io.save_requests.empty());

  // Type 4 (AA.AA and aa.aa forbidden): an all-AA population has no partners.
  w.ClickCircle(1);
  w.ClickCircle(9);
  w.Ok("0.4", "0.2");
  // Copies the history so the refused run can be compared against it.
  const auto history = app.state.Assortative().AssortHistoryAA;
  app.io.messages.clear();
  // d = 1, h = 0 makes every individual AA, which under this model has no allowed partner.
  w.Ok("1", "0");
  ASSERT_EQ(app.io.messages.size(), 1u);
  EXPECT_EQ(app.io.messages[0].text.toStdString(), kUndefinedPopulationMessage);
  // The refused run leaves history untouched.
  EXPECT_EQ(app.state.Assortative().AssortHistoryAA, history);

  auto* triangle = w.Find<PlotWidget>("pct_triangle");
  w.Click("cmd_clear");
  EXPECT_TRUE(w.Find<QLineEdit>("txt_d")->text().isEmpty());
  EXPECT_TRUE(w.Find<QLineEdit>("txt_h")->text().isEmpty());
  // Clear blanks the triangle, outline included, so no black remains on the base.
  EXPECT_FALSE(ColourNear(*triangle, 0.1, 1, QColor(0, 0, 0), 2));
  // Clear keeps the companion buttons enabled because the last run stays in history.
  EXPECT_TRUE(w.Find<QPushButton>("cmd_cartesian")->isEnabled());
  // The labels still show the last completed run.
  EXPECT_EQ(w.Labels()[0].toStdString(), FormatNumber(history.back(), "0.0000"));
}

TEST(RestrictedMatingWindowTest, UnlinkedPointsAfterLinkedOnes) {
  AppHarness app;
  Assort w(app, "mnu_assortative_forbidden", "frm_assort");
  for (int k : {2, 3, 6}) w.ClickCircle(k);
  auto* triangle = w.Find<PlotWidget>("pct_triangle");
  // From d = 0, h = 1 type 2 halves h each generation: 0.5 then 0.25, at y = 0.5 and 0.75 on x =
  // 0.5.
  w.Ok("0", "1", false);
  // An Ok with the box unchecked writes false to the program-wide flag.
  EXPECT_FALSE(app.state.Flags().AssortLinkPoints);
  // Generations 1 and 2 at y = 0.5 and 0.75: no line between them.
  EXPECT_TRUE(ColourNear(*triangle, 0.5, 0.5, QColor(255, 0, 0)));
  // Unlinked: nothing red between the two points at y = 0.62.
  EXPECT_FALSE(ColourNear(*triangle, 0.5, 0.62, QColor(255, 0, 0), 1));
  w.Ok("0", "1", true);
  // The same run linked draws the segment through y = 0.62.
  EXPECT_TRUE(ColourNear(*triangle, 0.5, 0.62, QColor(255, 0, 0), 1));
}

TEST(ClassicAssortWindowsTest, DesignsOfTheThreeWindows) {
  struct Case {
    const char *menu, *form, *legend, *points_tip, *equilibrium_tip;
    std::vector<int> filled;
  };
  // Per window: menu, form, first legend, the two tooltips and the circles its model fills.
  const Case cases[] = {
      {"mnu_positive",
       "frm_assortP",
       "occurring",
       "Selecting here will make the population points to be linked",
       "Generates the equilibrium points of the selected model",
       {1, 2, 4, 5, 9}},
      {"mnu_positiveWO",
       "frm_assortN",
       "occuring",
       "Selecting here will make the population points to be linked",
       "Generates the equilibrium points of the selected model",
       {1, 5, 9}},
      {"mnu_negative",
       "frm_assortD",
       "occurring",
       "Selecting here will make the points to be linked",
       "Generates the equilibrium points of the selected group of crossings",
       {3, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    AppHarness app;
    Assort w(app, c.menu, c.form);
    ASSERT_NE(w.form, nullptr);
    EXPECT_EQ(w.form->windowTitle(), "Assortative matings");
    EXPECT_EQ(w.Find<QLabel>("lbl_assort1")->text(), c.legend);
    EXPECT_EQ(w.Find<QLabel>("lbl_assort2")->text(), "not occurring");
    EXPECT_EQ(w.Find<QCheckBox>("chk_points")->toolTip(), c.points_tip);
    EXPECT_EQ(w.Find<QPushButton>("cmd_equilibrium")->toolTip(), c.equilibrium_tip);
    // Equilibrium needs no run in these windows since their model is fixed, while the Cartesian
    // view waits for one.
    EXPECT_TRUE(w.Find<QPushButton>("cmd_equilibrium")->isEnabled());
    EXPECT_FALSE(w.Find<QPushButton>("cmd_cartesian")->isEnabled());
    EXPECT_EQ(HelpTopic(w.Find<QWidget>("pct_matrix")), 11);
    for (int k = 1; k <= 9; ++k) {
      const bool filled = std::find(c.filled.begin(), c.filled.end(), k) != c.filled.end();
      EXPECT_EQ(w.CircleFilled(k), filled) << k;
    }
    // The matrix only shows the model.
    w.ClickCircle(1);
    w.ClickCircle(3);
    EXPECT_EQ(w.CircleFilled(1), c.filled.front() == 1);
    auto* status = w.Find<QStatusBar>("StatusBar1");
    // Only the disassortative window has a status bar.
    EXPECT_EQ(status != nullptr, std::string(c.form) == "frm_assortD");
    if (status != nullptr) {
      EXPECT_NE(status->findChild<QLabel*>(), nullptr);
      EXPECT_EQ(status->findChild<QLabel*>()->text(), "Assortative Matings");
    }
  }
}

// The generations spinner takes no focus: its read-only box steps it, as the
// boxes of the other windows' spinners do; the marks of the three windows
// that only show them take no focus either.
TEST(ClassicAssortWindowsTest, TheGenerationsBoxStepsItsSpinnerFromTheKeyboard) {
  AppHarness app;
  // All four windows open in one harness; the spinner behaves the same in each.
  for (const auto& [menu, form] : {std::pair{"mnu_positive", "frm_assortP"},
                                   {"mnu_positiveWO", "frm_assortN"},
                                   {"mnu_negative", "frm_assortD"},
                                   {"mnu_assortative_forbidden", "frm_assort"}}) {
    SCOPED_TRACE(form);
    Assort w(app, menu, form);
    auto* box = w.Find<QLineEdit>("txt_gentorun");
    // Up and Down step by 10 and PageUp and PageDown by 100; the second PageDown stops at 0, and
    // Down there stays at 0, so G never goes negative.
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_Up, "110"},       {Qt::Key_PageUp, "210"}, {Qt::Key_Down, "200"},
        {Qt::Key_PageDown, "100"}, {Qt::Key_PageDown, "0"}, {Qt::Key_Down, "0"}};
    for (const auto& [key, text] : steps) {
      QTest::keyClick(box, key);
      EXPECT_EQ(box->text(), text);
    }
    // Only the restricted window's circles take focus, because only there can they be edited.
    const bool editable = QString::fromLatin1(form) == QLatin1String("frm_assort");
    EXPECT_EQ(w.Find<QWidget>("sha_assortcircle(5)")->focusPolicy() != Qt::NoFocus, editable);
  }
}

TEST(ClassicAssortWindowsTest, RunsTheirModels) {
  AppHarness app;
  Assort n(app, "mnu_positiveWO", "frm_assortN");
  n.Ok("0.25", "0.5");
  // The N window reaches the same final frequencies as restricted type 2 from these inputs.
  EXPECT_EQ(n.Labels(), (QStringList{"0.5000", "0.0000", "0.5000", "0.5000", "0.5000"}));
  EXPECT_TRUE(n.Find<QPushButton>("cmd_cartesian")->isEnabled());
  // Classic windows never add to the run count.
  EXPECT_EQ(app.state.Assortative().AssortRunCounter, 0);

  Assort p(app, "mnu_positive", "frm_assortP");
  p.Ok("0.25", "0.5");
  // Positive dominance from d = 0.25, h = 0.5 gives d = 1/3 at generation 1.
  EXPECT_NEAR(app.state.Assortative().AssortHistoryAA[1], 1.0 / 3, 1e-15);
  EXPECT_EQ(p.Labels()[3], "0.5000");
  EXPECT_NE(p.Labels()[1], "0.0000");
  EXPECT_EQ(app.state.Assortative().AssortGroupLabel, "forbidden AA.aa Aa.aa");
  // Its own link flag, not the program-wide one.
  EXPECT_FALSE(app.state.Flags().AssortLinkPoints);

  Assort d(app, "mnu_negative", "frm_assortD");
  d.Ok("0.3", "0.4");
  const auto& state = app.state.Assortative();
  // The disassortative run gives h ≈ 0.714286 at generation 1 and exactly 0.5 from generation 2
  // through index 101.
  EXPECT_NEAR(state.AssortHistoryAa[1], 0.714286, 1e-6);
  EXPECT_EQ(state.AssortHistoryAa[2], 0.5);
  EXPECT_EQ(state.AssortHistoryAa[101], 0.5);
  // d = 0 and h = 0.5 leave r = 0.5, p = 0 + 0.5 / 2 = 0.25 and 1 − p = 0.75.
  EXPECT_EQ(d.Labels(), (QStringList{"0.0000", "0.5000", "0.5000", "0.2500", "0.7500"}));
  // An all-aa start stays all aa, with d and h both 0 at the end.
  d.Ok("0", "0");
  EXPECT_EQ(state.AssortHistoryAA[101], 0);
  EXPECT_EQ(state.AssortHistoryAa[101], 0);
  // That population is drawn at p = 0, y = 1 − h = 1, the base's left corner.
  EXPECT_TRUE(ColourNear(*d.Find<PlotWidget>("pct_triangle"), 0, 1, QColor(255, 0, 0)));
}

TEST(ClassicAssortWindowsTest, OnlyTheNegativeWindowSavesAReport) {
  AppHarness app;
  Assort p(app, "mnu_positive", "frm_assortP");
  p.Ok("0.25", "0.5");
  app.io.save_answers.push_back(app.TempPath("p.txt"));
  p.Click("cmd_savefile");
  // P's save asks for no file and says nothing, so the queued answer stays waiting.
  EXPECT_TRUE(app.io.save_requests.empty());
  EXPECT_TRUE(app.io.messages.empty());

  Assort d(app, "mnu_negative", "frm_assortD");
  d.Click("cmd_savefile");
  // Before any run D's save warns and requests no file.
  ASSERT_EQ(app.io.MessageTexts(), QStringList{"No data to save"});
  d.Ok("0.3", "0.4");
  // Moves G to 2 and then to 0, so the next run covers generation 0 only.
  d.Find<QScrollBar>("upd_gen_assort")->setValue(2);
  d.Find<QScrollBar>("upd_gen_assort")->setValue(0);
  d.Ok("0.3", "0.4");
  d.Click("cmd_savefile");
  // D's save takes the answer queued for P, so the file named p.txt holds D's report: generation 0
  // gives p = 0.3 + 0.4 / 2 = 0.5 and r = 0.3.
  EXPECT_EQ(AppHarness::ReadFile(app.TempPath("p.txt")),
            "Group chosen : forbidden AA.AA AA.Aa Aa.Aa aa.aa\r\n"
            "Number of generations :  0 \r\n\r\n\r\n"
            "gen.          p             d             h             r\r\n"
            " 0            0.5000        0.3000        0.4000        0.3000\r\n");

  // A later run of another window is what the report shows.
  p.Ok("0.25", "0.5");
  app.io.save_answers.push_back(app.TempPath("d.txt"));
  // D saves whatever run came last, here P's positive dominance run with its own label and 100
  // generations.
  d.Click("cmd_savefile");
  const QByteArray later = AppHarness::ReadFile(app.TempPath("d.txt"));
  EXPECT_TRUE(
      later.startsWith("Group chosen : forbidden AA.aa Aa.aa\r\n"
                       "Number of generations :  100 \r\n"));
  // P's generation 1 row: p 0.5, d, h and r each 1/3.
  EXPECT_TRUE(later.contains(" 1            0.5000        0.3333        0.3333        0.3333\r\n"));
}

TEST(EquilibriumRequestTest, WindowsNumberedByTheRestrictedRuns) {
  AppHarness app;
  Assort p(app, "mnu_positive", "frm_assortP");
  p.Click("cmd_equilibrium");
  auto windows = EquilibriumWindows(app);
  ASSERT_EQ(windows.size(), 1u);
  // Numbered 0 because no restricted run has been counted yet.
  EXPECT_EQ(windows[0].Number(), 0);
  EXPECT_EQ(windows[0].window->windowTitle(), "Assortative Matings - Equilibrium Points");
  // Opening the equilibrium view leaves the program-wide link flag false.
  EXPECT_FALSE(app.state.Flags().AssortLinkPoints);
  PlotWidget& surface = *windows[0].Surface();
  // Blue stable points on the base, red paths, black outline on top.
  EXPECT_TRUE(ColourNear(surface, 0.5, 0.75, QColor(255, 0, 0)));
  EXPECT_TRUE(ColourNear(surface, 0.5, 1, QColor(0, 0, 0), 1));

  Assort r(app, "mnu_assortative_forbidden", "frm_assort");
  // Circles 3 and 6 with their pairs forbid AA.aa and Aa.aa.
  for (int k : {3, 6}) r.ClickCircle(k);
  r.Ok("0.25", "0.5");
  r.Click("cmd_equilibrium");
  // A second request for run 1 reuses its window, so only one window is added.
  r.Click("cmd_equilibrium");
  windows = EquilibriumWindows(app);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1].Number(), 1);
  r.Ok("0.25", "0.5");
  // A second run raises the number to 2 and opens a third window.
  r.Click("cmd_equilibrium");
  EXPECT_EQ(EquilibriumWindows(app).size(), 3u);
  // A view from a classic window goes to the latest restricted run's window.
  p.Click("cmd_equilibrium");
  EXPECT_EQ(EquilibriumWindows(app).size(), 3u);
  // Marks that are no model leave the last run's model for the view.
  r.ClickCircle(9);
  r.ClickCircle(1);
  r.ClickCircle(5);
  app.io.messages.clear();
  r.Ok("0.25", "0.5");
  EXPECT_EQ(app.io.MessageTexts(), QStringList{kNoModel});
  // The refusal leaves type 1, the last run's model, for the next view.
  EXPECT_EQ(PresenterOf<RestrictedMatingPresenter>(r.form)->RestrictedModelType(), 1);
  // A closed window opens empty when its number comes again.
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(EquilibriumWindows(app)[2].parentWidget());
  sub->close();
  // Processing events lets the closed window go before the count.
  QApplication::processEvents();
  EXPECT_EQ(EquilibriumWindows(app).size(), 2u);
  // Number 2 is still current, so the request reopens a fresh window for it.
  r.Click("cmd_equilibrium");
  EXPECT_EQ(EquilibriumWindows(app).size(), 3u);
}

TEST(CartesianRequestTest, ShowsTheLatestRunOfAnyWindow) {
  AppHarness app;
  Assort p(app, "mnu_positive", "frm_assortP");
  p.Ok("0.25", "0.5");
  Assort r(app, "mnu_assortative_forbidden", "frm_assort");
  for (int k : {2, 3, 6}) r.ClickCircle(k);
  // G = 10, so each generation is a tenth of the plot's width.
  r.Find<QScrollBar>("upd_gen_assort")->setValue(10);
  r.Ok("0.25", "0.5");
  // Asked from P, the view still shows the restricted run, the latest in the shared history.
  p.Click("cmd_cartesian");
  QWidget* view = app.window.findChild<QWidget*>("frm_assort_cartesian");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle(), "Frequencies");
  auto* plot = view->findChild<PlotWidget*>("pct_cartesian");
  // p is a flat black line at 0.5; the type 2 run's P(Aa) falls within the first tenth.
  EXPECT_TRUE(ColourNear(*plot, 0.5, 0.5, QColor(0, 0, 0), 1));
  // Within the first tenth type 2's h has dropped from 0.5 through 0.375, drawn in green.
  EXPECT_TRUE(ColourNear(*plot, 0.05, 1 - 0.375, QColor(0, 255, 0), 2));
  const double d5 = app.state.Assortative().AssortHistoryAA[5];
  EXPECT_TRUE(ColourNear(*plot, 0.5, 1 - d5, QColor(255, 0, 0), 2) ||
              ColourNear(*plot, 0.5, 1 - d5, QColor(0, 0, 255), 2));

  // Near the top-left corner the tooltip reads the y value, close to 1.
  QTest::mouseMove(plot, Pixel(*plot, 0, 0) + QPoint(1, 1));
  QApplication::processEvents();
  EXPECT_TRUE(plot->toolTip().startsWith("0.99") || plot->toolTip() == "1");
  // Below the plot's bottom edge the tooltip reports the point as outside.
  QTest::mouseMove(plot, Pixel(*plot, 0.5, 1.05));
  QApplication::processEvents();
  EXPECT_EQ(plot->toolTip(), "Out of graph boundaries");

  r.Find<QPushButton>("cmd_cartesian")->click();
  // A second request from another window reuses the one Cartesian window.
  EXPECT_EQ(app.window.findChildren<QWidget*>("frm_assort_cartesian").size(), 1);
  view->findChild<QPushButton*>("Command1")->click();
  // Command1 closes the view; flushing deferred deletes removes it before the lookup.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app.window.findChild<QWidget*>("frm_assort_cartesian"), nullptr);
}

}  // namespace
}  // namespace maravel
