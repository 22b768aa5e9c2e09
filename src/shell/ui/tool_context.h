#pragma once

namespace maravel {

class ProgramState;
class Interaction;
class Launcher;
class RunDriver;

// What every tool window is given when the launcher opens it.
struct ToolContext {
  ProgramState& state;
  Interaction& interaction;
  Launcher& launcher;
  // Long jobs run through it; it also guards the random generator.
  RunDriver& runs;
};

}  // namespace maravel
