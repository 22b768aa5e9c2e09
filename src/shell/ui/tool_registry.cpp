/*
 * Builds the menu bar as one constant table. Each entry names the heading it stands under and
 * carries nothing (a heading), a function that opens a tool window, or a command the shell answers
 * itself. Most tool items use `OpenPresented`, which asks the launcher for the window registered
 * under the presenter's form name and supplies a factory that builds it from the launcher's
 * context. Items that own mode flags write them into the program state around that call, then
 * shape the window through the presenter it holds. `MenuEntries` hands the table out in order, and
 * `ToolCommands` picks out the window openers by entry name.
 */
#include "shell/ui/tool_registry.h"

#include "assortative/classic_assort_presenter.h"
#include "assortative/restricted_mating_presenter.h"
#include "assortative/ui/classic_assort_windows.h"
#include "assortative/ui/restricted_mating_window.h"
#include "drift/drift_presenter.h"
#include "drift/freqmut_presenter.h"
#include "drift/muller_presenter.h"
#include "drift/ui/drift_window.h"
#include "drift/ui/freqmut_window.h"
#include "drift/ui/muller_window.h"
#include "drifttheory/coalesce_presenter.h"
#include "drifttheory/htime_presenter.h"
#include "drifttheory/markov_presenter.h"
#include "drifttheory/ui/coalesce_window.h"
#include "drifttheory/ui/htime_window.h"
#include "drifttheory/ui/markov_window.h"
#include "flow/continent_island_presenter.h"
#include "flow/fstat_presenter.h"
#include "flow/gene_flow_presenter.h"
#include "flow/two_island_presenter.h"
#include "flow/ui/continent_island_window.h"
#include "flow/ui/fstat_window.h"
#include "flow/ui/gene_flow_window.h"
#include "flow/ui/two_island_window.h"
#include "flow/ui/wahlund_window.h"
#include "flow/wahlund_presenter.h"
#include "frequencies/chi_presenter.h"
#include "frequencies/quanti2_presenter.h"
#include "frequencies/ui/chi_window.h"
#include "frequencies/ui/quanti2_window.h"
#include "linkage/linkage_presenter.h"
#include "linkage/magnitude_d_presenter.h"
#include "linkage/ui/linkage_window.h"
#include "linkage/ui/magnitude_d_window.h"
#include "mating/inbreeding_presenter.h"
#include "mating/panmixia_presenter.h"
#include "mating/parabola_presenter.h"
#include "mating/ui/inbreeding_window.h"
#include "mating/ui/panmixia_window.h"
#include "mating/ui/parabola_window.h"
#include "mating/ui/xlinked_window.h"
#include "mating/xlinked_presenter.h"
#include "molecular/mol_presenter.h"
#include "molecular/ui/mol_window.h"
#include "selection/mutation_presenter.h"
#include "selection/selection_presenter.h"
#include "selection/twomut_presenter.h"
#include "selection/ui/mutation_window.h"
#include "selection/ui/selection_window.h"
#include "selection/ui/twomut_window.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"

