#pragma once

#include <vector>

namespace maravel {

// The Flow module's series: each run replaces its own, and they outlive the
// windows so that a report always has the last run to write.
struct ContinentIslandSeries {
  int GenerationCount = 0;
  std::vector<double> ContinentFrequency;
  std::vector<double> IslandFrequency;
};

struct TwoIslandSeries {
  int Generations = 0;
  std::vector<double> Island1Frequency;
  std::vector<double> Island2Frequency;
};

struct GeneFlowSeries {
  float FlowGenerations = 0;
  std::vector<double> Population1Frequency;
  std::vector<double> Population2Frequency;
  double FlowRate1 = 0;
  double FlowRate2 = 0;
  bool FlowInputsValid = false;
  bool FlowHasRun = false;
};

struct FlowState {
  ContinentIslandSeries continentIsland;
  TwoIslandSeries twoIsland;
  GeneFlowSeries geneFlow;
};

}  // namespace maravel
