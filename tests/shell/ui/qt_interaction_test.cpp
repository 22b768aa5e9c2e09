#include "shell/ui/qt_interaction.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace maravel {
namespace {

// The patterns of each Qt filter, as the file dialog applies them.
std::vector<QStringList> PatternsOf(const QString& qt_filters) {
  std::vector<QStringList> out;
  const QRegularExpression inside(QStringLiteral("\\(([^)]*)\\)$"));
  for (const QString& filter : qt_filters.split(QStringLiteral(";;"))) {
    const QRegularExpressionMatch match = inside.match(filter);
    out.push_back(match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                   : QStringList());
  }
  return out;
}

TEST(QtNameFiltersTest, EveryFilterBecomesAQtFilterWithCleanPatterns) {
  const struct {
    const char* filter;
    const char* expected;
  } cases[] = {
      {"Text Files(*.txt)|*.txt", "Text Files (*.txt)"},
      {"Pictures(*.bmp)|*.bmp", "Pictures (*.bmp)"},
      {"Pictures(*.bmp)|*.bmp|Portable Network Graphics (*.png)|*.png",
       "Pictures (*.bmp);;Portable Network Graphics (*.png)"},
      {"Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*",
       "Fasta files (*.fas *.fa);;Text files (*.txt);;All files (*)"},
      {"", "All Files (*)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(QtNameFilters(QString::fromLatin1(c.filter)).toStdString(), c.expected);
  }
}

TEST(QtNameFiltersTest, AllFilesShowsFilesWithoutAnExtension) {
  const std::vector<QStringList> patterns = PatternsOf(QtNameFilters(QStringLiteral(
      "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*")));
  ASSERT_EQ(patterns.size(), 3u);
  EXPECT_TRUE(QDir::match(patterns[0], QStringLiteral("x.fa")));
  EXPECT_FALSE(QDir::match(patterns[0], QStringLiteral("sequences")));
  EXPECT_TRUE(QDir::match(patterns[1], QStringLiteral("x.txt")));
  for (const char* name : {"sequences", "x.fas", "my seqs.v2.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(QDir::match(patterns[2], QString::fromLatin1(name)));
  }
}

TEST(QtNameFiltersTest, ANameTypedWithoutExtensionTakesTheChosenFiltersOne) {
  const struct {
    const char* filter;
    const char* suffix;
  } cases[] = {
      {"Pictures (*.bmp)", "bmp"},
      {"Portable Network Graphics (*.png)", "png"},
      {"Fasta files (*.fas *.fa)", "fas"},
      {"All files (*)", ""},
      {"Odd (*.*)", ""},
      {"No patterns", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(FilterSuffix(QString::fromLatin1(c.filter)).toStdString(), c.suffix);
  }
}

}  // namespace
}  // namespace maravel
