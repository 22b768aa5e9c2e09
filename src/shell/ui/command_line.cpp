/*
 * Parses the program's own options into a CommandLine. Help wins over everything, and version over
 * the rest. Parse errors, stray arguments and finally the seed, read by ReadSeed, are checked
 * after those. MayHoldToolkitOptions tells whether the list may still hold toolkit options, which
 * only QApplication takes out.
 */
#include "shell/ui/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include "shell/seed.h"
#include "shell/ui/about.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

const QString kKnownOptions =
    QStringLiteral("Known options: --seed <N>, -h or --help, -v or --version.");

}  // namespace

QString UsageText() {
  return QStringLiteral(
      "Usage: maravel [--seed <N>]\n"
      "       maravel --help | --version\n"
      "\n"
      "Maravel, a workbench for teaching population genetics.\n"
      "\n"
      "Options:\n"
      "  --seed <N>     Starts with the random numbers fixed by seed N (0 to\n"
      "                 9223372036854775807): every sequence of runs repeats exactly.\n"
      "  -h, --help     Shows this help and ends.\n"
      "  -v, --version  Shows the version and ends.");
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help_option(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version_option(
      QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // Takes a value named N and has no description, because the usage comes from UsageText and not
  // from the parser.
  const QCommandLineOption seed_option(QStringLiteral("seed"), QString(), QStringLiteral("N"));
  parser.addOption(help_option);
  parser.addOption(version_option);
  parser.addOption(seed_option);

  CommandLine out;
  // The result is checked only after help and version, so --help together with a bad option still
  // shows the help.
  const bool parsed = parser.parse(arguments);
  // Asked for help, the user gets it whatever else the line holds.
  if (parser.isSet(help_option)) {
    out.help = true;
    out.text = UsageText();
    return out;
  }
  if (parser.isSet(version_option)) {
    out.version = true;
    out.text = VersionText();
    return out;
  }
  if (!parsed) {
    out.error = parser.errorText();
    // The known options are added only when an option was unknown, and not when, say, --seed lacks
    // its value.
    if (!parser.unknownOptionNames().isEmpty()) out.error += QLatin1Char('\n') + kKnownOptions;
    return out;
  }
  if (!parser.positionalArguments().isEmpty()) {
    // Only the first stray argument is named.
    out.error =
        QStringLiteral("Unexpected argument: %1\n").arg(parser.positionalArguments().first()) +
        kKnownOptions;
    return out;
  }
  if (parser.isSet(seed_option)) {
    const SeedReading reading = ReadSeed(ToStd(parser.value(seed_option)));
    // A blank seed reads as kClock, which is refused here too: only a fixed seed is accepted.
    if (reading.answer != SeedAnswer::kFixed) {
      out.error = ToQString(kSeedRefused);
      return out;
    }
    out.seed = reading.seed;
  }
  return out;
}

bool MayHoldToolkitOptions(const QStringList& arguments) {
  // The toolkit's options are single-dash words (-platform, -style, -fn);
  // the program's own are double-dash words or single letters.
  const QRegularExpression toolkit(QStringLiteral("^-[A-Za-z][A-Za-z0-9]+"));
  // Index 0 is the program name.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (toolkit.match(arguments[i]).hasMatch()) return true;
  }
  return false;
}

}  // namespace maravel
