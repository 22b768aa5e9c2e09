#pragma once

namespace maravel {

class ProgramState;
class Interaction;
class Launcher;

// What every tool window is given when the launcher opens it.
struct ToolContext {
  ProgramState& state;
  Interaction& interaction;
  Launcher& launcher;
};

}  // namespace maravel
