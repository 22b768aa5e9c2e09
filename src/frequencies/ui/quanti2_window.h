#pragma once

// frm_quanti2: allele frequencies from genotype frequencies. Typing into P(AA)
// or P(Aa) recomputes P(aa) and p at once, and p and q follow each other until
// their texts settle. "Ok" takes the boxes into the window's stored values
// (an empty box keeps the stored value), refuses frequencies above 1 and
// otherwise marks the population on the chart of the Hardy-Weinberg curves,
// where the points accumulate.

#include <QWidget>
#include <memory>

#include "frequencies/quantification.h"
#include "shell/ui/form_window.h"

class QLineEdit;

namespace maravel {

namespace Ui {
class Quanti2Window;
}

class Quanti2Window : public FormWindow<Ui::Quanti2Window> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_quanti2";
  explicit Quanti2Window(const ToolContext& context, QWidget* parent = nullptr);
  ~Quanti2Window() override;

 private:
  void GenotypesTyped();
  // Sets `box` to the complement of `source` unless it already shows it.
  void Exchange(QLineEdit* source, QLineEdit* box);
  void cmd_ok_Click();

  Quanti2State m_state;
  // Guards the p/q exchange against texts that never settle.
  int m_exchange_depth = 0;
};

}  // namespace maravel
