#pragma once

// The companion chart of the two-locus window. The two-locus window opens it
// and hands it the observed and expected values read from its own boxes; each
// call draws the bars again over what `pct_histo` already shows.

#include <QWidget>
#include <memory>

#include "linkage/two_loci.h"
#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class LinkageHistogramWindow;
}

class LinkageHistogramWindow : public FormWindow<Ui::LinkageHistogramWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_linkhisto";

  explicit LinkageHistogramWindow(const ToolContext& context, QWidget* parent = nullptr);
  ~LinkageHistogramWindow() override;

  void Draw(const GameteArray& observed, const GameteArray& expected);

 private:
  void cmd_savepic_Click();
};

}  // namespace maravel
