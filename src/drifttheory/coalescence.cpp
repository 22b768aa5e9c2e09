/*
 * Checks the four coalescent boxes, simulates a Wright–Fisher genealogy by jumping over
 * generations without mergers, computes the exact and Kingman expected times to the common
 * ancestor, keeps accepted runs in tallies per n and Ne, and draws, tabulates and reports them.
 * Tips are nodes 0 .. n - 1 and merger m is node n + m; mergers are stored in the order they
 * happen, so the drawing and GenealogyTable can stop at the first merger past G. BinTmrca serves
 * both the histogram plot and its table, so both show the same bins.
 */
#include "drifttheory/coalescence.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "common/numeric_input.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace maravel {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBranch{0, 0, 128};
constexpr Rgb kMerger{192, 0, 0};
constexpr Rgb kLimit{160, 160, 160};
constexpr Rgb kBar{120, 140, 190};
constexpr Rgb kBarEdge{60, 70, 120};
constexpr Rgb kKingman{192, 0, 0};
constexpr Rgb kExact{0, 128, 0};
constexpr Rgb kMean{0, 0, 192};

// Text sizes in user units, for the surfaces the window gives them: pct_tree
// is 492 x 560 pixels, pct_hist 380 x 200, and the plot font's digits are
// about 6 pixels wide and its lines 13 pixels high.
constexpr double kTreeLeft = -0.16, kTreeWidth = 1.20;
// Generation t is drawn at y = -t, so the scale runs from -1.12 top at the upper edge to 0.09 top
// below the tips, leaving room for the caption there.
constexpr double kTreeTop = 1.12, kTreeHeight = 1.21;  // in units of the top time
// About 0.0146 user units per digit across the 1.2-unit width.
constexpr double kTreeCharWidth = kTreeWidth / 492 * 6;
// Multiplied by the top time wherever it is used, since the vertical unit is one generation.
constexpr double kTreeLine = kTreeHeight / 560 * 13;  // in units of the top time
constexpr double kHistLeft = -0.09, kHistWidth = 1.17;
constexpr double kHistTop = 1.32, kHistHeight = 1.56;  // in units of the highest bin
constexpr double kHistCharWidth = kHistWidth / 380 * 6;
// For the histogram, widths are multiplied by span and lines by the highest count before use.
constexpr double kHistLine = kHistHeight / 200 * 13;
constexpr int kHistogramBins = 20;

// NaN fails every comparison and is refused; 2.5 fails the whole-number test.
bool WholeWithin(double value, int low, int high) {
  return value >= low && value <= high && value == std::floor(value);
}

// A uniform whole number in [0, n).
std::int64_t UniformBelow(Random& random, std::int64_t n) {
  const auto k = static_cast<std::int64_t>(random.UniformDouble() * static_cast<double>(n));
  // The min keeps the result below n should the product round up to n.
  return std::min(k, n - 1);
}

void PrintAt(PlotSurface& plot, double x, double y, const std::string& text) {
  plot.MoveTo(x, y);
  plot.PrintText(text);
}

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least v > 0.
double NiceCeiling(double v) {
  // Example: 37 gives power 10 and returns 50; 700 reaches the 10 and returns 1000. The 1 - 1e-12
  // lets a value a rounding hair above a nice one, such as 20.000000000001, still come back as 20.
  const double power = std::pow(10.0, std::floor(std::log10(v)));
  for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (step * power >= v * (1 - 1e-12)) return step * power;
  }
  return 10 * power;
}

// The smallest of 1, 2, 5 times a power of ten (a whole number) that is at
// least v >= 1.
double WholeStepCeiling(double v) {
  // Example: 3.4 gives 5 and 7 gives 10 from the last line; with v >= 1 the power is at least 1,
  // so every result is whole.
  const double power = std::pow(10.0, std::floor(std::log10(v)));
  for (const double step : {1.0, 2.0, 5.0}) {
    if (step * power >= v) return step * power;
  }
  return 10 * power;
}

