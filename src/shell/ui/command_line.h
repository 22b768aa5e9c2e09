#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace maravel {

// What the program was asked for when it started. With `help` or `version`
// the program prints `text` and ends; with `error` (an unknown option or
// argument, a seed that is not one) it prints the error and does not start.
struct CommandLine {
  std::optional<std::uint64_t> seed;
  bool help = false;
  bool version = false;
  QString text;
  QString error;
};

// `arguments` as QCoreApplication::arguments() gives them, program name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// Whether an argument may be one of the toolkit's own options (-platform,
// -style, -reverse…), which QApplication takes out of the arguments before
// the program reads them; only those cannot be judged before it has started.
bool MayHoldToolkitOptions(const QStringList& arguments);

// What `maravel --help` prints.
QString UsageText();

}  // namespace maravel
