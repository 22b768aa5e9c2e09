#pragma once

#include "assortative/assortative_state.h"
#include "common/random.h"
#include "drift/drift_state.h"
#include "flow/flow_state.h"
#include "linkage/linkage_state.h"
#include "mating/xlinked.h"
#include "selection/selection_state.h"

namespace maravel {

enum class RestrictionKind { kForbidden, kSterile };

// The flags the menu commands set for the windows they open. They start
// false and keep their values until the program ends.
struct ModeFlags {
  bool DriftWithSelection = false;
  bool DriftWithMutation = false;
  bool FrequencyDependentSelection = false;
  RestrictionKind restrictionKind = RestrictionKind::kForbidden;
  bool AssortLinkPoints = false;
};

// Everything that outlives a tool window: the mode flags, each subsystem's
// module state and the one random generator. One per program (tests make
// their own); windows get it from the launcher.
class ProgramState {
 public:
  ProgramState() = default;
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Random& random() { return m_random; }
  ModeFlags& flags() { return m_flags; }
  const ModeFlags& flags() const { return m_flags; }
  DriftState& drift() { return m_drift; }
  const DriftState& drift() const { return m_drift; }
  FlowState& flow() { return m_flow; }
  LinkageState& linkage() { return m_linkage; }
  XLinkedState& xlinked() { return m_xlinked; }
  SelectionModuleState& selection() { return m_selection; }
  AssortativeState& assortative() { return m_assortative; }

 private:
  Random m_random;
  ModeFlags m_flags;
  DriftState m_drift;
  FlowState m_flow;
  LinkageState m_linkage;
  XLinkedState m_xlinked;
  SelectionModuleState m_selection;
  AssortativeState m_assortative;
};

}  // namespace maravel
