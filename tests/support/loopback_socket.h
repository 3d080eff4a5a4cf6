// A TCP listener on a free port of the loopback interface, for tests that play or start a
// serial server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zr::test {

// The listening socket (-1 when none could be made) and its port.
struct Listener {
  int fd = -1;
  int port = 0;
};

inline Listener ListenOnLoopback() {
  Listener listener{socket(AF_INET, SOCK_STREAM, 0), 0};
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  if (listener.fd < 0 || bind(listener.fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener.fd, 1) != 0 ||
      getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener.fd >= 0) close(listener.fd);
    return {};
  }
  listener.port = ntohs(address.sin_port);
  return listener;
}

}  // namespace zr::test
