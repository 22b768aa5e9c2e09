#include "molecular/ui/mol_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "molecular/sequences.h"
#include "molecular/ui/mol_app.h"
#include "support/app_harness.h"
#include "support/csv_check.h"
#include "support/run_wait.h"

// Readable failure output for texts compared as QStrings.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace maravel {
namespace {

// MARAVEL_TEST_DATA is a string macro supplied by the build. Adjacent literals join it with the
// subfolder.
const QString kData = QStringLiteral(MARAVEL_TEST_DATA "/molecular/");

// The composition of the four aligned sequences of aligned.fas.
std::string Composition(const char* name, const char* size, const char* a, const char* c,
                        const char* g, const char* t, const char* gaps) {
  // Each frequency is a base count over the sequence size, which leaves dashes out. The gap share
  // is taken over the aligned length. For example, s0 "ACGTA-GT" has size 7, A = 2/7 = 0.28571 and
  // gaps = 1/8 = 0.12500.
  return std::string(name) + "\r\nSequence size = " + size + "\r\nFrequency of A = " + a +
         "\r\nFrequency of C = " + c + "\r\nFrequency of G = " + g + "\r\nFrequency of T = " + t +
         "\r\nGaps = " + gaps + "\r\n\r\n";
}
// The blocks match the four sequences of aligned.fas, as shown in the sequence pane, in file
// order. Line ends are \r\n here: the saved file keeps them, and the pane comparison converts
// them.
const std::string kAlignedComposition =
    Composition("s0", "7", "0.28571(N = 2)", "0.14286(N = 1)", "0.28571(N = 2)", "0.28571(N = 2)",
                "0.12500(N = 1)") +
    Composition("s1", "8", "0.25000(N = 2)", "0.12500(N = 1)", "0.25000(N = 2)", "0.37500(N = 3)",
                "0.00000(N = 0)") +
    Composition("s2", "7", "0.28571(N = 2)", "0.28571(N = 2)", "0.14286(N = 1)", "0.28571(N = 2)",
                "0.12500(N = 1)") +
    Composition("s3", "7", "0.28571(N = 2)", "0.14286(N = 1)", "0.14286(N = 1)", "0.42857(N = 3)",
                "0.12500(N = 1)");

TEST(MolWindowTest, OpensWithItsControlsAndSingleInstance) {
  MolApp m;
  QWidget* form = m.app.Find<QWidget>("frm_mol");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Molecular Population Genetics");
  // Equal minimum and maximum sizes mean the form cannot be resized.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  const std::pair<const char*, const char*> buttons[] = {
      {"cmd_ok_open_file", "Open File"},
      {"cmd_align", "Align Sequences"},
      {"cmdFreqs", "Display nucleotide ploymorphism"},
      {"cmdDist", "Site nucleotide distribution"},
      {"cmd_save_file", "Save Aligned File"},
      {"Command2", "Save Extra information"}};
  for (const auto& [name, caption] : buttons) {
    SCOPED_TRACE(name);
    ASSERT_NE(m.Button(name), nullptr);
    EXPECT_EQ(m.Button(name)->text(), caption);
    // Only "Open File" and "Save Extra information" are usable before a set is loaded. The others
    // wait for a summary or an alignment.
    const bool enabled_at_start =
        std::string(name) == "cmd_ok_open_file" || std::string(name) == "Command2";
    EXPECT_EQ(m.Button(name)->isEnabled(), enabled_at_start);
  }
  EXPECT_EQ(m.Button("Command2")->toolTip(), "Save calculated value in a ASCII file");
  // Every label starts blank except "Sequences aligned?", which shows "?".
  EXPECT_EQ(m.Labels(), QStringList({"", "", "?", "", "", "", "", ""}));
  ASSERT_NE(m.In<QTextEdit>("frm_mol", "rtx_seqs"), nullptr);
  EXPECT_EQ(m.In<QTextEdit>("frm_mol", "rtx_seqs")->lineWrapMode(), QTextEdit::NoWrap);
  ASSERT_NE(m.In<QTextEdit>("frm_mol", "rtx_extra"), nullptr);
  // The plain-text boxes exist but stay hidden. txt_extra still receives the composition text, as
  // checked after the file is opened.
  EXPECT_FALSE(m.In<QPlainTextEdit>("frm_mol", "txt_seqs")->isVisible());
  EXPECT_FALSE(m.In<QPlainTextEdit>("frm_mol", "txt_extra")->isVisible());
  EXPECT_FALSE(m.Button("Command1")->isVisible());

  MolWindow* first = m.Window();
  // Choosing the menu entry again brings back the existing window instead of making a second one.
  m.app.Trigger("mnu_mol");
  EXPECT_EQ(m.Window(), first);
}

