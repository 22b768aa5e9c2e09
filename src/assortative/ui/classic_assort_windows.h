#pragma once

// frm_assortP, frm_assortN, frm_assortD: the complete assortative mating
// models (positive with and without dominance, negative) on the genotype
// triangle. They follow the common assortative flow with a fixed model under
// forbidden exclusion, show it on a matrix that does not react to clicks and
// keep their own link-points flag. Only frm_assortD writes the report; every
// "Equilibrium points" works before any run, since the view has its own
// starting populations.

#include <QString>

#include "assortative/ui/assort_window_base.h"

class QStatusBar;

namespace maravel {

class ClassicAssortWindow : public AssortWindowBase {
  Q_OBJECT

 public:
  struct Design {
    const char* form_name;
    int type;
    QString filled_legend;
    QString points_tooltip;
    QString equilibrium_tooltip;
    bool writes_report;
    bool status_bar;
  };
  ClassicAssortWindow(const ToolContext& context, const Design& design, QWidget* parent);

 protected:
  AssortModelChoice ModelForRun() override;
  void TakeLinkPoints(bool checked) override { m_link_points = checked; }
  bool LinkPoints() const override { return m_link_points; }
  AssortModel EquilibriumModel() const override;
  void cmd_savefile_Click() override;

 private:
  Design m_design;
  bool m_link_points = false;
  QStatusBar* StatusBar1 = nullptr;
};

// "Positive w/ dominance": type 1 (positiveDominance).
class PositiveDominanceWindow : public ClassicAssortWindow {
 public:
  static constexpr const char* kFormName = "frm_assortP";
  explicit PositiveDominanceWindow(const ToolContext& context, QWidget* parent = nullptr);
};

// "Positive w/o dominance": type 2 (positiveNoDominance).
class PositiveNoDominanceWindow : public ClassicAssortWindow {
 public:
  static constexpr const char* kFormName = "frm_assortN";
  explicit PositiveNoDominanceWindow(const ToolContext& context, QWidget* parent = nullptr);
};

// "Negative (Dissassortative matings)": type 12 (disAssortative).
class DisassortativeWindow : public ClassicAssortWindow {
 public:
  static constexpr const char* kFormName = "frm_assortD";
  explicit DisassortativeWindow(const ToolContext& context, QWidget* parent = nullptr);
};

}  // namespace maravel
