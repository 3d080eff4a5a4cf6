// ser2net in front of a pseudo-terminal, as a site puts a unit's serial port on the
// network: raw TCP, telnet with RFC 2217, or raw TCP inside TLS (with an authority of the
// test's own) on a free port of the loopback interface, stopped with the object; or socat
// as a second, plainer raw server.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "loopback_socket.h"
#include "test_authority.h"

namespace zr::test {

struct SerialServerOptions {
  std::string names = "DNS:localhost,IP:127.0.0.1";  // a TLS server's certificate's subjectAltName
  // ser2net's default: it holds what the unit sends for a character time or two, in case
  // more follows, before passing it on.
  bool charDelay = true;
};

class SerialServer {
 public:
  enum class Kind { Raw, Rfc2217, Tls, Socat };
  // `device`: the pseudo-terminal the unit answers on; `dir`: where the configuration goes.
  // An RFC 2217 port starts at another line setting, so that the client has to set it.
  SerialServer(const std::string& device, const std::filesystem::path& dir, Kind kind = Kind::Raw, SerialServerOptions options = {})
      : kind_(kind), port_(FreePort()) {
    std::filesystem::create_directories(dir);
    std::string layer;
    if (kind == Kind::Rfc2217) layer = "telnet(rfc2217),";
    if (kind == Kind::Tls) {
      authority_ = MakeAuthority(dir, "site", options.names);
      layer = "ssl(key=" + authority_.key.string() + ",cert=" + authority_.cert.string() + "),";
    }
    const std::filesystem::path config = dir / "ser2net.yaml";
    std::ofstream(config) << "%YAML 1.1\n---\n"
                          << "connection: &unit\n"
                          << "  accepter: " << layer << "tcp,127.0.0.1," << port_ << "\n"
                          << "  connector: serialdev," << device << (kind == Kind::Rfc2217 ? ",9600n81" : ",38400n82") << ",local\n"
                          << "  options:\n    kickolduser: false\n    mdns: false\n"
                          << "    chardelay: " << (options.charDelay ? "true" : "false") << "\n";
    // socat opens the terminal once a client has connected, as ser2net does.
    const std::string listen = "TCP-LISTEN:" + std::to_string(port_) + ",bind=127.0.0.1,reuseaddr";
    const std::string line = "FILE:" + device + ",raw,echo=0,b38400,cs8,cstopb=1";
    pid_ = fork();
    if (pid_ == 0) {
      if (kind == Kind::Socat) {
        execl("/usr/bin/socat", "socat", listen.c_str(), line.c_str(), static_cast<char*>(nullptr));
      } else {
        execl("/usr/sbin/ser2net", "ser2net", "-n", "-u", "-c", config.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    for (int i = 0; i < 500 && !Listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~SerialServer() { Kill(SIGTERM); }
  SerialServer(const SerialServer&) = delete;
  SerialServer& operator=(const SerialServer&) = delete;

  // "raw", "rfc2217", "tls", "socat": a test's name for the kind.
  static std::string KindName(Kind kind) {
    constexpr const char* kNames[] = {"raw", "rfc2217", "tls", "socat"};
    return kNames[static_cast<int>(kind)];
  }
  std::string Endpoint() const {
    const std::string scheme = kind_ == Kind::Raw || kind_ == Kind::Socat ? "tcp" : KindName(kind_);
    return scheme + "://127.0.0.1:" + std::to_string(port_);
  }
  int Port() const { return port_; }
  // The authority that signed a TLS server's certificate; empty for the other kinds.
  std::string CaFile() const { return authority_.ca.string(); }
  // zrtool's options that reach the unit through this server.
  std::vector<std::string> PortArgs() const {
    std::vector<std::string> args{"--port", Endpoint()};
    if (kind_ == Kind::Tls) args.insert(args.end(), {"--ca", CaFile()});
    return args;
  }
  // The server dies at once, as a site's server pulled from the mains; asked to end
  // (SIGTERM), it is given a moment (a TLS server waits seconds for its clients' goodbyes).
  void Kill(int signal = SIGKILL) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status;
    bool ended = false;
    for (int i = 0; i < 30 && !ended; ++i) {
      ended = waitpid(pid_, &status, WNOHANG) != 0;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

 private:
  // A port no one listens on now: the listener that found it is closed again.
  static int FreePort() {
    const Listener found = ListenOnLoopback();
    close(found.fd);
    return found.port;
  }
  // Read from the kernel's table rather than by connecting: a connection would make the
  // server open the line, and a client right after it would find the line still held.
  bool Listening() const {
    char local[32];
    std::snprintf(local, sizeof(local), "0100007F:%04X 00000000:0000 0A", port_);
    std::ifstream table("/proc/net/tcp");
    for (std::string row; std::getline(table, row);) {
      if (row.find(local) != std::string::npos) return true;
    }
    return false;
  }

  Kind kind_;
  int port_;
  Authority authority_;
  pid_t pid_ = -1;
};

}  // namespace zr::test