TEST(MolWindowTest, AnAlignedFileIsSummarisedAtOnce) {
  MolApp m;
  m.Open(kData + "aligned.fas");
  ASSERT_EQ(m.app.io.open_requests.size(), 1u);
  // The filter is written as description|pattern pairs joined by '|'.
  EXPECT_EQ(m.app.io.open_requests[0].filter,
            "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | "
            "*.*");
  EXPECT_EQ(m.app.io.open_requests[0].defaultExtension, "fas");
  EXPECT_EQ(m.Pane("rtx_seqs"), ">s0\nACGTA-GT\n>s1\nACGTTAGT\n>s2\nACCTT-GA\n>s3\nAC-TTAGT\n");
  // aligned.fas has 8 columns, and dashes fall in columns 3 and 6, so 6 sites are compared. Of
  // those, only columns 5 (A/T) and 8 (T/A) hold two bases, so k = 2.
  EXPECT_EQ(m.Labels(), QStringList({"4", "8", "Yes", "6", "2", "2", "4", "0.1984"}));
  EXPECT_FALSE(m.Button("cmd_align")->isEnabled());
  EXPECT_TRUE(m.Button("cmdFreqs")->isEnabled());
  EXPECT_TRUE(m.Button("cmdDist")->isEnabled());
  // "Save Aligned File" stays off because no aligner output exists yet for this set.
  EXPECT_FALSE(m.Button("cmd_save_file")->isEnabled());
  QString pane = QString::fromLatin1(kAlignedComposition.c_str());
  pane.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The pane shows the same composition text as the file with \n line ends. The saved text below
  // keeps \r\n and gains one more empty line.
  EXPECT_EQ(m.Pane("rtx_extra").toStdString(), pane.toStdString());
  EXPECT_EQ(m.In<QPlainTextEdit>("frm_mol", "txt_extra")->toPlainText().toStdString(),
            pane.toStdString());
  EXPECT_TRUE(m.app.io.messages.empty());

  const QString path = m.app.TempPath("extra.txt");
  m.app.io.save_answers.push_back(path);
  m.Click(m.Button("Command2"));
  ASSERT_EQ(m.app.io.save_requests.size(), 1u);
  EXPECT_EQ(m.app.io.save_requests[0].filter,
            "Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
  EXPECT_EQ(AppHarness::ReadFile(path).toStdString(), kAlignedComposition + "\r\n");

  // To a CSV name: a row per sequence, every ratio at full precision.
  m.app.io.save_answers.push_back(m.app.TempPath("extra.csv"));
  m.Click(m.Button("Command2"));
  const CsvRecords table = ParseCsv(AppHarness::ReadFile(m.app.TempPath("extra.csv")));
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"Sequence", "Size", "A", "N(A)", "C", "N(C)", "G",
                                                "N(G)", "T", "N(T)", "Gaps", "N(gaps)"}));
  // CellText gives a ratio at full precision. The gap ratio 1/8 is exact, so it reads 0.125.
  EXPECT_EQ(table[1], (std::vector<std::string>{"s0", "7", CellText(2.0 / 7), "2",
                                                CellText(1.0 / 7), "1", CellText(2.0 / 7), "2",
                                                CellText(2.0 / 7), "2", "0.125", "1"}));
  EXPECT_EQ(table[2], (std::vector<std::string>{"s1", "8", "0.25", "2", "0.125", "1", "0.25", "2",
                                                "0.375", "3", "0", "0"}));
}

TEST(MolWindowTest, AnUnalignedFileShowsOnlyCountAndLength) {
  MolApp m;
  m.Open(kData + "aligned.fas");
  m.Open(kData + "unaligned.fas");
  EXPECT_EQ(m.Pane("rtx_seqs"),
            ">alpha\nACGTACGTTGCAACGT\n>beta\nACGTCGTTGCAACGT\n>gamma\nACGACGTTGGCAACGT\n");
  // The statistics of the aligned set stay, as do the buttons it enabled.
  EXPECT_EQ(m.Labels(), QStringList({"3", "16", "No", "6", "2", "2", "4", "0.1984"}));
  EXPECT_TRUE(m.Button("cmd_align")->isEnabled());
  EXPECT_TRUE(m.Button("cmdFreqs")->isEnabled());
  EXPECT_TRUE(m.Button("cmdDist")->isEnabled());

  // The pairwise table belongs to the summarised set, names and values alike.
  m.Click(m.Button("cmdFreqs"));
  // The first pair is still s0–s1 from aligned.fas, even though unaligned.fas is on show.
  EXPECT_EQ(m.Cell("frm_mol2", "grd_poly", 1, 0), "s0");
  EXPECT_EQ(m.Cell("frm_mol2", "grd_poly", 1, 1), "s1");
  // The site table is of the set loaded last.
  m.Click(m.Button("cmdDist"));
  // 18 rows = 1 heading + 16 sites of the longest unaligned sequence + 1 row past its end.
  EXPECT_EQ(m.In<QTableView>("frm_mol4", "grd_dist")->model()->rowCount(), 18);
}

TEST(MolWindowTest, CancelledOrRefusedFilesChangeNothing) {
  MolApp m;
  m.Open(kData + "aligned.fas");
  const QStringList labels = m.Labels();
  const QString pane = m.Pane("rtx_seqs");
  const QString extra = m.Pane("rtx_extra");

  // An empty answer acts as a cancelled dialog. The unchanged state is checked again by every
  // refused case below.
  m.Open(QString());  // cancelled
  std::string too_many;
  // kMaxSequences + 1 sequences, one more than the window accepts.
  for (int i = 0; i <= kMaxSequences; ++i) too_many += ">s\nACGT\n";
  const std::pair<QString, const char*> refused[] = {
      {m.Write("none.fas", "ACGT\nACGA\n"),
       "No sequence was found in the file: each sequence must start with a line holding \">\"."},
      {m.Write("many.fas", QByteArray::fromStdString(too_many)),
       "The file holds more than 201 sequences. Only files with up to 201 sequences can be "
       "read."},
      {m.Write("long.fas", ">s\n" + QByteArray(40000, 'A') + "\n"),
       "The file holds a sequence or a line longer than 32767 characters. Only sequences of up "
       "to 32767 characters can be read."},
      {m.app.TempPath("missing.fas"), nullptr},
      {m.app.TempPath("folder.fas"), nullptr},
  };
  // Makes folder.fas a directory before the loop reaches it.
  ASSERT_TRUE(QDir().mkpath(m.app.TempPath("folder.fas")));
  for (const auto& [path, message] : refused) {
    SCOPED_TRACE(path.toStdString());
    // Cleared for each case, so each refusal must give exactly one warning of its own.
    m.app.io.messages.clear();
    m.Open(path);
    ASSERT_EQ(m.app.io.messages.size(), 1u);
    const QString expected = message != nullptr
                                 ? QString::fromLatin1(message)
                                 : QStringLiteral("The file %1 could not be read.").arg(path);
    EXPECT_EQ(m.app.io.messages[0].text, expected);
    EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(m.app.io.messages[0].title, "Ostrel");
    EXPECT_EQ(m.Labels(), labels);
    EXPECT_EQ(m.Pane("rtx_seqs"), pane);
    EXPECT_EQ(m.Pane("rtx_extra"), extra);
    // The remembered file is still aligned.fas, so a refused open does not switch the set the
    // window works on.
    EXPECT_EQ(m.Window()->SequenceFilePath(), kData + "aligned.fas");
  }
}

