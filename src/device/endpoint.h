// A unit's serial port that a serial server puts on the network, named the way a port is:
// "tcp://HOST:PORT" (raw bytes), "rfc2217://HOST:PORT" (telnet with the COM port
// control option) or "tls://HOST:PORT" (raw bytes over TLS).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "transport.h"

namespace zr {

enum class EndpointKind { Raw, Rfc2217, Tls };

struct Endpoint {
  EndpointKind kind = EndpointKind::Raw;
  std::string host;  // a name, an IPv4 address or an IPv6 address without its brackets
  uint16_t port = 0;
};

// Whether `name` is written as an endpoint ("KIND://") rather than a device or COM name.
bool IsEndpointName(std::string_view name);

// The endpoint `name` stands for; nullopt with `error` saying what is wrong when it is
// written as one but is not a valid one.
std::optional<Endpoint> ParseEndpoint(std::string_view name, std::string& error);

// "rfc2217://site-12:7001", "tcp://[::1]:3000": the form ParseEndpoint reads.
std::string EndpointName(const Endpoint& endpoint);

// How long a connection may take to come up before the server counts as not answering.
inline constexpr std::chrono::seconds kConnectTimeout{5};

// How long after connecting a server has to turn the connection away (beyond the round
// trip) before the port counts as free.
inline constexpr std::chrono::milliseconds kTurnAwayWindow{200};

struct EndpointOptions {
  std::string caFile;  // the authority that checks a TLS server; the system's store when empty
};

// The transport to the endpoint `name` names; nullptr with `error` saying why.
std::unique_ptr<Transport> OpenEndpoint(const std::string& name, std::string& error, const EndpointOptions& options = {});

// The same for an endpoint already parsed.
std::unique_ptr<Transport> OpenEndpoint(const Endpoint& endpoint, std::string& error, const EndpointOptions& options = {});

}  // namespace zr
