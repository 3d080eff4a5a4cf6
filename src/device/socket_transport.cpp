#include "socket_transport.h"

#include <asio.hpp>

#if defined(__linux__)
#include <netinet/tcp.h>
#endif

#include <thread>

#include "i18n/tr.h"

namespace zr {

struct SocketTransport::Socket {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};

  // Runs the operations started until they finish or `timeout` passes; what is still
  // running then is cancelled and allowed to finish as cancelled. False on a time-out.
  bool RunFor(std::chrono::milliseconds timeout) {
    io.restart();
    io.run_for(timeout);
    if (io.stopped()) return true;
    asio::error_code ignored;
    socket.cancel(ignored);
    io.restart();
    io.run();
    return false;
  }
};

SocketTransport::SocketTransport(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}

SocketTransport::~SocketTransport() { Close(); }

std::unique_ptr<SocketTransport> SocketTransport::Connect(const std::string& host, uint16_t port,
                                                          std::chrono::milliseconds timeout, std::string& error) {
  auto s = std::make_unique<Socket>();
  const std::string where = host + ":" + std::to_string(port);
  asio::ip::tcp::resolver resolver(s->io);
  asio::error_code resolved;
  asio::ip::tcp::resolver::results_type addresses;
  resolver.async_resolve(host, std::to_string(port), [&](const asio::error_code& ec, auto results) {
    resolved = ec;
    addresses = std::move(results);
  });
  if (!s->RunFor(timeout) || resolved) {
    error = Tr("Имя ") + host + Tr(" не найдено: проверьте имя узла или укажите его адрес");
    return nullptr;
  }
  asio::error_code connected = asio::error::timed_out;
  // A connection comes up after one round trip (SYN, SYN-ACK).
  const auto started = std::chrono::steady_clock::now();
  auto roundTrip = std::chrono::steady_clock::duration::zero();
  asio::async_connect(s->socket, addresses, [&](const asio::error_code& ec, const auto&) {
    connected = ec;
    roundTrip = std::chrono::steady_clock::now() - started;
  });
  if (!s->RunFor(timeout)) connected = asio::error::timed_out;
  if (connected == asio::error::connection_refused) {
    error = Tr("Сервер ") + where + Tr(" отказал в подключении: на этом порту нет службы последовательного порта");
    return nullptr;
  }
  if (connected) {
    error = Tr("Сервер ") + where + Tr(" не отвечает: проверьте адрес, сеть и межсетевой экран (") + connected.message() + ")";
    return nullptr;
  }
  // Each command is a few bytes that wait for an answer: no coalescing; and a dead path
  // is noticed by the keepalive rather than never.
  asio::error_code ignored;
  s->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  s->socket.set_option(asio::socket_base::keep_alive(true), ignored);
#if defined(__linux__)
  // Probes after 5 s of quiet, three of them 2 s apart: about 11 s, not the system's hours.
  for (const auto& [name, value] : {std::pair{TCP_KEEPIDLE, 5}, {TCP_KEEPINTVL, 2}, {TCP_KEEPCNT, 3}}) {
    ::setsockopt(s->socket.native_handle(), IPPROTO_TCP, name, &value, sizeof(value));
  }
#endif
  std::unique_ptr<SocketTransport> transport(new SocketTransport(std::move(s)));
  transport->roundTrip_ = std::chrono::ceil<std::chrono::milliseconds>(roundTrip);
  return transport;
}

bool SocketTransport::Write(std::string_view bytes) {
  if (!socket_->socket.is_open()) return false;
  asio::error_code ec;
  asio::write(socket_->socket, asio::buffer(bytes.data(), bytes.size()), ec);
  if (ec) dropped_ = true;
  return !ec;
}

bool SocketTransport::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  if (!socket_->socket.is_open()) return false;
  char chunk[4096];
  size_t got = 0;
  asio::error_code result;
  if (Waiting() > 0) {  // there already: no wait
    got = socket_->socket.read_some(asio::buffer(chunk), result);
    out.append(chunk, got);
    return got > 0;
  }
  socket_->socket.async_read_some(asio::buffer(chunk), [&](const asio::error_code& ec, size_t n) {
    result = ec;
    got = n;
  });
  socket_->RunFor(timeout);
  if (result && result != asio::error::operation_aborted) {
    // The other side is gone; wait out the slice rather than return at once forever.
    dropped_ = true;
    std::this_thread::sleep_for(timeout);
    return false;
  }
  out.append(chunk, got);
  return got > 0;
}

size_t SocketTransport::Waiting() {
  asio::error_code ec;
  return socket_->socket.is_open() ? socket_->socket.available(ec) : 0;
}

void SocketTransport::PurgeRead() {
  char chunk[4096];
  asio::error_code ec;
  while (!ec && Waiting() > 0) socket_->socket.read_some(asio::buffer(chunk), ec);
}

void SocketTransport::Close() {
  asio::error_code ignored;
  socket_->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_->socket.close(ignored);
}

}  // namespace zr