TEST(MolWindowTest, PairwiseTableShowsAndSavesEveryPair) {
  MolApp m;
  // The header "two x" keeps its space as the name. "three" has a dash in its third column.
  const QString file = m.Write("pair.fas", ">one\nACGT\n>two x\nACGA\n>three\nAC-A\n");
  m.Open(file);
  m.Click(m.Button("cmdFreqs"));
  QWidget* form = m.app.Find<QWidget>("frm_mol2");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Nucleotide polymorphism");
  QTableView* view = m.In<QTableView>("frm_mol2", "grd_poly");
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* grid = view->model();
  // 1 heading row + 3 pairs, since n = 3 gives 3·2/2 pairs.
  ASSERT_EQ(grid->rowCount(), 4);
  ASSERT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(view->columnWidth(0), 200);  // 3000, 3000 and 1500 twips
  EXPECT_EQ(view->columnWidth(1), 200);
  EXPECT_EQ(view->columnWidth(2), 100);
  // one–two x differ at 1 of 4 sites (0.25). one–three compare 3 sites, because the dash column is
  // skipped, and differ at 1, giving 0.33333. two x–three compare the same 3 sites, which all
  // agree, giving 0.
  const char* expected[4][3] = {{"Species 1", "Species 2", "Pi"},
                                {"one", "two x", "0.25000"},
                                {"one", "three", "0.33333"},
                                {"two x", "three", "0.00000"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m.Cell("frm_mol2", "grd_poly", r, c), expected[r][c]);
  }
  QPushButton* save = m.In<QPushButton>("frm_mol2", "cmd_save_file");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), "Save Values");
  EXPECT_EQ(save->toolTip(), "Save calculated value in a ASCII file");
  // No save answer is queued, so the dialog counts as cancelled: nothing is written and no message
  // appears.
  m.Click(save);  // cancelled: nothing written
  EXPECT_TRUE(m.app.io.messages.empty());
  const QString path = m.app.TempPath("pairs.txt");
  m.app.io.save_answers.push_back(path);
  m.Click(save);
  EXPECT_EQ(m.app.io.save_requests.back().filter,
            "Text Files(*.txt)|*.txt|Comma-separated values (*.csv)|*.csv");
  EXPECT_EQ(m.app.io.save_requests.back().defaultExtension, "txt");
  // The text format is a title line, then the names and value separated by double tabs, with five
  // decimals and \r\n line ends.
  EXPECT_EQ(AppHarness::ReadFile(path),
            "Nucleotide polymorphisms between species\r\n"
            "one\t\ttwo x\t\t0.25000\r\n"
            "one\t\tthree\t\t0.33333\r\n"
            "two x\t\tthree\t\t0.00000\r\n");
  // To a CSV name: the same pairs at full precision.
  m.app.io.save_answers.push_back(m.app.TempPath("pairs.csv"));
  m.Click(save);
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(m.app.TempPath("pairs.csv"))),
            (CsvRecords{{"Species 1", "Species 2", "Pi"},
                        {"one", "two x", "0.25"},
                        {"one", "three", CellText(1.0 / 3)},
                        {"two x", "three", "0"}}));
}

TEST(MolWindowTest, SiteTableShowsAndSavesEverySite) {
  MolApp m;
  // Site 1 holds A and N. N is not counted, so A is 1 of 2 = 0.5 and the rest are 0. Site 3 holds
  // a dash and G, so G = 0.5 and gaps = 0.5.
  const QString file = m.Write("two.fas", ">a\nAC-T\n>b\nNCGA\n");
  m.Open(file);
  m.Click(m.Button("cmdDist"));
  QWidget* form = m.app.Find<QWidget>("frm_mol4");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Site nucleotide frequency distribution");
  QTableView* view = m.In<QTableView>("frm_mol4", "grd_dist");
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* grid = view->model();
  // 6 rows = heading + 4 sites + 1 row past the end. 6 columns = site, A, C, T, G and gaps, with T
  // placed before G.
  EXPECT_EQ(grid->rowCount(), 6);
  EXPECT_EQ(grid->columnCount(), 6);
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 0, 5), "Gaps");
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 1, 1), "0.5000");  // N is not counted
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 3, 5), "0.5000");
  // The extra last row is numbered one past the longest sequence, and its values are all zero.
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 5, 0), "5");

  const QString path = m.app.TempPath("sites.txt");
  m.app.io.save_answers.push_back(path);
  m.Click(m.In<QPushButton>("frm_mol4", "cmd_save_file"));
  // One line per row, tab-separated with four decimals, including the all-zero site 5.
  EXPECT_EQ(AppHarness::ReadFile(path),
            "Nucleotide frequency distribution per site\r\n"
            "Site\tA\tC\tT\tG\tGaps\r\n"
            "1\t0.5000\t0.0000\t0.0000\t0.0000\t0.0000\r\n"
            "2\t0.0000\t1.0000\t0.0000\t0.0000\t0.0000\r\n"
            "3\t0.0000\t0.0000\t0.0000\t0.5000\t0.5000\r\n"
            "4\t0.5000\t0.0000\t0.5000\t0.0000\t0.0000\r\n"
            "5\t0.0000\t0.0000\t0.0000\t0.0000\t0.0000\r\n");
  m.app.io.save_answers.push_back(m.app.TempPath("sites.csv"));
  m.Click(m.In<QPushButton>("frm_mol4", "cmd_save_file"));
  EXPECT_EQ(ParseCsv(AppHarness::ReadFile(m.app.TempPath("sites.csv"))),
            (CsvRecords{{"Site", "A", "C", "T", "G", "Gaps"},
                        {"1", "0.5", "0", "0", "0", "0"},
                        {"2", "0", "1", "0", "0", "0"},
                        {"3", "0", "0", "0", "0.5", "0.5"},
                        {"4", "0.5", "0", "0.5", "0", "0"},
                        {"5", "0", "0", "0", "0", "0"}}));

  // Pressing the button again after another file refills the same window.
  QWidget* same = form;
  // A second press after another file reuses frm_mol4 and its model, so the grid pointer taken
  // earlier still applies.
  m.Open(kData + "aligned.fas");
  m.Click(m.Button("cmdDist"));
  EXPECT_EQ(m.app.Find<QWidget>("frm_mol4"), same);
  EXPECT_EQ(grid->rowCount(), 10);
  // Site 3 of aligned.fas holds G, G, C and a dash. G = 2/4 = 0.5000.
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 3, 4), "0.5000");
}

