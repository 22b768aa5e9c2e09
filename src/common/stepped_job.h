#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace maravel {

// A long computation cut into short steps (a generation, a replicate, a block
// of sequences), so that whoever runs it can show its progress and stop it
// between any two steps. A job keeps everything it computes to itself until
// it is complete; its owner then takes the results, so a job stopped halfway
// changes nothing outside it. The steps of one job run on one thread at a
// time, and nothing in them may touch the user interface.
class SteppedJob {
 public:
  virtual ~SteppedJob() = default;

  // True once every step has been done (possibly before the first one).
  virtual bool Finished() const = 0;
  // Does the next step. Called only while not Finished().
  virtual void Step() = 0;
  // How far the job has come, in the units its window counts (generations, bytes).
  virtual std::int64_t Progress() const = 0;

  // For a window that shows the job while it runs: copies what the window
  // draws. Called between two steps, at most once a frame, on the thread that
  // runs the steps; the window reads only what this copies.
  virtual void CaptureFrame() {}
};

// A job made of a fixed list of parts, each a number of steps done by one
// callable that is given the step's index within its part. The drawing of a
// run is such a list: the axes, then every path, then the legend.
class StepSequence : public SteppedJob {
 public:
  using Part = std::function<void(std::int64_t index)>;

  StepSequence& Add(std::int64_t steps, Part part);
  // One step.
  StepSequence& Then(std::function<void()> step);

  bool Finished() const override;
  void Step() override;
  std::int64_t Progress() const override { return m_done; }

 private:
  struct Entry {
    std::int64_t steps;
    Part part;
  };
  void SkipEmptyParts();

  std::vector<Entry> m_parts;
  std::size_t m_part = 0;
  std::int64_t m_index = 0;
  std::int64_t m_done = 0;
};

// Runs a job to its end on the calling thread.
void RunToEnd(SteppedJob& job);

}  // namespace maravel
