#include "link_worker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <cstdio>
#include <exception>

#include "gui_thread.h"
#include "i18n/tr.h"

namespace zr::ui {

LinkWorker::LinkWorker() { start(); }

LinkWorker::~LinkWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  wait();
  // The thread's last look at the queue was under the lock (see HandOff).
  std::lock_guard lock(mutex_);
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

namespace {

// Hands the worker's reports to the GUI thread and waits until the user has seen them,
// as the link's questions do.
class ForwardingReporter : public Reporter {
 public:
  explicit ForwardingReporter(const std::atomic<Reporter*>& target) : target_(target) {}
  void Report(const std::string& message) override {
    Reporter* target = target_.load();
    if (!target) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return;
    }
    OnGuiAndWait([target, &message] { target->Report(message); });
  }

 private:
  const std::atomic<Reporter*>& target_;
};

}  // namespace

void LinkWorker::run() {
  ForwardingReporter reporter(forwardTo_);
  const ReportsTo installed(reporter);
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
    } catch (const std::exception& error) {
      // Run hands its task's failure back itself; a posted task's would go unseen, and
      // the window would wait for a run that has ended.
      reporter.Report(std::string(Tr("Ошибка в операции с устройством: ")) + error.what());
    } catch (...) {
      reporter.Report(Tr("Ошибка в операции с устройством"));
    }
    if (job.done) OnGui(QCoreApplication::instance(), std::move(job.done));
  }
}

}  // namespace zr::ui
