#pragma once

// frm_assort: forbidden or sterile mating types chosen by clicking the
// circles of the mating matrix (or with Space on them, which Tab reaches in
// reading order). The menu entry sets the kind (ModeFlags) and
// the captions; "Ok" recognises the marks as one of the fourteen model types,
// counts the run (AssortRunCounter numbers the equilibrium windows) and runs
// the model of the common assortative flow under the current kind; the path
// is linked when "Link points" is checked (ModeFlags::AssortLinkPoints). The
// marks stay until the window is closed.

#include "assortative/ui/assort_window_base.h"

namespace maravel {

class RestrictedMatingWindow : public AssortWindowBase {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_assort";
  explicit RestrictedMatingWindow(const ToolContext& context, QWidget* parent = nullptr);

  // What the menu entries "Forbidden" and "Sterile" show for their kind.
  void ApplyKind(RestrictionKind kind);
  int RestrictedModelType() const { return m_model_type; }

 protected:
  AssortModelChoice ModelForRun() override;
  void TakeLinkPoints(bool checked) override;
  bool LinkPoints() const override;
  void BeforeRun() override;
  AssortModel EquilibriumModel() const override;
  void cmd_savefile_Click() override { SaveReport(); }
  void cmd_clear_Click() override;

 private:
  // Recognises the marks as a model type; refused when they are no model.
  [[nodiscard]] Refusals modelAssign();

  int m_model_type = 0;
};

}  // namespace maravel
