// A transport over a TCP connection: a unit's serial port that a serial server puts on
// the network as raw bytes, and the stream the telnet layer sits on. Qt-free, on
// standalone Asio, so that the same code serves the Windows build.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "transport.h"

namespace zr {

class SocketTransport : public Transport {
 public:
  ~SocketTransport() override;
  // Connects to `host`:`port` within `timeout`; nullptr with `error` saying why (the name
  // does not resolve, the connection is refused, no answer).
  static std::unique_ptr<SocketTransport> Connect(const std::string& host, uint16_t port,
                                                  std::chrono::milliseconds timeout, std::string& error);

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override;
  void Close() override;
  // The bytes that arrived and were not read yet.
  size_t Waiting();
  // True once the connection broke or the server closed it.
  bool Dropped() const { return dropped_; }
  // The time the connection took to come up: one round trip to the server.
  std::chrono::milliseconds RoundTrip() const override { return roundTrip_; }

 private:
  struct Socket;
  explicit SocketTransport(std::unique_ptr<Socket> socket);
  std::unique_ptr<Socket> socket_;
  bool dropped_ = false;
  std::chrono::milliseconds roundTrip_{0};
};

}  // namespace zr
