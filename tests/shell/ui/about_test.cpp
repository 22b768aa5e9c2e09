#include "shell/ui/about.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "support/app_harness.h"

namespace maravel {
namespace {

// Each book a teaching page cites under "Reference": its first author's
// surname and its title.
std::vector<std::pair<QString, QString>> CitedBooks() {
  std::vector<std::pair<QString, QString>> books;
  // Reads the help pages compiled into the resources, taking only those named frm_*.html.
  const QDir folder(QStringLiteral(":/resources/help"));
  // The lazy match stops at the next h2 heading, so only the Reference section is searched; a
  // Reference section placed last on a page would not match.
  const QRegularExpression section(QStringLiteral("<h2>Reference</h2>(.*?)<h2>"),
                                   QRegularExpression::DotMatchesEverythingOption);
  // Captures the word before the first comma of a paragraph as the surname, and the first italic
  // run as the title.
  const QRegularExpression book(QStringLiteral("<p>(\\w+),[^<]*<i>([^<]+)</i>"));
  for (const QString& name : folder.entryList({QStringLiteral("frm_*.html")})) {
    QFile page(folder.filePath(name));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << name.toStdString();
    // Each page must have a Reference section holding at least one book.
    const QRegularExpressionMatch references = section.match(QString::fromUtf8(page.readAll()));
    EXPECT_TRUE(references.hasMatch()) << name.toStdString();
    QRegularExpressionMatchIterator it = book.globalMatch(references.captured(1));
    EXPECT_TRUE(it.hasNext()) << name.toStdString();
    while (it.hasNext()) {
      const QRegularExpressionMatch cited = it.next();
      // simplified() collapses line breaks and runs of spaces in the title so it can be compared
      // with one line of the About text.
      books.emplace_back(cited.captured(1), cited.captured(2).simplified());
    }
  }
  return books;
}

TEST(AboutTest, NamesTheProgramItsLicenceItsLibrariesAndEveryBookThePagesCite) {
  AppHarness app;
  app.Trigger("mnu_help_about");
  ASSERT_EQ(app.io.messages.size(), 1u);
  const ScriptedInteraction::Message& about = app.io.messages[0];
  EXPECT_EQ(about.title, QStringLiteral("About Maravel"));
  EXPECT_EQ(about.text, AboutText());
  EXPECT_TRUE(about.text.startsWith(QStringLiteral("Maravel 1.0.0\n")));
  EXPECT_TRUE(about.text.contains(QStringLiteral("Licence: GPL-3.0-or-later")));
  EXPECT_TRUE(about.text.contains(
      QStringLiteral("Qt %1 (built with Qt %2)")
          .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))));
  EXPECT_TRUE(about.text.contains(QStringLiteral("libstdc++")));
  // Only what the program itself runs on.
  EXPECT_FALSE(about.text.contains(QStringLiteral("Test")));
  const auto books = CitedBooks();
  // At least 26 books must be found, so an emptied or misread help folder cannot pass the loop
  // with nothing to check.
  EXPECT_GE(books.size(), 26u);
  const QStringList lines = about.text.split(QLatin1Char('\n'));
  for (const auto& [author, title] : books) {
    SCOPED_TRACE(title.toStdString());
    // Surname and title must sit on the same line, with the surname first.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
      return line.startsWith(author) && line.contains(title);
    }));
  }
}

// The package's copyright file and About state one licence.
TEST(AboutTest, TheLicenceIsTheOneThePackagesCopyrightFileStates) {
  // The path is relative to the test data folder, two levels up into packaging.
  QFile copyright(QStringLiteral(MARAVEL_TEST_DATA "/../../packaging/copyright"));
  ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(copyright.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("Files: *\nCopyright: 2026 Maravel maintainers\n"
                                   "License: GPL-3+\n")));
  EXPECT_TRUE(
      text.contains(QStringLiteral(" the Free Software Foundation, either version 3 of the "
                                   "License, or\n (at your option) any later version.")));
  EXPECT_TRUE(AboutText().contains(QStringLiteral("Licence: GPL-3.0-or-later")));
}

}  // namespace
}  // namespace maravel
