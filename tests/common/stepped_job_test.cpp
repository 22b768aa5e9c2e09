/*
 * Checks StepSequence. Each Step runs one index of a part added with a count, and Then adds a
 * single step. Parts with zero or negative counts are skipped, and Progress counts the steps done.
 */
#include "common/stepped_job.h"

#include <gtest/gtest.h>

#include <string>

namespace maravel {
namespace {

TEST(StepSequenceTest, PartsRunInOrderWithTheirIndicesAndEmptyOnesAreSkipped) {
  std::string log;
  StepSequence job;
  // Six steps in all, a0, a1, b, c0, c1 and c2, so Progress ends at 6; the 0 and -3 parts add
  // none.
  job.Add(2, [&](std::int64_t i) { log.append("a").append(std::to_string(i)); })
      .Add(0, [&](std::int64_t) { log += "never"; })
      .Then([&] { log += "b"; })
      .Add(-3, [&](std::int64_t) { log += "never"; })
      .Add(3, [&](std::int64_t i) { log.append("c").append(std::to_string(i)); });
  EXPECT_FALSE(job.Finished());
  job.Step();
  EXPECT_EQ(job.Progress(), 1);
  RunToEnd(job);
  EXPECT_EQ(log, "a0a1bc0c1c2");
  EXPECT_TRUE(job.Finished());
  EXPECT_EQ(job.Progress(), 6);
  // Step on a finished job changes nothing.
  job.Step();  // nothing left to do
  EXPECT_EQ(log, "a0a1bc0c1c2");
}

TEST(StepSequenceTest, ASequenceOfNothingIsFinishedAtOnce) {
  StepSequence job;
  // A job holding only an empty part is finished before any step, so the lambda with FAIL never
  // runs.
  job.Add(0, [](std::int64_t) { FAIL(); });
  EXPECT_TRUE(job.Finished());
  RunToEnd(job);
  EXPECT_EQ(job.Progress(), 0);
}

}  // namespace
}  // namespace maravel
