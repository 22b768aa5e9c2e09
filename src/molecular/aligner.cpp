/*
 * Supports running ClustalW: its fixed arguments, the failure messages, pulling the reason out of
 * its console output, a bounded buffer for that output, and names for per-process temporary
 * folders. AlignerFolderStem writes a stamp's three numbers into a name, and AlignerFolderOwner
 * reads them back. ProcessStartTime and PidNamespaceId parse the /proc text that gives a live
 * process's stamp values.
 */
#include "molecular/aligner.h"

#include <charconv>

namespace maravel {

std::vector<std::string> AlignerArguments() {
  return {kAlignerInputName, "-output=gde", "-case=upper", "-type=dna",
          std::string("-outfile=") + kAlignerOutputName};
}

std::string AlignerFailureMessage(AlignerFailure failure, int exit_code, int timeout_seconds,
                                  std::string_view detail) {
  const std::string unchanged = " The sequences shown are unchanged.";
  // Either way the text completes a sentence: an empty detail gives ".", and the detail "no such
  // file" gives ": no such file.".
  const std::string because = detail.empty() ? std::string(".") : ": " + std::string(detail) + ".";
  switch (failure) {
    case AlignerFailure::kMissing:
      return "The aligner ClustalW (program \"clustalw\") was not found. Install it and try "
             "again." +
             unchanged;
    case AlignerFailure::kNotStarted:
      return "The aligner ClustalW could not be started" + because + unchanged;
    case AlignerFailure::kCrashed:
      return "The aligner ClustalW stopped unexpectedly." + unchanged;
    case AlignerFailure::kTimedOut:
      return "The aligner ClustalW did not finish within " + std::to_string(timeout_seconds) +
             " seconds and was stopped." + unchanged;
    case AlignerFailure::kExitCode:
      return "The aligner ClustalW failed (exit code " + std::to_string(exit_code) + ")" + because +
             unchanged;
    case AlignerFailure::kNoOutput:
      return "The aligner ClustalW wrote no alignment" + because + unchanged;
  }
  // Reached only for a value outside the enumerators, such as one cast from an int; it gives an
  // empty message.
  return {};
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Trimmed, without a closing full stop or exclamation mark (the message around
// it ends the sentence), and cut to a readable length.
std::string Quote(std::string_view line) {
  constexpr std::size_t kMaxLength = 200;
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  std::string words(line);
  while (!words.empty() && (words.back() == '.' || words.back() == '!')) words.pop_back();
  // A 250-character line is kept as its first 200 characters plus "...", 203 in all; closing full
  // stops are dropped before the cut.
  if (words.size() > kMaxLength) words = words.substr(0, kMaxLength) + "...";
  return words;
}

}  // namespace

std::string AlignerLastWords(std::string_view console_output) {
  std::size_t end = console_output.size();
  while (end > 0 && IsBlank(console_output[end - 1])) --end;
  // Scans back from the last non-blank character to the previous \n or \r. All-blank output leaves
  // start and end at 0, giving an empty quote.
  std::size_t start = end;
  while (start > 0 && console_output[start - 1] != '\n' && console_output[start - 1] != '\r') {
    --start;
  }
  return Quote(console_output.substr(start, end - start));
}

std::string AlignerErrorLine(std::string_view console_output) {
  // rfind takes the last marker, so the latest error line is the one quoted.
  const std::size_t error = console_output.rfind("ERROR:");
  if (error == std::string_view::npos) return AlignerLastWords(console_output);
  // The whole line holding the marker is quoted, including any text before it on that line.
  std::size_t start = error;
  while (start > 0 && console_output[start - 1] != '\n' && console_output[start - 1] != '\r') {
    --start;
  }
  std::size_t end = console_output.find_first_of("\r\n", error);
  if (end == std::string_view::npos) end = console_output.size();
  return Quote(console_output.substr(start, end - start));
}

void KeepAlignerOutput(std::string& kept, std::string_view more) {
  // A chunk as large as the limit or larger replaces everything, keeping only its own tail.
  if (more.size() >= kAlignerOutputKept) {
    kept.assign(more.substr(more.size() - kAlignerOutputKept));
    return;
  }
  const std::size_t total = kept.size() + more.size();
  // Drops just enough from the front to make room: with 60 KiB kept and 8 KiB more, the first 4
  // KiB go.
  if (total > kAlignerOutputKept) kept.erase(0, total - kAlignerOutputKept);
  kept.append(more);
}

namespace {

constexpr std::string_view kFolderPrefix = "maravel-aligner-";

// A whole number in decimal digits at the start of `text`, and the text after it.
template <class T>
std::optional<T> TakeNumber(std::string_view& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No digits, or a value that overflows T, gives none and leaves `text` unchanged.
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool TakeDash(std::string_view& text) {
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  return true;
}

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string AlignerFolderStem(const ProcessStamp& owner) {
  // For example, namespace 4026531836, pid 1234 and start 98765 give
  // "maravel-aligner-4026531836-1234-98765-".
  return std::string(kFolderPrefix) + std::to_string(owner.pid_namespace) + "-" +
         std::to_string(owner.pid) + "-" + std::to_string(owner.start_time) + "-";
}

std::optional<ProcessStamp> AlignerFolderOwner(std::string_view name) {
  if (name.substr(0, kFolderPrefix.size()) != kFolderPrefix) return std::nullopt;
  name.remove_prefix(kFolderPrefix.size());
  const auto pid_namespace = TakeNumber<std::uint64_t>(name);
  if (!pid_namespace || !TakeDash(name)) return std::nullopt;
  const auto pid = TakeNumber<std::int64_t>(name);
  // Signed parsing accepts a minus sign, so a name holding "--5" would yield pid -5; the
  // positivity test refuses it.
  if (!pid || *pid <= 0 || !TakeDash(name)) return std::nullopt;
  const auto start_time = TakeNumber<std::uint64_t>(name);
  if (!start_time || !TakeDash(name)) return std::nullopt;
  // Exactly six characters must follow the stem, which makes the name unique; any other length
  // means the name was not made this way.
  if (name.size() != 6) return std::nullopt;
  for (const char c : name) {
    if (!IsLetterOrDigit(c)) return std::nullopt;
  }
  return ProcessStamp{*pid_namespace, *pid, *start_time};
}

std::optional<std::uint64_t> ProcessStartTime(std::string_view stat_line) {
  const std::size_t name_end = stat_line.rfind(')');
  if (name_end == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat_line.substr(name_end + 1);
  // After the name: the state (field 3) and on to the start time (field 22).
  for (int field = 3; field < 22; ++field) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = rest.find(' ', start);
    if (end == std::string_view::npos) return std::nullopt;
    // Each pass skips blanks and one field, then stops at the blank after it. After 19 passes,
    // covering fields 3 .. 21, `rest` sits just before field 22.
    rest.remove_prefix(end);
  }
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  rest.remove_prefix(start);
  // Field 22 must begin with digits; whatever follows it is ignored.
  return TakeNumber<std::uint64_t>(rest);
}

std::optional<std::uint64_t> PidNamespaceId(std::string_view link) {
  constexpr std::string_view kPrefix = "pid:[";
  if (link.substr(0, kPrefix.size()) != kPrefix || link.empty() || link.back() != ']') {
    return std::nullopt;
  }
  link.remove_prefix(kPrefix.size());
  link.remove_suffix(1);
  const auto id = TakeNumber<std::uint64_t>(link);
  // A link with no digits, or anything between the digits and the bracket, is refused: "pid:[12x]"
  // gives none.
  if (!id || !link.empty()) return std::nullopt;
  return id;
}

}  // namespace maravel
