#include "common/file_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

namespace maravel {
namespace {

using Status = ByteSource::Status;

std::string Path(const QTemporaryDir& folder, const char* name) {
  return QFile::encodeName(folder.filePath(QString::fromLatin1(name))).toStdString();
}

// Asks `source` until it ends or fails (a bounded number of times): the
// bytes it gave and how it ended, kNotYet if it never did.
std::pair<std::string, Status> Drain(ByteSource& source, int max_calls = 2000) {
  std::string all;
  for (int call = 0; call < max_calls; ++call) {
    std::string bytes;
    const Status status = source.Next(bytes);
    if (status == Status::kBytes) all += bytes;
    if (status == Status::kEnd || status == Status::kFailed) return {all, status};
  }
  return {all, Status::kNotYet};
}

// Opens the writing end of `fifo` as soon as a reader has it open, never
// waiting in open(); -1 when no reader came.
int OpenWriter(const std::string& fifo) {
  for (int attempt = 0; attempt < 4000; ++attempt) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != ENXIO) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

TEST(FileSourceTest, AFileIsReadWholeInPieces) {
  QTemporaryDir folder;
  std::string text;
  // More pieces than may wait unread, so that the reader waits for room too.
  for (int i = 0; text.size() < 3'000'000; ++i) text += ">s" + std::to_string(i) + "\nACGT-\r\n";
  {
    QFile file(folder.filePath(QStringLiteral("big.fas")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  const auto source = FileSource(Path(folder, "big.fas"));
  const auto [bytes, status] = Drain(*source);
  EXPECT_EQ(status, Status::kEnd);
  EXPECT_TRUE(bytes == text);

  const auto empty_file = FileSource(Path(folder, "big.fas") + ".none");
  EXPECT_EQ(Drain(*empty_file).second, Status::kFailed);
  const auto directory = FileSource(QFile::encodeName(folder.path()).toStdString());
  EXPECT_EQ(Drain(*directory).second, Status::kFailed);
}

// A named pipe is waited on until a writer has come and gone, never by
// blocking whoever asks: each call with nothing to give says so.
TEST(FileSourceTest, ANamedPipeIsWaitedOnAndReadOnceWritten) {
  QTemporaryDir folder;
  const std::string fifo = Path(folder, "pipe.fas");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto source = FileSource(fifo);
  std::string bytes;
  for (int call = 0; call < 3; ++call) EXPECT_EQ(source->Next(bytes), Status::kNotYet);

  const int writer = OpenWriter(fifo);
  ASSERT_GE(writer, 0);
  for (int call = 0; call < 3; ++call) EXPECT_EQ(source->Next(bytes), Status::kNotYet);
  ASSERT_EQ(::write(writer, ">a\nAC", 5), 5);
  ASSERT_EQ(::write(writer, "GT\n", 3), 3);
  ::close(writer);
  const auto [text, status] = Drain(*source);
  EXPECT_EQ(text, ">a\nACGT\n");
  EXPECT_EQ(status, Status::kEnd);
}

// A reading thread stuck in a call that nothing interrupts is abandoned: the
// source goes at once, and the thread ends whenever its call returns. One
// that is still stuck when the program ends goes with the program.
TEST(FileSourceTest, AStuckReaderIsAbandoned) {
  int released[2];
  int stuck_forever[2];
  ASSERT_EQ(::pipe2(released, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(stuck_forever, O_CLOEXEC), 0);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  auto put_refused = std::make_shared<std::atomic<bool>>(false);
  {
    ThreadedSource source([fd = released[0], ended, put_refused](ThreadedSource::Channel& channel) {
      char byte = 0;
      // No poll: this read returns only when something is written.
      if (::read(fd, &byte, 1) == 1) put_refused->store(!channel.Put(std::string(1, byte)));
      ended->store(true);
    });
    std::string bytes;
    EXPECT_EQ(source.Next(bytes), Status::kNotYet);
  }
  EXPECT_FALSE(ended->load());
  ASSERT_EQ(::write(released[1], "x", 1), 1);
  for (int wait = 0; wait < 2000 && !ended->load(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(ended->load());
  EXPECT_TRUE(put_refused->load());

  ThreadedSource stuck([fd = stuck_forever[0]](ThreadedSource::Channel& channel) {
    char byte = 0;
    if (::read(fd, &byte, 1) == 1) channel.Put(std::string(1, byte));
  });
  std::string bytes;
  EXPECT_EQ(stuck.Next(bytes), Status::kNotYet);
  // Its pipe stays open: the thread is still stuck as the test ends.
}

TEST(FileSourceTest, ACopyIsWholeOrNothing) {
  QTemporaryDir folder;
  const std::string source_path = Path(folder, "in.fas");
  {
    QFile file(QString::fromStdString(source_path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(">a\nACGT\n");
  }
  {
    SourceCopy copy(FileSource(source_path), Path(folder, "out.fas"));
    RunToEnd(copy);
    EXPECT_EQ(copy.Failed(), SourceCopy::Failure::kNone);
    QFile out(folder.filePath(QStringLiteral("out.fas")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), ">a\nACGT\n");
  }
  {
    // The target is never written over.
    SourceCopy copy(FileSource(source_path), source_path);
    RunToEnd(copy);
    EXPECT_EQ(copy.Failed(), SourceCopy::Failure::kTarget);
    EXPECT_EQ(copy.TargetError(), "File exists");
    QFile in(QString::fromStdString(source_path));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), ">a\nACGT\n");
  }
  {
    SourceCopy copy(FileSource(Path(folder, "missing.fas")), Path(folder, "none.fas"));
    RunToEnd(copy);
    EXPECT_EQ(copy.Failed(), SourceCopy::Failure::kSource);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.fas"))));
  }
  {
    // Stopped halfway, while its source gives nothing: no part is left.
    const std::string fifo = Path(folder, "pipe.fas");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto copy = std::make_unique<SourceCopy>(FileSource(fifo), Path(folder, "half.fas"));
    for (int step = 0; step < 3; ++step) copy->Step();
    EXPECT_FALSE(copy->Finished());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("half.fas"))));
    copy.reset();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("half.fas"))));
  }
}

}  // namespace
}  // namespace maravel
