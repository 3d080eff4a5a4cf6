// Running a piece of GUI work from the link's worker thread: queued for what the window
// shows, blocking for what the user must answer.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace zr::ui {

inline bool OnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Runs `f` on the GUI thread and waits for it.
template <typename F>
void OnGuiAndWait(F&& f) {
  if (OnGuiThread()) {
    f();
  } else {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::BlockingQueuedConnection);
  }
}

// Runs `f` on the GUI thread, in order with everything else queued there.
template <typename F>
void OnGui(QObject* context, F&& f) {
  if (OnGuiThread()) {
    f();
  } else {
    QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::QueuedConnection);
  }
}

}  // namespace zr::ui
