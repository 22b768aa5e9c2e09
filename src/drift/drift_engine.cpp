#include "drift/drift_engine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/uniform_steps.h"

namespace maravel {
namespace {

constexpr int kMaxPopulations = 1000;
constexpr int kMaxGenerations = 3000;
constexpr double kMaxIndividuals = 10000;

// The probability that UniformDouble() < w.
double AcceptProbability(double w) {
  if (w >= 1) return 1;
  if (!(w > 0)) return 0;
  return std::ceil(w * 0x1p53) * 0x1p-53;
}

template <typename T>
void Resize(std::vector<T>& table, std::size_t size) {
  // A larger table is allocated afresh rather than grown: the old contents
  // would only be copied to be overwritten.
  if (size > table.capacity()) table = std::vector<T>();
  table.resize(size);
}

// The sizes one run derives from 2N.
struct Sizes {
  double two_n;
  double n;               // N = 2N / 2
  std::int64_t copies;    // floor(2N) gene copies drawn by pure drift
  std::int64_t pairs;     // individuals they form
  bool unpaired;          // an odd copy left over
  std::int64_t accepted;  // individuals accepted under selection: ceil(2N / 2)
};

struct Generation {
  double p;
  float d;
  float r;
};

// A polymorphic population's two binomial draws: the first (AA, or the count
// of A when only the count matters) and the conditional second (Aa).
struct Plan {
  double pi;  // probability that a gene copy is A
  double first_p;
  double second_p;
  std::int64_t trials;
  std::int64_t first;
};

Plan MakePlan(const Sizes& s, double q, bool selection, bool count_only, const double accept[3]) {
  Plan plan{};
  const double pi = ProbabilityDrawBelow(q);
  plan.pi = pi;
  if (count_only) {
    // The genotypes are replaced after mutation: only the count of A matters.
    plan.trials = s.copies;
    plan.first_p = pi;
    return plan;
  }
  double w_dominant = pi * pi;
  double w_hetero = 2 * pi * (1 - pi);
  double w_recessive = (1 - pi) * (1 - pi);
  if (selection) {
    plan.trials = s.accepted;
    const double fit_dominant = w_dominant * accept[0];
    const double fit_hetero = w_hetero * accept[1];
    const double fit_recessive = w_recessive * accept[2];
    if (fit_dominant + fit_hetero + fit_recessive > 0) {
      w_dominant = fit_dominant;
      w_hetero = fit_hetero;
      w_recessive = fit_recessive;
    }
    const double rest = w_hetero + w_recessive;
    plan.first_p = w_dominant / (w_dominant + rest);
    plan.second_p = rest > 0 ? w_hetero / rest : 0;
    return plan;
  }
  plan.trials = s.pairs;
  plan.first_p = w_dominant;
  plan.second_p = 2 * pi / (1 + pi);  // P(Aa | not AA)
  return plan;
}

Generation FinishDrift(Random& random, const Sizes& s, double q, const Plan& plan,
                       bool count_only) {
  if (q == 0) return {0, 0, 1};
  if (q == 1) return {1, 1, 0};
  // Frequencies are shares of the copies and individuals actually drawn, so
  // that a fractional size still gives p = 1 when every copy is A.
  if (count_only) return {static_cast<double>(plan.first) / static_cast<double>(s.copies), 0, 0};
  const std::int64_t dominant = plan.first;
  const std::int64_t hetero = random.Binomial(s.pairs - dominant, plan.second_p);
  const std::int64_t recessive = s.pairs - dominant - hetero;
  const std::int64_t lone = s.unpaired && random.UniformDouble() < plan.pi ? 1 : 0;
  const std::int64_t count = 2 * dominant + hetero + lone;
  const double pairs = static_cast<double>(s.pairs);
  return {static_cast<double>(count) / static_cast<double>(s.copies),
          static_cast<float>(static_cast<double>(dominant) / pairs),
          static_cast<float>(static_cast<double>(recessive) / pairs)};
}

Generation FinishSelection(Random& random, const Sizes& s, double q, const Plan& plan) {
  // Shares of the individuals accepted, ceil(N) of them: with a fractional N
  // dividing by N itself would put p above 1, or a fixed population below it.
  const double accepted = static_cast<double>(s.accepted);
  double dominant = 0, hetero = 0, recessive = 0;
  if (q == 1) {
    dominant = accepted;
  } else if (q == 0) {
    recessive = accepted;
  } else {
    const std::int64_t n_hetero = random.Binomial(s.accepted - plan.first, plan.second_p);
    dominant = static_cast<double>(plan.first);
    hetero = static_cast<double>(n_hetero);
    recessive = static_cast<double>(s.accepted - plan.first - n_hetero);
  }
  return {(dominant + hetero / 2) / accepted, static_cast<float>(dominant / accepted),
          static_cast<float>(recessive / accepted)};
}

}  // namespace

Refusals CheckDriftInputs(std::optional<std::int16_t> populations,
                          std::optional<std::int16_t> generations, double gene_copies,
                          double initial_frequency) {
  Refusals failures;
  if (!populations || *populations > kMaxPopulations || *populations <= 0) {
    failures.push_back(
        {{"txt_population"},
         "The number of populations cannot be over 1000 (or under 1). Please restart."});
  }
  if (!generations || *generations > kMaxGenerations || *generations <= 0) {
    failures.push_back(
        {{"txt_generation"},
         "The number of generations cannot be over 3000 (or under 1). Please restart."});
  }
  // A size below one individual forms no pair of gene copies at all: it is no
  // population, so it is refused with the sizes out of range.
  const double individuals = gene_copies / 2;
  if (!(individuals >= 1 && individuals <= kMaxIndividuals)) {
    failures.push_back(
        {{"txt_size"},
         "The number of individuals cannot be over 10000 (or under 1). Please restart."});
  }
  if (!(initial_frequency >= 0 && initial_frequency <= 1)) {
    failures.push_back({{"txt_frequency"}, "Invalid initial frequency. Please restart."});
  }
  return failures;
}

Refusals CheckFitnesses(double w1, double w2, double w3) {
  bool valid = !(w1 == 0 && w2 == 0 && w3 == 0);
  for (double w : {w1, w2, w3}) valid = valid && std::isfinite(w) && w >= 0;
  if (valid) return {};
  return {Refusal{{"txt_w1"}, kInvalidFitnessMessage, Tone::kWarning, false, true}};
}

Fitnesses NormaliseFitnesses(double w1, double w2, double w3) {
  double largest;
  if (w1 >= w2 && w1 >= w3) {
    largest = w1;
  } else if (w2 >= w3) {
    largest = w2;
  } else {
    largest = w3;
  }
  return {w1 / largest, w2 / largest, w3 / largest};
}

struct DriftSimulation::Run {
  Run(Random& r, const DriftRunParameters& p, DriftState s)
      : random(r), parameters(p), state(std::move(s)) {}
  Random& random;
  DriftRunParameters parameters;
  DriftState state;
  Sizes sizes{};
  double accept[3] = {};
  std::vector<Plan> plans;
  int next_generation = 0;
};

DriftSimulation::DriftSimulation(Random& random, const DriftRunParameters& parameters,
                                 DriftState start)
    : m_run(std::make_unique<Run>(random, parameters, std::move(start))) {}

DriftSimulation::~DriftSimulation() = default;

bool DriftSimulation::Finished() const {
  return m_run->next_generation > m_run->parameters.generations;
}

std::int64_t DriftSimulation::Progress() const { return std::max(0, m_run->next_generation - 1); }

int DriftSimulation::NextGeneration() const { return m_run->next_generation; }

DriftState DriftSimulation::TakeState() { return std::move(m_run->state); }

void DriftSimulation::Step() {
  const DriftRunParameters& parameters = m_run->parameters;
  const int populations = parameters.populations;
  const int generations = parameters.generations;
  DriftState& state = m_run->state;
  if (m_run->next_generation == 0) {
    m_run->random.ReseedFromClock();
    const auto cells = static_cast<std::size_t>(populations) * (generations + 1);
    state.run = parameters;
    Resize(state.DriftFrequency, cells);
    Resize(state.DriftDominantFrequency, cells);
    Resize(state.DriftRecessiveFrequency, cells);
    for (int i = 0; i < populations; ++i) {
      state.DriftFrequency[static_cast<std::size_t>(i)] = parameters.initial_frequency;
      state.DriftDominantFrequency[static_cast<std::size_t>(i)] = 0;
      state.DriftRecessiveFrequency[static_cast<std::size_t>(i)] = 0;
    }
    Sizes& sizes = m_run->sizes;
    sizes.two_n = parameters.gene_copies;
    sizes.n = sizes.two_n / 2;
    sizes.copies = static_cast<std::int64_t>(std::floor(sizes.two_n));
    sizes.pairs = sizes.copies / 2;
    sizes.unpaired = sizes.copies % 2 != 0;
    sizes.accepted = static_cast<std::int64_t>(std::ceil(sizes.n));
    m_run->accept[0] = AcceptProbability(parameters.w1);
    m_run->accept[1] = AcceptProbability(parameters.w2);
    m_run->accept[2] = AcceptProbability(parameters.w3);
    m_run->plans.resize(static_cast<std::size_t>(populations));
    m_run->next_generation = 1;
    return;
  }

  const int g = m_run->next_generation;
  const Sizes& sizes = m_run->sizes;
  Random& random = m_run->random;
  const bool selection = parameters.with_selection;
  const bool mutation = parameters.with_mutation;
  const bool count_only = mutation && !selection;
  const double mv = parameters.m;
  const double v = parameters.v;
  const auto row = static_cast<std::size_t>(populations);
  const double* previous = state.DriftFrequency.data() + static_cast<std::size_t>(g - 1) * row;
  double* next_p = state.DriftFrequency.data() + static_cast<std::size_t>(g) * row;
  float* next_d = state.DriftDominantFrequency.data() + static_cast<std::size_t>(g) * row;
  float* next_r = state.DriftRecessiveFrequency.data() + static_cast<std::size_t>(g) * row;
  // Two passes: the first draws of all populations, then the second ones.
  // Draws of different populations do not wait on each other, so the
  // processor overlaps them.
  for (int i = 0; i < populations; ++i) {
    const double q = previous[i];
    if (q == 0 || q == 1) continue;
    Plan& plan = m_run->plans[static_cast<std::size_t>(i)];
    plan = MakePlan(sizes, q, selection, count_only, m_run->accept);
    plan.first = random.Binomial(plan.trials, plan.first_p);
  }
  for (int i = 0; i < populations; ++i) {
    const double q = previous[i];
    const Plan& plan = m_run->plans[static_cast<std::size_t>(i)];
    Generation next = selection ? FinishSelection(random, sizes, q, plan)
                                : FinishDrift(random, sizes, q, plan, count_only);
    if (mutation) {
      next.p = (1 - next.p) * v + (1 - mv) * next.p;
      next.d = static_cast<float>(next.p * next.p);
      next.r = static_cast<float>((1 - next.p) * (1 - next.p));
    }
    next_p[i] = next.p;
    next_d[i] = next.d;
    next_r[i] = next.r;
  }

  m_run->next_generation = g + 1;
  if (g < generations) return;
  for (double final_p : state.FrequenciesAt(generations)) {
    if (final_p == 0) {
      ++state.LostCount;
    } else if (final_p == 1) {
      ++state.FixedCount;
    }
  }
}

Refusals DriftParameterRefusals(const DriftRunParameters& parameters) {
  // A count outside 16 bits must not wrap into the valid range.
  const auto count = [](int value) -> std::optional<std::int16_t> {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
  };
  Refusals refusals = CheckDriftInputs(count(parameters.populations), count(parameters.generations),
                                       parameters.gene_copies, parameters.initial_frequency);
  if (parameters.with_selection) {
    for (Refusal& refusal : CheckFitnesses(parameters.w1, parameters.w2, parameters.w3)) {
      refusals.push_back(std::move(refusal));
    }
  }
  return refusals;
}

}  // namespace maravel
