// A transport over a TCP connection, optionally inside TLS: a unit's serial port that a
// serial server puts on the network as raw bytes, and the stream the telnet layer sits
// on. Qt-free, on standalone Asio (and OpenSSL for TLS), so that the same code serves the
// Windows build.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "transport.h"

namespace zr {

// How a TLS server is checked: against the authority in `caFile` (PEM), or against the
// system's store when it is empty. The name in the certificate must be the host's.
struct TlsVerification {
  std::string caFile;
};

class SocketTransport : public Transport {
 public:
  ~SocketTransport() override;
  // Connects to `host`:`port` within `timeout`, with TLS when `tls` is given; nullptr with
  // `error` saying why (the name does not resolve, the connection is refused, no answer,
  // the server's certificate or protocol).
  static std::unique_ptr<SocketTransport> Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                                  std::string& error,
                                                  const std::optional<TlsVerification>& tls = std::nullopt);

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  void PurgeRead() override;
  void Close() override;
  // The bytes that arrived and were not read yet (under TLS, some still encrypted).
  size_t Waiting();
  // True once the connection broke or the server closed it.
  bool Dropped() const override { return dropped_; }
  // The server reset the connection rather than closing it.
  bool WasReset() const { return reset_; }
  // The time the connection took to come up: one round trip to the server (under TLS, the
  // longer of the connection's and the handshake's).
  std::chrono::milliseconds RoundTrip() const override { return roundTrip_; }
  bool CrossesOpenNetwork() const override { return openNetwork_; }
  // Waits `window` for the server to turn the connection away at once, as a server does
  // when another client holds the port; true then, with what it said in `said`. What
  // arrives otherwise stays to be read.
  bool TurnedAway(std::chrono::milliseconds window, std::string& said);

 private:
  struct Socket;
  explicit SocketTransport(std::unique_ptr<Socket> socket);
  std::unique_ptr<Socket> socket_;
  bool dropped_ = false;
  bool reset_ = false;
  bool openNetwork_ = false;
  std::chrono::milliseconds roundTrip_{0};
  std::string early_;  // what TurnedAway saw arrive, not read yet
};

// The words for a server that closed the connection as soon as it came up, which a serial
// server does when another client holds the unit's port; `said` is what it sent first.
// One that reset it without a word is said to have done just that: the port may be held,
// or the server may take no connection from here.
std::string TurnedAwayMessage(const std::string& said, bool reset = false);

// Whether `address` (an IPv4 or IPv6 address in text) lies in the loopback, private,
// shared or link-local ranges, where a site's own network ends.
bool IsPrivateAddress(const std::string& address);

}  // namespace zr
