#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/stepped_job.h"

namespace maravel {

class Random;

// How a phase runs: on a worker (a computation) or here in short slices
// (drawing, filling a pane), one step every `paced_ms` when it is to be
// watched step by step; what it shows as it goes.
struct RunPace {
  bool on_worker = true;
  int paced_ms = 0;
  std::function<void(std::int64_t progress)> progress;
  // Reads only what the job's CaptureFrame copies.
  std::function<void()> frame;
};

// How a presenter runs what can take long: one run at a time per window, a
// chain of phases, each a SteppedJob; the face runs it without freezing,
// shows its progress, offers Stop, and hands the finished job back to the
// phase's completion. A stopped run commits nothing: its plots and progress
// bar are put back as they were and `on_stopped` undoes the rest.
//
// The program's random generator is leased to one run at a time: a run that
// asks for it (`uses_random`) gets it from LeasedRandom() until it ends, and only
// then. Nothing else draws numbers, so a fixed seed repeats a session.
class Runs {
 public:
  struct Options {
    bool uses_random = false;
    // Plot controls the run draws on.
    std::vector<std::string> plots;
    // The progress bar whose value, range and text are put back after a stop.
    std::string progress_bar;
    std::function<void()> on_stopped;
  };

  using Pace = RunPace;

  virtual ~Runs() = default;

  // Starts a run; false, after telling the user, when it needs the generator
  // and another window's run holds it. The caller then starts the first phase.
  virtual bool Begin(Options options) = 0;
  // The generator the run in progress holds (Begin with `uses_random`).
  virtual Random& LeasedRandom() = 0;

  // Runs `job`; `done` gets it back, finished, once the window's controls are
  // enabled again, and may take its results and start the next phase. A run
  // whose last phase starts no other ends there.
  template <class Job>
  void Run(std::unique_ptr<Job> job, std::function<void(Job&)> done, Pace pace = {}) {
    Job& finished = *job;
    RunPhase(
        std::move(job),
        [done = std::move(done), &finished] {
          if (done) done(finished);
        },
        std::move(pace));
  }
  // The presenter drives an operation itself; `stop` ends it at once. It then
  // calls Run for the next phase, or Finish.
  virtual void Await(std::function<void()> stop) = 0;
  // Ends the run now: after an awaited operation, or from a completion before
  // it tells the user something.
  virtual void Finish() = 0;
  // What Stop and Esc do: ends the run, undoes it and says so.
  virtual void Stop() = 0;
  // For a run that ends without a result (the presenter tells why): the
  // progress bar shows again what it showed when the run began.
  virtual void PutBackProgressBar() = 0;
  virtual bool Running() const = 0;

  // For a command that draws numbers at once, outside a run: the generator
  // when no run holds it; otherwise the user is told which window's does, and
  // null.
  virtual Random* BorrowRandom() = 0;

 protected:
  virtual void RunPhase(std::unique_ptr<SteppedJob> job, std::function<void()> done, Pace pace) = 0;
};

}  // namespace maravel
