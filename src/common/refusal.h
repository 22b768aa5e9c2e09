#pragma once

#include <string>
#include <vector>

namespace maravel {

// How a refusal is told: the three kinds of message box.
enum class Tone { kWarning, kInformation, kPlain };

// Why a command will not run as typed. Every input check and every engine
// that can turn its inputs down says so with refusals, in the order the user
// is to see them. `boxes` are the object names of the boxes at fault
// ("txt_ne"), none for a limit no box can be blamed for (a file, a run too
// large); the window empties them when `empty_boxes` says so and, when
// `focus` does, puts the focus on the first of them.
struct Refusal {
  std::vector<std::string> boxes;
  std::string message;
  Tone tone = Tone::kWarning;
  bool empty_boxes = true;
  bool focus = true;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

using Refusals = std::vector<Refusal>;

// The texts more than one window shows.
inline constexpr char kNoDataToSave[] = "No data to save";

}  // namespace maravel
