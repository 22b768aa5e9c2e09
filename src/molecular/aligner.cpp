#include "molecular/aligner.h"

namespace maravel {

std::vector<std::string> AlignerArguments() {
  return {kAlignerInputName, "-output=gde", "-case=upper", "-type=dna",
          std::string("-outfile=") + kAlignerOutputName};
}

std::string AlignerFailureMessage(AlignerFailure failure, int exit_code, int timeout_seconds,
                                  std::string_view detail) {
  const std::string unchanged = " The sequences shown are unchanged.";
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
  if (words.size() > kMaxLength) words = words.substr(0, kMaxLength) + "...";
  return words;
}

}  // namespace

std::string AlignerLastWords(std::string_view console_output) {
  std::size_t end = console_output.size();
  while (end > 0 && IsBlank(console_output[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && console_output[start - 1] != '\n' && console_output[start - 1] != '\r') {
    --start;
  }
  return Quote(console_output.substr(start, end - start));
}

std::string AlignerErrorLine(std::string_view console_output) {
  const std::size_t error = console_output.rfind("ERROR:");
  if (error == std::string_view::npos) return AlignerLastWords(console_output);
  std::size_t start = error;
  while (start > 0 && console_output[start - 1] != '\n' && console_output[start - 1] != '\r') {
    --start;
  }
  std::size_t end = console_output.find_first_of("\r\n", error);
  if (end == std::string_view::npos) end = console_output.size();
  return Quote(console_output.substr(start, end - start));
}

void KeepAlignerOutput(std::string& kept, std::string_view more) {
  if (more.size() >= kAlignerOutputKept) {
    kept.assign(more.substr(more.size() - kAlignerOutputKept));
    return;
  }
  const std::size_t total = kept.size() + more.size();
  if (total > kAlignerOutputKept) kept.erase(0, total - kAlignerOutputKept);
  kept.append(more);
}

}  // namespace maravel
