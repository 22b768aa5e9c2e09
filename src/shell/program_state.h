#pragma once

#include <memory>

#include "common/random.h"
#include "common/restriction_kind.h"

namespace maravel {

// Each subsystem's module state is its own: a window sees the state of its
// subsystem by including that subsystem's header, never the others'.
struct AssortativeState;
struct DriftState;
struct FlowState;
struct LinkageState;
struct SelectionModuleState;
struct XLinkedState;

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
  ProgramState();
  ~ProgramState();
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Random& random() { return m_random; }
  ModeFlags& Flags() { return m_flags; }
  const ModeFlags& Flags() const { return m_flags; }
  DriftState& Drift() { return *m_drift; }
  const DriftState& Drift() const { return *m_drift; }
  FlowState& Flow() { return *m_flow; }
  LinkageState& Linkage() { return *m_linkage; }
  XLinkedState& XLinked() { return *m_xlinked; }
  SelectionModuleState& Selection() { return *m_selection; }
  AssortativeState& Assortative() { return *m_assortative; }

 private:
  Random m_random;
  ModeFlags m_flags;
  std::unique_ptr<DriftState> m_drift;
  std::unique_ptr<FlowState> m_flow;
  std::unique_ptr<LinkageState> m_linkage;
  std::unique_ptr<XLinkedState> m_xlinked;
  std::unique_ptr<SelectionModuleState> m_selection;
  std::unique_ptr<AssortativeState> m_assortative;
};

}  // namespace maravel
