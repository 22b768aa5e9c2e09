/*
 * Finds and starts the external aligner with QProcess in a temporary folder, watches it and
 * reports how it ended. Prepare makes the folder, naming it after this process when /proc allows;
 * the caller writes the input, and Start launches the program there under a single-shot timer.
 * Output gathers into m_output. ProcessEnded turns the end into a result, and End clears the run
 * state and calls the stored callback once, while Stop clears it with no callback.
 * RemoveStaleAlignerFolders uses the same stamps to find folders whose maker has gone.
 */
#include "molecular/ui/aligner_runner.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <string_view>

#include "molecular/aligner.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

QString FailureText(AlignerFailure failure, int exit_code, int timeout_ms, const QString& detail) {
  // Rounds the limit up to whole seconds: 300000 ms gives 300, 1500 gives 2, and 1 gives 1.
  const int seconds = (timeout_ms + 999) / 1000;
  return ToQString(AlignerFailureMessage(failure, exit_code, seconds, ToStd(detail)));
}

bool IsProgramFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

std::optional<std::uint64_t> StartTimeOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  // An unreadable stat file, as for a process that is gone, gives no start time.
  if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray line = stat.readAll();
  return ProcessStartTime(
      std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
}

}  // namespace

QString AlignerRunner::FindProgram() const {
  // A name with a slash is taken as a path and never searched for; an empty result means no
  // program.
  if (m_program.contains(QLatin1Char('/'))) return IsProgramFile(m_program) ? m_program : QString();
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(m_program);
  if (IsProgramFile(beside)) return beside;
  return QStandardPaths::findExecutable(m_program);
}

std::optional<ProcessStamp> ThisProcessStamp() {
  char link[64] = {};
  // One byte is held back, and the returned length is used, because readlink adds no terminating
  // zero.
  const ssize_t length = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
  if (length <= 0) return std::nullopt;
  const std::optional<std::uint64_t> pid_namespace =
      PidNamespaceId(std::string_view(link, static_cast<std::size_t>(length)));
  const qint64 pid = ::getpid();
  const std::optional<std::uint64_t> start = StartTimeOf(pid);
  if (!pid_namespace || !start) return std::nullopt;
  return ProcessStamp{*pid_namespace, pid, *start};
}

AlignerRunner::AlignerRunner() {
  m_timeout.setSingleShot(true);
  // The flag is set before the kill, so ProcessEnded, reached when the killed process finishes,
  // reports a timeout.
  connect(&m_timeout, &QTimer::timeout, this, [this] {
    m_timed_out = true;
    KillGroup();
  });
}

// This calls Stop rather than End, so a destroyed runner calls no callback.
AlignerRunner::~AlignerRunner() { Stop(); }

qint64 AlignerRunner::ProcessId() const { return m_process == nullptr ? 0 : m_pid; }

AlignerRunner::Input AlignerRunner::Prepare() const {
  Input input;
  // The program is looked for first, so no folder is made for a run that could not start.
  if (FindProgram().isEmpty()) {
    input.message = FailureText(AlignerFailure::kMissing, 0, m_timeout_ms, {});
    return input;
  }
  QString stem = QStringLiteral("maravel-aligner-");
  if (const std::optional<ProcessStamp> self = ThisProcessStamp()) {
    // The stamp is what RemoveStaleAlignerFolders later reads back from the name; without /proc
    // the plain stem is used.
    stem = ToQString(AlignerFolderStem(*self));
  }
  auto folder = std::make_shared<QTemporaryDir>(QDir(QDir::tempPath()).filePath(stem) +
                                                QStringLiteral("XXXXXX"));
  if (!folder->isValid()) {
    input.message = FailureText(AlignerFailure::kNotStarted, 0, m_timeout_ms,
                                QStringLiteral("no temporary folder: ") + folder->errorString());
    return input;
  }
  input.path = folder->filePath(ToQString(kAlignerInputName));
  input.folder = std::move(folder);
  return input;
}

