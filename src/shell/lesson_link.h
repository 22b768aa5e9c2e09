#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace maravel {

// A link of a help page or a teacher's lesson that opens a tool window with
// its boxes filled in:
//
//   maravel:<target>?<box>=<value>&<box>=<value>&…[&seed=N]
//
// The target names a tool window (`frm_drift`) or the menu item that opens it
// in the mode wanted (`mnu_drift_soft`); the boxes are named as the window
// names them, and each value is a number written with a point, or nothing to
// empty the box. Names and values may be percent-encoded. `seed` fixes the
// program's seed as Options > Random numbers does. A link never runs
// anything: the user presses the window's own button.
struct LessonLink {
  std::string target;
  // In the order the link gives them, which is the order they are typed.
  std::vector<std::pair<std::string, std::string>> boxes;
  std::optional<std::uint64_t> seed;
};

// What reading a link gave: the link, or the message that tells what is wrong
// with it.
struct LessonLinkReading {
  std::optional<LessonLink> link;
  std::string refusal;
};

inline constexpr std::string_view kLessonScheme = "maravel";

// Reads a link as written (percent-encoded where it needs to be). Only what
// can be told without the program's windows is checked here: the form of the
// link, the names, the numbers and the seed.
LessonLinkReading ReadLessonLink(std::string_view link);

}  // namespace maravel