// Where each node of a genealogy is drawn: tips spread evenly along the
// bottom in the order that keeps branches from crossing, each merger midway
// over the children it joins. The lineages left at any G then stand over
// tips of their own, side by side.
std::vector<double> NodeColumns(const Genealogy& genealogy) {
  const int n = genealogy.sample_size;
  std::vector<double> x(static_cast<std::size_t>(n) + genealogy.mergers.size());
  int rank = 0;
  // Recursive, hence std::function. Visiting children depth first gives each subtree a run of
  // neighbouring tips. Example: if node 3 joins tips 0 and 2 and root 4 joins node 3 then tip 1,
  // tips 0, 2, 1 get 1/6, 1/2, 5/6, node 3 sits at 1/3 and node 4 at 7/12.
  const std::function<void(int)> place = [&](int node) {
    if (node < n) {
      x[static_cast<std::size_t>(node)] = (rank++ + 0.5) / n;
      return;
    }
    double low = 1, high = 0;
    for (const int child : genealogy.mergers[static_cast<std::size_t>(node - n)].children) {
      place(child);
      low = std::min(low, x[static_cast<std::size_t>(child)]);
      high = std::max(high, x[static_cast<std::size_t>(child)]);
    }
    x[static_cast<std::size_t>(node)] = (low + high) / 2;
  };
  // Without mergers there is no root, so each tip is placed on its own.
  if (genealogy.mergers.empty()) {
    for (int tip = 0; tip < n; ++tip) place(tip);
  } else {
    // The last merger is the root: the simulation ends in a generation whose single parent joins
    // every lineage left.
    place(n + static_cast<int>(genealogy.mergers.size()) - 1);
  }
  return x;
}

std::int64_t NodeTime(const Genealogy& genealogy, int node) {
  if (node < genealogy.sample_size) return 0;
  return genealogy.mergers[static_cast<std::size_t>(node - genealogy.sample_size)].generation;
}

void DrawTimeAxis(PlotSurface& plot, double top, double increments) {
  // Line height in generations, since the tree's vertical unit is one generation.
  const double line = kTreeLine * top;
  plot.DrawLine(-0.02, 0, -0.02, -top, kBlack);
  const auto label = [&](double t) {
    const std::string text = NumberText(t, plot.DecimalSeparator());
    // Numbers end just left of the axis and are raised half a line to sit beside their tick.
    PrintAt(plot, -0.045 - kTreeCharWidth * static_cast<double>(text.size()), -t - line / 2, text);
  };
  label(0);
  label(top);
  // A zero increment, which a negative entry becomes in CheckCoalescenceParameters, draws no
  // ticks.
  if (!(increments > 0)) return;
  // The 1 + 1e-12 keeps a quotient that rounds a hair below a whole number, such as
  // 2.9999999999999996, from losing its last tick.
  const double ticks = std::floor(top / increments * (1 + 1e-12));
  // Crowded ticks are thinned to every second, fifth, tenth ... of them.
  const double thin =
      ticks > kCoalescenceMaxTicks ? WholeStepCeiling(ticks / kCoalescenceMaxTicks) : 1;
  // Example: ticks / kCoalescenceMaxTicks = 3.4 makes thin 5, so a tick stands at every fifth
  // increment and drawn is ticks / 5 rounded down.
  const auto drawn = static_cast<std::int64_t>(std::floor(ticks / thin));
  // At most ten numbered ticks, none crowding the numbers at the ends.
  const std::int64_t every = std::max<std::int64_t>(1, (drawn + 9) / 10);
  // Example: 25 drawn ticks give every = 3, so ticks 0, 3, ..., 24 may carry numbers.
  for (std::int64_t i = 0; i <= drawn; ++i) {
    const double t = static_cast<double>(i) * thin * increments;
    plot.DrawLine(-0.04, -t, -0.02, -t, kBlack);
    // Ticks within 1.5 lines of 0 or top stay unnumbered, as those ends are labelled already.
    if (i % every == 0 && t > 1.5 * line && t < top - 1.5 * line) label(t);
  }
}

// One more lineage looks for its parent among `copies`: it lands on one of
// the j parents already taken, or on a new one.
void AddLineage(std::vector<double>& law, double copies) {
  // law[j] is the chance that the lineages so far have j distinct parents; the new one keeps j
  // with chance j / copies, or moves from j - 1 to j with chance (copies - (j - 1)) / copies.
  law.push_back(0);
  // Walked downward so law[j - 1] still holds its old value when law[j] reads it; the max gives 0
  // once more parents would be taken than exist.
  for (std::size_t j = law.size() - 1; j >= 1; --j) {
    const double taken = static_cast<double>(j - 1);
    law[j] = law[j] * static_cast<double>(j) / copies +
             law[j - 1] * std::max(copies - taken, 0.0) / copies;
  }
  // Once a lineage exists it has a parent. Example: copies 2 turns {0, 1} into {0, 0.5, 0.5}.
  law[0] = 0;
}

}  // namespace

