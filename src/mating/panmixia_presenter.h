#pragma once

// frm_panmixia: one generation of random mating at an autosomal locus. "Ok"
// reads P(AA) and P(Aa), checks them with the genotype check and marks the
// typed composition (red) and its Hardy-Weinberg composition (blue) on the
// triangle, joined by a line; the marks accumulate until "Clear Screen" and
// the result frame shows the last accepted composition. Each time the window
// becomes active it draws the triangle again over what is there and puts the
// focus on P(AA).

#include <string_view>

#include "common/presenter.h"

namespace maravel {

class PanmixiaPresenter : public Presenter {
 public:
  static constexpr const char* kFormName = "frm_panmixia";
  // The title of the dialog that saves the triangle's picture.
  static constexpr const char* kSavePictureTitle = "Save (Panmixia)";
  explicit PanmixiaPresenter(const Face& face);

  void PointerMove(std::string_view plot, double x, double y) override;

 private:
  void Form_Activate();
  void cmd_ok_Click();
  void cmd_clear_Click();
  void cmd_save_picture_Click();
};

}  // namespace maravel
