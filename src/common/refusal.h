#pragma once

#include <string>
#include <vector>

namespace maravel {

// How a refusal is told: the three kinds of message box.
enum class Tone { kWarning, kInformation, kPlain };

// Why a command will not run as typed. Every input check and every engine
// that can turn its inputs down says so with refusals, in the order the user
// is to see them. `box` is the object name of the box at fault ("txt_ne"),
// empty when no single box is (a limit that several boxes share, or a
// file); the window empties it when `empty_box` says so and puts the focus
// on the last box named.
struct Refusal {
  std::string box;
  std::string message;
  Tone tone = Tone::kWarning;
  bool empty_box = true;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

using Refusals = std::vector<Refusal>;

// The texts more than one window shows.
inline constexpr char kNoDataToSave[] = "No data to save";

}  // namespace maravel