CoalescenceParameters ReadCoalescenceParameters(std::string_view generations,
                                                std::string_view lineages,
                                                std::string_view increments,
                                                std::string_view effective_size) {
  return {ReadNumber(generations), ReadNumber(lineages), ReadNumber(increments),
          ReadNumber(effective_size)};
}

Refusals CheckCoalescenceParameters(const CoalescenceParameters& parameters,
                                    CoalescenceSettings* settings) {
  Refusals refusals;
  // Refusals come in this order: txt_lineages, txt_ne, txt_increments, txt_gen.
  if (!WholeWithin(parameters.lineages, kCoalescenceMinLineages, kCoalescenceMaxLineages)) {
    refusals.push_back({{"txt_lineages"}, kCoalescenceLineagesMessage});
  }
  if (!WholeWithin(parameters.effective_size, 1, kCoalescenceMaxNe)) {
    refusals.push_back({{"txt_ne"}, kCoalescenceNeMessage});
  }
  // Any finite increment passes; a negative one becomes 0 below, which draws no ticks.
  if (!std::isfinite(parameters.time_increment)) {
    refusals.push_back({{"txt_increments"}, kCoalescenceIncrementsMessage});
  }
  const std::optional<std::int16_t> generations = RoundToInt16(parameters.generations);
  if (!generations || *generations < kCoalescenceMinGenerations) {
    refusals.push_back({{"txt_gen"}, kCoalescenceGenerationsMessage});
  }
  // A null settings only validates; settings is written only when every box passes, and the int
  // casts are exact because those values passed WholeWithin.
  if (refusals.empty() && settings != nullptr) {
    *settings = {static_cast<int>(parameters.lineages), static_cast<int>(parameters.effective_size),
                 *generations, std::max(parameters.time_increment, 0.0)};
  }
  return refusals;
}

Genealogy SimulateGenealogy(Random& random, int lineages, int effective_size) {
  random.ReseedFromClock();
  Genealogy genealogy;
  genealogy.sample_size = lineages;
  genealogy.effective_size = effective_size;
  // current holds the node numbers of the lineages still apart, starting with the tips.
  std::vector<int> current(static_cast<std::size_t>(lineages));
  std::iota(current.begin(), current.end(), 0);
  const std::int64_t copies = 2 * static_cast<std::int64_t>(effective_size);
  const auto m = static_cast<double>(copies);
  std::vector<double> first_shared;
  std::vector<std::int64_t> parent;
  std::int64_t t = 0;
  // Each pass covers one merging generation and the quiet ones before it; the loop ends at one
  // lineage, so n = 1 gives tmrca 0 and no mergers.
  while (current.size() > 1) {
    const auto k = static_cast<int>(current.size());
    // The chance that lineage j is the first to land on a parent already
    // taken by lineages 0 .. j - 1: those all apart, then j on one of theirs.
    first_shared.assign(static_cast<std::size_t>(k), 0);
    double apart = 1, log_apart = 0, merger_chance = 0;
    int last_possible = 1;
    // Afterwards apart is the chance of no merger in a generation and merger_chance its
    // complement, summed from parts. Example: k = 2, m = 20000 gives merger_chance 1 / 20000.
    for (int j = 1; j < k; ++j) {
      first_shared[static_cast<std::size_t>(j)] = apart * j / m;
      merger_chance += first_shared[static_cast<std::size_t>(j)];
      // Once j reaches m, apart drops to 0, so no later lineage can be first and last_possible
      // stops there.
      if (first_shared[static_cast<std::size_t>(j)] > 0) last_possible = j;
      apart *= 1 - j / m;
      log_apart += std::log1p(-j / m);
    }
    // Generations without a merger first: failures of a geometric wait. A
    // uniform is never below 2^-53, so a wait never exceeds 37 / p_k
    // generations (under a million for two lineages among 20000 copies) and
    // a whole genealogy stays far within 32 bits.
    if (apart > 0) {
      const double u = 1 - random.UniformDouble();  // (0, 1]
      t += static_cast<std::int64_t>(std::floor(std::log(u) / log_apart));
    }
    // This counts the merging generation itself, so a merger that is certain (apart 0) still takes
    // one generation.
    ++t;

    // The merging generation's parents, given that two lineages share one.
    double target = random.UniformDouble() * merger_chance;
    // j is picked with chance proportional to first_shared[j] by walking the target down; the
    // bound catches a target left over by rounding.
    int j = 1;
    while (j < last_possible && target >= first_shared[static_cast<std::size_t>(j)]) {
      target -= first_shared[static_cast<std::size_t>(j)];
      ++j;
    }
    parent.assign(static_cast<std::size_t>(k), 0);
    std::int64_t taken = j;
    // Lineages before j take distinct parents 0 .. j - 1 and j joins one of them, which gives the
    // merger the draw is conditioned on.
    for (int i = 0; i < j; ++i) parent[static_cast<std::size_t>(i)] = i;
    parent[static_cast<std::size_t>(j)] = UniformBelow(random, j);
    for (int i = j + 1; i < k; ++i) {
      // Each parent equally likely: one of those taken, or a new one.
      const std::int64_t r = UniformBelow(random, copies);
      // Parents are labelled by first use: any r at or past taken stands for one of the copies -
      // taken unused parents, each equally likely, and gets the next new label.
      parent[static_cast<std::size_t>(i)] = r < taken ? r : taken++;
    }

    std::vector<int> next;
    next.reserve(static_cast<std::size_t>(taken));
    // Grouping in label order makes next the new order of current; within a group children keep
    // their order.
    for (std::int64_t p = 0; p < taken; ++p) {
      std::vector<int> children;
      for (int i = 0; i < k; ++i) {
        if (parent[static_cast<std::size_t>(i)] == p) {
          children.push_back(current[static_cast<std::size_t>(i)]);
        }
      }
      // A lineage alone under its parent keeps its node number; no node is made for it.
      if (children.size() == 1) {
        next.push_back(children.front());
        continue;
      }
      // Several mergers, and mergers of more than two lineages, can happen in one generation; all
      // get the same t.
      next.push_back(lineages + static_cast<int>(genealogy.mergers.size()));
      genealogy.mergers.push_back({t, std::move(children)});
    }
    current = std::move(next);
  }
  genealogy.tmrca = t;
  return genealogy;
}

