// A serial server's bytes, whatever they are, into the telnet and COM port control layer
// over a real loopback connection: the line is set up or refused with a reason of
// bounded length, and the unit's bytes that come out are never more than came in.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/rfc2217_transport.h"
#include "device/socket_transport.h"

namespace {

using std::chrono::milliseconds;

// The server's end: one listening socket for the whole run, on a port the system picks.
struct Listener {
  int fd = -1;
  uint16_t port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      __builtin_trap();
    }
    port = ntohs(address.sin_port);
  }
};

// Longer than any text of ours around a peer's quoted words.
constexpr size_t kLongestError = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Listener listener;
  std::string error;
  std::unique_ptr<zr::SocketTransport> socket = zr::SocketTransport::Connect("127.0.0.1", listener.port, milliseconds(2000), error);
  const int peer = ::accept(listener.fd, nullptr, nullptr);
  if (!socket || peer < 0) __builtin_trap();
  // All of it at once (a loopback buffer holds far more than an input), then the end of
  // what the server sends; its end stays open to take what the program sends.
  for (size_t sent = 0; sent < size;) {
    const ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) __builtin_trap();
    sent += static_cast<size_t>(n);
  }
  ::shutdown(peer, SHUT_WR);
  {
    std::unique_ptr<zr::Rfc2217Transport> line = zr::Rfc2217Transport::Open(std::move(socket), milliseconds(2000), error);
    if (!line) {
      if (error.empty() || error.size() > kLongestError) __builtin_trap();
    } else {
      std::string unit;
      auto drain = [&] {
        while (line->ReadSome(unit, milliseconds(20))) {
          if (unit.size() > size) __builtin_trap();
        }
      };
      // Two purges before anything is read: once the server has answered the first, the
      // second does not wait, and what comes before its answer is dropped as it arrives.
      line->PurgeRead();
      line->PurgeRead();
      drain();
      line->PurgeRead();
      drain();
      line->Write(std::string("\xFF\x00", 2));
    }
  }
  ::close(peer);
  return 0;
}
