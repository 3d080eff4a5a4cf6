// zr-sim as a separate process on a pseudo-terminal, stopped with the object. Started
// with "--events", it tells what the unit takes (a login, a command), and a test waits
// for that to act in the middle of a run.
#pragma once

#include <algorithm>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zr::test {

class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& options = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // Ends with the test, however the test ends (an abort, a watchdog's exit): an
      // orphaned unit would keep the test's output open for ever.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> args;
      std::string program = ZRSIM_PATH;
      args.push_back(program.data());
      std::vector<std::string> copy = options;
      for (auto& o : copy) args.push_back(o.data());
      args.push_back(nullptr);
      execv(program.c_str(), args.data());
      _exit(127);
    }
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    if (!stream) return;
    pty_ = Line(stream);
    // What follows are events, one a line, until the unit ends.
    reader_ = std::thread([this, stream] {
      for (std::string line; !(line = Line(stream)).empty();) {
        std::lock_guard lock(mutex_);
        events_.push_back(line);
        arrived_.notify_all();
      }
      fclose(stream);
    });
  }
  ~SimProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& pty() const { return pty_; }
  // Waits until the unit has told `count` events that start with `event` ("login",
  // "geto ", "ul 2003"), a minute at most; false when it did not.
  bool WaitFor(const std::string& event, int count = 1) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::minutes(1), [&] {
      int seen = 0;
      for (const std::string& e : events_) seen += e.starts_with(event);
      return seen >= count;
    });
  }
  // The events told so far that start with `event`.
  int Count(const std::string& event) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const std::string& e) { return e.starts_with(event); }));
  }
  // The unit dies at once, as one pulled from the mains mid-transfer.
  void Kill() const {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  // SIGUSR1 switches the simulated unit off and on.
  void PowerCycle() const {
    if (pid_ > 0) kill(pid_, SIGUSR1);
  }

 private:
  // A line without its end; empty at the end of the stream.
  static std::string Line(FILE* stream) {
    std::string line;
    for (int c; (c = fgetc(stream)) != EOF && c != '\n';) line += static_cast<char>(c);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  pid_t pid_ = -1;
  std::string pty_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> events_;
};

}  // namespace zr::test
