#pragma once

#include <cstddef>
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

}  // namespace maravel
