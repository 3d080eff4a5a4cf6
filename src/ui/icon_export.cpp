// zr-icons DIR: the program's icon in the icon theme's sizes, DIR/NxN/apps/zrconfig.png,
// for the package. Not installed.
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "icons.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zr-icons DIR\n");
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/%2x%2/apps").arg(argv[1]).arg(size);
    if (!QDir().mkpath(folder) || !zr::ui::ProgramIconImage(size).save(folder + "/zrconfig.png")) {
      std::fprintf(stderr, "zr-icons: cannot write %s\n", folder.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
