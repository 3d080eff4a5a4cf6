// The thread the device link lives on. A serial port belongs to the thread that opened
// it, so every link operation of the program runs here, one at a time, while the GUI
// thread keeps handling events (and answers the link's questions).
#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "model/refusal.h"

namespace zr::ui {

class LinkWorker : public QThread {
 public:
  LinkWorker();
  ~LinkWorker() override;

  // Queues `task`; `done` runs on the GUI thread after it (also when it threw: what it
  // threw is reported, as the model's messages are).
  void Post(std::function<void()> task, std::function<void()> done = {});
  // Runs `task` on the worker and returns when it ended; the GUI keeps handling events
  // meanwhile. An exception of the task is thrown again here.
  void Run(const std::function<void()>& task);
  // What the model reports on this thread (a value of the unit the base refuses) goes to
  // `reporter` on the GUI thread, which shows it as the program's other messages; nullptr
  // leaves it to the default (standard error).
  void ForwardReportsTo(Reporter* reporter) { forwardTo_ = reporter; }

 protected:
  void run() override;

 private:
  struct Job {
    std::function<void()> task;
    std::function<void()> done;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool quit_ = false;
  std::atomic<Reporter*> forwardTo_{nullptr};
};

}  // namespace zr::ui
