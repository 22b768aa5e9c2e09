#pragma once

// frm_mol on the desktop: its Designer form over MolPresenter, which holds
// what the window does. The window gives the presenter what only the desktop
// has (see MolServices): the aligner (AlignerRunner), files copied beside the
// chosen one, and the sequence pane, a text pane whose successor a run fills
// out of sight and then puts in its place.

#include <QString>
#include <QWidget>

#include "molecular/mol_presenter.h"
#include "molecular/ui/aligner_runner.h"
#include "shell/ui/form_window.h"

namespace maravel {

namespace Ui {
class MolWindow;
}

class MolWindow : public PresenterWindow<Ui::MolWindow> {
  Q_OBJECT

 public:
  explicit MolWindow(const ToolContext& context);
  ~MolWindow() override;

  // The aligner this window runs; tests point it at stand-ins.
  AlignerRunner& Aligner() { return *m_aligner; }
  const SequenceSet& Sequences() const { return m_presenter->Sequences(); }
  QString SequenceFilePath() const;
  QString AlignedFilePath() const;

 private:
  // What the window makes before its presenter and hands to it.
  struct Building;
  MolWindow(const ToolContext& context, Building&& building);

  AlignerRunner* m_aligner = nullptr;
  const MolPresenter* m_presenter = nullptr;
};

QWidget* MakeMolWindow(const ToolContext& context);

}  // namespace maravel
