#pragma once

// The assortative windows on the desktop: the shared Designer form, under
// each window's own name, over an AssortPresenter, which holds everything
// they do. The window keeps only what a form cannot say: the generations
// spinner's box steps it from the keyboard.

#include <QWidget>
#include <array>
#include <memory>

#include "assortative/assort_presenter.h"
#include "shell/ui/form_window.h"

class QLabel;
class QScrollBar;
class QKeyEvent;

namespace maravel {

class MatingMatrixPanel;

namespace Ui {
class AssortWindowBase;
}

// What the companion views' buttons open: the Cartesian view of the shared
// history and the equilibrium view of a model.
AssortPresenter::Views AssortViews(const ToolContext& context);

// Steps `spinner` as Up, Down, PageUp and PageDown in its box do; false for
// any other key.
bool StepSpinnerFromKey(QScrollBar& spinner, const QKeyEvent& key);

class AssortWindow : public PresenterWindow<Ui::AssortWindowBase> {
 public:
  AssortWindow(const ToolContext& context, const char* form_name, const MakePresenter& make);
  ~AssortWindow() override;

 protected:
  // The generations spinner takes no focus: its read-only box steps it from
  // the keyboard, as the boxes of the other windows' spinners do.
  bool eventFilter(QObject* watched, QEvent* event) override;

  MatingMatrixPanel& Matrix();
};

// The restricted-mating window's own base until it has a presenter.
class AssortWindowBase : public FormWindow<Ui::AssortWindowBase> {
  Q_OBJECT

 public:
  AssortWindowBase(const ToolContext& context, const char* form_name, QWidget* parent);
  ~AssortWindowBase() override;

  bool HasRun() const { return m_has_run; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The model "Ok" runs, or the refusals that end the command.
  virtual AssortModelChoice ModelForRun() = 0;
  // Called after the inputs are read, before they are checked.
  virtual void TakeLinkPoints(bool checked) = 0;
  virtual bool LinkPoints() const = 0;
  // Called just before the model runs.
  virtual void BeforeRun() {}
  // The model of the equilibrium view.
  virtual AssortModel EquilibriumModel() const = 0;
  virtual void cmd_savefile_Click() {}

  void cmd_ok_Click();
  // "Clear Screen": the triangle only, unless a window says otherwise.
  virtual void cmd_clear_Click();
  void SaveReport();

  MatingMatrixPanel* m_matrix;
  WidgetForm m_widgets{*this};
  DesktopFiles m_files{m_context.interaction, m_widgets};
  MatingMatrix m_marks{m_widgets, m_files};
  bool m_has_run = false;

 private:
  void cmd_equilibrium_Click();

  std::array<QLabel*, 5> m_values{};  // lbl_value1 .. lbl_value5
};

}  // namespace maravel
