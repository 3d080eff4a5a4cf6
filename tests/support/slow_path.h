// A long network path on the loopback interface: a relay that holds every chunk for a
// one-way delay with jitter in each direction before passing it on, in order, as a
// connection across a country does. The kernel here has no netem; this stands in for it.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "loopback_socket.h"

namespace zr::test {

class SlowPath {
 public:
  using Clock = std::chrono::steady_clock;
  // Relays to the loopback port `target`; each chunk waits `oneWay` ± `jitter`.
  SlowPath(int target, std::chrono::milliseconds oneWay, std::chrono::milliseconds jitter)
      : target_(target), oneWay_(oneWay), jitter_(jitter), listener_(ListenOnLoopback()) {
    acceptor_ = std::thread([this] {
      for (int client; (client = accept(listener_.fd, nullptr, nullptr)) >= 0;) {
        const int server = Connect();
        std::lock_guard guard(mutex_);
        if (server < 0) {
          close(client);
          continue;
        }
        Pair& pair = pairs_.emplace_back();
        pair.fds[0] = client;
        pair.fds[1] = server;
        pair.up.Start(*this, client, server);
        pair.down.Start(*this, server, client);
      }
    });
  }
  ~SlowPath() {
    shutdown(listener_.fd, SHUT_RDWR);
    acceptor_.join();
    close(listener_.fd);
    for (Pair& pair : pairs_) {
      for (int fd : pair.fds) shutdown(fd, SHUT_RDWR);
      pair.up.Join();
      pair.down.Join();
      for (int fd : pair.fds) close(fd);
    }
  }
  SlowPath(const SlowPath&) = delete;
  SlowPath& operator=(const SlowPath&) = delete;

  int port() const { return listener_.port; }

 private:
  // One direction: a reader that stamps each chunk with when it may go on, a writer that
  // waits for that moment.
  struct Direction {
    void Start(SlowPath& path, int from, int to) {
      reader = std::thread([this, &path, from] {
        std::mt19937 random(static_cast<unsigned>(from));
        std::uniform_int_distribution<int> jitter(-static_cast<int>(path.jitter_.count()),
                                                  static_cast<int>(path.jitter_.count()));
        Clock::time_point last = Clock::now();
        char chunk[4096];
        for (ssize_t n; (n = read(from, chunk, sizeof(chunk))) > 0;) {
          // Later than the chunk before it: a stream keeps its order.
          last = std::max(last, Clock::now() + path.oneWay_ + std::chrono::milliseconds(jitter(random)));
          std::lock_guard guard(mutex);
          queue.emplace_back(last, std::string(chunk, static_cast<size_t>(n)));
          ready.notify_one();
        }
        std::lock_guard guard(mutex);
        ended = true;
        ready.notify_one();
      });
      writer = std::thread([this, to] {
        for (;;) {
          std::unique_lock lock(mutex);
          ready.wait(lock, [this] { return !queue.empty() || ended; });
          if (queue.empty()) break;
          const auto [at, bytes] = queue.front();
          queue.pop_front();
          lock.unlock();
          std::this_thread::sleep_until(at);
          if (write(to, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) break;
        }
        shutdown(to, SHUT_WR);
      });
    }
    void Join() {
      if (reader.joinable()) reader.join();
      if (writer.joinable()) writer.join();
    }
    std::thread reader, writer;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::pair<Clock::time_point, std::string>> queue;
    bool ended = false;
  };
  struct Pair {
    int fds[2] = {-1, -1};
    Direction up, down;
  };

  int Connect() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(target_));
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
  }

  int target_;
  std::chrono::milliseconds oneWay_, jitter_;
  Listener listener_;
  std::thread acceptor_;
  std::mutex mutex_;
  std::list<Pair> pairs_;
};

}  // namespace zr::test
