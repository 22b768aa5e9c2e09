/*
 * Implements the three complete assortative windows on one presenter that differs only by its
 * Design: the model type, the caption for filled circles and whether "Save" writes a report. The
 * constructor shows the marks of the type's allowed matings and hides the guide label. Every run
 * and every equilibrium view then use the same model under forbidden exclusion, so nothing the
 * user clicks changes it.
 */
#include "assortative/classic_assort_presenter.h"

#include <utility>

#include "common/form.h"

namespace maravel {

ClassicAssortPresenter::ClassicAssortPresenter(const Face& face, AssortativeState& state,
                                               Views views, const Design& design)
    : AssortPresenter(face, state, std::move(views)), m_design(design) {
  m_matrix.SetMarks(MarksOfMatings(AllowedMatingsOf(design.type)));
  m_matrix.SetLegend(design.filled_legend, "not occurring");
  // No instruction above a matrix that only shows the model.
  m_form.SetVisible("lbl_guide", false);
}

// The refusals are left default-constructed, because the model comes from the Design and not from
// marks the user set.
AssortModelChoice ClassicAssortPresenter::ModelForRun() { return {{}, EquilibriumModel()}; }

AssortModel ClassicAssortPresenter::EquilibriumModel() const {
  return AssortModel{RestrictionKind::kForbidden, m_design.type};
}

// Of the three designs built below, only the disassortative one sets writes_report, so "Save" does
// nothing in the two positive windows.
void ClassicAssortPresenter::cmd_savefile_Click() {
  if (m_design.writes_report) SaveReport();
}

PositiveDominancePresenter::PositiveDominancePresenter(const Face& face, AssortativeState& state,
                                                       Views views)
    : ClassicAssortPresenter(face, state, std::move(views), {1, "occurring", false}) {}

PositiveNoDominancePresenter::PositiveNoDominancePresenter(const Face& face,
                                                           AssortativeState& state, Views views)
    : ClassicAssortPresenter(face, state, std::move(views), {2, "occuring", false}) {}

DisassortativePresenter::DisassortativePresenter(const Face& face, AssortativeState& state,
                                                 Views views)
    : ClassicAssortPresenter(face, state, std::move(views), {12, "occurring", true}) {}

}  // namespace maravel