QString AlignerRunner::InputFailure(const QString& reason) const {
  return FailureText(AlignerFailure::kNotStarted, 0, m_timeout_ms,
                     QStringLiteral("its input could not be written: ") + reason);
}

void AlignerRunner::Start(std::shared_ptr<QTemporaryDir> folder, Finished finished) {
  // A run still going is stopped first, so its callback never fires.
  Stop();
  // The callback is stored before the program check, so End can report a missing program through
  // it at once.
  m_finished = std::move(finished);
  const QString program = FindProgram();
  if (program.isEmpty()) {
    AlignerResult result;
    result.message = FailureText(AlignerFailure::kMissing, 0, m_timeout_ms, {});
    End(std::move(result));
    return;
  }

  QStringList arguments;
  for (const std::string& argument : AlignerArguments()) arguments << ToQString(argument);
  m_folder = std::move(folder);
  m_output.clear();
  m_timed_out = false;
  auto* process = new QProcess(this);
  m_process = process;
  process->setProgram(program);
  process->setArguments(arguments);
  process->setWorkingDirectory(m_folder->path());
  process->setProcessChannelMode(QProcess::MergedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  // A group of its own, so that whatever the aligner starts goes with it;
  // and a death of its own when this program dies, however it dies. A parent
  // gone before the request took hold would leave it an orphan: it then ends
  // at once.
  const pid_t parent = ::getpid();
  // This runs in the child between fork and exec. setsid makes the child the leader of a new group
  // whose id is its pid, which KillGroup's negative id relies on. _exit(127) ends the child
  // without running this program's exit handlers.
  process->setChildProcessModifier([parent] {
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
  });
  connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
    const QByteArray more = process->readAllStandardOutput();
    KeepAlignerOutput(m_output, std::string_view(more.constData(), more.size()));
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    // Only a failure to start ends the run here; crashes and exits arrive through finished.
    if (error != QProcess::FailedToStart) return;
    AlignerResult failed;
    failed.message =
        FailureText(AlignerFailure::kNotStarted, 0, m_timeout_ms, process->errorString());
    End(std::move(failed));
  });
  connect(process, &QProcess::finished, this, [this] { ProcessEnded(); });
  process->start();
  // The id is read right after start and again on started, because it may only be known once the
  // process runs.
  m_pid = process->processId();
  connect(process, &QProcess::started, this, [this, process] { m_pid = process->processId(); });
  m_timeout.start(m_timeout_ms);
}

void AlignerRunner::ProcessEnded() {
  QProcess* const process = m_process;
  // After End or Stop m_process is null, so a late call does nothing.
  if (process == nullptr) return;
  const QByteArray rest = process->readAllStandardOutput();
  // The last output is read before the error line is taken, so the message can quote the aligner's
  // final words.
  KeepAlignerOutput(m_output, std::string_view(rest.constData(), rest.size()));
  AlignerResult result;
  const QString reason = ToQString(AlignerErrorLine(m_output));
  // The timeout is tested first because the timer's SIGKILL also shows as a crash exit.
  if (m_timed_out) {
    result.message = FailureText(AlignerFailure::kTimedOut, 0, m_timeout_ms, {});
  } else if (process->exitStatus() == QProcess::CrashExit) {
    result.message = FailureText(AlignerFailure::kCrashed, 0, m_timeout_ms, {});
  } else if (process->exitCode() != 0) {
    result.message =
        FailureText(AlignerFailure::kExitCode, process->exitCode(), m_timeout_ms, reason);
  } else {
    const QString output = m_folder->filePath(ToQString(kAlignerOutputName));
    // An aligner that gives up may still leave an empty output file behind.
    const QFileInfo output_info(output);
    if (!output_info.isFile() || output_info.size() == 0) {
      result.message = FailureText(AlignerFailure::kNoOutput, 0, m_timeout_ms, reason);
    } else {
      // The result shares the folder, so the folder outlives m_folder.reset() in End.
      result.folder = m_folder;
      result.output_path = output;
    }
  }
  End(std::move(result));
}

