/*
 * Turns a file that may block into pieces handed from a detached reading thread to a caller that
 * waits at most kWait per call, and copies any byte source into a new file one piece per step.
 * ReadFile runs on that thread and feeds a Channel through Put, then End or Fail.
 * ThreadedSource::Next starts the thread on its first call and takes pieces from the same Channel
 * under its mutex, while the destructor only marks the channel abandoned. SourceCopy opens its
 * target on the first Step, writes whatever Next gives, and removes the target on any failure.
 */
#include "common/file_source.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

namespace maravel {

// gcount tells how many bytes arrived, so a short last read still yields kBytes; only a read of
// zero bytes reports end, or failure when the stream is bad.
ByteSource::Status StreamSource::Next(std::string& bytes) {
  constexpr std::size_t kPiece = 65536;
  bytes.resize(kPiece);
  m_in->read(bytes.data(), static_cast<std::streamsize>(kPiece));
  bytes.resize(static_cast<std::size_t>(m_in->gcount()));
  if (!bytes.empty()) return Status::kBytes;
  return m_in->bad() ? Status::kFailed : Status::kEnd;
}

namespace {

// How long the reading thread waits for a file to become readable before it
// looks again whether its bytes are still wanted.
constexpr int kPollSliceMs = 50;
constexpr std::size_t kPiece = 65536;

void ReadFile(const std::string& path, ThreadedSource::Channel& channel) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer, and opening
  // a terminal line may wait for a carrier.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    channel.Fail();
    return;
  }
  bool ended = false;
  bool failed = false;
  while (!ended && !failed && !channel.Abandoned()) {
    // A pipe opened before any writer came reads as ended at once, but poll()
    // waits for the writer: only what poll() calls readable is read.
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, kPollSliceMs);
    // A timeout or an interrupted poll goes back to the Abandoned() test, which is how a reader
    // that went away stops a thread waiting on a silent pipe.
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    if (ready < 0) {
      failed = true;
      continue;
    }
    std::string piece(kPiece, '\0');
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got > 0) {
      piece.resize(static_cast<std::size_t>(got));
      // Put gives false once the source is abandoned; leaving without End or Fail is enough, since
      // nothing reads the channel any more.
      if (!channel.Put(std::move(piece))) break;
    } else if (got == 0) {
      ended = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      // EAGAIN comes from O_NONBLOCK when poll woke but nothing was there to read; it and EINTR
      // just go round the loop again.
      failed = true;
    }
  }
  ::close(fd);
  // A loop left because the source was abandoned sets neither flag; only a real end or a real
  // error marks the channel.
  if (failed) {
    channel.Fail();
  } else if (ended) {
    channel.End();
  }
}

}  // namespace

bool ThreadedSource::Channel::Put(std::string bytes) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // With kMaxPieces (16) pieces unread, the reading thread waits here until Next takes one or the
  // destructor abandons the channel, so at most about 16 pieces of 64 KiB wait in memory.
  m_changed.wait(lock, [this] { return m_abandoned || m_pieces.size() < kMaxPieces; });
  if (m_abandoned) return false;
  m_pieces.push_back(std::move(bytes));
  lock.unlock();
  m_changed.notify_all();
  return true;
}

void ThreadedSource::Channel::End() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_ended = true;
  }
  m_changed.notify_all();
}

void ThreadedSource::Channel::Fail() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = true;
  }
  m_changed.notify_all();
}

bool ThreadedSource::Channel::Abandoned() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_abandoned;
}

ThreadedSource::ThreadedSource(Producer producer)
    : m_producer(std::move(producer)), m_channel(std::make_shared<Channel>()) {}

// Only sets the flag and wakes a waiting Put; the thread holds its own shared_ptr to the channel
// and may outlive this object.
ThreadedSource::~ThreadedSource() {
  {
    const std::lock_guard<std::mutex> lock(m_channel->m_mutex);
    m_channel->m_abandoned = true;
  }
  m_channel->m_changed.notify_all();
}

