#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "common/refusal.h"
#include "report/data_table.h"

namespace maravel {

// Genotype frequencies under an inbreeding coefficient F: a share F of the
// heterozygotes that random mating would give is moved, half to each
// homozygote, so the allele frequency stays p and the composition drops from
// the Hardy-Weinberg parabola straight towards the base of the triangle.

struct InbreedingGenotypes {
  double dominant = 0;      // p2 + Fpq
  double heterozygous = 0;  // 2pq (1 - F)
  double recessive = 0;     // q2 + Fpq
};

InbreedingGenotypes InbreedingFrequencies(double p, double f);

// p and F must both lie within [0, 1]; both tests are made, p first, each
// refusal emptying its own box.
[[nodiscard]] Refusals CheckInbreedingInputs(double p, double f);

// On the panmixia triangle: a red dot at the inbred composition, a blue dot at
// the Hardy-Weinberg composition with the same p, and the line joining them.
void PlotInbreedingGenotypes(PlotSurface& triangle, double p, double f);

// The six labels lbl_value1 .. lbl_value6, each "0.0000": P(AA), P(Aa), P(aa)
// under inbreeding, then p2, 2pq, q2.
std::array<std::string, 6> ShowInbreedingFrequencies(double p, double f, char decimal = '.');

// The report bytes of the last accepted composition.
std::string InbreedingReport(double p, double f, char decimal = '.');
// Its table, which is also what the triangle shows of the composition: each
// genotype's frequency under inbreeding and under panmixia.
DataTable InbreedingTable(double p, double f);

}  // namespace maravel
