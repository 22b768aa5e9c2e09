#pragma once

// The checks of the migration and Wahlund windows: every input is a
// frequency or a rate, and must lie in [0, 1].

#include <span>
#include <string>

#include "common/refusal.h"

namespace maravel {

// A window that reads its inputs one by one keeps those that passed before
// the first refused one: `accepted` counts them (all when none was refused).
struct UnitInputCheck {
  Refusals refusals;
  int accepted = 0;
};

// How a refused input is told: its box (object name) and message.
struct UnitInput {
  double value;
  const char* box;
  const char* message;
};

// The first input outside [0, 1], told plainly with the focus on its box,
// which is emptied when `empty_box` says so.
[[nodiscard]] UnitInputCheck CheckFirstUnitInput(std::span<const UnitInput> inputs,
                                                 bool empty_box = true);

// Every input outside [0, 1], in order, each told with `tone`, its box
// emptied and focused.
[[nodiscard]] Refusals CheckEveryUnitInput(std::span<const UnitInput> inputs, Tone tone);

}  // namespace maravel