TEST(MolWindowTest, SaveExtraInformationNeedsASummary) {
  MolApp m;
  m.app.io.save_answers.push_back(m.app.TempPath("x.txt"));
  // A save answer is queued, yet with nothing summarised only the "No data to save" message
  // results and no file is made.
  m.Click(m.Button("Command2"));
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].text, "No data to save");
  EXPECT_FALSE(QFile::exists(m.app.TempPath("x.txt")));
}

TEST(MolWindowTest, AlignerRunsWithAFixedArgumentListInAPrivateFolder) {
  MolApp m;
  const QString record = m.app.TempPath("record.txt");
  m.Window()->Aligner().SetProgram(
      StandIn(m, "stand-in.sh",
              "printf '%s\\n' \"$@\" \"$(pwd)\" > '" + record.toUtf8() +
                  "'\nprintf '#a x\\nAC-T\\nGG\\n#b\\nACGA\\nGG\\n' > sequences.gde\n"));
  // Quotes, a double quote and $(x) in the name would change the meaning of a shell command line.
  // The arguments below show that the name reaches the aligner in none of them.
  const QString file = m.Write("it's a \"test\" $(x).fa", ">a\nACT\n>b\nACGA\n");
  m.Open(file);
  m.Click(m.Button("cmd_align"));
  ASSERT_TRUE(m.app.io.messages.empty()) << m.app.io.messages[0].text.toStdString();
  const QStringList recorded =
      QString::fromUtf8(AppHarness::ReadFile(record)).split(QLatin1Char('\n'));
  ASSERT_GE(recorded.size(), 6);
  // The argument list is fixed: the input is always sequences.fas and the output sequences.gde,
  // both relative to the working folder.
  EXPECT_EQ(recorded.mid(0, 5), QStringList({"sequences.fas", "-output=gde", "-case=upper",
                                             "-type=dna", "-outfile=sequences.gde"}));
  // The aligner's working folder differs from the folder holding the chosen file.
  EXPECT_NE(recorded[5], m.app.folder.path());

  // The output is copied beside the chosen file under its name with the extension replaced by
  // .gde.
  const QString aligned = m.app.TempPath("it's a \"test\" $(x).gde");
  EXPECT_EQ(m.Window()->AlignedFilePath(), aligned);
  EXPECT_EQ(AppHarness::ReadFile(aligned), "#a x\nAC-T\nGG\n#b\nACGA\nGG\n");
  // '#' headers become '>' names, and the two lines of each GDE sequence are joined: AC-T and GG
  // give AC-TGG.
  EXPECT_EQ(m.Pane("rtx_seqs"), ">a x\nAC-TGG\n>b\nACGAGG\n");
  // The set shown is aligned now.
  EXPECT_EQ(m.Labels(), QStringList({"2", "6", "Yes", "5", "1", "1", "2", "0.2000"}));
  EXPECT_TRUE(m.Button("cmd_save_file")->isEnabled());
  EXPECT_TRUE(m.Button("cmdFreqs")->isEnabled());
  EXPECT_TRUE(m.Button("cmdDist")->isEnabled());
  // The composition names the sequence without '>' and counts its 5 bases, leaving the dash out.
  EXPECT_TRUE(m.Pane("rtx_extra").startsWith(QStringLiteral("a x\nSequence size = 5\n")));
}

TEST(MolWindowTest, AlignerFailuresKeepTheSequencesShown) {
  MolApp m;
  const QString file = m.Write("u.fas", ">a\nACT\n>b\nACGA\n");
  m.Open(file);
  const QStringList labels = m.Labels();
  const QString pane = m.Pane("rtx_seqs");
  struct Case {
    QString program;
    int timeout_ms;
    QString message;
  };
  const Case cases[] = {
      {m.app.TempPath("no-such-aligner"), 60000,
       "The aligner ClustalW (program \"clustalw\") was not found. Install it and try again. "
       "The sequences shown are unchanged."},
      {StandIn(m, "fails.sh", "echo 'ERROR: it went wrong!'\nexit 3\n"), 60000,
       "The aligner ClustalW failed (exit code 3): ERROR: it went wrong. The sequences shown "
       "are unchanged."},
      // Its error line, not the banner lines that follow it.
      {StandIn(m, "banner.sh",
               "echo 'ERROR: Empty sequences found: b' >&2\necho 'Sequence format is "
               "Pearson'\nexit 255\n"),
       60000,
       "The aligner ClustalW failed (exit code 255): ERROR: Empty sequences found: b. The "
       "sequences shown are unchanged."},
      {StandIn(m, "silent.sh", "echo 'Only 1 sequence'\n"), 60000,
       "The aligner ClustalW wrote no alignment: Only 1 sequence. The sequences shown are "
       "unchanged."},
      {StandIn(m, "crash.sh", "kill -9 $$\n"), 60000,
       "The aligner ClustalW stopped unexpectedly. The sequences shown are unchanged."},
      {StandIn(m, "slow.sh", "exec sleep 30\n"), 1500,
       "The aligner ClustalW did not finish within 2 seconds and was stopped. The sequences "
       "shown are unchanged."},
      {StandIn(m, "junk.sh", "echo 'no header here' > sequences.gde\n"), 60000,
       "The aligner's output holds no sequence."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    m.app.io.messages.clear();
    m.Window()->Aligner().SetProgram(c.program);
    // Program and time limit are changed on the same window for each case, so every case starts
    // from the same loaded u.fas.
    m.Window()->Aligner().SetTimeoutMs(c.timeout_ms);
    m.Click(m.Button("cmd_align"));
    ASSERT_EQ(m.app.io.messages.size(), 1u);
    EXPECT_EQ(m.app.io.messages[0].text, c.message);
    EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(m.Labels(), labels);
    EXPECT_EQ(m.Pane("rtx_seqs"), pane);
    EXPECT_FALSE(m.Button("cmd_save_file")->isEnabled());
    // No u.gde is left beside the input by any failure.
    EXPECT_FALSE(QFile::exists(m.app.TempPath("u.gde")));
  }
}

TEST(MolWindowTest, AnAlignedFileThatCannotBeWrittenIsStillLoaded) {
  MolApp m;
  m.Window()->Aligner().SetProgram(
      StandIn(m, "ok.sh", "printf '#a\\nAC-T\\n#b\\nACGA\\n' > sequences.gde\n"));
  const QString file = m.Write("d.fas", ">a\nACT\n>b\nACGA\n");
  // A directory named d.gde blocks writing the aligned file beside the input.
  ASSERT_TRUE(QDir(m.app.folder.path()).mkdir(QStringLiteral("d.gde")));  // in the way
  m.Open(file);
  m.Click(m.Button("cmd_align"));
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  // The message is Information rather than Warning, because the aligned set still loads, as the
  // pane shows.
  EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Information);
  EXPECT_TRUE(m.app.io.messages[0].text.startsWith(
      QStringLiteral("The aligned sequences could not be written to %1: ")
          .arg(m.app.TempPath("d.gde"))));
  EXPECT_EQ(m.Pane("rtx_seqs"), ">a\nAC-T\n>b\nACGA\n");

  const QString copy = m.app.TempPath("copy.fas");
  m.app.io.save_answers.push_back(copy);
  m.Click(m.Button("cmd_save_file"));
  EXPECT_EQ(m.app.io.save_requests.back().filter, "Fasta Files(*.fas)|*.fas");
  EXPECT_EQ(m.app.io.save_requests.back().defaultExtension, "fas");
  // The copy holds the aligner's GDE bytes, '#' headers included, although the dialog offers the
  // FASTA filter.
  EXPECT_EQ(AppHarness::ReadFile(copy), "#a\nAC-T\n#b\nACGA\n");

  // The copy never replaces a file, even one the dialog was told to replace.
  m.app.io.messages.clear();
  m.Write("taken.fas", "mine");
  m.app.io.save_answers.push_back(m.app.TempPath("taken.fas"));
  m.Click(m.Button("cmd_save_file"));
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].text,
            QStringLiteral("The file %1 already exists and was not replaced. Please choose "
                           "another name.")
                .arg(m.app.TempPath("taken.fas")));
  EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(AppHarness::ReadFile(m.app.TempPath("taken.fas")), "mine");
  // With no answer queued the dialog is cancelled and no second message appears.
  m.Click(m.Button("cmd_save_file"));  // cancelled
  EXPECT_EQ(m.app.io.messages.size(), 1u);
}

