// The window's start-up, offscreen: from the process's start (ZR_START_NS, the clock's
// nanoseconds taken just before it) to the first paint of the main window with a full base
// loaded, beside a bare Qt window's first paint in the same run. bench/start_up.sh runs it.
//   zr_start_bench make DIR      a full base DIR/full.zrc, its 500 messages with files
//   zr_start_bench window FILE   zrconfig's start with FILE
//   zr_start_bench bare          an empty main window
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "fill_base.h"
#include "model/base.h"
#include "storage/base_file.h"
#include "ui/main_window.h"

namespace {

// Seconds since ZR_START_NS, on the same clock as `date +%s%N`.
double SinceStart() {
  const char* start = std::getenv("ZR_START_NS");
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  return start ? static_cast<double>(now.count() - std::strtoll(start, nullptr, 10)) / 1e9 : -1;
}

// Prints the time of `window`'s first frame once its paint events are done, then quits.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%.4f\n", SinceStart());
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

int Make(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "full.zrc";
  zr::OpenBase open;
  open.base = zr::BuildBase(file.string(), zr::DefaultDeviceType());
  zr::bench::FillBase(*open.base, 0);
  open.messageFolder = zr::MessageFolderFor(file);
  zr::bench::GiveEveryMessageAFile(*open.base, open.messageFolder);
  zr::SaveBase(open, file);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "make") == 0) return Make(argv[2]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZRConfig");
  std::unique_ptr<QMainWindow> window;
  zr::ui::QtMainDialogs dialogs;
  if (argc == 3 && std::strcmp(argv[1], "window") == 0) {
    zr::ui::StartOptions options;
    options.baseFile = argv[2];
    window = std::make_unique<zr::ui::MainWindow>(dialogs, options);
  } else if (argc == 2 && std::strcmp(argv[1], "bare") == 0) {
    window = std::make_unique<QMainWindow>();
    window->resize(800, 600);
  } else {
    std::fprintf(stderr, "usage: zr_start_bench make DIR | window FILE | bare\n");
    return 2;
  }
  FirstPaint paint(*window);
  window->show();
  return app.exec();
}
