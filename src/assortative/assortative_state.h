#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace maravel {

// What the assortative windows share: the history of the most recent run of
// any of them (generations 0..G+1), the group named in their reports, the
// count of restricted-mating runs that numbers the equilibrium windows, and
// the scratch history of the equilibrium paths.
struct AssortativeState {
  std::vector<double> AssortHistoryAA;
  std::vector<double> AssortHistoryAa;
  double AssortGenerationCount = 0;
  std::string AssortGroupLabel;
  std::int16_t AssortRunCounter = 0;

  // Generations 0..300 of the latest equilibrium path; a path of n
  // generations overwrites elements 0..n+1 only.
  std::array<double, 301> EquilibriumHistoryAA{};
  std::array<double, 301> EquilibriumHistoryAa{};

  bool HasHistory() const { return !AssortHistoryAA.empty(); }
};

}  // namespace maravel
