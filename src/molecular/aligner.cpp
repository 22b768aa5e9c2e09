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

std::string AlignerLastWords(std::string_view console_output) {
  constexpr std::size_t kMaxLength = 200;
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t end = console_output.size();
  while (end > 0 && is_blank(console_output[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && console_output[start - 1] != '\n' && console_output[start - 1] != '\r') {
    --start;
  }
  while (start < end && is_blank(console_output[start])) ++start;
  std::string words(console_output.substr(start, end - start));
  // A sentence already ended is not ended twice by the message around it.
  while (!words.empty() && (words.back() == '.' || words.back() == '!')) words.pop_back();
  if (words.size() > kMaxLength) words = words.substr(0, kMaxLength) + "...";
  return words;
}

}  // namespace maravel
