#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace maravel {

// Writes all `size` bytes of `data` to `file`. A write that stops short (a
// full disk, a file size limit) is tried again for the rest, so that the
// failure is told by the system's own reason ("No space left on device")
// rather than by the "Unknown error" a short write leaves. On failure
// `error` gets that reason.
bool WriteAll(QFileDevice& file, const char* data, qint64 size, QString* error);

// Writes a whole file at once: it appears complete or not at all, replacing
// any file of that name. On failure `error` gets the reason.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace maravel
