// ser2net in front of a pseudo-terminal, as a site puts a unit's serial port on the
// network: a raw TCP accepter on a free port of the loopback interface, stopped with the
// object.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace zr::test {

class SerialServer {
 public:
  // `device`: the pseudo-terminal the unit answers on; `dir`: where the configuration goes.
  SerialServer(const std::string& device, const std::filesystem::path& dir) : port_(FreePort()) {
    const std::filesystem::path config = dir / "ser2net.yaml";
    std::ofstream(config) << "%YAML 1.1\n---\n"
                          << "connection: &unit\n"
                          << "  accepter: tcp,127.0.0.1," << port_ << "\n"
                          << "  connector: serialdev," << device << ",38400n82,local\n"
                          << "  options:\n    kickolduser: false\n    mdns: false\n";
    pid_ = fork();
    if (pid_ == 0) {
      execl("/usr/sbin/ser2net", "ser2net", "-n", "-u", "-c", config.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Listening once a connection is taken; the probe's connection is closed at once.
    for (int i = 0; i < 500 && !Accepts(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~SerialServer() { Kill(SIGTERM); }
  SerialServer(const SerialServer&) = delete;
  SerialServer& operator=(const SerialServer&) = delete;

  std::string Endpoint() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
  // The server dies at once, as a site's server pulled from the mains.
  void Kill(int signal = SIGKILL) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  static int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    bind(s, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
  }
  bool Accepts() const {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port_));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return ok;
  }

  int port_;
  pid_t pid_ = -1;
};

}  // namespace zr::test
