// zrconfig: the desktop program. `zrconfig [--simulator] [BASE.zrc]`, `zrconfig --version`.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "main_window.h"
#include "version/version.h"
#include "program_settings.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
  // Before the application object: it needs a display, a version does not.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", zr::VersionLine("zrconfig").c_str());
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZRConfig");
  zr::SetLanguage(zr::ui::ProgramSettings().StartLanguage());
  if (zr::CurrentLanguage() == zr::Language::Russian) zr::ui::LoadQtTranslations();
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
