#pragma once

// frm_parabola: De Finetti's parabola. The static triangle and the key figure
// are drawn once when the window is built. "Interact" uncovers the interactive
// surface over the static triangle; each mouse press on it clears it, redraws
// the triangle and, for a press inside the triangle, draws the construction
// that reads the composition off the three sides. Nothing is stored.

#include <string_view>

#include "common/presenter.h"

namespace maravel {

class ParabolaPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_parabola";
  explicit ParabolaPresenter(const Face& face);

  void PointerDown(std::string_view plot, double x, double y) override;

 private:
  void cmd_show_Click();
  void pct_anim_GotFocus();
  void pct_anim_MouseDown(double x, double y);
};

}  // namespace maravel
