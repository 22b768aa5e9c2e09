#pragma once

#include <array>
#include <optional>
#include <string>

#include "flow/unit_inputs.h"

namespace maravel {

// p1 .. p5 and f, in checking order.
using WahlundInputs = std::array<double, 6>;

// The first of p1 .. p5, f outside [0, 1] (txt_p1 .. txt_p5, txt_f), its box
// focused but left as typed.
[[nodiscard]] UnitInputCheck CheckWahlundInputs(const WahlundInputs& inputs);

// What `calculus` writes into the labels.
struct WahlundResult {
  std::string avgP;
  std::string varP;
  std::array<std::array<std::string, 3>, 5> populations;  // AA, Aa, aa of each subpopulation
  std::array<std::string, 3> expected;
  std::array<std::string, 3> observed;
  std::string fst;
  std::string fit;
  std::string fis;
};

// F_ST and F_IT have no value when the pooled population is monomorphic.
inline constexpr const char* kWahlundUndefined = "undefined";

WahlundResult calculus(const WahlundInputs& inputs, char decimal = '.');

}  // namespace maravel
