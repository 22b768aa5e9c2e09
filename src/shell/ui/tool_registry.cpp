#include "shell/ui/tool_registry.h"

#include "assortative/ui/classic_assort_windows.h"
#include "assortative/ui/restricted_mating_window.h"
#include "drift/ui/drift_window.h"
#include "drift/ui/freqmut_window.h"
#include "drift/ui/muller_window.h"
#include "drifttheory/ui/coalesce_window.h"
#include "drifttheory/ui/htime_window.h"
#include "drifttheory/ui/markov_window.h"
#include "flow/ui/continent_island_window.h"
#include "flow/ui/fstat_window.h"
#include "flow/ui/gene_flow_window.h"
#include "flow/ui/two_island_window.h"
#include "flow/ui/wahlund_window.h"
#include "frequencies/ui/chi_window.h"
#include "frequencies/ui/quanti2_window.h"
#include "linkage/ui/linkage_window.h"
#include "linkage/ui/magnitude_d_window.h"
#include "mating/ui/inbreeding_window.h"
#include "mating/ui/panmixia_window.h"
#include "mating/ui/parabola_window.h"
#include "mating/ui/xlinked_window.h"
#include "molecular/ui/mol_window.h"
#include "selection/ui/mutation_window.h"
#include "selection/ui/selection_window.h"
#include "selection/ui/twomut_window.h"
#include "shell/program_state.h"
#include "shell/ui/launcher.h"

namespace maravel {

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;

  // Allele and genotype frequencies, random mating.
  commands[QStringLiteral("quantitwo_mnu")] = [](Launcher& l) {
    l.Open(QStringLiteral("frm_quanti2"), [&l] { return MakeQuanti2Window(l.context()); });
  };
  commands[QStringLiteral("mnu_chi")] = [](Launcher& l) {
    l.Open(QStringLiteral("frm_chi"), [&l] { return MakeChiWindow(l.context()); });
  };
  commands[QStringLiteral("mnu_autosomic")] = [](Launcher& l) {
    l.Open(QStringLiteral("frm_panmixia"), [&l] { return MakePanmixiaWindow(l.context()); });
  };
  commands[QStringLiteral("mnu_xlinked")] = [](Launcher& l) {
    l.Open(QStringLiteral("frm_xlinked"), [&l] { return MakeXLinkedWindow(l.context()); });
  };
  commands[QStringLiteral("mnu_parabola")] = [](Launcher& l) {
    l.Open(QStringLiteral("frm_parabola"), [&l] { return MakeParabolaWindow(l.context()); });
  };
  // Assortative and restricted mating.
  commands[QStringLiteral("mnu_positive")] = [](Launcher& l) { l.Open<PositiveDominanceWindow>(); };
  commands[QStringLiteral("mnu_positiveWO")] = [](Launcher& l) {
    l.Open<PositiveNoDominanceWindow>();
  };
  commands[QStringLiteral("mnu_negative")] = [](Launcher& l) { l.Open<DisassortativeWindow>(); };
  commands[QStringLiteral("mnu_assortative_forbidden")] = [](Launcher& l) {
    RestrictedMatingWindow* window = l.Open<RestrictedMatingWindow>();
    l.state().flags().restrictionKind = RestrictionKind::kForbidden;
    l.state().flags().AssortLinkPoints = true;
    window->ApplyKind(RestrictionKind::kForbidden);
  };
  commands[QStringLiteral("mnu_assortative_sterile")] = [](Launcher& l) {
    l.state().flags().restrictionKind = RestrictionKind::kSterile;
    RestrictedMatingWindow* window = l.Open<RestrictedMatingWindow>();
    l.state().flags().AssortLinkPoints = true;
    window->ApplyKind(RestrictionKind::kSterile);
  };
  // "Inbreeding" has no items under it: the heading itself opens the window.
  commands[QStringLiteral("mnu_inbreed")] = [](Launcher& l) {
    l.Open(QStringLiteral("frm_inbreeding"), [&l] { return MakeInbreedingWindow(l.context()); });
  };

  // Drift.
  commands[QStringLiteral("mnu_drift2")] = [](Launcher& l) {
    l.state().flags().DriftWithSelection = false;
    l.Open<DriftWindow>()->ShowSelectionFrame(false);
  };
  commands[QStringLiteral("mnu_drift_soft")] = [](Launcher& l) {
    l.state().flags().DriftWithSelection = true;
    l.Open<DriftWindow>()->ShowSelectionFrame(true);
  };
  commands[QStringLiteral("mnu_driftmut")] = [](Launcher& l) {
    l.state().flags().DriftWithMutation = true;
    l.Open<DriftWindow>()->ShowMutationFrameInFitnessPlace();
  };
  commands[QStringLiteral("mnu_driftmutsel")] = [](Launcher& l) {
    l.state().flags().DriftWithSelection = true;
    l.state().flags().DriftWithMutation = true;
    DriftWindow* window = l.Open<DriftWindow>();
    window->ShowSelectionFrame(true);
    window->ShowMutationFrame();
  };
  commands[QStringLiteral("mnu_markov")] = [](Launcher& l) { l.Open<MarkovWindow>(); };
  commands[QStringLiteral("mnu_coalescence")] = [](Launcher& l) { l.Open<CoalesceWindow>(); };

  // Effective population size.
  commands[QStringLiteral("mnu_htime")] = [](Launcher& l) { l.Open<HTimeWindow>(); };

  // Selection and mutation.
  commands[QStringLiteral("mnu_general_sel")] = [](Launcher& l) { l.Open<SelectionWindow>(); };
  commands[QStringLiteral("mnu_frequency_sel")] = [](Launcher& l) {
    l.state().flags().FrequencyDependentSelection = true;
    l.Open<SelectionWindow>()->ApplyFrequencyDependentMode();
  };
  commands[QStringLiteral("mnu_cmut")] = [](Launcher& l) { l.Open<MutationWindow>(); };
  commands[QStringLiteral("mnu_twomut")] = [](Launcher& l) { l.Open<TwoWayMutationWindow>(); };
  commands[QStringLiteral("mnu_smut")] = [](Launcher& l) { l.Open<FreqMutWindow>(); };

  // "Muller's Ratchet" has no items under it: the heading itself opens the window.
  commands[QStringLiteral("mnu_muller")] = [](Launcher& l) { l.Open<MullerWindow>(); };

  // Gene flow and subdivision, linkage disequilibrium.
  commands[QStringLiteral("mnu_contisland")] = [](Launcher& l) { l.Open<ContinentIslandWindow>(); };
  commands[QStringLiteral("mnu_twoisland")] = [](Launcher& l) { l.Open<TwoIslandWindow>(); };
  commands[QStringLiteral("mnu_f")] = [](Launcher& l) { l.Open<FStatWindow>(); };
  commands[QStringLiteral("mnu_geneflow")] = [](Launcher& l) { l.Open<GeneFlowWindow>(); };
  commands[QStringLiteral("mnu_wahlund")] = [](Launcher& l) { l.Open<WahlundWindow>(); };
  commands[QStringLiteral("twoloci_mnu")] = [](Launcher& l) { l.Open<LinkageWindow>(); };
  commands[QStringLiteral("mnu_magD")] = [](Launcher& l) { l.Open<MagnitudeDWindow>(); };

  // Molecular population genetics: a top-level item with no items under it.
  commands[QStringLiteral("mnu_mol")] = [](Launcher& l) { l.Open<MolWindow>(); };
  return commands;
}

}  // namespace maravel
