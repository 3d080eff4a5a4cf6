// Qt's text document and PDF writer need fonts, not a screen: a GUI application that
// shows nothing, for the report commands.
#pragma once

#include <QGuiApplication>

namespace zr::cli {

struct OffscreenGui {
  OffscreenGui() : app((qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv) {}
  int argc = 1;
  char name[8] = "zrtool";
  char* argv[2] = {name, nullptr};
  QGuiApplication app;
};

}  // namespace zr::cli