std::vector<int> LineagesAt(const Genealogy& genealogy, std::int64_t generation) {
  const int n = genealogy.sample_size;
  // The generation each node ends in: that of the merger it joins.
  std::vector<std::int64_t> ends(static_cast<std::size_t>(n) + genealogy.mergers.size(),
                                 std::numeric_limits<std::int64_t>::max());
  // The root never joins a merger, so its end stays at the maximum.
  for (const CoalescentMerger& merger : genealogy.mergers) {
    for (const int child : merger.children)
      ends[static_cast<std::size_t>(child)] = merger.generation;
  }
  std::vector<int> alive;
  for (std::size_t node = 0; node < ends.size(); ++node) {
    // A merger node counts at its own generation and its children no longer do: a merger at 5 of
    // tips 0 and 1 leaves that node alive at G = 5, not the tips.
    if (NodeTime(genealogy, static_cast<int>(node)) <= generation && ends[node] > generation) {
      alive.push_back(static_cast<int>(node));
    }
  }
  return alive;
}

std::vector<double> ParentCountLaw(int lineages, std::int64_t copies) {
  // law[j] is the chance that the given lineages have j distinct parents among copies.
  std::vector<double> law{1};
  for (int k = 0; k < lineages; ++k) AddLineage(law, static_cast<double>(copies));
  return law;
}

double ExactExpectedTmrca(int lineages, int effective_size) {
  const double copies = 2.0 * effective_size;
  // First-step analysis: from k lineages a generation leads to j of them
  // with ParentCountLaw's chance, so E[T_k] (1 - P(k -> k)) = 1 + sum over
  // j < k of P(k -> j) E[T_j]. The chance of leaving k is summed from its
  // parts rather than taken from 1, which would cancel for large Ne.
  std::vector<double> law{0, 1};
  std::vector<double> expected{0, 0};
  // law and expected start at one lineage: one parent for sure and no wait.
  for (int k = 2; k <= lineages; ++k) {
    AddLineage(law, copies);
    double leave = 0, sum = 1;
    for (int j = 1; j < k; ++j) {
      leave += law[static_cast<std::size_t>(j)];
      sum += law[static_cast<std::size_t>(j)] * expected[static_cast<std::size_t>(j)];
    }
    // Example: Ne = 1, n = 2: law is {0, 0.5, 0.5}, leave 0.5, sum 1, so 2 generations, the same
    // as 4 x 1 x (1 - 1/2).
    expected.push_back(sum / leave);
  }
  // The max sends n of 0 or 1 to expected[1] = 0.
  return expected[static_cast<std::size_t>(std::max(lineages, 1))];
}