// The real aligner on tiny unaligned sets, under file names that a command
// line would split or a shell would run.
TEST(MolWindowTest, ClustalWAlignsFilesWithAwkwardNames) {
  if (QStandardPaths::findExecutable(QStringLiteral("clustalw")).isEmpty()) {
    GTEST_SKIP() << "clustalw is not installed";
  }
  const QByteArray unaligned = AppHarness::ReadFile(kData + "unaligned.fas");
  ASSERT_FALSE(unaligned.isEmpty());
  // The names test spaces and quotes; shell syntax and a leading dash; no extension at all ("ab"
  // becomes "ab.gde"); and text that looks like aligner options.
  const std::pair<const char*, const char*> names[] = {
      {"my seqs 'v1'.fas", "my seqs 'v1'.gde"},
      {"-x; touch pwned; `touch pwned` $(touch pwned).fa",
       "-x; touch pwned; `touch pwned` $(touch pwned).gde"},
      {"ab", "ab.gde"},
      {"-outfile=x -infile=y.fas", "-outfile=x -infile=y.gde"},
  };
  for (const auto& [name, aligned_name] : names) {
    SCOPED_TRACE(name);
    MolApp m;
    m.Open(m.Write(QString::fromUtf8(name), unaligned));
    ASSERT_EQ(m.Label("lbl_align"), "No");
    m.Click(m.Button("cmd_align"));
    ASSERT_TRUE(m.app.io.messages.empty()) << m.app.io.messages[0].text.toStdString();

    const SequenceSet& set = m.Window()->Sequences();
    ASSERT_EQ(set.Count(), 3);
    QStringList names_read;
    for (const std::string& n : set.names) names_read << QString::fromStdString(n);
    names_read.sort();
    // The stored names keep their '>'. They are sorted because the aligner may return the
    // sequences in another order.
    EXPECT_EQ(names_read, QStringList({">alpha", ">beta", ">gamma"}));
    // Aligned: equal lengths, gaps inserted, upper case.
    for (const std::string& s : set.sequences) {
      EXPECT_EQ(static_cast<int>(s.size()), set.LongestSequenceLength());
      EXPECT_EQ(s.find_first_not_of("ACGT-"), std::string::npos) << s;
    }
    // With unsigned wrap-around, the sum of the three positions equals 3·npos only when all three
    // are npos. So this passes when at least one sequence gained a dash.
    EXPECT_NE(set.sequences[0].find('-') + set.sequences[1].find('-') + set.sequences[2].find('-'),
              3 * std::string::npos);
    EXPECT_EQ(m.Label("lbl_align"), "Yes");
    EXPECT_EQ(m.Label("lbl_nseqs"), "3");
    EXPECT_FALSE(m.Label("lbl_div").isEmpty());

    // The output lies next to the chosen file, and nothing else was created there.
    const QString aligned = m.app.TempPath(QString::fromUtf8(aligned_name));
    const QByteArray gde = AppHarness::ReadFile(aligned);
    EXPECT_TRUE(gde.startsWith('#')) << gde.toStdString();
    QStringList expected_files{QString::fromUtf8(aligned_name), QString::fromUtf8(name)};
    expected_files.sort();
    // Only the input and its .gde are in the folder, so no "pwned" file and no working copies were
    // made there.
    EXPECT_EQ(QDir(m.app.folder.path()).entryList(QDir::Files, QDir::Name).join('|').toStdString(),
              expected_files.join('|').toStdString());

    // "Save Aligned File" copies it, but never over an existing file.
    const QString copy = m.app.TempPath("copy.fas");
    m.app.io.save_answers.push_back(copy);
    m.Click(m.Button("cmd_save_file"));
    EXPECT_EQ(AppHarness::ReadFile(copy), gde);
    m.Write("taken.fas", "mine");
    m.app.io.save_answers.push_back(m.app.TempPath("taken.fas"));
    m.Click(m.Button("cmd_save_file"));
    ASSERT_EQ(m.app.io.messages.size(), 1u);
    EXPECT_EQ(m.app.io.messages[0].text,
              QStringLiteral("The file %1 already exists and was not replaced. Please choose "
                             "another name.")
                  .arg(m.app.TempPath("taken.fas")));
    EXPECT_EQ(AppHarness::ReadFile(m.app.TempPath("taken.fas")), "mine");
  }
}

