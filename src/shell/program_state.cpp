/*
 * Constructs the single program state, making each subsystem's module state on the heap so that
 * only this file needs every subsystem's header.
 */
#include "shell/program_state.h"

#include "assortative/assortative_state.h"
#include "drift/drift_state.h"
#include "flow/flow_state.h"
#include "linkage/linkage_state.h"
#include "mating/xlinked.h"
#include "selection/selection_state.h"

namespace maravel {

ProgramState::ProgramState()
    : m_drift(std::make_unique<DriftState>()),
      m_flow(std::make_unique<FlowState>()),
      m_linkage(std::make_unique<LinkageState>()),
      m_xlinked(std::make_unique<XLinkedState>()),
      m_selection(std::make_unique<SelectionModuleState>()),
      m_assortative(std::make_unique<AssortativeState>()) {}

// Defaulted here, where every state type is complete, since unique_ptr must see the full type to
// delete it.
ProgramState::~ProgramState() = default;

}  // namespace maravel