double KingmanExpectedTmrca(int lineages, int effective_size) {
  // Example: n = 10, Ne = 100 gives 360.
  return 4.0 * effective_size * (1 - 1.0 / lineages);
}

std::vector<std::int64_t> CoalescenceTally::Times() const {
  std::vector<std::int64_t> times;
  times.reserve(runs.size());
  for (const CoalescenceRecord& run : runs) times.push_back(run.tmrca);
  return times;
}

std::optional<double> CoalescenceTally::MeanTmrca() const {
  if (runs.empty()) return std::nullopt;
  double sum = 0;
  for (const CoalescenceRecord& run : runs) sum += static_cast<double>(run.tmrca);
  return sum / static_cast<double>(runs.size());
}

bool CoalescenceHistory::Add(const CoalescenceSettings& settings, const Genealogy& genealogy) {
  // Only n and Ne decide the tally; a run that differs only in G or increments joins the current
  // one.
  const bool same = !tallies.empty() && tallies.back().lineages == settings.lineages &&
                    tallies.back().effective_size == settings.effective_size;
  // The very first run opens a tally without reporting a change, so lbl_tally stays blank then.
  const bool changed = !same && !tallies.empty();
  if (!same) tallies.push_back({settings.lineages, settings.effective_size, {}});
  // The record keeps its own copy of the settings and the mergers.
  tallies.back().runs.push_back({settings, genealogy.mergers, genealogy.tmrca});
  return changed;
}

const CoalescenceTally& CoalescenceHistory::Current() const {
  // A shared empty tally is returned when there is none, so callers can always take a reference.
  static const CoalescenceTally kNone;
  return tallies.empty() ? kNone : tallies.back();
}

std::string TmrcaText(const Genealogy& genealogy) { return NumberText(genealogy.tmrca); }

std::string RemainingText(const Genealogy& genealogy, std::int64_t generations) {
  // The whole genealogy is shown, so nothing is said of remaining lineages.
  if (generations >= genealogy.tmrca) return {};
  return NumberText(static_cast<std::int64_t>(LineagesAt(genealogy, generations).size())) +
         " lineages remain after " + NumberText(generations) + " generations";
}

std::string MeanTmrcaText(const CoalescenceTally& tally, char decimal) {
  const std::optional<double> mean = tally.MeanTmrca();
  // A tally without runs gives an empty text.
  return mean ? FormatNumber(*mean, "0.0", decimal) : std::string();
}

std::string ExactTmrcaText(int lineages, int effective_size, char decimal) {
  return FormatNumber(ExactExpectedTmrca(lineages, effective_size), "0.0", decimal);
}

std::string KingmanTmrcaText(int lineages, int effective_size, char decimal) {
  return FormatNumber(KingmanExpectedTmrca(lineages, effective_size), "0.0", decimal);
}

