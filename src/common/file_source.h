#pragma once

// A file the user chooses may block whoever opens or reads it: a named pipe
// that no program writes to yet, a terminal, a file on a network share that
// stopped answering. Such a file is read here by a thread of its own, which
// hands its bytes over in pieces; whoever asks for them (a job's step, on the
// run driver's worker) waits a few milliseconds at most, so that a run can
// stop at any time and the event loop never waits on a file.
//
// The file is opened without waiting for a writer (O_NONBLOCK) and read only
// when poll() says there is something to read, in short slices between which
// the thread looks whether its bytes are still wanted: a pipe without a writer
// is waited on (until a writer comes and goes, which ends it as a file ends)
// and given up as soon as its reader goes. Against what no poll() can
// interrupt (an open or a read stuck in the kernel), the reading thread can be
// abandoned: it holds its state through a shared pointer, touches nothing
// else, and ends whenever the call that holds it returns; one still stuck when
// the program ends goes with it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "common/stepped_job.h"

namespace maravel {

// Where the bytes of a file come from, a piece at a time. A source never
// makes its caller wait long: with nothing to give yet it says so, and is
// asked again at the next step, so that a run can stop between any two steps
// even while a file gives nothing (a pipe with no writer, a hung disk).
class ByteSource {
 public:
  enum class Status { kBytes, kNotYet, kEnd, kFailed };
  virtual ~ByteSource() = default;
  // Fills `bytes` with the next piece (kBytes), or says why there is none.
  virtual Status Next(std::string& bytes) = 0;
};

// The bytes of a stream that never blocks (text in memory), in pieces.
class StreamSource : public ByteSource {
 public:
  explicit StreamSource(std::unique_ptr<std::istream> in) : m_in(std::move(in)) {}
  Status Next(std::string& bytes) override;

 private:
  std::unique_ptr<std::istream> m_in;
};

class ThreadedSource : public ByteSource {
 public:
  // What the reading thread and its source share; it lives as long as the
  // longer-lived of the two.
  class Channel;
  // Runs on the reading thread: hands the bytes over through the channel and
  // then ends it or fails it; it should return soon once Abandoned().
  using Producer = std::function<void(Channel& channel)>;

  static constexpr std::chrono::milliseconds kWait{25};

  explicit ThreadedSource(Producer producer);
  // Abandons the reading thread: never waits for it.
  ~ThreadedSource() override;
  ThreadedSource(const ThreadedSource&) = delete;
  ThreadedSource& operator=(const ThreadedSource&) = delete;

  // Starts the reading thread on the first call, then waits at most kWait
  // for its next piece.
  Status Next(std::string& bytes) override;

 private:
  Producer m_producer;
  std::shared_ptr<Channel> m_channel;
};

class ThreadedSource::Channel {
 public:
  // Hands a piece over, waiting while too much lies unread. False once the
  // source has been abandoned: the producer then returns.
  bool Put(std::string bytes);
  void End();
  void Fail();
  bool Abandoned() const;

 private:
  friend class ThreadedSource;
  // A file read faster than it is taken waits in at most this many pieces.
  static constexpr std::size_t kMaxPieces = 16;

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::string> m_pieces;
  bool m_ended = false;
  bool m_failed = false;
  bool m_abandoned = false;
};

// The file at `path` (as the system spells it), read as described above. A
// file that cannot be opened or read fails the source.
std::unique_ptr<ByteSource> FileSource(std::string path);

// A job that copies a source into a new file (it must not exist yet), a
// piece a step. On failure the target is removed and Failed() says which side
// failed.
class SourceCopy : public SteppedJob {
 public:
  enum class Failure { kNone, kSource, kTarget };

  SourceCopy(std::unique_ptr<ByteSource> source, std::string target);
  ~SourceCopy() override;

  bool Finished() const override { return m_done; }
  void Step() override;
  std::int64_t Progress() const override { return m_bytes; }

  Failure Failed() const { return m_failure; }
  // Why the target could not be written, in the system's words.
  const std::string& TargetError() const { return m_target_error; }

 private:
  void Fail(Failure failure, int error);

  std::unique_ptr<ByteSource> m_source;
  std::string m_target;
  int m_fd = -1;
  bool m_done = false;
  std::int64_t m_bytes = 0;
  Failure m_failure = Failure::kNone;
  std::string m_target_error;
};

}  // namespace maravel
