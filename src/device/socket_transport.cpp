#include "socket_transport.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#if defined(__linux__)
#include <netinet/tcp.h>
#elif defined(_WIN32)
#include <mstcpip.h>
#endif

#include <algorithm>
#include <thread>

#include "platform/path_text.h"
#include "i18n/tr.h"
#include "model/text.h"
#include "storage/file_io.h"

namespace zr {

namespace {

// What a server says as it turns a client away, kept to be quoted.
constexpr size_t kMostKeptText = 4096;

}  // namespace

struct SocketTransport::Socket {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
  std::optional<asio::ssl::context> context;
  std::optional<asio::ssl::stream<asio::ip::tcp::socket&>> tls;
  std::string rejected;  // why the server's certificate was not taken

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
  // Acknowledges what arrives at once from now until the next read. A server that sends a
  // reply in pieces with Nagle's algorithm waits for our acknowledgement of each piece
  // before the next; the kernel's delayed acknowledgement would add up to 40 ms a reply.
  void AcknowledgeAtOnce() {
#if defined(__linux__)
    const int on = 1;
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
#endif
  }
  // Calls `use` with the stream the unit's bytes travel on.
  template <class Use>
  decltype(auto) Stream(Use&& use) {
    return tls ? use(*tls) : use(socket);
  }
  // Bytes that a read returns at once.
  size_t Buffered() {
    if (tls) return static_cast<size_t>(SSL_pending(tls->native_handle()));
    asio::error_code ignored;
    return socket.available(ignored);
  }
  // Starts TLS over the connected socket and checks the server's certificate; false with
  // `error` saying what the user can do.
  bool Handshake(const std::string& host, const std::string& where, const TlsVerification& verification,
                 std::chrono::milliseconds timeout, std::string& error);
};

bool SocketTransport::Socket::Handshake(const std::string& host, const std::string& where,
                                        const TlsVerification& verification, std::chrono::milliseconds timeout,
                                        std::string& error) {
  context.emplace(asio::ssl::context::tls_client);
  asio::error_code loaded;
  if (verification.caFile.empty()) {
    context->set_default_verify_paths(loaded);
  } else if (const std::string problem = RegularFileProblem(PathOf(verification.caFile)); !problem.empty()) {
    // A pipe or a device would hold the connection for ever: only a file is read.
    error = Tr("Файл удостоверяющего центра ") + verification.caFile + ": " + problem;
    return false;
  } else {
    context->load_verify_file(verification.caFile, loaded);
  }
  if (loaded) {
    error = Tr("Файл удостоверяющего центра ") + verification.caFile + Tr(" не читается как сертификат PEM (") +
            loaded.message() + ")";
    return false;
  }
  tls.emplace(socket, *context);
  asio::error_code notAddress;
  asio::ip::make_address(host, notAddress);
  if (notAddress) SSL_set_tlsext_host_name(tls->native_handle(), host.c_str());
  tls->set_verify_mode(asio::ssl::verify_peer);
  tls->set_verify_callback([this, check = asio::ssl::host_name_verification(host)](
                               bool preverified, asio::ssl::verify_context& chain) mutable {
    const bool ok = check(preverified, chain);
    if (!ok && rejected.empty()) {
      const int code = X509_STORE_CTX_get_error(chain.native_handle());
      rejected = code != X509_V_OK ? X509_verify_cert_error_string(code) : Tr("он выдан другому имени");
    }
    return ok;
  });
  asio::error_code shook = asio::error::timed_out;
  tls->async_handshake(asio::ssl::stream_base::client, [&](const asio::error_code& ec) { shook = ec; });
  if (!RunFor(timeout)) shook = asio::error::timed_out;
  if (!shook) return true;
  if (!rejected.empty()) {
    error = Tr("Сервер ") + where + Tr(": сертификат сервера не принят (") + rejected +
            Tr("); укажите удостоверяющий центр сервера (--ca) или проверьте имя узла");
  } else if (shook == asio::error::timed_out) {
    error = Tr("Сервер ") + where + Tr(" не ответил на установку TLS: проверьте, что порт служит TLS");
  } else {
    error = Tr("Сервер ") + where + Tr(": TLS не установлен (") + shook.message() +
            Tr("); проверьте, что порт служит TLS, а не простой TCP или telnet");
  }
  return false;
}

SocketTransport::SocketTransport(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}

SocketTransport::~SocketTransport() { Close(); }

std::unique_ptr<SocketTransport> SocketTransport::Connect(const std::string& host, uint16_t port,
                                                          std::chrono::milliseconds timeout, std::string& error,
                                                          const std::optional<TlsVerification>& tls) {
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
  if (connected == asio::error::connection_reset) {
    // Reset as it came up: the same as a server that resets it at once after.
    error = TurnedAwayMessage("", true);
    return nullptr;
  }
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
#elif defined(_WIN32)
  // The same on Windows, whose count of probes is its own (ten): about 25 s.
  tcp_keepalive probes{1, 5000, 2000};
  DWORD returned = 0;
  ::WSAIoctl(s->socket.native_handle(), SIO_KEEPALIVE_VALS, &probes, sizeof(probes), nullptr, 0, &returned, nullptr, nullptr);
#endif
  // TLS's handshake is a round trip of its own, and one a relay in between cannot hide.
  const auto handshakeStarted = std::chrono::steady_clock::now();
  if (tls && !s->Handshake(host, where, *tls, timeout, error)) return nullptr;
  if (tls) roundTrip = std::max(roundTrip, std::chrono::steady_clock::now() - handshakeStarted);
  const asio::ip::tcp::endpoint remote = s->socket.remote_endpoint(ignored);
  std::unique_ptr<SocketTransport> transport(new SocketTransport(std::move(s)));
  transport->roundTrip_ = std::chrono::ceil<std::chrono::milliseconds>(roundTrip);
  transport->openNetwork_ = !tls && !IsPrivateAddress(remote.address().to_string());
  return transport;
}

bool SocketTransport::Write(std::string_view bytes) {
  if (!socket_->socket.is_open()) return false;
  asio::error_code ec;
  socket_->Stream([&](auto& stream) { return asio::write(stream, asio::buffer(bytes.data(), bytes.size()), ec); });
  if (ec) {
    dropped_ = true;
    // A write into a connection the server reset fails so, before any read sees it.
    reset_ = reset_ || ec == asio::error::connection_reset || ec == asio::error::broken_pipe;
  }
  return !ec;
}

bool SocketTransport::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  if (!early_.empty()) {
    out += early_;
    early_.clear();
    return true;
  }
  if (!socket_->socket.is_open()) return false;
  char chunk[4096];
  size_t got = 0;
  asio::error_code result;
  // The kernel turns quick acknowledgement off again by itself: asked for on every read.
  socket_->AcknowledgeAtOnce();
  if (socket_->Buffered() > 0) {  // there already: no wait
    got = socket_->Stream([&](auto& stream) { return stream.read_some(asio::buffer(chunk), result); });
    out.append(chunk, got);
    return got > 0;
  }
  socket_->Stream([&](auto& stream) {
    stream.async_read_some(asio::buffer(chunk), [&](const asio::error_code& ec, size_t n) {
      result = ec;
      got = n;
    });
  });
  socket_->RunFor(timeout);
  if (result && result != asio::error::operation_aborted) {
    // The other side is gone: said at once; asked again, the slice is waited out rather
    // than returned at once for ever.
    if (dropped_) std::this_thread::sleep_for(timeout);
    dropped_ = true;
    reset_ = result == asio::error::connection_reset;
    return false;
  }
  out.append(chunk, got);
  return got > 0;
}

