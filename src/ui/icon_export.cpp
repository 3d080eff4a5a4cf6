// zr-icons DIR: the program's icon and its base files' icon in the icon theme's sizes,
// DIR/NxN/apps/zrconfig.png and DIR/NxN/mimetypes/application-x-zrconfig.png, for the
// package. Not installed.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <utility>

#include "icons.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zr-icons DIR\n");
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/%2x%2/").arg(argv[1]).arg(size);
    const std::pair<QString, QImage> icons[] = {{"apps/zrconfig.png", zr::ui::ProgramIconImage(size)},
                                                {"mimetypes/application-x-zrconfig.png", zr::ui::BaseFileIconImage(size)}};
    for (const auto& [name, image] : icons) {
      const QString file = folder + name;
      if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file)) {
        std::fprintf(stderr, "zr-icons: cannot write %s\n", file.toLocal8Bit().constData());
        return 1;
      }
    }
  }
  return 0;
}
