// A command's action as every controller of the window makes one: its caption, and its
// hint as the status bar's tip and the tool tip.
#pragma once

#include <QAction>

namespace zr::ui {

inline QAction* CommandAction(QObject* owner, const char* caption, const char* hint) {
  auto* action = new QAction(QString::fromUtf8(caption), owner);
  action->setStatusTip(QString::fromUtf8(hint));
  action->setToolTip(QString::fromUtf8(hint));
  return action;
}

}  // namespace zr::ui
