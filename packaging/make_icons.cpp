// Draws the program's icon at every size of the desktop's icon theme, as
// FOLDER/<size>x<size>/apps/maravel.png, for the package to install. The icon is
// the program's own drawing, so the files are made at build time and never
// kept in the source tree.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "shell/ui/program_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: maravel_icons FOLDER\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (int size : maravel::kProgramIconSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QString path = root.filePath(folder + QStringLiteral("/maravel.png"));
    if (!root.mkpath(folder) || !maravel::ProgramIconImage(size).save(path, "PNG")) {
      std::fprintf(stderr, "maravel_icons: could not write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
