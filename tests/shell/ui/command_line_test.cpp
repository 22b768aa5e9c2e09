/*
 * Tests ParseCommandLine and MayHoldToolkitOptions. Help or version is answered whatever else the
 * arguments hold, and help wins, with no error, even beside a bad seed or unknown option. Only
 * Qt's own options, such as -platform, -style= or -reverse, are reported as possibly needing the
 * toolkit.
 */
#include "shell/ui/command_line.h"

#include <gtest/gtest.h>

#include "shell/ui/about.h"

namespace maravel {
namespace {

// When help is asked, version stays false, so the two flags are always opposite in these cases and
// the text is either the usage or the version line.
TEST(CommandLineTest, HelpAndVersionAnswerWhateverElseTheLineHolds) {
  const struct {
    QStringList arguments;
    bool help;
  } cases[] = {
      {{"maravel", "--help"}, true},
      {{"maravel", "-h"}, true},
      {{"maravel", "--seed", "x", "--help"}, true},
      {{"maravel", "--colour", "-h"}, true},
      {{"maravel", "--version"}, false},
      {{"maravel", "-v"}, false},
      {{"maravel", "--seed", "1", "--version"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, !c.help);
    EXPECT_EQ(line.error, QString());
    EXPECT_EQ(line.text, c.help ? UsageText() : QStringLiteral("Maravel 1.0.0"));
  }
  EXPECT_EQ(VersionText(), QStringLiteral("Maravel 1.0.0"));
  // The usage names every option the parser knows.
  for (const char* option : {"--seed <N>", "-h, --help", "-v, --version"}) {
    EXPECT_TRUE(UsageText().contains(QString::fromLatin1(option))) << option;
  }
}

// Unknown dashes such as -x or --colour, a negative seed value and a plain file name do not count
// as toolkit options.
TEST(CommandLineTest, OnlyTheToolkitsOwnOptionsWaitForTheToolkit) {
  const struct {
    QStringList arguments;
    bool toolkit;
  } cases[] = {
      {{"maravel"}, false},
      {{"maravel", "--colour"}, false},
      {{"maravel", "-x"}, false},
      {{"maravel", "--seed", "-3"}, false},
      {{"maravel", "lesson.html"}, false},
      {{"maravel", "-platform", "offscreen"}, true},
      {{"maravel", "-style=fusion", "--seed", "1"}, true},
      {{"maravel", "-reverse"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    EXPECT_EQ(MayHoldToolkitOptions(c.arguments), c.toolkit);
  }
}

}  // namespace
}  // namespace maravel
