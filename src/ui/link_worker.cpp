#include "link_worker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <exception>

namespace zr::ui {

LinkWorker::LinkWorker() { start(); }

LinkWorker::~LinkWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  wait();
}

void LinkWorker::Post(std::function<void()> task, std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(task), std::move(done)});
  }
  wake_.notify_all();
}

void LinkWorker::Run(const std::function<void()>& task) {
  QEventLoop loop;
  std::exception_ptr failure;
  bool finished = false;
  Post(
      [&] {
        try {
          task();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      [&] {
        finished = true;
        loop.quit();
      });
  if (!finished) loop.exec();
  if (failure) std::rethrow_exception(failure);
}

void LinkWorker::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job.task();
    } catch (...) {
      // Post's tasks report their own failures; Run hands them back itself.
    }
    if (job.done) QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(job.done), Qt::QueuedConnection);
  }
}

}  // namespace zr::ui
