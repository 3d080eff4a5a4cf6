// Running a piece of GUI work from the link's worker thread: queued for what the window
// shows, blocking for what the user must answer.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <mutex>
#include <utility>

namespace zr::ui {

inline bool OnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

#if defined(__SANITIZE_THREAD__)
#define ZR_THREAD_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZR_THREAD_CHECKED 1
#endif
#endif

// Qt's event queues and QThread::wait order one thread's work before another's inside
// Qt, where ThreadSanitizer does not look. Under it, every hand-off between the threads
// also passes this lock on both sides, so that the order is one it can see as well; the
// program itself has no such lock.
inline void HandOff() {
#ifdef ZR_THREAD_CHECKED
  static std::mutex lock;
  std::lock_guard held(lock);
#endif
}

// Runs `f` on the GUI thread and waits for it.
template <typename F>
void OnGuiAndWait(F&& f) {
  if (OnGuiThread()) {
    f();
  } else {
    HandOff();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&f] {
          HandOff();
          f();
          HandOff();
        },
        Qt::BlockingQueuedConnection);
    HandOff();
  }
}

// Runs `f` on the GUI thread, in order with everything else queued there.
template <typename F>
void OnGui(QObject* context, F&& f) {
  if (OnGuiThread()) {
    f();
  } else {
    HandOff();
    QMetaObject::invokeMethod(
        context,
        [f = std::forward<F>(f)]() mutable {
          HandOff();
          f();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace zr::ui
