#pragma once

// The magnitude-of-D window. "Ok" stores r at once, checks D0, r and T,
// clears the chart when T changed since the last curve or D0 has the other
// sign than the window's reference D, then lets the Linkage model fill the
// program-wide decay series and draw one more curve, in a colour drawn from
// the freshly reseeded generator. "Save file" reads the three boxes as they
// stand and the series of the last run.

#include <QWidget>
#include <memory>

#include "linkage/magnitude_d.h"
#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class MagnitudeDWindow;
}

class MagnitudeDWindow : public FormWindow<Ui::MagnitudeDWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_magD";

  explicit MagnitudeDWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~MagnitudeDWindow() override;

 private:
  void cmd_ok_Click();
  void cmd_savefile_Click();
  void cmd_savepic_Click();
  void cmd_clear_Click();

  bool HasDecayData = false;
  double ReferenceD = 0;
};

}  // namespace maravel
