// zrconfig: the desktop program. `zrconfig [--simulator] [BASE.zrc]`.
#include <QApplication>

#include "main_window.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZRConfig");
  zr::ui::LoadQtTranslations();
  zr::ui::StartOptions options;
  // The built-in unit takes a call now and then, so the diagnostics log has something to show.
  options.simulatorFaults.callsPerMinute = 12;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--simulator") {
      options.simulator = true;
    } else if (options.baseFile.empty()) {
      options.baseFile = args[i].toStdString();
    }
  }
  zr::ui::QtMainDialogs dialogs;
  zr::ui::MainWindow window(dialogs, options);
  dialogs.SetParent(&window);
  window.show();
  return app.exec();
}
