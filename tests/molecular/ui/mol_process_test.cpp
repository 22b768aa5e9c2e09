#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "molecular/ui/aligner_runner.h"
#include "molecular/ui/mol_app.h"
#include "shell/ui/quit_on_signals.h"
#include "shell/ui/window_helpers.h"

namespace maravel {
namespace {

// Set in the environment of the test program started again as a child: the
// file where its aligner writes its process id.
constexpr char kChildVariable[] = "MARAVEL_TEST_ALIGNING_CHILD";
constexpr char kAlignerRunning[] = "aligner-running";

QStringList AlignerFolders(const QString &parent) {
  return QDir(parent).entryList({QStringLiteral("maravel-aligner-*")},
                                QDir::Dirs | QDir::Hidden |
                                    QDir::NoDotAndDotDot);
}

// Turns the event loop until `done` (or a while has passed); its last answer.
template <class Done> bool WaitFor(Done done, int limit_ms = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit_ms)
    QTest::qWait(10);
  return done();
}

// The child: the program as main makes it (a signal that asks it to end
// leaves the event loop, and the windows then go), aligning with an aligner
// that never ends by itself. It says so on its output once the aligner runs.
[[noreturn]] void RunAligningChild(const QString &pid_file) {
  const QuitOnSignals quit_on_signals;
  int code = 1;
  {
    MolApp m;
    m.Window()->Aligner().SetProgram(StandIn(
        m, "sleeps.sh",
        "echo $$ > '" + QFile::encodeName(pid_file) + "'\nexec sleep 300\n"));
    m.Open(m.Write("c.fas", ">a\nACT\n>b\nACGA\n"));
    QTest::mouseClick(m.Button("cmd_align"), Qt::LeftButton);
    if (WaitFor([&] {
          return !AppHarness::ReadFile(pid_file).trimmed().isEmpty();
        })) {
      std::printf("%s\n", kAlignerRunning);
      std::fflush(stdout);
      code = QCoreApplication::exec();
    }
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

// The program ends while ClustalW runs: asked to (SIGTERM, SIGINT), it stops
// the aligner and removes its folder as it goes; killed outright (SIGKILL),
// the kernel ends the aligner with it, and the folder left behind is one that
// the sweep at the next start removes.
TEST(MolProcessTest, TheAlignerDiesWithTheProgram) {
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    RunAligningChild(qEnvironmentVariable(kChildVariable));
  }
  for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(sigabbrev_np(signal));
    QTemporaryDir temp; // the child's temporary folder
    const QString pid_file = temp.filePath(QStringLiteral("aligner.pid"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), pid_file);
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral(
            "--gtest_filter=MolProcessTest.TheAlignerDiesWithTheProgram")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    WaitFor([&] {
      said += child.readAllStandardOutput();
      return said.contains(kAlignerRunning) ||
             child.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(said.contains(kAlignerRunning)) << said.toStdString();
    const qint64 aligner =
        AppHarness::ReadFile(pid_file).trimmed().toLongLong();
    ASSERT_TRUE(StillRuns(aligner));
    // The aligner runs in its private folder.
    const QString folder =
        QFileInfo(QStringLiteral("/proc/%1/cwd").arg(aligner)).symLinkTarget();
    ASSERT_TRUE(folder.startsWith(temp.path() + QLatin1Char('/')))
        << folder.toStdString();

    ::kill(static_cast<pid_t>(child.processId()), signal);
    ASSERT_TRUE(child.waitForFinished(60000));
    if (signal == SIGKILL) {
      EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    } else {
      EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(child.exitCode(), 128 + signal);
    }
    // The kernel may take a moment to end an orphan.
    WaitFor([&] { return !StillRuns(aligner); }, 10000);
    EXPECT_FALSE(StillRuns(aligner));
    if (StillRuns(aligner))
      ::kill(static_cast<pid_t>(aligner), SIGKILL);
    if (signal == SIGKILL) {
      EXPECT_TRUE(QFileInfo::exists(folder));
      EXPECT_EQ(RemoveStaleAlignerFolders(temp.path()), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(AlignerFolders(temp.path()), QStringList());
  }
}

std::optional<std::uint64_t> StartTimeOf(qint64 pid) {
  const QByteArray line =
      AppHarness::ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
  return ProcessStartTime(std::string_view(
      line.constData(), static_cast<std::size_t>(line.size())));
}

QString FolderOf(const QTemporaryDir &temp, const ProcessStamp &owner,
                 const char *unique) {
  return temp.filePath(ToQString(AlignerFolderStem(owner)) +
                       QString::fromLatin1(unique));
}

// Only what a process of this user and pid namespace made, and that process
// no longer runs (its id gone, or taken by a process started later), goes.
TEST(MolProcessTest, OnlyFoldersOfEndedProcessesAreRemoved) {
  const std::optional<ProcessStamp> self = ThisProcessStamp();
  ASSERT_TRUE(self);
  QProcess ended;
  ended.start(QStringLiteral("true"), QStringList());
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 ended_pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());
  const qint64 parent = ::getppid();
  const std::optional<std::uint64_t> parent_start = StartTimeOf(parent);
  ASSERT_TRUE(parent_start);

  QTemporaryDir temp;
  const ProcessStamp gone{self->pid_namespace, ended_pid, 5};
  const QString outside = temp.filePath(QStringLiteral("outside.txt"));
  const QString target = temp.filePath(QStringLiteral("target"));
  ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/kept")));
  QFile(outside).open(QIODevice::WriteOnly);

  const QString left = FolderOf(temp, gone, "aBcDeF");
  ASSERT_TRUE(QDir().mkpath(left + QStringLiteral("/inner")));
  QFile(left + QStringLiteral("/sequences.fas")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::link(outside, left + QStringLiteral("/inner/link")));
  const QString id_taken_later = FolderOf(
      temp, {self->pid_namespace, self->pid, self->start_time + 1}, "bBcDeF");
  const QString kept[] = {
      FolderOf(temp, *self, "cBcDeF"),
      FolderOf(temp, {self->pid_namespace, parent, *parent_start}, "dBcDeF"),
      FolderOf(temp, {self->pid_namespace + 1, ended_pid, 5}, "eBcDeF"),
      temp.filePath(QStringLiteral("maravel-aligner-notes")),
  };
  for (const QString &folder : kept)
    ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QDir().mkpath(id_taken_later));
  const QString file = FolderOf(temp, gone, "fBcDeF");
  QFile(file).open(QIODevice::WriteOnly);
  const QString link = FolderOf(temp, gone, "gBcDeF");
  ASSERT_TRUE(QFile::link(target, link));

  EXPECT_EQ(RemoveStaleAlignerFolders(temp.path()), 2);
  EXPECT_FALSE(QFileInfo::exists(left));
  EXPECT_FALSE(QFileInfo::exists(id_taken_later));
  for (const QString &folder : kept)
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
  EXPECT_TRUE(QFileInfo(file).isFile());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/kept")));
  EXPECT_TRUE(QFileInfo::exists(outside));
}

// The program itself: at start it removes what killed runs left behind, and
// asked to end it ends as leaving its event loop does.
TEST(MolProcessTest, TheProgramSweepsAtStartAndEndsWhenAsked) {
  const QString program =
      QCoreApplication::applicationDirPath() + QStringLiteral("/maravel");
  if (!QFileInfo(program).isExecutable())
    GTEST_SKIP() << "no program beside the tests";
  const std::optional<ProcessStamp> self = ThisProcessStamp();
  ASSERT_TRUE(self);
  QTemporaryDir temp;
  const QString left = FolderOf(
      temp, {self->pid_namespace, self->pid, self->start_time + 1}, "aBcDeF");
  const QString live = FolderOf(temp, *self, "bBcDeF");
  ASSERT_TRUE(QDir().mkpath(left));
  ASSERT_TRUE(QDir().mkpath(live));

  QProcess maravel;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), temp.path());
  maravel.setProcessEnvironment(environment);
  maravel.start(program, QStringList());
  ASSERT_TRUE(maravel.waitForStarted());
  WaitFor([&] {
    return !QFileInfo::exists(left) || maravel.state() == QProcess::NotRunning;
  });
  EXPECT_FALSE(QFileInfo::exists(left));
  EXPECT_TRUE(QFileInfo::exists(live));
  ASSERT_EQ(maravel.state(), QProcess::Running);
  ::kill(static_cast<pid_t>(maravel.processId()), SIGTERM);
  ASSERT_TRUE(maravel.waitForFinished(60000));
  EXPECT_EQ(maravel.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(maravel.exitCode(), 128 + SIGTERM);
}

} // namespace
} // namespace maravel
