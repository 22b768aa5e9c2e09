#include "molecular/ui/aligner_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "molecular/aligner.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

constexpr int kKillWaitMs = 5000;

QString FailureText(AlignerFailure failure, int exit_code, int timeout_ms, const QString& detail) {
  const int seconds = (timeout_ms + 999) / 1000;
  return ToQString(AlignerFailureMessage(failure, exit_code, seconds, ToStd(detail)));
}

bool IsProgramFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

}  // namespace

QString AlignerRunner::FindProgram() const {
  if (m_program.contains(QLatin1Char('/'))) return IsProgramFile(m_program) ? m_program : QString();
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(m_program);
  if (IsProgramFile(beside)) return beside;
  return QStandardPaths::findExecutable(m_program);
}

AlignerResult AlignerRunner::Align(const QString& sequence_file) const {
  AlignerResult result;
  const QString program = FindProgram();
  if (program.isEmpty()) {
    result.message = FailureText(AlignerFailure::kMissing, 0, m_timeout_ms, {});
    return result;
  }
  auto folder = std::make_shared<QTemporaryDir>();
  if (!folder->isValid()) {
    result.message = FailureText(AlignerFailure::kNotStarted, 0, m_timeout_ms,
                                 QStringLiteral("no temporary folder: ") + folder->errorString());
    return result;
  }
  const QString input = folder->filePath(QString::fromLatin1(kAlignerInputName));
  QString copy_error;
  if (!CopyFileContents(sequence_file, input, false, &copy_error)) {
    result.message =
        QStringLiteral("The file %1 could not be read: %2").arg(sequence_file, copy_error);
    return result;
  }

  QStringList arguments;
  for (const std::string& argument : AlignerArguments()) arguments << ToQString(argument);
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(folder->path());
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted()) {
    result.message =
        FailureText(AlignerFailure::kNotStarted, 0, m_timeout_ms, process.errorString());
    return result;
  }
  if (!process.waitForFinished(m_timeout_ms)) {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(kKillWaitMs);
      result.message = FailureText(AlignerFailure::kTimedOut, 0, m_timeout_ms, {});
      return result;
    }
  }
  const QString last_words = ToQString(AlignerLastWords(process.readAll().toStdString()));
  if (process.exitStatus() == QProcess::CrashExit) {
    result.message = FailureText(AlignerFailure::kCrashed, 0, m_timeout_ms, {});
    return result;
  }
  if (process.exitCode() != 0) {
    result.message =
        FailureText(AlignerFailure::kExitCode, process.exitCode(), m_timeout_ms, last_words);
    return result;
  }
  const QString output = folder->filePath(QString::fromLatin1(kAlignerOutputName));
  // An aligner that gives up may still leave an empty output file behind.
  const QFileInfo output_info(output);
  if (!output_info.isFile() || output_info.size() == 0) {
    result.message = FailureText(AlignerFailure::kNoOutput, 0, m_timeout_ms, last_words);
    return result;
  }
  result.folder = std::move(folder);
  result.output_path = output;
  return result;
}

bool CopyFileContents(const QString& source, const QString& target, bool replace, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = in.errorString();
    return false;
  }
  QSaveFile replacing(target);
  QFile creating(target);
  QFileDevice& out = replace ? static_cast<QFileDevice&>(replacing) : creating;
  if (!out.open(replace ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::NewOnly)) {
    *error = out.errorString();
    return false;
  }
  char buffer[65536];
  bool written = true;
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
    replacing.cancelWriting();
    return false;
  }
  creating.close();
  if (written && creating.error() == QFileDevice::NoError) return true;
  if (written) *error = creating.errorString();
  creating.remove();
  return false;
}

}  // namespace maravel
