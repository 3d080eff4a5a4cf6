// Qt's text document and PDF writer need fonts, not a screen: a GUI application that
// shows nothing, for the report commands.
#pragma once

#include <QGuiApplication>

namespace zr::cli {

#ifdef _WIN32
// Windows' offscreen platform knows only Qt's own font folder, which has none; the minimal
// platform reads the system's fonts.
inline constexpr const char* kScreenless = "minimal:enable_fonts";
#else
inline constexpr const char* kScreenless = "offscreen";
#endif

struct OffscreenGui {
  OffscreenGui() : app((qputenv("QT_QPA_PLATFORM", kScreenless), argc), argv) {}
  int argc = 1;
  char name[8] = "zrtool";
  char* argv[2] = {name, nullptr};
  QGuiApplication app;
};

}  // namespace zr::cli
