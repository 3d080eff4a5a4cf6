// zr-sim as a separate process on a pseudo-terminal, stopped with the object.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zr::test {

class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& options = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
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
    char line[256] = {};
    if (stream && fgets(line, sizeof(line), stream)) {
      pty_ = line;
      while (!pty_.empty() && (pty_.back() == '\n' || pty_.back() == '\r')) pty_.pop_back();
    }
    if (stream) fclose(stream);
  }
  ~SimProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& pty() const { return pty_; }
  // The unit dies at once, as one pulled from the mains mid-transfer.
  void Kill() const {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  // SIGUSR1 switches the simulated unit off and on.
  void PowerCycle() const {
    if (pid_ > 0) kill(pid_, SIGUSR1);
  }

 private:
  pid_t pid_ = -1;
  std::string pty_;
};

}  // namespace zr::test
