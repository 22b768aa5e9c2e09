#pragma once

#include <string_view>

namespace maravel {

// An up-down spinner bound to a text box: the typed value, rounded (ties to
// even), moved by `delta` and kept within [low, high].
int StepSpinnerValue(std::string_view typed, int delta, int low, int high);

}  // namespace maravel