ByteSource::Status ThreadedSource::Next(std::string& bytes) {
  if (m_producer) {
    // The thread owns what it uses (the channel and its producer); nothing
    // waits for it to end.
    std::thread([channel = m_channel, producer = std::move(m_producer)] {
      // A producer that throws still fails the channel, so Next reports kFailed and does not keep
      // answering kNotYet.
      try {
        producer(*channel);
      } catch (...) {
        channel->Fail();
      }
    }).detach();
    // A moved-from std::function is left in an unspecified state, so it is cleared to make sure
    // the thread is started only once.
    m_producer = nullptr;
  }
  Channel& channel = *m_channel;
  std::unique_lock<std::mutex> lock(channel.m_mutex);
  // Waits at most kWait (25 ms). Queued pieces are taken before the end and failure flags are
  // looked at, so bytes read before a failure are still handed over.
  channel.m_changed.wait_for(lock, kWait, [&channel] {
    return !channel.m_pieces.empty() || channel.m_ended || channel.m_failed;
  });
  if (!channel.m_pieces.empty()) {
    bytes = std::move(channel.m_pieces.front());
    channel.m_pieces.pop_front();
    lock.unlock();
    channel.m_changed.notify_all();
    return Status::kBytes;
  }
  if (channel.m_failed) return Status::kFailed;
  // After a timeout with nothing queued and no flag set, kNotYet tells the caller to ask again at
  // its next step.
  return channel.m_ended ? Status::kEnd : Status::kNotYet;
}

std::unique_ptr<ByteSource> FileSource(std::string path) {
  return std::make_unique<ThreadedSource>(
      [path = std::move(path)](ThreadedSource::Channel& channel) { ReadFile(path, channel); });
}

SourceCopy::SourceCopy(std::unique_ptr<ByteSource> source, std::string target)
    : m_source(std::move(source)), m_target(std::move(target)) {}

SourceCopy::~SourceCopy() {
  // A copy stopped halfway leaves nothing behind.
  if (m_fd >= 0) {
    ::close(m_fd);
    ::unlink(m_target.c_str());
  }
}

// An error of 0 (a source failure) keeps the target message empty. Dropping the source abandons a
// threaded reader.
void SourceCopy::Fail(Failure failure, int error) {
  m_failure = failure;
  if (error != 0) m_target_error = std::generic_category().message(error);
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  ::unlink(m_target.c_str());
  m_source.reset();
  m_done = true;
}

void SourceCopy::Step() {
  if (m_done) return;
  if (m_fd < 0) {
    // O_EXCL refuses a target that already exists rather than overwriting it.
    m_fd = ::open(m_target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0) {
      // Unlike Fail, this path does not unlink the target, because the name may belong to a file
      // that existed before.
      const int error = errno;
      m_failure = Failure::kTarget;
      m_target_error = std::generic_category().message(error);
      m_source.reset();
      m_done = true;
      return;
    }
  }
  std::string bytes;
  switch (m_source->Next(bytes)) {
    case ByteSource::Status::kBytes: {
      std::size_t written = 0;
      // write may take fewer bytes than asked; looping until all are written, and retrying on
      // EINTR, keeps m_bytes equal to what the file holds.
      while (written < bytes.size()) {
        const ssize_t put = ::write(m_fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
          Fail(Failure::kTarget, errno);
          return;
        }
        written += static_cast<std::size_t>(put);
      }
      m_bytes += static_cast<std::int64_t>(written);
      return;
    }
    case ByteSource::Status::kNotYet:
      return;
    case ByteSource::Status::kFailed:
      Fail(Failure::kSource, 0);
      return;
    case ByteSource::Status::kEnd:
      break;
  }
  const int fd = m_fd;
  m_fd = -1;
  // close can report a write error that was held back until then, so its failure also removes the
  // target. m_fd is already -1, so the destructor does not close it twice.
  if (::close(fd) != 0) {
    Fail(Failure::kTarget, errno);
    return;
  }
  m_source.reset();
  m_done = true;
}

}  // namespace maravel