void AlignerRunner::End(AlignerResult result) {
  m_timeout.stop();
  if (QProcess* process = m_process) {
    // The process is disconnected before the kill, so it sends this runner no more signals.
    // deleteLater is used because End may be running inside one of that process's own signals.
    process->disconnect(this);
    // The group may have outlived its leader.
    KillGroup();
    process->deleteLater();
  }
  m_process = nullptr;
  m_pid = 0;
  m_folder.reset();
  m_output.clear();
  // The callback is taken out and m_finished cleared before the call, so a callback that starts a
  // new run keeps its new callback.
  Finished finished = std::move(m_finished);
  m_finished = nullptr;
  if (finished) finished(std::move(result));
}

void AlignerRunner::KillGroup() {
  // A negative id signals the whole group. The m_pid > 0 test matters because kill with 0 would
  // signal this program's own group.
  if (m_pid > 0) ::kill(static_cast<pid_t>(-m_pid), SIGKILL);
}

void AlignerRunner::Stop() {
  m_finished = nullptr;
  m_timeout.stop();
  QProcess* process = m_process;
  if (process == nullptr) return;
  process->disconnect(this);
  KillGroup();
  // Reaped when it reports its end, never waited for here.
  connect(process, &QProcess::finished, process, &QObject::deleteLater);
  m_process = nullptr;
  m_pid = 0;
  m_folder.reset();
  m_output.clear();
}

int RemoveStaleAlignerFolders(const QString& parent) {
  // Without /proc no process can be told alive or gone: nothing is removed.
  const std::optional<ProcessStamp> self = ThisProcessStamp();
  if (!self) return 0;
  const QDir folder(parent.isEmpty() ? QDir::tempPath() : parent);
  int removed = 0;
  const QFileInfoList entries =
      folder.entryInfoList({QStringLiteral("maravel-aligner-*")},
                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    const std::optional<ProcessStamp> owner = AlignerFolderOwner(ToStd(entry.fileName()));
    // A folder is skipped if its name gives no owner, if it comes from another pid namespace or
    // another effective user, or if it is not a plain directory.
    if (!owner || owner->pid_namespace != self->pid_namespace || entry.isSymLink() ||
        !entry.isDir() || entry.ownerId() != ::geteuid()) {
      continue;
    }
    // Running: the process with that id started when the folder's did.
    if (StartTimeOf(owner->pid) == owner->start_time) continue;
    // Only removals that succeed are counted.
    if (QDir(entry.absoluteFilePath()).removeRecursively()) ++removed;
  }
  return removed;
}

bool CopyFileContents(const QString& source, const QString& target, bool replace, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = in.errorString();
    return false;
  }
  QSaveFile replacing(target);
  QFile creating(target);
  // Only one of the two is opened. QSaveFile writes beside the target and renames on commit, while
  // NewOnly makes the plain open fail when the target already exists.
  QFileDevice& out = replace ? static_cast<QFileDevice&>(replacing) : creating;
  if (!out.open(replace ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::NewOnly)) {
    *error = out.errorString();
    return false;
  }
  char buffer[65536];
  bool written = true;
  // Reads 64 KiB at a time until end of file. A read error or a short write stops the loop with
  // its reason in error.
  while (written) {
    const qint64 got = in.read(buffer, sizeof buffer);
    if (got < 0) {
      *error = in.errorString();
      written = false;
    } else if (got == 0) {
      break;
    } else if (out.write(buffer, got) != got) {
      *error = out.errorString();
      written = false;
    }
  }
  if (replace) {
    if (written && replacing.commit()) return true;
    if (written) *error = replacing.errorString();
    // cancelWriting discards the temporary file and leaves any old target as it was.
    replacing.cancelWriting();
    return false;
  }
  // close flushes buffered data, so a late write error shows in error() only after it.
  creating.close();
  if (written && creating.error() == QFileDevice::NoError) return true;
  if (written) *error = creating.errorString();
  // The new, partly written file is removed; NewOnly ensured it did not exist before.
  creating.remove();
  return false;
}

}  // namespace maravel
