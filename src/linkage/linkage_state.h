#pragma once

#include <cstdint>
#include <vector>

#include "common/plot_surface.h"

namespace maravel {

// The decay of D of the last run; it outlives the window, so a reopened
// window still knows the T of the curves drawn before.
struct DecayState {
  double RecombinationRate = 0;
  double InitialDisequilibrium = 0;
  std::int16_t DecayGenerations = 0;
  std::int16_t PreviousDecayGenerations = 0;
  bool LinkPoints = false;
  std::vector<double> DisequilibriumSeries;  // indices 0 .. T + 10, filled up to T + 1
  Rgb CurveColour;                           // drawn from the generator by the run
};

struct LinkageState {
  DecayState decay;
};

}  // namespace maravel
