/*
 * Writes a byte buffer to a file so that it lands whole or not at all. WriteWholeFile opens a
 * QSaveFile and hands the bytes to WriteAll, which loops until every byte is accepted. WriteAll
 * turns a failed write into a readable reason. WriteWholeFile then commits, or cancels after a
 * failed write.
 */
#include "plot/ui/whole_file.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace maravel {

bool WriteAll(QFileDevice& file, const char* data, qint64 size, QString* error) {
  qint64 done = 0;
  while (done < size) {
    // Cleared so that an errno left over from an earlier call is not reported as this write's
    // reason.
    errno = 0;
    const qint64 written = file.write(data + done, size - done);
    if (written <= 0) {
      const int reason = errno;
      QString text = file.error() == QFileDevice::NoError ? QString() : file.errorString();
      if ((text.isEmpty() || text == QLatin1String("Unknown error")) && reason != 0) {
        text = QString::fromLocal8Bit(std::strerror(reason));
      }
      if (error != nullptr) *error = text.isEmpty() ? file.errorString() : text;
      return false;
    }
    done += written;
  }
  return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  if (!WriteAll(file, bytes.constData(), bytes.size(), error)) {
    // Drops the new contents, so any file already at the path is left as it was.
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace maravel