void DrawGenealogy(const Genealogy& genealogy, std::int64_t generations, double increments,
                   PlotSurface& pct_tree) {
  const bool whole = generations >= genealogy.tmrca;
  const std::int64_t shown = std::min(generations, genealogy.tmrca);
  // At least 1, so a genealogy with tmrca 0 still gets a nonzero scale.
  const auto top = static_cast<double>(std::max<std::int64_t>(shown, 1));
  const double line = kTreeLine * top;
  // Example: top 200 puts the upper edge at -224 and spans 242 generations downward.
  pct_tree.SetUserScale(kTreeLeft, -kTreeTop * top, kTreeWidth, kTreeHeight * top);
  pct_tree.SetForeColor(kBlack);
  pct_tree.SetDrawWidth(1);
  DrawTimeAxis(pct_tree, top, increments);
  PrintAt(pct_tree, kTreeLeft + 0.01, -kTreeTop * top + 0.2 * line, "Generations ago");

  const std::vector<double> x = NodeColumns(genealogy);
  const int n = genealogy.sample_size;
  // Lineages alive at the cut, merger nodes formed exactly at it included.
  const std::vector<int> left = LineagesAt(genealogy, shown);
  if (!whole) {
    // The limit G across the plot; what is left runs up to it.
    pct_tree.DrawLine(0, -top, 1, -top, kLimit);
  }
  pct_tree.SetDrawWidth(2);
  std::size_t drawn = 0;
  // Stops at the first merger past the cut, relying on mergers being stored in generation order;
  // drawn then counts the mergers shown.
  for (; drawn < genealogy.mergers.size() && genealogy.mergers[drawn].generation <= shown;
       ++drawn) {
    const CoalescentMerger& merger = genealogy.mergers[drawn];
    const auto t = static_cast<double>(merger.generation);
    double low = 1, high = 0;
    for (const int child : merger.children) {
      const double cx = x[static_cast<std::size_t>(child)];
      // Each child's branch runs up from its own time to the merger; the horizontal bar then joins
      // the outermost children.
      pct_tree.DrawLine(cx, -static_cast<double>(NodeTime(genealogy, child)), cx, -t, kBranch);
      low = std::min(low, cx);
      high = std::max(high, cx);
    }
    pct_tree.DrawLine(low, -t, high, -t, kBranch);
  }
  if (!whole) {
    for (const int node : left) {
      const double cx = x[static_cast<std::size_t>(node)];
      // Cut lineages run up to the G line unmerged.
      pct_tree.DrawLine(cx, -static_cast<double>(NodeTime(genealogy, node)), cx, -top, kBranch);
    }
  }
  pct_tree.SetDrawWidth(5);
  for (int tip = 0; tip < n; ++tip) pct_tree.DrawPoint(x[static_cast<std::size_t>(tip)], 0, kBlack);
  pct_tree.SetDrawWidth(7);
  for (std::size_t m = 0; m < drawn; ++m) {
    // Merger m is node n + m, so x[n + m] is its column.
    pct_tree.DrawPoint(x[static_cast<std::size_t>(n) + m],
                       -static_cast<double>(genealogy.mergers[m].generation), kMerger);
  }
  pct_tree.SetDrawWidth(1);

  const std::string over =
      whole
          ? "Most recent common ancestor, generation " + NumberText(genealogy.tmrca)
          : "G = " + NumberText(generations) + ": " +
                NumberText(static_cast<std::int64_t>(left.size())) +
                " lineages remain; their ancestor is at generation " + NumberText(genealogy.tmrca);
  // Centred by an estimated width of 0.95 digit per character, above the top line; the sample line
  // goes just below the tips.
  PrintAt(pct_tree, 0.5 - kTreeCharWidth * 0.95 * static_cast<double>(over.size()) / 2,
          -top - 1.25 * line, over);
  const std::string under =
      NumberText(n) + " gene copies sampled today, Ne = " + NumberText(genealogy.effective_size);
  PrintAt(pct_tree, 0.5 - kTreeCharWidth * 0.95 * static_cast<double>(under.size()) / 2,
          0.25 * line, under);
}

TmrcaBins BinTmrca(const CoalescenceTally& tally) {
  const std::vector<std::int64_t> times = tally.Times();
  const double kingman = KingmanExpectedTmrca(tally.lineages, tally.effective_size);
  const double exact = ExactExpectedTmrca(tally.lineages, tally.effective_size);
  // Twice the larger expectation leaves room for a right tail even with few runs; any longer run
  // widens the span further.
  double longest = 2 * std::max(kingman, exact);
  for (const std::int64_t t : times) longest = std::max(longest, static_cast<double>(t));
  TmrcaBins bins;
  // Example: twice the larger expectation is 720 and no run is longer: span 1000, width 50, and a
  // time of 130 lands in bin 2.
  bins.span = NiceCeiling(std::max(longest, 1.0));
  bins.width = bins.span / kHistogramBins;
  bins.counts.assign(kHistogramBins, 0);
  for (const std::int64_t t : times) {
    const auto bin = static_cast<int>(std::floor(static_cast<double>(t) / bins.width));
    // A time equal to span falls in the last bin through the clamp.
    ++bins.counts[static_cast<std::size_t>(std::clamp(bin, 0, kHistogramBins - 1))];
  }
  return bins;
}

