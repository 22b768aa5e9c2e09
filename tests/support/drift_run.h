#pragma once

#include "common/random.h"
#include "common/refusal.h"
#include "drift/drift_engine.h"

namespace maravel {

// A whole drift run at once, as the window's job makes it step by step:
// refused parameters leave `state` untouched and give their refusals.
[[nodiscard]] inline Refusals SimulateDrift(DriftState& state, Random& random,
                                            const DriftRunParameters& parameters) {
  if (Refusals refusals = DriftParameterRefusals(parameters); !refusals.empty()) return refusals;
  DriftSimulation job(random, parameters, std::move(state));
  while (!job.Finished()) job.Step();
  state = job.TakeState();
  return {};
}

}  // namespace maravel