TEST(MolWindowTest, ClustalWRefusesASingleSequence) {
  if (QStandardPaths::findExecutable(QStringLiteral("clustalw")).isEmpty()) {
    GTEST_SKIP() << "clustalw is not installed";
  }
  MolApp m;
  m.Open(m.Write("one.fas", ">only\nACGTACGT\n"));
  m.Click(m.Button("cmd_align"));
  ASSERT_EQ(m.app.io.messages.size(), 1u);
  EXPECT_EQ(m.app.io.messages[0].text.toStdString(),
            "The aligner ClustalW wrote no alignment: Only 1 sequence, cannot do multiple "
            "alignment. The sequences shown are unchanged.");
  EXPECT_EQ(m.Pane("rtx_seqs"), ">only\nACGTACGT\n");
}

// The aligner and whatever it starts go together: on Stop, and when the
// window closes, nothing of it is left running, and nothing changes.
TEST(MolWindowTest, StoppingTheAlignerEndsItsWholeProcessGroup) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closed" : "stopped");
    MolApp m;
    const QString pid_file = m.app.TempPath("child.pid");
    m.Window()->Aligner().SetProgram(
        StandIn(m, "hangs.sh", "sleep 300 &\necho $! > '" + pid_file.toUtf8() + "'\nwait\n"));
    m.Open(m.Write("h.fas", ">a\nACT\n>b\nACGA\n"));
    const QString pane = m.Pane("rtx_seqs");
    const QStringList labels = m.Labels();
    // A direct click, because m.Click would wait for the run to end.
    QTest::mouseClick(m.Button("cmd_align"), Qt::LeftButton);
    ASSERT_TRUE(RunInProgress(m.Window()));
    EXPECT_FALSE(m.Button("cmd_ok_open_file")->isEnabled());
    QElapsedTimer waited;
    waited.start();
    // The script writes the pid file after it starts. The wait for it is bounded at 10 s.
    while (AppHarness::ReadFile(pid_file).trimmed().isEmpty() && waited.elapsed() < 10000) {
      QTest::qWait(5);
    }
    const qint64 child = AppHarness::ReadFile(pid_file).trimmed().toLongLong();
    ASSERT_GT(child, 0);
    ASSERT_TRUE(StillRuns(child));
    // The window's own record of the aligner's pid, checked next to the grandchild's.
    const qint64 aligner = m.Window()->Aligner().ProcessId();
    ASSERT_GT(aligner, 0);
    if (close) {
      m.Window()->parentWidget()->close();
      // Closing the subwindow schedules deletion. Sending the deferred-delete events now makes the
      // window go before it is looked up.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(m.Window(), nullptr);
    } else {
      m.Click(m.Button("cmd_stop"));
      EXPECT_EQ(m.app.io.MessageTexts(), QStringList{"Run stopped."});
      EXPECT_EQ(m.Pane("rtx_seqs"), pane);
      EXPECT_EQ(m.Labels(), labels);
      EXPECT_FALSE(m.Button("cmd_save_file")->isEnabled());
      EXPECT_TRUE(m.Button("cmd_align")->isEnabled());
    }
    waited.restart();
    while ((StillRuns(child) || StillRuns(aligner)) && waited.elapsed() < 5000) QTest::qWait(5);
    EXPECT_FALSE(StillRuns(aligner));
    EXPECT_FALSE(StillRuns(child));
  }
}

// Opens the writing end of `fifo` once a reader has it open, never waiting
// in open(); -1 when no reader came within a while.
int OpenWriter(const QString& fifo) {
  const QByteArray path = QFile::encodeName(fifo);
  for (int attempt = 0; attempt < 2000; ++attempt) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // A non-blocking open for writing fails with ENXIO while no reader has the FIFO open, so only
    // that error is retried, every 5 ms for up to 2000 tries. Success or any other error returns
    // at once.
    if (fd >= 0 || errno != ENXIO) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

// A window that waits on a named pipe in open() or read() would hang its
// test: unless told that the test is done with the pipe, this releases such a
// reader after a while (closing the test's writer and coming and going as a
// writer itself), and says so, so that the test fails instead.
class PipeWatchdog {
 public:
  // The thread waits up to 20 s for Finish. If Finish has not come by then, it marks itself fired,
  // closes the test's held writer so that a blocked read sees end of file, and opens and closes a
  // writer once so that a reader blocked in open() returns.
  explicit PipeWatchdog(const QString& fifo)
      : m_thread([this, path = QFile::encodeName(fifo)] {
          std::unique_lock<std::mutex> lock(m_mutex);
          // The predicate handles a Finish that ran before the wait began, and spurious wakeups.
          if (m_done_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; })) {
            return;
          }
          m_fired = true;
          // exchange lets only one of the thread and Finish close the held descriptor.
          const int writer = m_writer.exchange(-1);
          if (writer >= 0) ::close(writer);
          const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) ::close(fd);
        }) {}
  // The destructor calls Finish, so the thread is joined before the members it uses are destroyed,
  // even when a test returns early.
  ~PipeWatchdog() { Finish(); }
  // The test's own writer, closed by the watchdog if it fires.
  void HoldWriter(int fd) { m_writer.store(fd); }
  // True when the watchdog had to release the pipe.
  bool Finish() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_done_changed.notify_all();
    // The joinable check makes a second Finish call (explicit, then from the destructor) do
    // nothing. m_fired is read only after the join.
    if (m_thread.joinable()) m_thread.join();
    const int writer = m_writer.exchange(-1);
    if (writer >= 0) ::close(writer);
    return m_fired;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done_changed;
  bool m_done = false;
  bool m_fired = false;
  std::atomic<int> m_writer{-1};
  // Declared last because members are built in declaration order: the mutex, condition and flags
  // must exist before this thread starts using them.
  std::thread m_thread;
};

