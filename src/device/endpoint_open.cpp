#include "endpoint.h"
#include "rfc2217_transport.h"
#include "socket_transport.h"

namespace zr {

std::unique_ptr<Transport> OpenEndpoint(const std::string& name, std::string& error, const EndpointOptions& options) {
  const std::optional<Endpoint> endpoint = ParseEndpoint(name, error);
  return endpoint ? OpenEndpoint(*endpoint, error, options) : nullptr;
}

std::unique_ptr<Transport> OpenEndpoint(const Endpoint& endpoint, std::string& error, const EndpointOptions& options) {
  std::optional<TlsVerification> tls;
  if (endpoint.kind == EndpointKind::Tls) tls = TlsVerification{options.caFile};
  std::unique_ptr<SocketTransport> socket =
      SocketTransport::Connect(endpoint.host, endpoint.port, kConnectTimeout, error, tls);
  if (!socket) return nullptr;
  // A server that hangs up at once turned us away; looked for before anything is sent,
  // since what we send to a closed connection makes the system drop what the server said.
  std::string said;
  if (socket->TurnedAway(socket->RoundTrip() + kTurnAwayWindow, said)) {
    error = TurnedAwayMessage(said, socket->WasReset());
    return nullptr;
  }
  if (endpoint.kind == EndpointKind::Rfc2217) return Rfc2217Transport::Open(std::move(socket), kConnectTimeout, error);
  return socket;
}

}  // namespace zr
