#include "drifttheory/coalescence.h"

#include "common/numeric_input.h"

namespace maravel {

CoalescenceParameters ReadCoalescenceParameters(std::string_view generations,
                                                std::string_view lineages,
                                                std::string_view increments) {
  CoalescenceParameters parameters;
  parameters.generations = RoundToInt16(ReadNumber(generations)).value_or(0);
  parameters.lineages = ReadNumber(lineages);
  parameters.time_increment = ReadNumber(increments);
  return parameters;
}

}  // namespace maravel
