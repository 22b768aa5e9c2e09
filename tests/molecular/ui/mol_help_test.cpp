/*
 * Checks the molecular window's help page against the window itself. It takes the example files
 * that the page tells readers to save, opens them in the window, and requires the page's sentences
 * to hold exactly the numbers that the labels and tables then show. The page is read from the Qt
 * resource, and its whitespace is folded so that HTML wrapping does not matter. The ClustalW half
 * runs only when clustalw is installed.
 */
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

#include "molecular/ui/mol_app.h"

namespace maravel {
namespace {

// The page comes from the compiled-in Qt resource. If it cannot be opened, the expectation fails
// and the text is empty, so every later check fails too.
QString RawPage() {
  QFile page(QStringLiteral(":/resources/help/frm_mol.html"));
  EXPECT_TRUE(page.open(QIODevice::ReadOnly));
  return QString::fromUtf8(page.readAll());
}

// The page's text with every run of blanks and line ends made one blank, so
// that a sentence reads the same wherever the source wraps it.
QString Page() {
  return RawPage().replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The file the page tells the reader to save as `name`: the lines of the
// <tt> block that follows.
QByteArray Example(const QString& name) {
  const QString page = RawPage();
  // The name follows the phrase " as " in the page's instruction to save a file. The search for
  // <tt> starts there, so the block taken is the first one after that sentence.
  const qsizetype at = page.indexOf(QStringLiteral(" as ") + name);
  const qsizetype open = page.indexOf(QStringLiteral("<tt>"), at);
  const qsizetype close = page.indexOf(QStringLiteral("</tt>"), open);
  EXPECT_TRUE(at >= 0 && open >= 0 && close > open) << name.toStdString();
  // The +4 skips the "<tt>" tag itself. <br> turns back into line ends and &gt; into '>', so the
  // FASTA headers read back as the page shows them.
  QString text = page.mid(open + 4, close - open - 4);
  text.replace(QStringLiteral("<br>"), QStringLiteral("\n"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  // Trimming and then adding one '\n' makes the file end with exactly one line end, whatever the
  // HTML around the block.
  return text.trimmed().toUtf8() + '\n';
}

// The pairwise value of two sequences in frm_mol2, whichever way round.
QString Pair(MolApp& m, const QString& a, const QString& b) {
  const QAbstractItemModel* grid = m.In<QTableView>("frm_mol2", "grd_poly")->model();
  // Row 0 holds the column headings, so the search starts at 1. An empty string means no row holds
  // the pair.
  for (int row = 1; row < grid->rowCount(); ++row) {
    const QString x = grid->index(row, 0).data().toString();
    const QString y = grid->index(row, 1).data().toString();
    if ((x == a && y == b) || (x == b && y == a)) return grid->index(row, 2).data().toString();
  }
  return {};
}

// Watterson's estimate as the page works it out from the window's labels:
// k / (compared sites · a_n), with a_n to four figures.
QString Watterson(MolApp& m) {
  const int n = m.Label("lbl_nseqs").toInt();
  double a = 0;
  // a_n = 1 + 1/2 + … + 1/(n−1). For example, n = 4 gives 1.8333…, which the page shows as 1.833.
  for (int i = 1; i < n; ++i) a += 1.0 / i;
  // θ is divided by the four-figure a_n, not the exact sum, so that the last digit agrees with the
  // page's own arithmetic.
  const double shown_a = QString::number(a, 'g', 4).toDouble();
  const double theta = m.Label("lbl_k").toDouble() / (m.Label("lbl_sites").toDouble() * shown_a);
  // Built in the page's notation, with &#215; as the times sign and θ to three decimals, so that
  // it can be searched for in the whitespace-folded page.
  return QStringLiteral("%1/(%2 &#215; %3) = %4")
      .arg(m.Label("lbl_k"), m.Label("lbl_sites"), QString::number(a, 'g', 4),
           QString::number(theta, 'f', 3));
}

// The page says what the window shows: its examples, opened (and aligned)
// in the window, give every number the page states for them.
TEST(MolHelpTest, ThePageStatesWhatTheWindowShows) {
  const QString page = Page();
  // Watterson's estimate per site compared: the sites that lbl_sites counts.
  EXPECT_TRUE(page.contains(
      QStringLiteral("<i>&#952;</i><sub>W</sub> = <i>k</i> / [(<i>L</i> &#8722; gap sites) "
                     "&#183; <i>a<sub>n</sub></i>]")));
  EXPECT_TRUE(
      page.contains(QStringLiteral("<b>Number of sites (excluding gaps)</b> = <i>L</i> "
                                   "&#8722; gap sites, the sites compared")));

  MolApp m;
  // The page's own example is written to the harness's temporary folder and opened through the
  // dialog like any file.
  m.Open(m.Write(QStringLiteral("gaps.fas"), Example(QStringLiteral("gaps.fas"))));
  ASSERT_TRUE(m.app.io.messages.empty());
  const QStringList gaps = m.Labels();
  // Index 2 is the "aligned?" label. The sentence below takes every other label in order and skips
  // this one.
  EXPECT_EQ(gaps[2], "Yes");
  EXPECT_TRUE(
      page.contains(QStringLiteral("The dash makes it aligned. The window shows %1 "
                                   "sequences, largest %2, sites (excluding gaps) %3, "
                                   "segregating sites <i>k</i> = %4, gaps %5, mutations "
                                   "%6 and nucleotide diversity %7.")
                        .arg(gaps[0], gaps[1], gaps[3], gaps[4], gaps[5], gaps[6], gaps[7])));
  // Opens frm_mol2 with one row per pair of sequences, which Pair reads.
  m.Click(m.Button("cmdFreqs"));
  EXPECT_TRUE(page.contains(
      QStringLiteral("s1&#8211;s2 is %1 (their only difference is the gap, which is skipped), "
                     "s1&#8211;s3 %2 (2 of 9 sites) and s2&#8211;s3 %3 (2 of 10).")
          .arg(Pair(m, QStringLiteral("s1"), QStringLiteral("s2")),
               Pair(m, QStringLiteral("s1"), QStringLiteral("s3")),
               Pair(m, QStringLiteral("s2"), QStringLiteral("s3")))));
  // s1–s3 differ at 2 of 9 compared sites: round(2e5/9)/1e5 = round(22222.2)/1e5 = 0.22222, which
  // is the five-decimal value the grid holds.
  EXPECT_EQ(Pair(m, QStringLiteral("s1"), QStringLiteral("s3")).toDouble(),
            std::round(2e5 / 9) / 1e5);
  EXPECT_EQ(Pair(m, QStringLiteral("s2"), QStringLiteral("s3")).toDouble(), 0.2);
  // gaps[3] is the compared-site count and gaps[1] the largest length L, so the sentence shows
  // that the gap site is left out of θ.
  EXPECT_TRUE(page.contains(QStringLiteral("In gaps.fas the gap leaves %1 sites compared, not %2: "
                                           "there <i>&#952;</i><sub>W</sub> = %3.")
                                .arg(gaps[3], gaps[1], Watterson(m))));

  // GTEST_SKIP ends the test here as skipped. The checks above have already counted.
  if (QStandardPaths::findExecutable(QStringLiteral("clustalw")).isEmpty()) {
    GTEST_SKIP() << "clustalw is not installed";
  }
  m.Open(m.Write(QStringLiteral("primates.fas"), Example(QStringLiteral("primates.fas"))));
  EXPECT_EQ(m.Label("lbl_align"), "No");
  EXPECT_TRUE(page.contains(QStringLiteral("Open it: &#8220;Sequences aligned?&#8221; says No.")));
  m.Click(m.Button("cmd_align"));
  ASSERT_TRUE(m.app.io.messages.empty());
  const QStringList aligned = m.Labels();
  EXPECT_EQ(aligned[2], "Yes");
  // Index 5 is the gap count. It is 0 when the aligned output holds no dash.
  EXPECT_EQ(aligned[5], "0");  // "ClustalW needed no gap here"
  EXPECT_TRUE(page.contains(QStringLiteral("primates.gde appears beside it and &#8220;Sequences "
                                           "aligned?&#8221; now says Yes; <i>k</i> = %1, sites "
                                           "%2, diversity %3. ClustalW needed no gap here.")
                                .arg(aligned[4], aligned[3], aligned[7])));
  // The aligned output is written next to the example file, under its name with .gde.
  EXPECT_TRUE(QFile::exists(m.app.TempPath(QStringLiteral("primates.gde"))));

  m.Click(m.Button("cmdFreqs"));
  const QAbstractItemModel* pairs = m.In<QTableView>("frm_mol2", "grd_poly")->model();
  QStringList values;
  // Row 0 holds the headings. Column 2 holds each pair's value.
  for (int row = 1; row < pairs->rowCount(); ++row)
    values << pairs->index(row, 2).data().toString();
  // The values are text of one fixed form, so sorting the strings orders them by value, and the
  // first and last are the extremes the page names.
  values.sort();
  EXPECT_EQ(values.front(), Pair(m, QStringLiteral("human"), QStringLiteral("chimp")));
  EXPECT_EQ(values.back(), Pair(m, QStringLiteral("human"), QStringLiteral("orang")));
  EXPECT_TRUE(page.contains(QStringLiteral("The pairs range from human&#8211;chimp %1 to "
                                           "human&#8211;orang %2.")
                                .arg(values.front(), values.back())));

  m.Click(m.Button("cmdDist"));
  const QAbstractItemModel* sites = m.In<QTableView>("frm_mol4", "grd_dist")->model();
  QStringList variable;
  for (int row = 1; row < sites->rowCount(); ++row) {
    int carried = 0;
    // Columns 1 to 5 hold the shares of A, C, T, G and gaps. Each column that is not "0.0000"
    // counts once.
    for (int column = 1; column <= 5; ++column) {
      carried += sites->index(row, column).data().toString() != QStringLiteral("0.0000");
    }
    // A site carried by more than one column is variable. Column 0 holds the site number the page
    // quotes.
    if (carried > 1) variable << sites->index(row, 0).data().toString();
  }
  ASSERT_EQ(variable.size(), 5);
  EXPECT_TRUE(
      page.contains(QStringLiteral("sites %1, %2, %3, %4 and %5 are the variable ones")
                        .arg(variable[0], variable[1], variable[2], variable[3], variable[4])));
  // Site 17: columns A, C, T, G, gap.
  EXPECT_EQ(sites->index(17, 1).data().toString(), "0.5000");
  EXPECT_EQ(sites->index(17, 3).data().toString(), "0.5000");
  EXPECT_TRUE(page.contains(QStringLiteral("(site 17 is half A, half T)")));
  // The last row lies past the longest sequence.
  EXPECT_EQ(sites->index(sites->rowCount() - 1, 0).data().toString(), "21");
  EXPECT_EQ(sites->index(sites->rowCount() - 1, 1).data().toString(), "0.0000");

  // The page gives π to three decimals, while the label has four.
  const QString pi = QString::number(aligned[7].toDouble(), 'f', 3);
  EXPECT_TRUE(page.contains(QStringLiteral("No site has a gap, so all %1 are compared, and "
                                           "Watterson's estimate is "
                                           "<i>k</i>/[(<i>L</i> &#8722; gap sites) "
                                           "<i>a</i><sub>4</sub>] = %2, very close to &#960; = "
                                           "%3,")
                                .arg(aligned[3], Watterson(m), pi)));
}

}  // namespace
}  // namespace maravel
