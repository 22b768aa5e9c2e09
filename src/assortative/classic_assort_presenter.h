#pragma once

// frm_assortP, frm_assortN, frm_assortD: the complete assortative mating
// models (positive with and without dominance, negative) on the genotype
// triangle. They follow the common assortative flow with a fixed model under
// forbidden exclusion, show it on a matrix that does not react to clicks and
// keep their own link-points flag. Only frm_assortD writes the report; every
// "Equilibrium points" works before any run, since the view has its own
// starting populations.

#include "assortative/assort_presenter.h"

namespace maravel {

class ClassicAssortPresenter : public AssortPresenter {
 public:
  struct Design {
    int type;
    const char* filled_legend;
    bool writes_report;
  };
  ClassicAssortPresenter(const Face& face, AssortativeState& state, Views views,
                         const Design& design);

 protected:
  AssortModelChoice ModelForRun() override;
  void TakeLinkPoints(bool checked) override { m_link_points = checked; }
  bool LinkPoints() const override { return m_link_points; }
  AssortModel EquilibriumModel() const override;
  void cmd_savefile_Click() override;

 private:
  Design m_design;
  bool m_link_points = false;
};

// "Positive w/ dominance": type 1 (positiveDominance).
class PositiveDominancePresenter : public ClassicAssortPresenter {
 public:
  static constexpr const char* kFormName = "frm_assortP";
  PositiveDominancePresenter(const Face& face, AssortativeState& state, Views views);
};

// "Positive w/o dominance": type 2 (positiveNoDominance).
class PositiveNoDominancePresenter : public ClassicAssortPresenter {
 public:
  static constexpr const char* kFormName = "frm_assortN";
  PositiveNoDominancePresenter(const Face& face, AssortativeState& state, Views views);
};

// "Negative (Dissassortative matings)": type 12 (disAssortative).
class DisassortativePresenter : public ClassicAssortPresenter {
 public:
  static constexpr const char* kFormName = "frm_assortD";
  DisassortativePresenter(const Face& face, AssortativeState& state, Views views);
};

}  // namespace maravel
