#pragma once

#include <cstdint>
#include <string_view>

namespace maravel {

// What the coalescence window collects for a coalescent experiment.
struct CoalescenceParameters {
  std::int16_t generations = 0;
  double lineages = 0;
  double time_increment = 0;
  friend bool operator==(const CoalescenceParameters&, const CoalescenceParameters&) = default;
};

// The three boxes as typed. The generations box only ever holds what its
// spinner put there; a count that does not fit 16 bits reads as 0.
CoalescenceParameters ReadCoalescenceParameters(std::string_view generations,
                                                std::string_view lineages,
                                                std::string_view increments);

}  // namespace maravel
