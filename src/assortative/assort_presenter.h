#pragma once

// What the four assortative windows share: the mating matrix, the inputs
// P(AA), P(Aa) and the generations spinner, "Ok", the genotype triangle with
// its result tab and progress bar, and the save, clear and companion buttons.
// "Ok" reads and checks the inputs, draws the triangle over what is there,
// runs the model into the shared history (the AssortativeState it is given),
// shows the last generation in the labels and draws the path; the Cartesian
// and equilibrium buttons open the companion views of that history and model.
// Each window decides which model runs, whether points are linked and what
// "Save file" does.

#include <functional>

#include "assortative/assortative.h"
#include "assortative/mating_matrix.h"
#include "common/presenter.h"

namespace maravel {

struct AssortModel {
  RestrictionKind kind = RestrictionKind::kForbidden;
  int type = 0;
};

// The model "Ok" is to run, or why there is none.
struct AssortModelChoice {
  Refusals refusals;
  AssortModel model;
};

class AssortPresenter : public Presenter {
 public:
  // What the face opens for the companion views' buttons.
  struct Views {
    std::function<void()> cartesian;
    std::function<void(const AssortModel& model)> equilibrium;
  };

  AssortPresenter(const Face& face, AssortativeState& state, Views views);

  bool HasRun() const { return m_has_run; }

 protected:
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

  AssortativeState& m_state;
  MatingMatrix m_matrix;
  bool m_has_run = false;

 private:
  void cmd_equilibrium_Click();

  Views m_views;
};

}  // namespace maravel
