#pragma once

namespace maravel {

// Texts more than one drift tool shows.
inline constexpr char kGenerationsRangeMessage[] =
    "The number of generations must be between 1 and 32767. Please restart.";

}  // namespace maravel
