// The transport contract against every transport of this build: the in-process loopback, a
// file descriptor (zr-sim's side of its pseudo-terminal), the serial port on a
// pseudo-terminal, a TCP connection, and ser2net raw, with RFC 2217 and inside TLS, and
// socat raw. (The Windows build runs it against its COM port under Wine.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "device/fd_transport.h"
#include "device/loopback.h"
#include "device/endpoint.h"
#include "device/rfc2217_transport.h"
#include "device/socket_transport.h"
#include "loopback_socket.h"
#include "serial_server.h"
#include "slow_path.h"
#include "temp_dir.h"
#include "port_opener_contract.h"
#include "transport_contract.h"
#include "device/qt/serial_port.h"

namespace zr {
namespace {

using namespace std::chrono_literals;
using test::Kind;
using test::Line;
using test::PortOpenerContract;
using test::TransportContract;

// The bytes queued for reading on a terminal, without taking them.
int Queued(int fd) {
  int count = 0;
  return ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

// A raw pseudo-terminal: the master end, and the name of the other.
std::pair<int, std::string> RawPty() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {-1, ""};
  const std::string name = ptsname(master);
  termios raw{};
  const int slave = open(name.c_str(), O_RDWR | O_NOCTTY);
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  close(slave);
  return {master, name};
}

// A descriptor closed with its last holder.
std::shared_ptr<int> SharedFd(int fd) {
  return std::shared_ptr<int>(new int(fd), [](int* held) {
    if (*held >= 0) close(*held);
    delete held;
  });
}

// A TCP connection on the loopback interface: the program's end connected the way it
// connects to a serial server, and the server's end as the listener accepted it.
Line TcpLine() {
  const test::Listener listener = test::ListenOnLoopback();
  if (listener.fd < 0) return {};
  std::string error;
  std::unique_ptr<SocketTransport> near = SocketTransport::Connect("127.0.0.1", static_cast<uint16_t>(listener.port), 2s, error);
  const int far = near ? accept(listener.fd, nullptr, nullptr) : -1;
  close(listener.fd);
  if (far < 0) return {};
  SocketTransport* program = near.get();
  return Line{std::move(near), std::make_unique<FdTransport>(far, true),
              [program] { return static_cast<int>(program->Waiting()); }, {}};
}

// ser2net in front of a raw pseudo-terminal: the program's end is the endpoint, the far
// end the terminal's master, as zr-sim holds it.
Line ServedLine(test::SerialServer::Kind kind) {
  auto [master, name] = RawPty();
  // Held open, as zr-sim holds its own, so that the master does not hang up before the
  // server opens the terminal.
  std::shared_ptr<int> held = SharedFd(open(name.c_str(), O_RDWR | O_NOCTTY));
  auto dir = std::make_shared<test::TempDir>();
  auto server = std::make_shared<test::SerialServer>(name, dir->path(), kind);
  std::string error;
  std::unique_ptr<Transport> near = OpenEndpoint(server->Endpoint(), error, {server->CaFile()});
  if (!near) {
    ADD_FAILURE() << error;
    close(master);
    return {};
  }
  std::function<int()> waiting;
  if (auto* raw = dynamic_cast<SocketTransport*>(near.get())) waiting = [raw] { return static_cast<int>(raw->Waiting()); };
  if (auto* telnet = dynamic_cast<Rfc2217Transport*>(near.get())) {
    waiting = [telnet] { return static_cast<int>(telnet->Waiting()); };
  }
  return Line{std::move(near), std::make_unique<FdTransport>(master, true), waiting,
              std::make_shared<std::tuple<std::shared_ptr<int>, std::shared_ptr<test::TempDir>, std::shared_ptr<test::SerialServer>>>(
                  held, dir, server)};
}

const Kind kKinds[] = {
    {"loopback",
     [] {
       auto [a, b] = MakeLoopback();
       // A write lands in the other end at once.
       return Line{std::move(a), std::move(b), [] { return INT_MAX; }, {}};
     }},
    {"file_descriptor",
     [] {
       auto [master, name] = RawPty();
       const int slave = open(name.c_str(), O_RDWR | O_NOCTTY);
       return Line{std::make_unique<FdTransport>(slave, true), std::make_unique<FdTransport>(master, true),
                   [slave] { return Queued(slave); }, {}};
     }},
    {"serial_port",
     [] {
       auto [master, name] = RawPty();
       std::unique_ptr<Transport> port = SerialTransport::Open(name);
       // A second descriptor of the same terminal sees the port's input queue.
       std::shared_ptr<int> watch = SharedFd(open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK));
       return Line{std::move(port), std::make_unique<FdTransport>(master, true), [watch] { return Queued(*watch); }, {}};
     }},
    {"tcp_socket", TcpLine},
    {"ser2net_raw", [] { return ServedLine(test::SerialServer::Kind::Raw); }},
    {"ser2net_rfc2217", [] { return ServedLine(test::SerialServer::Kind::Rfc2217); }},
    {"ser2net_tls", [] { return ServedLine(test::SerialServer::Kind::Tls); }},
    {"socat_raw", [] { return ServedLine(test::SerialServer::Kind::Socat); }},
};

// The serial port opener on a pseudo-terminal whose master stays open as long as the
// tests run.
const test::OpenerKind kOpeners[] = {
    {"qt_serial_port", [] { return std::make_unique<SerialPortOpener>(); }, "/dev/zr-no-such-port",
     [] {
       auto [master, name] = RawPty();
       static std::vector<std::shared_ptr<int>> kept;
       kept.push_back(SharedFd(master));
       return master < 0 ? std::string() : name;
     }},
};

INSTANTIATE_TEST_SUITE_P(Every, PortOpenerContract, ::testing::ValuesIn(kOpeners),
                         [](const ::testing::TestParamInfo<test::OpenerKind>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Every, TransportContract, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// A serial server 80 ms away: a purge does not wait for its answer once the server has
// answered one, and what the unit sent before it, still on its way back, never reaches
// the next command's reply.
TEST(Rfc2217Purge, BytesInFlightBeforeAPurgeNeverReachTheNextReply) {
  auto [master, name] = RawPty();
  std::shared_ptr<int> held = SharedFd(open(name.c_str(), O_RDWR | O_NOCTTY));
  test::TempDir dir;
  test::SerialServer server(name, dir.path(), test::SerialServer::Kind::Rfc2217);
  test::SlowPath path(server.Port(), 40ms, 0ms);
  std::string error;
  std::unique_ptr<Transport> near = OpenEndpoint("rfc2217://127.0.0.1:" + std::to_string(path.port()), error);
  ASSERT_TRUE(near) << error;
  FdTransport unit(master, true);
  near->PurgeRead();  // the first one shows that the server answers purges
  for (int round = 0; round < 5; ++round) {
    const std::string n = std::to_string(round);
    // The unit speaks just as the purge goes out: its bytes are on their way back.
    ASSERT_TRUE(unit.Write("stale reply " + n));
    near->PurgeRead();
    ASSERT_TRUE(near->Write("ping" + n));
    EXPECT_EQ(test::ReadAtLeast(unit, 4 + n.size()), "ping" + n);
    ASSERT_TRUE(unit.Write("pong" + n));
    EXPECT_EQ(test::ReadAtLeast(*near, 4 + n.size()), "pong" + n) << "round " << round;
  }
}

}  // namespace
}  // namespace zr
