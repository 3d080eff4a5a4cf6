// The thread the device link lives on. A serial port belongs to the thread that opened
// it, so every link operation of the program runs here, one at a time, while the GUI
// thread keeps handling events (and answers the link's questions).
#pragma once

#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace zr::ui {

class LinkWorker : public QThread {
 public:
  LinkWorker();
  ~LinkWorker() override;

  // Queues `task`; `done` runs on the GUI thread after it (also when it threw).
  void Post(std::function<void()> task, std::function<void()> done = {});
  // Runs `task` on the worker and returns when it ended; the GUI keeps handling events
  // meanwhile. An exception of the task is thrown again here.
  void Run(const std::function<void()>& task);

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
};

}  // namespace zr::ui
