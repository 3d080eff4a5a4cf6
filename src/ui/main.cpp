// zrconfig: the desktop program.
#include <QApplication>

#include "main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZRConfig");
  zr::ui::QtMainDialogs dialogs;
  const QStringList args = QApplication::arguments();
  zr::ui::MainWindow window(dialogs, args.size() > 1 ? args[1].toStdString() : std::string());
  dialogs.SetParent(&window);
  window.show();
  return app.exec();
}