QString MakeFifo(MolApp& m, const QString& name) {
  const QString path = m.app.TempPath(name);
  // The owner alone can read and write the FIFO. A failed mkfifo fails the test but still returns
  // the path.
  EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  return path;
}

// A named pipe that gives nothing (no program writes to it, or one holds it
// open and writes nothing) is waited on off the GUI thread: the window
// answers meanwhile, and Stop ends the wait at once and leaves everything as
// it was. So for the copy that "Align Sequences" makes of such a file.
TEST(MolWindowTest, ANamedPipeThatGivesNothingFreezesNeitherTheWindowNorStop) {
  // Four runs: opening or aligning, with no writer or with a writer that holds the pipe open and
  // writes nothing.
  for (const bool align : {false, true}) {
    for (const bool silent_writer : {false, true}) {
      SCOPED_TRACE(std::string(align ? "aligned" : "opened") +
                   (silent_writer ? ", silent writer" : ", no writer"));
      MolApp m;
      const QString fifo = MakeFifo(m, QStringLiteral("pipe.fas"));
      if (align) {
        // Once read from a writer that came and went, the pipe is the file
        // that "Align Sequences" copies for the aligner.
        m.Window()->Aligner().SetProgram(StandIn(m, "never.sh", "exit 9\n"));
        std::thread writer([fifo] {
          const int fd = OpenWriter(fifo);
          if (fd < 0) return;
          // 15 is the length of the literal: 3 + 4 + 3 + 5 bytes for its four lines.
          [[maybe_unused]] const ssize_t n = ::write(fd, ">a\nACT\n>b\nACGA\n", 15);
          ::close(fd);
        });
        // Open reads the pipe while the thread writes it. The join follows, because the writer may
        // still be closing.
        m.Open(fifo);
        writer.join();
        ASSERT_EQ(m.Label("lbl_align"), "No")
            << m.app.io.MessageTexts().join(QLatin1Char('\n')).toStdString();
      } else {
        m.Open(kData + "aligned.fas");
      }
      const QStringList labels = m.Labels();
      const QString pane = m.Pane("rtx_seqs");
      const QString path = m.Window()->SequenceFilePath();
      m.app.io.messages.clear();

      // Made before the click, so a window that blocks on the pipe is released after 20 s instead
      // of hanging.
      PipeWatchdog watchdog(fifo);
      if (align) {
        QTest::mouseClick(m.Button("cmd_align"), Qt::LeftButton);
      } else {
        m.app.io.open_answers.push_back(fifo);
        QTest::mouseClick(m.Button("cmd_ok_open_file"), Qt::LeftButton);
      }
      if (silent_writer) {
        // Opened only after the click, because OpenWriter needs a reader. The writer stays open
        // and silent, and the watchdog closes it.
        const int fd = OpenWriter(fifo);
        ASSERT_GE(fd, 0);
        watchdog.HoldWriter(fd);
      }
      // Gives the run time to start and to reach its wait on the pipe.
      QTest::qWait(100);
      ASSERT_TRUE(RunInProgress(m.Window()));
      EXPECT_TRUE(m.Button("cmd_stop")->isEnabled());
      m.Click(m.Button("cmd_stop"));
      EXPECT_EQ(m.app.io.MessageTexts(), QStringList{"Run stopped."});
      EXPECT_EQ(m.Labels(), labels);
      EXPECT_EQ(m.Pane("rtx_seqs"), pane);
      EXPECT_EQ(m.Window()->SequenceFilePath(), path);
      EXPECT_TRUE(m.Button("cmd_ok_open_file")->isEnabled());
      // Finish gives true only if the 20 s timeout passed, which would mean the window blocked on
      // the pipe.
      EXPECT_FALSE(watchdog.Finish()) << "the window waited on the pipe";
    }
  }
}

// A writer that writes a whole file and goes: the pipe reads as that file.
TEST(MolWindowTest, ANamedPipeReadsAsTheFileItsWriterWrote) {
  MolApp m;
  const QString fifo = MakeFifo(m, QStringLiteral("pipe.fas"));
  const QByteArray text = AppHarness::ReadFile(kData + "aligned.fas");
  PipeWatchdog watchdog(fifo);
  std::thread writer([fifo, text] {
    // A blocking open, which returns once the window opens the pipe for reading. The 5-byte writes
    // make the reader assemble the file from many short pieces.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    for (qsizetype at = 0; at < text.size(); at += 5) {
      [[maybe_unused]] const ssize_t n =
          ::write(fd, text.constData() + at,
                  static_cast<std::size_t>(std::min<qsizetype>(5, text.size() - at)));
    }
    ::close(fd);
  });
  m.Open(fifo);
  writer.join();
  EXPECT_FALSE(watchdog.Finish());
  EXPECT_TRUE(m.app.io.messages.empty());
  EXPECT_EQ(m.Pane("rtx_seqs"), ">s0\nACGTA-GT\n>s1\nACGTTAGT\n>s2\nACCTT-GA\n>s3\nAC-TTAGT\n");
  EXPECT_EQ(m.Labels(), QStringList({"4", "8", "Yes", "6", "2", "2", "4", "0.1984"}));
}

