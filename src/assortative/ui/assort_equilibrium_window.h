#pragma once

// frm_assortEqui: the equilibrium picture of one mating model. Several may
// be open, each numbered by the restricted-mating run count at the time of
// its request; a request finds the open window of that number or adds a new
// one, draws the model's paths and markers into it with linked points, then
// the triangle and parabola on top. The window has no commands; its drawing
// accumulates until it is closed.

#include <QWidget>
#include <memory>

#include "assortative/assortative.h"
#include "shell/ui/form_window.h"

namespace maravel {

class PlotWidget;

namespace Ui {
class AssortEquilibriumWindow;
}

class AssortEquilibriumWindow : public FormWidget<Ui::AssortEquilibriumWindow> {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frm_assortEqui";
  explicit AssortEquilibriumWindow(int number, QWidget* parent = nullptr);
  ~AssortEquilibriumWindow() override;

  int Number() const { return m_number; }
  PlotWidget* Surface() const;

 private:
  int m_number;
};

// "Equilibrium points" of an assortative window: the view of (kind, type)
// into the equilibrium window numbered by AssortRunCounter.
AssortEquilibriumWindow* RequestEquilibriumView(const ToolContext& context, RestrictionKind kind,
                                                int type);

}  // namespace maravel
