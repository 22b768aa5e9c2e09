#pragma once

// Runs the external aligner ClustalW as a separate process. The caller copies
// the chosen file into a private temporary folder made by Prepare (off the
// GUI thread: the file may block), and the aligner is started there with a
// fixed argument list (no shell, no command line built from a file name), so
// that blanks, quotes or shell characters in the name cannot change what runs
// or where it writes. The run is asynchronous: the event loop goes on while it
// lasts, and the caller is told when it ends. The aligner runs in a process
// group of its own, which is killed whole when it is stopped, when it runs
// past the time limit or when the runner goes; only the last 64 KiB of its
// console output are kept. A missing aligner, a failure, a crash or a run past
// the limit comes back as the warning to show, quoting the aligner's own
// error line.
//
// The aligner dies with this program, however it ends: the kernel kills it
// when the program dies, even by SIGKILL (PR_SET_PDEATHSIG, set in the child
// before the aligner starts); a program that is asked to end (SIGTERM,
// SIGINT) ends its windows, and with them their runners, which kill the
// aligner's group and remove its folder. A folder left by a program that was
// killed outright is named after that process (see AlignerFolderStem) and
// removed by RemoveStaleAlignerFolders when the program next starts.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "molecular/aligner.h"

class QProcess;
class QTemporaryDir;

namespace maravel {

struct AlignerResult {
  // The folder that holds the aligner's GDE output; it is removed with the
  // result, so the caller keeps it for as long as it needs the file.
  std::shared_ptr<QTemporaryDir> folder;
  QString output_path;  // the GDE file, when the run succeeded
  QString message;      // the warning, when it did not
  bool Ok() const { return !output_path.isEmpty(); }
};

class AlignerRunner : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultTimeoutMs = 300'000;
  using Finished = std::function<void(AlignerResult result)>;

  AlignerRunner();
  // Kills a running aligner's process group.
  ~AlignerRunner() override;

  // The program: a path, or a name looked for in this program's folder and
  // then on the PATH.
  void SetProgram(const QString& program) { m_program = program; }
  void SetTimeoutMs(int timeout_ms) { m_timeout_ms = timeout_ms; }
  int TimeoutMs() const { return m_timeout_ms; }

  // Where a run's input goes: a new private folder and the file in it that
  // the caller writes the sequences to before Start. Without a folder,
  // `message` is the warning to show (no aligner, no temporary folder).
  struct Input {
    std::shared_ptr<QTemporaryDir> folder;
    QString path;
    QString message;
  };
  Input Prepare() const;
  // The warning for an input that could not be written, for the system's `reason`.
  QString InputFailure(const QString& reason) const;

  // Starts the aligner in `folder` (from Prepare, its input written);
  // `finished` is called once, when it has ended (at once when it cannot
  // start), unless it is stopped.
  void Start(std::shared_ptr<QTemporaryDir> folder, Finished finished);
  // Kills the aligner's whole process group; `finished` is not called.
  void Stop();
  bool Running() const { return m_process != nullptr; }
  // The process id of the running aligner (the leader of its group), or 0.
  qint64 ProcessId() const;

 private:
  QString FindProgram() const;
  void KillGroup();
  void End(AlignerResult result);
  void ProcessEnded();

  QString m_program = QStringLiteral("clustalw");
  int m_timeout_ms = kDefaultTimeoutMs;

  QProcess* m_process = nullptr;
  qint64 m_pid = 0;
  std::shared_ptr<QTemporaryDir> m_folder;
  std::string m_output;  // the last kAlignerOutputKept bytes
  bool m_timed_out = false;
  QTimer m_timeout;
  Finished m_finished;
};

// This process as its aligner folders name it; none where /proc cannot tell.
std::optional<ProcessStamp> ThisProcessStamp();

// Removes from `parent` (the system's temporary folder unless told) each
// aligner folder of this user that a process of this pid namespace made and
// that no longer runs; never a folder of a running process, of another user
// or namespace, a symbolic link or anything else. Says how many went.
int RemoveStaleAlignerFolders(const QString& parent = QString());

// Copies a file in one go. With `replace` an existing target is replaced
// atomically; without it an existing target is left alone and the copy fails.
// On failure `error` holds the reason and no partial target is left behind.
bool CopyFileContents(const QString& source, const QString& target, bool replace, QString* error);

}  // namespace maravel
