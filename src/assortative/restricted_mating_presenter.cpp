/*
 * Presenter of the restricted-mating window. A press on a circle, from the circle's click event or
 * a left press on the matrix surface, toggles one mark and redisplays the marks. On a run,
 * modelAssign recognises the marks as a model type and BeforeRun counts the run in the shared
 * state. The equilibrium model pairs the program-wide kind, read through a reference when it is
 * needed, with the last recognised type.
 */
#include "assortative/restricted_mating_presenter.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "common/form.h"

namespace maravel {

RestrictedMatingPresenter::RestrictedMatingPresenter(const Face& face, AssortativeState& state,
                                                     Views views, bool& link_points,
                                                     const RestrictionKind& kind)
    : AssortPresenter(face, state, std::move(views)), m_link_points(link_points), m_kind(kind) {
  m_form.SetEnabled("cmd_equilibrium", false);
  for (int k = 1; k <= 9; ++k) {
    On(Event::kClick, MatingMatrix::CircleName(k), [this, k] { sha_assortcircle_Click(k); });
  }
}

void RestrictedMatingPresenter::ApplyKind(RestrictionKind kind) {
  if (kind == RestrictionKind::kForbidden) {
    m_matrix.SetLegend("allowed", "forbidden");
    m_form.SetText("lbl_guide",
                   "Choose the mating types that should be forbidden in the population by "
                   "clicking on the circles below");
  } else {
    m_matrix.SetLegend("fertile", "sterile");
    m_form.SetText("lbl_guide",
                   "Choose the mating types that should be sterile in the population by "
                   "clicking on the circles below");
  }
}

void RestrictedMatingPresenter::PointerPress(std::string_view plot, Button button, double x,
                                             double y) {
  // Only left presses on pct_matrix count; a press that MatingCircleAt places on no circle changes
  // nothing.
  if (plot != MatingMatrix::kPlot || button != Button::kLeft) return;
  if (const std::optional<int> circle = MatingCircleAt(x, y)) sha_assortcircle_Click(*circle);
}

void RestrictedMatingPresenter::sha_assortcircle_Click(int circle) {
  // Works on a copy so that SetMarks both stores and displays the toggled marks in one step.
  MatingMarks marks = m_matrix.Marks();
  ToggleMatingCircle(marks, circle);
  m_matrix.SetMarks(marks);
}

Refusals RestrictedMatingPresenter::modelAssign() {
  const RestrictedModelChoice choice = ChooseRestrictedModel(ReadMatingCircles(m_matrix.Marks()));
  // Marks that are no model leave the last recognised type in place, so the
  // equilibrium view still shows the model of the last run.
  if (choice.refusals.empty()) m_model_type = choice.type;
  return choice.refusals;
}

AssortModelChoice RestrictedMatingPresenter::ModelForRun() {
  return {modelAssign(), EquilibriumModel()};
}

void RestrictedMatingPresenter::BeforeRun() {
  // The counter stops at its largest value rather than wrap.
  std::int16_t& counter = m_state.AssortRunCounter;
  // Once the counter reaches 32767 later runs keep that number, so equilibrium requests find and
  // reuse the window of that number instead of numbering one negatively.
  if (counter < std::numeric_limits<std::int16_t>::max()) ++counter;
}

void RestrictedMatingPresenter::cmd_clear_Click() {
  AssortPresenter::cmd_clear_Click();
  // Besides the common clear, empties the boxes txt_d and txt_h.
  m_form.SetText("txt_d", "");
  m_form.SetText("txt_h", "");
}

AssortModel RestrictedMatingPresenter::EquilibriumModel() const {
  return AssortModel{m_kind, m_model_type};
}

}  // namespace maravel
