// Input through the X server, as a person's keyboard and mouse give it (XTest, by
// xdotool): the keys reach the window the way typed keys do, at the pace given, while the
// window goes on with its events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <string>

namespace zr::test {

// Runs xdotool with `args` and waits for it with the window's events going on.
inline void XdoTool(const QStringList& args) {
  QProcess tool;
  tool.start("xdotool", args);
  ASSERT_TRUE(tool.waitForStarted(10000)) << "xdotool: " << tool.errorString().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// A click of the first button at `at` in `widget` (its middle unless given).
inline void ClickOn(QWidget* widget, QPoint at = {-1, -1}) {
  if (at.x() < 0) at = widget->rect().center();
  const QPoint global = widget->mapToGlobal(at);
  XdoTool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

// `text` typed a key at a time, `delayMs` between keys.
inline void TypeKeys(const std::string& text, int delayMs) {
  XdoTool({"type", "--delay", QString::number(delayMs), QString::fromStdString(text)});
}

// Keys by their X names ("Tab", "ctrl+a", "BackSpace").
inline void PressKeys(const QStringList& keys) { XdoTool(QStringList{"key", "--delay", "40"} + keys); }

// What the X server shows of `widget` now: the screen's pixels, not the widget's own
// rendering.
inline QImage OnScreen(QWidget* widget) {
  const QPoint at = widget->mapToGlobal(QPoint(0, 0));
  return widget->screen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage();
}

}  // namespace zr::test
