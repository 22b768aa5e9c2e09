#include "shell/ui/command_line.h"

#include <QCommandLineParser>

#include "shell/seed.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Maravel, a workbench for teaching population genetics."));
  const QCommandLineOption help_option({QStringLiteral("h"), QStringLiteral("help")},
                                       QStringLiteral("Shows this help and ends."));
  const QCommandLineOption seed_option(
      QStringLiteral("seed"),
      QStringLiteral("Starts with the random numbers fixed by seed N (0 to 9223372036854775807): "
                     "every sequence of runs repeats exactly."),
      QStringLiteral("N"));
  parser.addOption(help_option);
  parser.addOption(seed_option);

  CommandLine out;
  if (!parser.parse(arguments)) {
    out.error = parser.errorText();
    return out;
  }
  if (parser.isSet(help_option)) {
    out.help = true;
    out.error = parser.helpText();
    return out;
  }
  if (!parser.positionalArguments().isEmpty()) {
    out.error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
    return out;
  }
  if (parser.isSet(seed_option)) {
    const SeedReading reading = ReadSeed(ToStd(parser.value(seed_option)));
    if (reading.answer != SeedAnswer::kFixed) {
      out.error = ToQString(kSeedRefused);
      return out;
    }
    out.seed = reading.seed;
  }
  return out;
}

}  // namespace maravel
