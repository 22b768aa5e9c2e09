#pragma once

// Runs the external aligner ClustalW as a separate process. The chosen file is
// copied into a private temporary folder and the aligner is started there with
// a fixed argument list (no shell, no command line built from a file name), so
// that blanks, quotes or shell characters in the name cannot change what runs
// or where it writes. The caller waits, with the user-interface thread blocked
// as for every run, up to a time limit; a missing aligner, a failure, a crash
// or a run past the limit comes back as the warning to show.

#include <QString>
#include <memory>

class QTemporaryDir;

namespace maravel {

struct AlignerResult {
  // The folder that holds the aligner's GDE output; it is removed with the
  // result, so the caller keeps it for as long as it needs the file.
  std::shared_ptr<QTemporaryDir> folder;
  QString output_path;  // the GDE file, when the run succeeded
  QString message;      // the warning, when it did not
  bool ok() const { return !output_path.isEmpty(); }
};

class AlignerRunner {
 public:
  static constexpr int kDefaultTimeoutMs = 300'000;

  // The program: a path, or a name looked for in this program's folder and
  // then on the PATH.
  void SetProgram(const QString& program) { m_program = program; }
  void SetTimeoutMs(int timeout_ms) { m_timeout_ms = timeout_ms; }
  int TimeoutMs() const { return m_timeout_ms; }

  AlignerResult Align(const QString& sequence_file) const;

 private:
  QString FindProgram() const;

  QString m_program = QStringLiteral("clustalw");
  int m_timeout_ms = kDefaultTimeoutMs;
};

// Copies a file in one go. With `replace` an existing target is replaced
// atomically; without it an existing target is left alone and the copy fails.
// On failure `error` holds the reason and no partial target is left behind.
bool CopyFileContents(const QString& source, const QString& target, bool replace, QString* error);

}  // namespace maravel
