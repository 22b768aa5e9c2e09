/*
 * Checks that inputs lie in [0, 1]. One check stops at the first failure and counts the inputs
 * that passed before it; the other collects every failure.
 */
#include "flow/unit_inputs.h"

namespace maravel {

namespace {

// NaN fails too.
bool InUnitRange(double v) { return v >= 0 && v <= 1; }

}  // namespace

UnitInputCheck CheckFirstUnitInput(std::span<const UnitInput> inputs, bool empty_box) {
  UnitInputCheck check;
  for (const UnitInput& input : inputs) {
    // accepted holds the count before the failure, so a refused third input leaves it at 2.
    if (!InUnitRange(input.value)) {
      check.refusals.push_back({{input.box}, input.message, Tone::kPlain, empty_box, true});
      return check;
    }
    ++check.accepted;
  }
  return check;
}

Refusals CheckEveryUnitInput(std::span<const UnitInput> inputs, Tone tone) {
  Refusals refusals;
  for (const UnitInput& input : inputs) {
    if (!InUnitRange(input.value)) refusals.push_back({{input.box}, input.message, tone});
  }
  return refusals;
}

}  // namespace maravel