void DrawTmrcaHistogram(const CoalescenceTally& tally, PlotSurface& pct_hist) {
  const double kingman = KingmanExpectedTmrca(tally.lineages, tally.effective_size);
  const double exact = ExactExpectedTmrca(tally.lineages, tally.effective_size);
  const TmrcaBins bins = BinTmrca(tally);
  const double span = bins.span;
  const double width = bins.width;
  const std::vector<int>& counts = bins.counts;
  // At least 1, so an empty tally still gets a nonzero height.
  const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
  const auto y_max = static_cast<double>(highest);
  const double line = kHistLine * y_max;
  const char decimal = pct_hist.DecimalSeparator();
  // x is in generations scaled by span, y in runs scaled by the highest bin, with bars rising to
  // negative y.
  pct_hist.SetUserScale(kHistLeft * span, -kHistTop * y_max, kHistWidth * span,
                        kHistHeight * y_max);
  pct_hist.SetForeColor(kBlack);
  pct_hist.SetDrawWidth(1);

  for (int b = 0; b < kHistogramBins; ++b) {
    // Empty bins get no box.
    if (counts[static_cast<std::size_t>(b)] == 0) continue;
    const double low = b * width, high = (b + 1) * width;
    const double height = counts[static_cast<std::size_t>(b)];
    pct_hist.FillBox(low, -height, high, 0, kBar);
    pct_hist.DrawBox(low, -height, high, 0, kBarEdge);
  }
  pct_hist.DrawLine(0, 0, span, 0, kBlack);
  pct_hist.DrawLine(0, 0, 0, -y_max, kBlack);
  const std::string most = NumberText(highest);
  PrintAt(pct_hist, -0.01 * span - kHistCharWidth * span * static_cast<double>(most.size()),
          -y_max - line / 2, most);
  PrintAt(pct_hist, -0.01 * span - kHistCharWidth * span, -line / 2, "0");
  const std::string end = NumberText(span, decimal);
  PrintAt(pct_hist, span - kHistCharWidth * span * static_cast<double>(end.size()) / 2, 0.1 * line,
          end);
  const std::string caption = "time to the ancestor (generations)";
  PrintAt(pct_hist,
          span / 2 - kHistCharWidth * 0.95 * span * static_cast<double>(caption.size()) / 2,
          0.1 * line, caption);

  // A marker reaching up to its label's row, the label beside it, turned
  // left in the right half.
  int row = 0;
  const auto mark = [&](double at, const std::string& text, Rgb color) {
    // Rows stack down from the top, so the Kingman marker is tallest, then exact, then mean, and
    // no two labels share a row.
    const double y = -kHistTop * y_max + (0.1 + row++) * line;
    pct_hist.DrawLine(at, 0, at, y, color);
    const double text_width = kHistCharWidth * 0.95 * span * static_cast<double>(text.size());
    // Labels sit right of markers in the left half and left of them in the right half, so they
    // stay inside the plot.
    const double x = at < span / 2 ? at + 0.01 * span : at - 0.01 * span - text_width;
    pct_hist.SetForeColor(color);
    PrintAt(pct_hist, x, y, text);
    // Black is restored for the next marker and caller.
    pct_hist.SetForeColor(kBlack);
  };
  pct_hist.SetDrawWidth(2);
  mark(kingman, "4Ne(1-1/n) = " + FormatNumber(kingman, "0.0", decimal), kKingman);
  mark(exact, "exact = " + FormatNumber(exact, "0.0", decimal), kExact);
  if (const std::optional<double> mean = tally.MeanTmrca()) {
    mark(*mean, "mean = " + FormatNumber(*mean, "0.0", decimal), kMean);
  }
  pct_hist.SetDrawWidth(1);
}

DataTable GenealogyTable(const Genealogy& genealogy, std::int64_t generations) {
  if (genealogy.mergers.empty()) return {};
  DataTable table({"node", "gen.", "joins"});
  int node = genealogy.sample_size;
  for (const CoalescentMerger& merger : genealogy.mergers) {
    // Incremented first, so mergers are numbered from n + 1, matching the 1-based child numbers
    // written below.
    ++node;
    // Mergers after G are left out, as on the plot; generation order lets the loop stop here.
    if (merger.generation > generations) break;
    std::string joins;
    for (const int child : merger.children) {
      if (!joins.empty()) joins.push_back(' ');
      joins += std::to_string(child + 1);
    }
    table.AddRow({std::int64_t{node}, merger.generation, std::move(joins)});
  }
  return table;
}

