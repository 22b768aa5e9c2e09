#pragma once

// frm_assort: forbidden or sterile mating types chosen by clicking the
// circles of the mating matrix (or pressing them from the keyboard). The menu
// entry sets the kind (the program-wide flag it is given) and the captions
// (ApplyKind); "Ok" recognises the marks as one of the fourteen model types,
// counts the run (AssortRunCounter numbers the equilibrium windows) and runs
// the model of the common assortative flow under the current kind; the path
// is linked when "Link points" is checked (the program-wide link flag). The
// marks stay until the window is closed.

#include "assortative/assort_presenter.h"

namespace maravel {

class RestrictedMatingPresenter : public AssortPresenter {
 public:
  static constexpr const char* kFormName = "frm_assort";

  RestrictedMatingPresenter(const Face& face, AssortativeState& state, Views views,
                            bool& link_points, const RestrictionKind& kind);

  // What the menu entries "Forbidden" and "Sterile" show for their kind.
  void ApplyKind(RestrictionKind kind);
  int RestrictedModelType() const { return m_model_type; }

  void PointerPress(std::string_view plot, Button button, double x, double y) override;

 protected:
  AssortModelChoice ModelForRun() override;
  void TakeLinkPoints(bool checked) override { m_link_points = checked; }
  bool LinkPoints() const override { return m_link_points; }
  void BeforeRun() override;
  AssortModel EquilibriumModel() const override;
  void cmd_savefile_Click() override { SaveReport(); }
  void cmd_clear_Click() override;

 private:
  void sha_assortcircle_Click(int circle);
  // Recognises the marks as a model type; refused when they are no model.
  [[nodiscard]] Refusals modelAssign();

  bool& m_link_points;
  const RestrictionKind& m_kind;
  int m_model_type = 0;
};

}  // namespace maravel