bool SocketTransport::TurnedAway(std::chrono::milliseconds window, std::string& said) {
  std::string seen;
  for (const auto deadline = std::chrono::steady_clock::now() + window; !dropped_;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    ReadSome(seen, left);
    // Only the start of what it says is quoted: the rest is not kept.
    if (seen.size() > kMostKeptText) seen.resize(kMostKeptText);
  }
  if (dropped_) {
    said = seen;
    return true;
  }
  early_ = seen;
  return false;
}

size_t SocketTransport::Waiting() {
  if (!socket_->socket.is_open()) return early_.size();
  asio::error_code ignored;
  // Under TLS the bytes still to be decrypted count too: they arrived.
  return early_.size() + socket_->Buffered() + (socket_->tls ? socket_->socket.available(ignored) : 0);
}

void SocketTransport::PurgeRead() {
  early_.clear();
  // Under TLS bytes on the socket may be half a record: a short wait finishes or drops it.
  std::string discarded;
  while (Waiting() > 0 && ReadSome(discarded, std::chrono::milliseconds(5))) discarded.clear();
}

void SocketTransport::Close() {
  asio::error_code ignored;
  socket_->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_->socket.close(ignored);
}

std::string TurnedAwayMessage(const std::string& said, bool reset) {
  // The server's own words, without telnet's commands (IAC and the command; for WILL,
  // WONT, DO and DONT the option too; a subnegotiation up to its IAC SE) and the line ends
  // around them.
  std::string words;
  for (size_t i = 0; i < said.size(); ++i) {
    const auto c = static_cast<unsigned char>(said[i]);
    const auto next = i + 1 < said.size() ? static_cast<unsigned char>(said[i + 1]) : 0;
    if (c == 0xFF && next == 0xFA) {
      const size_t end = said.find("\xFF\xF0", i + 2);
      i = end == std::string::npos ? said.size() : end + 1;
    } else if (c == 0xFF) {
      i += next >= 251 && next <= 254 ? 2 : 1;
    } else if (c >= 0x20) {
      words += said[i];
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  words = QuotedText(words);
  if (reset && words.empty()) {
    return Tr("Сервер сбросил подключение сразу, ничего не сказав: порт устройства может быть занят другим подключением, "
              "или сервер не принимает подключений с этого адреса");
  }
  return Tr("Сервер закрыл подключение сразу: порт устройства занят другим подключением (сервер: ") +
         (words.empty() ? Tr("ничего не сказал") : "«" + words + "»") +
         Tr("); закройте то подключение или разрешите серверу вытеснять его (kickolduser в ser2net)");
}

bool IsPrivateAddress(const std::string& text) {
  asio::error_code invalid;
  asio::ip::address address = asio::ip::make_address(text, invalid);
  if (invalid) return false;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  if (address.is_v6()) {
    const asio::ip::address_v6 v6 = address.to_v6();
    return v6.is_loopback() || v6.is_link_local() || (v6.to_bytes()[0] & 0xFE) == 0xFC;  // fc00::/7
  }
  const uint32_t v4 = address.to_v4().to_uint();
  struct Range {
    uint32_t base, mask;
  };
  constexpr Range kPrivate[] = {
      {0x7F000000, 0xFF000000},  // 127/8 loopback
      {0x0A000000, 0xFF000000},  // 10/8
      {0xAC100000, 0xFFF00000},  // 172.16/12
      {0xC0A80000, 0xFFFF0000},  // 192.168/16
      {0x64400000, 0xFFC00000},  // 100.64/10, a carrier's shared space
      {0xA9FE0000, 0xFFFF0000},  // 169.254/16 link-local
  };
  for (const Range& range : kPrivate) {
    if ((v4 & range.mask) == range.base) return true;
  }
  return false;
}

}  // namespace zr
