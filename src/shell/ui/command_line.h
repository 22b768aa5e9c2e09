#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace maravel {

// What the program was asked for when it started. `error` is set (and the
// program should not start) for an unknown option or a seed that is not one;
// `help` when the user only wants the usage text, which is then in `error`.
struct CommandLine {
  std::optional<std::uint64_t> seed;
  bool help = false;
  QString error;
};

// `arguments` as QCoreApplication::arguments() gives them, program name first.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace maravel