DataTable TmrcaHistogramTable(const CoalescenceTally& tally) {
  // Unlike the plot, every bin gets a row, empty ones included.
  if (tally.runs.empty()) return {};
  const TmrcaBins bins = BinTmrca(tally);
  DataTable table({"TMRCA from", "TMRCA to", "runs"});
  for (std::size_t b = 0; b < bins.counts.size(); ++b) {
    table.AddRow({static_cast<double>(b) * bins.width, static_cast<double>(b + 1) * bins.width,
                  std::int64_t{bins.counts[b]}});
  }
  return table;
}

DataTable CoalescenceTable(const CoalescenceHistory& history) {
  DataTable table({"run", "n", "Ne", "G", "TMRCA", "merger", "merger gen.", "lineages joined"});
  // Run numbers go on across tallies, as in the report.
  std::int64_t number = 0;
  for (const CoalescenceTally& tally : history.tallies) {
    for (const CoalescenceRecord& run : tally.runs) {
      const TableRow key{++number, std::int64_t{run.settings.lineages},
                         std::int64_t{run.settings.effective_size},
                         std::int64_t{run.settings.generations}, run.tmrca};
      std::int64_t merger = 0;
      for (const CoalescentMerger& m : run.mergers) {
        // Each merger takes a row repeating the run's five key columns.
        TableRow row = key;
        row.insert(row.end(),
                   {++merger, m.generation, static_cast<std::int64_t>(m.children.size())});
        table.AddRow(std::move(row));
      }
      if (run.mergers.empty()) {
        TableRow row = key;
        // A run without mergers still gets one row, its merger columns empty strings.
        row.resize(8, std::string());
        table.AddRow(std::move(row));
      }
    }
  }
  return table;
}

std::string CoalescenceReport(const CoalescenceHistory& history, char decimal) {
  ReportWriter out(decimal);
  out.Write("Coalescence", Sep::kEndLine);
  // Not reset per tally, so run numbers match CoalescenceTable's.
  std::int32_t number = 0;
  for (const CoalescenceTally& tally : history.tallies) {
    out.EndLine();
    out.Write("Number of lineages sampled : ", Sep::kDirect);
    out.Write(static_cast<std::int32_t>(tally.lineages), Sep::kEndLine);
    out.Write("Effective population size (Ne) : ", Sep::kDirect);
    out.Write(static_cast<std::int32_t>(tally.effective_size), Sep::kEndLine);
    out.Write("Runs : ", Sep::kDirect);
    out.Write(static_cast<std::int32_t>(tally.runs.size()), Sep::kEndLine);
    out.Write("Mean time to the most recent common ancestor : ", Sep::kDirect);
    out.Write(MeanTmrcaText(tally, decimal), Sep::kEndLine);
    out.Write("Expected time, exact for this model : ", Sep::kDirect);
    out.Write(ExactTmrcaText(tally.lineages, tally.effective_size, decimal), Sep::kEndLine);
    out.Write("Expected time, Kingman's coalescent 4Ne(1-1/n) : ", Sep::kDirect);
    out.Write(KingmanTmrcaText(tally.lineages, tally.effective_size, decimal), Sep::kEndLine);
    out.EndLine();
    for (const char* heading : {"run", "n", "Ne", "G", "TMRCA"}) out.Write(heading, Sep::kNextZone);
    out.Write("each merger: generation, lineages joined", Sep::kEndLine);
    for (const CoalescenceRecord& run : tally.runs) {
      out.Write(++number, Sep::kNextZone);
      out.Write(static_cast<std::int32_t>(run.settings.lineages), Sep::kNextZone);
      out.Write(static_cast<std::int32_t>(run.settings.effective_size), Sep::kNextZone);
      out.Write(static_cast<std::int32_t>(run.settings.generations), Sep::kNextZone);
      out.Write(static_cast<std::int32_t>(run.tmrca), Sep::kNextZone);
      // Each merger adds its generation and lineage count to the run's line.
      for (const CoalescentMerger& merger : run.mergers) {
        out.Write(static_cast<std::int32_t>(merger.generation), Sep::kNextZone);
        out.Write(static_cast<std::int32_t>(merger.children.size()), Sep::kNextZone);
      }
      out.EndLine();
    }
  }
  return out.Bytes();
}

}  // namespace maravel
