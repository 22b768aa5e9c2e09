#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "common/form.h"

namespace maravel {

// The result labels of the mating windows' frames, lbl_value1 onwards, in the
// order their texts come.
inline constexpr std::array<const char*, 10> kValueLabels = {
    "lbl_value1", "lbl_value2", "lbl_value3", "lbl_value4", "lbl_value5",
    "lbl_value6", "lbl_value7", "lbl_value8", "lbl_value9", "lbl_value10"};

template <std::size_t N>
void ShowValueLabels(Form& form, const std::array<std::string, N>& texts) {
  static_assert(N <= kValueLabels.size());
  for (std::size_t i = 0; i < N; ++i) form.SetText(kValueLabels[i], texts[i]);
}

}  // namespace maravel