namespace maravel {

namespace {

// The presenter P of its window, made by `Make` or brought forward.
template <class P, QWidget* (*Make)(const ToolContext&)>
P& OpenPresenter(Launcher& launcher) {
  // The factory lambda captures the launcher by reference and builds the window only when `Open`
  // calls it. The window `Open` returns is passed to `PresenterOf<P>` and the result is
  // dereferenced at once, so the window registered under `P::kFormName` must carry a `P`.
  return *PresenterOf<P>(launcher.Open(QString::fromLatin1(P::kFormName),
                                       [&launcher] { return Make(launcher.Context()); }));
}

// A menu item that opens that window.
template <class P, QWidget* (*Make)(const ToolContext&)>
void OpenPresented(Launcher& launcher) {
  // `P` and `Make` are template arguments, so each instantiation is a plain function of type
  // `void(Launcher&)` and fits the `ToolOpener` slot of a table entry. The opened window is not
  // used further.
  launcher.Open(QString::fromLatin1(P::kFormName),
                [&launcher] { return Make(launcher.Context()); });
}

// The Forbidden and Sterile items share this window. It is returned so that those items can reach
// its presenter afterwards.
QWidget* OpenRestrictedMating(Launcher& launcher) {
  return launcher.Open(QString::fromLatin1(RestrictedMatingPresenter::kFormName),
                       [&launcher] { return MakeRestrictedMatingWindow(launcher.Context()); });
}

// The menu bar is built in this order. An empty parent puts the entry on the bar itself, and an
// entry with caption "-" is a separator. The inline lambdas capture nothing; only then can they
// convert to the `ToolOpener` function pointer held in the variant and stay usable in a constexpr
// table.
constexpr MenuEntry kMenu[] = {
    // Allele and genotype frequencies, random mating.
    {"freqs_mnu", "", "Allele and Genotype Frequencies", {}},
    {"quantitwo_mnu", "freqs_mnu", "Quantifying: 2 Alleles",
     OpenPresented<Quanti2Presenter, MakeQuanti2Window>},
    {"mnu_chi", "freqs_mnu", "Chi-square calculation: 2 Alleles",
     OpenPresented<ChiPresenter, MakeChiWindow>},
    {"mnu_assortative", "", "Panmixia and Assortative matings", {}},
    {"mnu_autosomic", "mnu_assortative", "Autosomal",
     OpenPresented<PanmixiaPresenter, MakePanmixiaWindow>},
    {"mnu_xlinked", "mnu_assortative", "X-linked",
     OpenPresented<XLinkedPresenter, MakeXLinkedWindow>},
    {"mnu_parabola", "mnu_assortative", "De Finetti's Parabola",
     OpenPresented<ParabolaPresenter, MakeParabolaWindow>},
    {"sep1", "mnu_assortative", "-", {}},
    // Assortative and restricted mating.
    {"mnu_positive", "mnu_assortative", "Positive w/ dominance",
     OpenPresented<PositiveDominancePresenter, MakePositiveDominanceWindow>},
    {"mnu_positiveWO", "mnu_assortative", "Positive w/o dominance",
     OpenPresented<PositiveNoDominancePresenter, MakePositiveNoDominanceWindow>},
    {"mnu_negative", "mnu_assortative", "Negative (Dissassortative matings)",
     OpenPresented<DisassortativePresenter, MakeDisassortativeWindow>},
    {"mnu_assortative_forbidden", "mnu_assortative", "Forbidden",
     [](Launcher& l) {
       // This item stores the kind only after the window is open. The Sterile item below stores it
       // before opening. In both items `ApplyKind` then passes the kind to the presenter directly.
       QWidget* window = OpenRestrictedMating(l);
       l.State().Flags().restrictionKind = RestrictionKind::kForbidden;
       l.State().Flags().AssortLinkPoints = true;
       PresenterOf<RestrictedMatingPresenter>(window)->ApplyKind(RestrictionKind::kForbidden);
     }},
    {"mnu_assortative_sterile", "mnu_assortative", "Sterile",
     [](Launcher& l) {
       // The kind is in the program state before the window is opened or made.
       l.State().Flags().restrictionKind = RestrictionKind::kSterile;
       QWidget* window = OpenRestrictedMating(l);
       l.State().Flags().AssortLinkPoints = true;
       PresenterOf<RestrictedMatingPresenter>(window)->ApplyKind(RestrictionKind::kSterile);
     }},
    // Linkage disequilibrium.
    {"linkage_mnu", "", "Linkage Disequilibrium", {}},
    {"twoloci_mnu", "linkage_mnu", "Linkage: 2 loci, 4 alleles",
     OpenPresented<LinkagePresenter, MakeLinkageWindow>},
    {"mnu_magD", "linkage_mnu", "Magnitude of D",
     OpenPresented<MagnitudeDPresenter, MakeMagnitudeDWindow>},
    // Drift.
    {"mnu_drift", "", "Drift", {}},
    {"mnu_drift2", "mnu_drift", "Drift",
     [](Launcher& l) {
       // All four drift items resolve to the same window through `DriftPresenter::kFormName`. Each
       // item writes its flags and then chooses which frames the window shows, so the last item
       // chosen decides the window's layout.
       l.State().Flags().DriftWithSelection = false;
       OpenPresenter<DriftPresenter, MakeDriftWindow>(l).ShowSelectionFrame(false);
     }},
    {"mnu_drift_soft", "mnu_drift", "Drift + \" Soft\" Selection",
     [](Launcher& l) {
       l.State().Flags().DriftWithSelection = true;
       OpenPresenter<DriftPresenter, MakeDriftWindow>(l).ShowSelectionFrame(true);
     }},
    {"mnu_driftmut", "mnu_drift", "Drift + Mutation",
     [](Launcher& l) {
       l.State().Flags().DriftWithMutation = true;
       // Mutation takes the frame the fitness values would use, since this item shows no selection
       // frame.
       OpenPresenter<DriftPresenter, MakeDriftWindow>(l).ShowMutationFrameInFitnessPlace();
     }},
    {"mnu_driftmutsel", "mnu_drift", "Drift + Mutation + \"Soft\" Selection",
     [](Launcher& l) {
       l.State().Flags().DriftWithSelection = true;
       l.State().Flags().DriftWithMutation = true;
       // The presenter is kept in a local variable because two frames are shown here, selection
       // and then mutation.
       DriftPresenter& drift = OpenPresenter<DriftPresenter, MakeDriftWindow>(l);
       drift.ShowSelectionFrame(true);
       drift.ShowMutationFrame();
     }},
    {"sep2", "mnu_drift", "-", {}},
    {"mnu_markov", "mnu_drift", "Markov Process", OpenPresented<MarkovPresenter, MakeMarkovWindow>},
    {"mnu_coalescence", "mnu_drift", "Coalescence",
     OpenPresented<CoalescePresenter, MakeCoalesceWindow>},
    // Selection and mutation.
    {"mnu_selection", "", "Selection", {}},
    {"mnu_general_sel", "mnu_selection", "General Model",
     OpenPresented<SelectionPresenter, MakeSelectionWindow>},
    {"mnu_frequency_sel", "mnu_selection", "Frequency dep. Selection",
     [](Launcher& l) {
       // This item opens the General Model window through `Launcher::Open` directly, not through
       // `OpenPresenter`. It hands the window itself, not its presenter, to
       // `ApplyFrequencyDependentMode`. The flag is set before the window can be built.
       l.State().Flags().FrequencyDependentSelection = true;
       ApplyFrequencyDependentMode(*l.Open(QString::fromLatin1(SelectionPresenter::kFormName),
                                           [&l] { return MakeSelectionWindow(l.Context()); }));
     }},
    {"mnu_mutation", "", "Mutation", {}},
    {"mnu_cmut", "mnu_mutation", "Irreversible Mutation",
     OpenPresented<MutationPresenter, MakeMutationWindow>},
    {"mnu_twomut", "mnu_mutation", "Two way mutation",
     OpenPresented<TwoWayMutationPresenter, MakeTwoWayMutationWindow>},
    {"mnu_smut", "mnu_mutation", "Neutral Mutation",
     OpenPresented<FreqMutPresenter, MakeFreqMutWindow>},
    // Gene flow and subdivision.
    {"mnu_flow", "", "Gene Flow and Subdivision", {}},
    {"mnu_contisland", "mnu_flow", "Continent Island model of gene flow",
     OpenPresented<ContinentIslandPresenter, MakeContinentIslandWindow>},
    {"mnu_twoisland", "mnu_flow", "Island-island model of gene flow",
     OpenPresented<TwoIslandPresenter, MakeTwoIslandWindow>},
    {"mnu_f", "mnu_flow", "F statistics", OpenPresented<FStatPresenter, MakeFStatWindow>},
    {"mnu_wahlund", "mnu_flow", "Wahlund effect",
     OpenPresented<WahlundPresenter, MakeWahlundWindow>},
    {"mnu_geneflow", "mnu_flow", "Gene Flow", OpenPresented<GeneFlowPresenter, MakeGeneFlowWindow>},
    // Headings with no items under them open their window themselves.
    {"mnu_inbreed", "", "Inbreeding", OpenPresented<InbreedingPresenter, MakeInbreedingWindow>},
    {"mnu_size", "", "Effective Population Size", {}},
    {"mnu_htime", "mnu_size", "H decline over time",
     OpenPresented<HTimePresenter, MakeHTimeWindow>},
    {"mnu_mol", "", "Molecular Popoulation Genetics", OpenPresented<MolPresenter, MakeMolWindow>},
    {"mnu_muller", "", "Muller's Ratchet", OpenPresented<MullerPresenter, MakeMullerWindow>},
    // The shell's own.
    {"mnu_options", "", "Options", {}},
    {"mnu_seed", "mnu_options", "Random numbers…", ShellCommand::kAskSeed},
    {"mnu_vtool", "mnu_options", "Show Toolbar", ShellCommand::kShowToolbar},
    {"mnu_help", "", "Help", {}},
    {"mnu_help_contents", "mnu_help", "Contents", ShellCommand::kHelpContents},
    {"mnu_help_lesson", "mnu_help", "Open lesson…", ShellCommand::kOpenLesson},
    {"mnu_help_about", "mnu_help", "About Maravel", ShellCommand::kAbout},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const MenuEntry> MenuEntries() { return kMenu; }

std::map<QString, MenuCommand> ToolCommands() {
  std::map<QString, MenuCommand> commands;
  for (const MenuEntry& entry : kMenu) {
    // Only entries holding a `ToolOpener` are kept. Headings (monostate) and shell commands are
    // skipped. Bar-level items such as `mnu_inbreed` are included because they carry an opener.
    if (const ToolOpener* open = std::get_if<ToolOpener>(&entry.command)) {
      // Keyed by object name through `operator[]`. If two entries had the same name, the later one
      // would replace the earlier.
      commands[QString::fromLatin1(entry.name)] = *open;
    }
  }
  return commands;
}

}  // namespace maravel
