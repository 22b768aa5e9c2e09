#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maravel {

// The aligner is run on a copy of the chosen file in a private folder, under
// fixed plain names, so that no file name (blanks, quotes, a leading "-", "=")
// can change what it does or where it writes, and so that an output left by an
// earlier run is never read back as this run's.
inline constexpr const char* kAlignerProgram = "clustalw";
inline constexpr const char* kAlignerInputName = "sequences.fas";
inline constexpr const char* kAlignerOutputName = "sequences.gde";

// Arguments, one per list entry: the input, GDE output in upper case, DNA (so
// that short or odd sequences are never taken for protein, whose GDE entries
// carry "%" instead of "#"), and the output file named outright.
std::vector<std::string> AlignerArguments();

enum class AlignerFailure { kMissing, kNotStarted, kCrashed, kTimedOut, kExitCode, kNoOutput };

// The warning for a failed run. `detail` is the system's reason for a start
// failure or the aligner's own last words; the exit code and the time limit
// are used where they apply.
std::string AlignerFailureMessage(AlignerFailure failure, int exit_code, int timeout_seconds,
                                  std::string_view detail);

// The last non-empty line of the aligner's console output, trimmed and cut to
// a readable length: where ClustalW says why it wrote nothing.
std::string AlignerLastWords(std::string_view console_output);

// Why the aligner failed, in its own words: its last "ERROR:" line (ClustalW
// writes those to its error channel, unbuffered, so they may come before the
// lines it had buffered), trimmed and cut like AlignerLastWords; its last
// words when it wrote no such line.
std::string AlignerErrorLine(std::string_view console_output);

// The aligner's console output is kept to its last this many bytes.
inline constexpr std::size_t kAlignerOutputKept = 64 * 1024;
// Appends `more` to `kept`, dropping the oldest bytes beyond kAlignerOutputKept.
void KeepAlignerOutput(std::string& kept, std::string_view more);

// Each run's private folder is named after the process that made it, so that
// a later start can tell a folder left by a process that was killed (and
// could not remove it) from one that a running process still uses. A process
// is told by its pid namespace, its id and its start time, so that another
// process given the same id later, or one in another namespace that shares
// the temporary folder, is never taken for it.
struct ProcessStamp {
  std::uint64_t pid_namespace = 0;
  std::int64_t pid = 0;
  std::uint64_t start_time = 0;
  friend bool operator==(const ProcessStamp&, const ProcessStamp&) = default;
};

// "maravel-aligner-<namespace>-<pid>-<start time>-": the name of a folder
// made for `owner`, before the six letters or digits that make it unique.
std::string AlignerFolderStem(const ProcessStamp& owner);
// The process a folder so named was made for; none for any other name.
std::optional<ProcessStamp> AlignerFolderOwner(std::string_view name);

// The start time of a process from the line of its /proc/<pid>/stat: the
// 22nd field, counted after the program's name in parentheses (a name may
// hold blanks and parentheses itself).
std::optional<std::uint64_t> ProcessStartTime(std::string_view stat_line);
// The number of a pid namespace from its link in /proc: "pid:[4026531836]".
std::optional<std::uint64_t> PidNamespaceId(std::string_view link);

}  // namespace maravel
