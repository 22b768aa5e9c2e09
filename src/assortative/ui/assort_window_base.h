#pragma once

// What the four assortative windows share: the mating matrix, the inputs
// P(AA), P(Aa) and the generations spinner, "Ok", the genotype triangle with
// its result tab and progress bar, and the save, clear and companion buttons.
// "Ok" reads and checks the inputs, draws the triangle over what is there,
// runs the model into the shared history (ProgramState::assortative()), shows
// the last generation in the labels and draws the path; the Cartesian and
// equilibrium buttons open the companion views of that history and model.
// Each window decides which model runs, whether points are linked and what
// "Save file" does.

#include <QWidget>
#include <array>
#include <optional>

#include "assortative/assortative.h"
#include "shell/ui/tool_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace maravel {

class MatingMatrixPanel;
class PlotWidget;

struct AssortModel {
  RestrictionKind kind;
  int type;
};

class AssortWindowBase : public QWidget {
  Q_OBJECT

 public:
  AssortWindowBase(const ToolContext& context, const char* form_name, QWidget* parent);

  bool HasRun() const { return m_has_run; }

 protected:
  // The model "Ok" runs, or nullopt when the command must end (the window
  // has told the user why).
  virtual std::optional<AssortModel> ModelForRun() = 0;
  // Called after the inputs are read, before they are checked.
  virtual void TakeLinkPoints(bool checked) = 0;
  virtual bool LinkPoints() const = 0;
  // Called just before the model runs.
  virtual void BeforeRun() {}
  // The model of the equilibrium view.
  virtual AssortModel EquilibriumModel() const = 0;
  virtual void SaveFile() {}

  void Ok();
  // "Clear Screen": the triangle only, unless a window says otherwise.
  virtual void ClearScreen();
  void SaveReport();

  ToolContext m_context;
  bool m_has_run = false;

  QLabel* lbl_guide;
  MatingMatrixPanel* m_matrix;
  QGroupBox* fra_main;
  QLineEdit* txt_d;
  QLineEdit* txt_h;
  QLineEdit* txt_gentorun;
  QScrollBar* upd_gen_assort;
  QCheckBox* chk_points;
  QPushButton* cmd_ok;
  PlotWidget* pct_triangle;
  QTabWidget* sst_assortative;
  std::array<QLabel*, 5> m_values{};
  QProgressBar* pgb_status;
  QPushButton* cmd_savepic;
  QPushButton* cmd_savefile;
  QPushButton* cmd_clear;
  QPushButton* cmd_cartesian;
  QPushButton* cmd_equilibrium;
};

}  // namespace maravel
