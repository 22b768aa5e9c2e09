#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace maravel::testing {

// One cell of a goodness-of-fit table: its probability and how often it was seen.
struct FitCell {
  double probability = 0;
  std::int64_t observed = 0;
};

struct ChiSquareResult {
  double statistic = 0;
  int degrees = 0;
  double critical = 0;
  // An outcome of probability zero was seen.
  bool impossible = false;
  bool Rejects() const { return impossible || statistic > critical; }
};

// Pearson's test of `draws` outcomes against the cells. Cells expected fewer
// than five times are pooled into one cell together with the probability no
// cell lists and the draws `unlisted` that fell outside the cells. The
// critical value is the upper `z`-sigma point (3.09: 0.1 %) by Wilson and
// Hilferty's approximation.
inline ChiSquareResult ChiSquareFit(const std::vector<FitCell>& cells, std::int64_t draws,
                                    std::int64_t unlisted = 0, double z = 3.09) {
  const double n = static_cast<double>(draws);
  std::vector<FitCell> kept;
  FitCell pooled{0, unlisted};
  double listed = 0;
  for (const FitCell& c : cells) {
    listed += c.probability;
    if (c.probability * n >= 5) {
      kept.push_back(c);
    } else {
      pooled.probability += c.probability;
      pooled.observed += c.observed;
    }
  }
  pooled.probability += std::fmax(0.0, 1.0 - listed);

  ChiSquareResult result;
  if (pooled.probability * n < 1e-9) {
    result.impossible = pooled.observed > 0;
  } else if (pooled.probability * n >= 5 || kept.empty()) {
    kept.push_back(pooled);
  } else {
    // Too small to stand alone: merged into the smallest kept cell.
    FitCell* smallest = &kept.front();
    for (FitCell& c : kept) {
      if (c.probability < smallest->probability) smallest = &c;
    }
    smallest->probability += pooled.probability;
    smallest->observed += pooled.observed;
  }

  for (const FitCell& c : kept) {
    const double expected = c.probability * n;
    const double diff = static_cast<double>(c.observed) - expected;
    result.statistic += diff * diff / expected;
  }
  result.degrees = static_cast<int>(kept.size()) - 1;
  const double k = std::fmax(1, result.degrees);
  const double h = 2.0 / (9.0 * k);
  result.critical = k * std::pow(1 - h + z * std::sqrt(h), 3);
  return result;
}

// Pearson's test that two samples of equal size come from one law, the
// outcomes tallied in `a` and `b`; outcomes seen fewer than ten times in both
// together are pooled (0.1 % level for z = 3.09).
template <class Outcome>
ChiSquareResult SameLaw(const std::map<Outcome, std::int64_t>& a,
                        const std::map<Outcome, std::int64_t>& b, double z = 3.09) {
  std::map<Outcome, std::pair<std::int64_t, std::int64_t>> both;
  for (const auto& [outcome, count] : a) both[outcome].first += count;
  for (const auto& [outcome, count] : b) both[outcome].second += count;
  std::vector<std::pair<std::int64_t, std::int64_t>> cells;
  std::pair<std::int64_t, std::int64_t> rare{0, 0};
  for (const auto& [outcome, counts] : both) {
    if (counts.first + counts.second >= 10) {
      cells.push_back(counts);
    } else {
      rare.first += counts.first;
      rare.second += counts.second;
    }
  }
  if (rare.first + rare.second > 0) cells.push_back(rare);
  ChiSquareResult result;
  for (const auto& [x, y] : cells) {
    const auto diff = static_cast<double>(x - y);
    result.statistic += diff * diff / static_cast<double>(x + y);
  }
  result.degrees = static_cast<int>(cells.size()) - 1;
  const double k = std::fmax(1, result.degrees);
  const double h = 2.0 / (9.0 * k);
  result.critical = k * std::pow(1 - h + z * std::sqrt(h), 3);
  return result;
}

}  // namespace maravel::testing