// What is not text is refused, naming the file, and changes nothing; UTF-8
// reads, its mark no part of the first name.
TEST(MolWindowTest, AFileThatIsNotTextIsRefusedNamingIt) {
  MolApp m;
  m.Open(kData + "aligned.fas");
  const QStringList labels = m.Labels();
  const QString pane = m.Pane("rtx_seqs");
  const QString unicode = QStringLiteral(">s0\nACGT\n>s1\nAC-A\n");
  // The raw UTF-16 code units of the text in host byte order. The FF FE mark is put in front
  // below.
  QByteArray utf16(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2);
  static const char kPngStart[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
  QByteArray png(kPngStart, sizeof kPngStart - 1);
  png += QByteArray(4096, '\xFF');
  const std::pair<QString, const char*> files[] = {
      {m.Write("notepad.fas", "\xFF\xFE" + utf16),
       "The file %1 is not a text file of sequences: it is written in UTF-16. Save it as plain "
       "text (UTF-8) and open it again."},
      {m.Write("picture.fas", png), "The file %1 is not a text file of sequences."},
  };
  for (const auto& [path, message] : files) {
    SCOPED_TRACE(path.toStdString());
    m.app.io.messages.clear();
    m.Open(path);
    ASSERT_EQ(m.app.io.messages.size(), 1u);
    EXPECT_EQ(m.app.io.messages[0].text, QString::fromLatin1(message).arg(path));
    EXPECT_EQ(m.app.io.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(m.Labels(), labels);
    EXPECT_EQ(m.Pane("rtx_seqs"), pane);
  }

  m.app.io.messages.clear();
  // The UTF-8 mark is dropped, é in the name is kept, and \r\n reads as a line end.
  m.Open(m.Write("bom.fas", "\xEF\xBB\xBF>s\xC3\xA9q\r\nAC-T\r\n>t\r\nACGA\r\n"));
  EXPECT_TRUE(m.app.io.messages.empty());
  EXPECT_EQ(m.Pane("rtx_seqs"), QStringLiteral(">s\u00E9q\nAC-T\n>t\nACGA\n"));
  // The composition names "séq" without '>' and counts 3 bases for AC-T.
  EXPECT_TRUE(m.Pane("rtx_extra").startsWith(QStringLiteral("s\u00E9q\nSequence size = 3\n")));
}

// The largest file the window reads.
QByteArray LargestFile() {
  QByteArray text;
  for (int s = 0; s < kMaxSequences; ++s) {
    text +=
        ">s" + QByteArray::number(s) + "\n" + QByteArray(kMaxSequenceLength, "ACGT-"[s % 5]) + "\n";
  }
  return text;
}

// The site table of the largest file is made while the window stays free;
// stopped on the way, the table shows what it showed, and the window takes
// no other file until the run ends.
TEST(MolWindowTest, AStoppedSiteTableKeepsTheTableShown) {
  MolApp m;
  m.Open(kData + "aligned.fas");
  m.Click(m.Button("cmdDist"));
  QTableView* view = m.In<QTableView>("frm_mol4", "grd_dist");
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* grid = view->model();
  ASSERT_EQ(grid->rowCount(), 10);
  const QString third = m.Cell("frm_mol4", "grd_dist", 3, 4);

  m.Open(m.Write("large.fas", LargestFile()));
  m.app.io.messages.clear();
  // A direct click, so that Stop can be pressed while the table is still being built.
  QTest::mouseClick(m.Button("cmdDist"), Qt::LeftButton);
  ASSERT_TRUE(RunInProgress(m.Window()));
  EXPECT_FALSE(m.Button("cmd_ok_open_file")->isEnabled());
  m.Click(m.Button("cmd_stop"));
  EXPECT_EQ(m.app.io.MessageTexts(), QStringList{"Run stopped."});
  // The stopped run leaves the aligned.fas table, with its 10 rows and its site-3 value, in place.
  EXPECT_EQ(grid->rowCount(), 10);
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 3, 4), third);

  // Let run, it shows every site of the large set (and the one past its end).
  m.Click(m.Button("cmdDist"));
  // One heading row + 32767 sites + the row past the end.
  EXPECT_EQ(grid->rowCount(), kMaxSequenceLength + 2);
  // With 201 sequences, those at indices 0, 5, …, 200 are all A: 41 of 201 = 0.20398, shown as
  // 0.2040.
  EXPECT_EQ(m.Cell("frm_mol4", "grd_dist", 1, 1), "0.2040");
}

// The largest file, stopped while it is read or shown: the window keeps the
// set it had.
TEST(MolWindowTest, AStoppedOpenKeepsTheSetShown) {
  MolApp m;
  m.Open(kData + "aligned.fas");
  const QString pane = m.Pane("rtx_seqs");
  const QStringList labels = m.Labels();
  const QByteArray text = LargestFile();
  const QString large = m.Write("large.fas", text);
  // With shown = 0, Stop is pressed at once. With 40, the test first waits until the pane being
  // filled has more than 40 blocks.
  for (const int shown : {0, 40}) {
    SCOPED_TRACE(shown);
    m.app.io.messages.clear();
    m.app.io.open_answers.push_back(large);
    QTest::mouseClick(m.Button("cmd_ok_open_file"), Qt::LeftButton);
    ASSERT_TRUE(RunInProgress(m.Window()));
    // Wait until some sequences fill the new pane behind the one on show.
    while (shown > 0 && RunInProgress(m.Window())) {
      const QList<QTextEdit*> panes = m.Window()->findChildren<QTextEdit*>();
      const bool filling = std::any_of(panes.begin(), panes.end(), [&](QTextEdit* p) {
        // The pane being filled has no object name, unlike rtx_seqs and rtx_extra.
        return p->objectName().isEmpty() && p->document()->blockCount() > shown;
      });
      if (filling) break;
      // Blocks until an event arrives, which lets the run progress without a busy loop.
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ASSERT_TRUE(RunInProgress(m.Window()));
    m.Click(m.Button("cmd_stop"));
    EXPECT_EQ(m.app.io.MessageTexts(), QStringList{"Run stopped."});
    EXPECT_EQ(m.Pane("rtx_seqs"), pane);
    EXPECT_EQ(m.Labels(), labels);
    EXPECT_EQ(m.Window()->SequenceFilePath(), kData + "aligned.fas");
    EXPECT_EQ(m.Window()->Sequences().Count(), 4);
  }
  // Let it run to the end: the large set replaces the small one.
  m.Open(large);
  // Run to the end, the large file replaces aligned.fas entirely.
  EXPECT_EQ(m.Window()->Sequences().Count(), kMaxSequences);
  EXPECT_EQ(m.Label("lbl_large"), "32767");
  EXPECT_TRUE(m.Pane("rtx_seqs") == QString::fromLatin1(text));
  // The panes replaced or dropped on the way go soon after: rtx_seqs and
  // rtx_extra are left.
  QElapsedTimer waited;
  waited.start();
  // Panes replaced during the runs are deleted later. Up to 5 s is allowed until only the two
  // named ones remain.
  while (m.Window()->findChildren<QTextEdit*>().size() > 2 && waited.elapsed() < 5000) {
    QTest::qWait(10);
  }
  EXPECT_EQ(m.Window()->findChildren<QTextEdit*>().size(), 2);
}

}  // namespace
}  // namespace maravel
