// A unit behind a serial server: ser2net in front of zr-sim's pseudo-terminal, reached
// by zrtool as "tcp://", "rfc2217://" or "tls://HOST:PORT", against the same unit reached
// over the cable.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "device/endpoint.h"
#include "loopback_socket.h"
#include "run_tool.h"
#include "serial_server.h"
#include "slow_path.h"
#include "sim_process.h"
#include "temp_dir.h"
#include "test_authority.h"
#include "wav_bytes.h"

namespace zr {
namespace {

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

// zrtool's `command` through `server`, then `rest`.
test::ToolResult Through(const test::SerialServer& server, const std::string& command, std::vector<std::string> rest = {}) {
  std::vector<std::string> args{command};
  for (const std::string& arg : server.PortArgs()) args.push_back(arg);
  args.insert(args.end(), rest.begin(), rest.end());
  return Zrtool(args);
}

// A new base `a.zrc` in `dir` whose MENU(3) is named `menu` and whose MsgTable(5) holds
// `wav`, two seconds of tone.
std::string BaseWithAMessage(const test::TempDir& dir, const std::string& menu, const std::string& wav) {
  const std::string a = (dir / "a.zrc").string();
  EXPECT_EQ(Zrtool({"new", a}).exit, 0);
  std::vector<int16_t> samples(16001);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
  std::filesystem::create_directories(dir / "a.messages/2005");
  test::WriteBytes(dir / "a.messages/2005" / wav, test::Wav16(8000, 1, samples));
  EXPECT_EQ(Zrtool({"set", a, "MENU(3)", "Desc", menu, "MsgTable(5)", "Desc", wav}).exit, 0);
  return a;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZR_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZR_UNDER_ASAN 1
#endif
#ifndef ZR_UNDER_ASAN
#define ZR_UNDER_ASAN 0
#endif

// zrtool's `command` against a server on the loopback that `serve` serves (its first
// connection), under a limit of address space that floods once broke with an uncaught
// std::bad_alloc.
template <typename Serve>
test::ToolResult AgainstAServer(const std::string& command, const std::string& scheme, Serve serve) {
  test::Listener listener = test::ListenOnLoopback();
  EXPECT_GE(listener.fd, 0);
  std::thread server([&] {
    const int peer = accept(listener.fd, nullptr, nullptr);
    if (peer < 0) return;
    serve(peer);
    close(peer);
  });
#if ZR_UNDER_ASAN
  const std::string limit;  // the sanitizer's shadow memory takes address space of its own
#else
  const std::string limit = "ulimit -v 600000; ";
#endif
  const std::string endpoint = scheme + "127.0.0.1:" + std::to_string(listener.port);
  const test::ToolResult run =
      test::RunTool("/bin/sh", {"-c", limit + "exec " + test::ShellQuote(ZRTOOL_PATH) + " " + command + endpoint});
  shutdown(listener.fd, SHUT_RDWR);  // an accept that no client met ends
  close(listener.fd);
  server.join();
  return run;
}

// What a run against a flooding peer must have said: why, with none of the flood.
void ExpectCutOff(const test::ToolResult& run, const std::string& why) {
  EXPECT_NE(run.exit, 0);
  const std::string said = run.out + run.err;  // a port check says it on standard output
  EXPECT_EQ(said.find("bad_alloc"), std::string::npos) << said;
  EXPECT_NE(said.find(why), std::string::npos) << said;
  EXPECT_LT(said.size(), 2000u) << "what the peer said is not repeated";
}

// A peer that sends without end: text, telnet's no-operations, a subnegotiation that never
// ends. Whatever it sends, zrtool keeps at most a megabyte of it, closes the connection
// and says why, within its time-out.
TEST(SerialServer, APeerThatSendsWithoutEndIsCutOffWithItsReason) {
  struct Case {
    const char* scheme;
    std::string pattern;
    const char* said;
    const char* command = "info --port ";
  };
  const Case cases[] = {
      {"tcp://", std::string(4096, 'x'), "Сервер присылает данные без конца"},
      {"tcp://", std::string("\xFF\xF1", 2), "Сервер присылает данные без конца"},
      {"rfc2217://", std::string(4096, 'x'), "Сервер присылает данные без конца"},
      {"rfc2217://", std::string(4096, 'x'), "Сервер присылает данные без конца", "ports --check "},
      {"rfc2217://", std::string("\xFF\xF1", 2), "Сервер не ответил на настройку линии"},
      {"rfc2217://", std::string("\xFF\xFA\x2C\x01", 4) + std::string(4096, '\x55'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scheme) + " flood of " + std::to_string(c.pattern.size()) + "-byte pieces");
    ExpectCutOff(AgainstAServer(c.command, c.scheme,
                                [&](int peer) {
                                  std::string burst;
                                  while (burst.size() < 65536) burst += c.pattern;
                                  while (send(peer, burst.data(), burst.size(), MSG_NOSIGNAL) > 0) {
                                  }
                                }),
                 c.said);
  }
}

// The same flood from a server whose TLS handshake is sound: it is cut off as well, past
// the decryption.
TEST(SerialServer, ATlsPeerThatSendsWithoutEndAfterItsHandshakeIsCutOff) {
  test::TempDir dir;
  const test::Authority authority = test::MakeAuthority(dir.path());
  ASSERT_FALSE(authority.ca.empty()) << "openssl did not make the test's certificates";
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(SSL_CTX_use_certificate_file(context, authority.cert.c_str(), SSL_FILETYPE_PEM), 1);
  ASSERT_EQ(SSL_CTX_use_PrivateKey_file(context, authority.key.c_str(), SSL_FILETYPE_PEM), 1);
  bool handshaken = false;
  const test::ToolResult run =
      AgainstAServer("info --ca " + test::ShellQuote(authority.ca.string()) + " --port ", "tls://", [&](int peer) {
        // OpenSSL writes without MSG_NOSIGNAL: the client's close is an error here, not a
        // signal that ends the tests.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        SSL* tls = SSL_new(context);
        SSL_set_fd(tls, peer);
        if (SSL_accept(tls) == 1) {
          handshaken = true;
          const std::string burst(16384, 'x');
          while (SSL_write(tls, burst.data(), static_cast<int>(burst.size())) > 0) {
          }
        }
        SSL_free(tls);
      });
  SSL_CTX_free(context);
  EXPECT_TRUE(handshaken) << run.err;
  ExpectCutOff(run, "Сервер присылает данные без конца");
}

// A server that resets the connection as it comes up, without a word: said so, not taken
// for one that named a client holding the port.
TEST(SerialServer, AServerThatResetsAtOnceIsSaidToHaveResetIt) {
  for (const char* scheme : {"tcp://", "rfc2217://"}) {
    test::Listener listener = test::ListenOnLoopback();
    ASSERT_GE(listener.fd, 0);
    std::thread server([&] {
      const int peer = accept(listener.fd, nullptr, nullptr);
      if (peer < 0) return;
      const linger reset{1, 0};
      setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      close(peer);
    });
    std::string error;
    const auto line = OpenEndpoint(std::string(scheme) + "127.0.0.1:" + std::to_string(listener.port), error);
    server.join();
    close(listener.fd);
    EXPECT_EQ(line, nullptr) << scheme;
    EXPECT_NE(error.find("Сервер сбросил подключение сразу, ничего не сказав"), std::string::npos) << scheme << ": " << error;
  }
}

class OverTheNetwork : public ::testing::TestWithParam<test::SerialServer::Kind> {};

TEST_P(OverTheNetwork, AWriteAndAReadGiveWhatTheCableGives) {
  test::TempDir dir;
  test::SimProcess sim;
  test::SerialServer server(sim.pty(), dir.path(), GetParam());
  const std::string a = BaseWithAMessage(dir, "Главное меню", "hello.wav");
  const std::string net = (dir / "net.zrc").string(), cable = (dir / "cable.zrc").string();

  auto write = Through(server, "write", {"--force", a, "--replace-files", "yes", "--delete-files", "yes"});
  ASSERT_EQ(write.exit, 0) << write.err;
  EXPECT_NE(write.out.find("Настройки записаны успешно"), std::string::npos) << write.out;

  ASSERT_EQ(Zrtool({"new", net}).exit, 0);
  ASSERT_EQ(Zrtool({"new", cable}).exit, 0);
  auto overNetwork = Through(server, "read", {net});
  ASSERT_EQ(overNetwork.exit, 0) << overNetwork.err;
  auto check = Zrtool({"ports", "--check", server.Endpoint(), "--ca", server.CaFile()});
  EXPECT_EQ(check.exit, 0) << check.out;
  EXPECT_NE(check.out.find(server.Endpoint() + "\tотвечает, время отклика "), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("настройки линии приняты") != std::string::npos, GetParam() == test::SerialServer::Kind::Rfc2217)
      << check.out;
  server.Kill();  // the cable's turn: the server no longer holds the line
  auto overCable = Zrtool({"read", "--port", sim.pty(), cable});
  ASSERT_EQ(overCable.exit, 0) << overCable.err;
  EXPECT_EQ(test::ReadWhole(net), test::ReadWhole(cable));
  EXPECT_EQ(test::FolderFiles(dir / "net.messages"), test::FolderFiles(dir / "cable.messages"));
  EXPECT_EQ(Zrtool({"diff", a, net}).exit, 0);
}

TEST_P(OverTheNetwork, AServerLostMidReadEndsTheRunAndLeavesTheBase) {
  test::TempDir dir;
  test::SimProcess sim({"--events", "--reply-delay", "20"});
  test::SerialServer server(sim.pty(), dir.path(), GetParam());
  const std::string b = (dir / "b.zrc").string();
  ASSERT_EQ(Zrtool({"new", b}).exit, 0);
  const std::string before = test::ReadWhole(b);
  test::ToolResult read;
  std::thread run([&] { read = Through(server, "read", {b}); });
  EXPECT_TRUE(sim.WaitFor("geto ", 10));  // well into the tables
  server.Kill();
  run.join();
  EXPECT_NE(read.exit, 0);
  EXPECT_EQ(read.out.find("успешно"), std::string::npos) << read.out;
  EXPECT_EQ(test::ReadWhole(b), before);
  // Named as what it is, in the row and the summary: not a silent unit.
  const std::string said = read.out + read.err;
  EXPECT_NE(said.find(": Подключение прервано\n"), std::string::npos) << said;
  EXPECT_NE(said.find("; Подключение к устройству прервано: сервер закрыл соединение или сеть оборвалась"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("Нет ответа"), std::string::npos) << said;
}

// The bytes telnet and flow control would take (0xFF, 0x11, 0x13) cross in a message's
// coded samples there and back, and a second client is turned away while the first holds
// the port.
TEST_P(OverTheNetwork, TheBytesTelnetWouldTakeCrossAndASecondClientIsTurnedAway) {
  test::TempDir dir;
  test::SimProcess sim({"--state", (dir / "unit").string()});
  test::SerialServer server(sim.pty(), dir.path(), GetParam());
  std::vector<int16_t> noise(16001);
  uint32_t seed = 12345;
  for (int16_t& sample : noise) {
    seed = seed * 1103515245 + 12345;
    // Noise of a changing loudness: the coder's step size moves, and its codes take every value.
    const int loudness = 500 + static_cast<int>(&sample - noise.data()) % 4000 * 7;
    sample = static_cast<int16_t>(static_cast<int>((seed >> 16) % (2 * loudness)) - loudness);
  }
  test::WriteBytes(dir / "noise.wav", test::Wav16(8000, 1, noise));
  auto up = Through(server, "upload", {"--object", "2003", (dir / "noise.wav").string()});
  ASSERT_EQ(up.exit, 0) << up.err;
  const std::string stored = test::ReadWhole(dir / "unit/files/2003/noise.zrm");
  ASSERT_EQ(stored.size(), 8000u);
  // The coder does not make every pair of codes; the firmware image carries the rest.
  const std::set<char> values(stored.begin(), stored.end());
  for (const char special : {'\x00', '\x11', '\x13', '\xFF'}) EXPECT_TRUE(values.count(special)) << int(special);
  EXPECT_GT(values.size(), 200u);
  auto down = Through(server, "download", {"--object", "2003", (dir / "net").string()});
  ASSERT_EQ(down.exit, 0) << down.err;

  // A client that holds the port: the next one hears why it cannot have it.
  std::string error;
  std::unique_ptr<Transport> first = OpenEndpoint(server.Endpoint(), error, {server.CaFile()});
  ASSERT_NE(first, nullptr) << error;
  const auto asked = std::chrono::steady_clock::now();
  auto second = Through(server, "info");
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10));
  EXPECT_EQ(second.exit, 2);
  EXPECT_NE(second.err.find("занят другим подключением (сервер: «Port already in use»)"), std::string::npos) << second.err;
  first.reset();

  server.Kill();
  auto cable = Zrtool({"download", "--port", sim.pty(), "--object", "2003", (dir / "cable").string()});
  ASSERT_EQ(cable.exit, 0) << cable.err;
  EXPECT_EQ(test::FolderFiles(dir / "net"), test::FolderFiles(dir / "cable"));
  EXPECT_EQ(test::FolderFiles(dir / "net").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SerialServer, OverTheNetwork,
                         ::testing::Values(test::SerialServer::Kind::Raw, test::SerialServer::Kind::Rfc2217,
                                           test::SerialServer::Kind::Tls),
                         [](const auto& info) { return test::SerialServer::KindName(info.param); });

// A path of 150 ms there and back, with jitter: the round trip is measured when the line
// is set up and every wait for the unit allows for it. A whole base takes minutes there
// (a round trip for each of its 2,200 commands): the line benchmark measures it; here
// tables and a message file, compared with the unit after.
TEST(SerialServer, AVerifiedWriteCompletesOverALongPath) {
  test::TempDir dir;
  test::SimProcess sim;
  test::SerialServer server(sim.pty(), dir.path(), test::SerialServer::Kind::Rfc2217);
  test::SlowPath path(server.Port(), std::chrono::milliseconds(75), std::chrono::milliseconds(10));
  const std::string endpoint = "rfc2217://127.0.0.1:" + std::to_string(path.port());
  auto check = Zrtool({"ports", "--check", endpoint});
  ASSERT_EQ(check.exit, 0) << check.out;
  const size_t at = check.out.find("время отклика ");
  ASSERT_NE(at, std::string::npos) << check.out;
  // Two ways of 75 ms, each as much as 10 ms shorter.
  EXPECT_GE(std::stoi(check.out.substr(at + std::string("время отклика ").size())), 130) << check.out;

  const std::string a = BaseWithAMessage(dir, "Через полстраны", "long.wav");
  const std::string tables = "SYSPARAM,MENU(3),MsgTable(5)";
  auto write = Zrtool({"write", "--force", "--port", endpoint, a, "--tables", tables, "--replace-files", "yes",
                       "--delete-files", "yes"});
  ASSERT_EQ(write.exit, 0) << write.out << write.err;
  EXPECT_NE(write.out.find("Настройки записаны успешно"), std::string::npos) << write.out;
  auto diff = Zrtool({"diff", "--port", endpoint, a, "--tables", tables});
  EXPECT_EQ(diff.exit, 0) << diff.out << diff.err;
}

// 150 ms away a read sends its commands 8 at a time unasked, each window ended by a read no
// unit answers but with "ERR 2". A unit whose input buffer cannot hold a window loses
// commands: the read notices, says so, reads the rest one at a time and holds the unit's
// values; --window 1 sends one at a time from the start.
TEST(SerialServer, AFarReadSendsAWindowAndAUnitThatLosesCommandsIsReadOneAtATime) {
  test::TempDir dir;
  std::string tables;
  for (int n = 0; n < 12; ++n) tables += (n ? ",MENU(" : "MENU(") + std::to_string(n) + ")";
  for (const bool lossy : {false, true}) {
    test::SimProcess sim(lossy ? std::vector<std::string>{"--input-buffer", "40"} : std::vector<std::string>{"--events"});
    test::SerialServer server(sim.pty(), dir.path() / (lossy ? "lossy" : "whole"), test::SerialServer::Kind::Rfc2217);
    test::SlowPath path(server.Port(), std::chrono::milliseconds(75), std::chrono::milliseconds(10));
    const std::string endpoint = "rfc2217://127.0.0.1:" + std::to_string(path.port());
    const std::string base = (dir.path() / (lossy ? "lossy.zrc" : "whole.zrc")).string();
    auto read = Zrtool({"read", "--port", endpoint, base, "--tables", tables});
    ASSERT_EQ(read.exit, 0) << read.out << read.err;
    EXPECT_EQ(read.out.find("не сошлись с командами") != std::string::npos, lossy) << read.out;
    if (!lossy) {
      EXPECT_TRUE(sim.WaitFor("geto 99999"));
      continue;
    }
    auto diff = Zrtool({"diff", "--port", endpoint, base, "--tables", tables, "--window", "1"});
    EXPECT_EQ(diff.exit, 0) << diff.out << diff.err;
    EXPECT_EQ(diff.out.find("не сошлись с командами"), std::string::npos) << diff.out;
    auto refused = Zrtool({"read", "--port", endpoint, base, "--window", "0"});
    EXPECT_NE(refused.exit, 0);
    EXPECT_NE(refused.err.find("--window"), std::string::npos) << refused.err;
  }
}

// A TLS server is taken only with its authority and under its name; a port that does
// not speak TLS is named as such.
TEST(SerialServer, ATlsServerIsCheckedBeforeAnythingIsSent) {
  test::TempDir dir;
  test::SimProcess sim;
  test::SerialServer server(sim.pty(), dir.path(), test::SerialServer::Kind::Tls);
  test::SerialServer misnamed(sim.pty(), dir.path() / "misnamed", test::SerialServer::Kind::Tls,
                              {.names = "DNS:unit.example.org"});
  const test::Authority stranger = test::MakeAuthority(dir.path(), "stranger");
  ASSERT_FALSE(stranger.ca.empty());
  // A plain TCP service: it greets in text, as a console would.
  const test::Listener plain = test::ListenOnLoopback();
  std::thread greeter([&] {
    const int client = accept(plain.fd, nullptr, nullptr);
    if (client >= 0 && write(client, "login: ", 7) == 7) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (client >= 0) close(client);
  });
  struct Case {
    std::string endpoint, ca, expected;
  };
  const std::string port = server.Endpoint().substr(server.Endpoint().rfind(':'));
  ASSERT_EQ(::mkfifo((dir / "pipe.pem").c_str(), 0600), 0);
  test::WriteBytes(dir / "notes.txt", "not a certificate");
  const Case cases[] = {
      {server.Endpoint(), server.CaFile(), ""},
      {"tls://localhost" + port, server.CaFile(), ""},
      {server.Endpoint(), stranger.ca.string(), "сертификат сервера не принят"},
      {server.Endpoint(), "", "сертификат сервера не принят"},  // the system's store does not know the test's authority
      {server.Endpoint(), (dir / "missing.pem").string(), "Файл не найден"},
      {server.Endpoint(), (dir / "pipe.pem").string(), "не обычный файл"},  // never waited on
      {server.Endpoint(), (dir / "notes.txt").string(), "не читается как сертификат PEM"},
      {misnamed.Endpoint(), misnamed.CaFile(), "сертификат сервера не принят (он выдан другому имени)"},
      {"tls://127.0.0.1:" + std::to_string(plain.port), server.CaFile(), "TLS не установлен"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint + " with " + c.ca);
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<Transport> line = OpenEndpoint(c.endpoint, error, {c.ca});
    EXPECT_LT(std::chrono::steady_clock::now() - started, kConnectTimeout + std::chrono::seconds(1));
    if (c.expected.empty()) {
      EXPECT_NE(line, nullptr) << error;
      EXPECT_FALSE(line && line->CrossesOpenNetwork());
    } else {
      EXPECT_EQ(line, nullptr);
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
  }
  greeter.join();
  close(plain.fd);
  auto check = Zrtool({"ports", "--check", server.Endpoint(), "--ca", stranger.ca.string()});
  EXPECT_EQ(check.exit, 1);
  EXPECT_NE(check.out.find("укажите удостоверяющий центр сервера (--ca)"), std::string::npos) << check.out;
}

TEST(SerialServer, AnEndpointThatCannotBeReachedIsNamedWithWhatToDo) {
  test::TempDir dir;
  test::SimProcess sim;
  std::string endpoint;
  {
    test::SerialServer server(sim.pty(), dir.path());
    endpoint = server.Endpoint();
  }  // gone: its port is closed now
  auto closed = Zrtool({"info", "--port", endpoint});
  EXPECT_EQ(closed.exit, 2);
  EXPECT_NE(closed.err.find(endpoint), std::string::npos) << closed.err;
  EXPECT_NE(closed.err.find("отказал в подключении"), std::string::npos) << closed.err;
  auto malformed = Zrtool({"info", "--port", "tcp://127.0.0.1"});
  EXPECT_EQ(malformed.exit, 2);
  EXPECT_NE(malformed.err.find("нужен порт"), std::string::npos) << malformed.err;
  auto check = Zrtool({"ports", "--check", endpoint});
  EXPECT_EQ(check.exit, 1);
  EXPECT_NE(check.out.find("отказал в подключении"), std::string::npos) << check.out;
}

// A COM port control server that answers every setting with `value` for `command`
// and with what was asked for the others, as a server that cannot do one does.
class AnsweringServer {
 public:
  AnsweringServer(unsigned char command, std::string value) {
    const test::Listener listener = test::ListenOnLoopback();
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this, command, value] {
      const int client = accept(listener_, nullptr, nullptr);
      std::string got;
      char chunk[256];
      for (ssize_t n; (n = read(client, chunk, sizeof(chunk))) > 0;) {
        got.append(chunk, static_cast<size_t>(n));
        // IAC SB 44 COMMAND VALUE... IAC SE
        for (size_t at; (at = got.find("\xFF\xFA\x2C")) != std::string::npos;) {
          const size_t end = got.find("\xFF\xF0", at);
          if (end == std::string::npos) break;
          const auto asked = static_cast<unsigned char>(got[at + 3]);
          const std::string answer = asked == command ? value : got.substr(at + 4, end - at - 4);
          const std::string reply = "\xFF\xFA\x2C" + std::string(1, static_cast<char>(asked + 100)) + answer + "\xFF\xF0";
          if (write(client, reply.data(), reply.size()) < 0) break;
          got.erase(0, end + 2);
        }
      }
      close(client);
    });
  }
  ~AnsweringServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  std::string Endpoint() const { return "rfc2217://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_;
  int port_ = 0;
  std::thread thread_;
};

TEST(SerialServer, ALineSettingTheServerDoesNotTakeIsRefusedWithItsAnswer) {
  std::string error;
  {
    AnsweringServer server(4, std::string(1, '\x01'));  // one stop bit where two were asked for
    EXPECT_EQ(OpenEndpoint(server.Endpoint(), error), nullptr);
  }
  EXPECT_NE(error.find("не принял настройку линии: 2 стоповых бита (ответ: 1)"), std::string::npos) << error;
  {
    AnsweringServer server(1, std::string("\x00\x00\x25\x80", 4));  // 9600 baud
    EXPECT_EQ(OpenEndpoint(server.Endpoint(), error), nullptr);
  }
  EXPECT_NE(error.find("скорость 38400 (ответ: 0 0 37 128)"), std::string::npos) << error;
  {
    AnsweringServer server(2, std::string(3000, '\x07'));  // an answer no setting has
    EXPECT_EQ(OpenEndpoint(server.Endpoint(), error), nullptr);
  }
  EXPECT_NE(error.find("8 бит данных (ответ: 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 …)"), std::string::npos) << error;
  EXPECT_LT(error.size(), 300u) << "only the start of the answer is shown";
  {
    AnsweringServer server(0, "");  // every setting as asked
    EXPECT_NE(OpenEndpoint(server.Endpoint(), error), nullptr) << error;
  }
}

TEST(SerialServer, ARawPortOpenedAsRfc2217IsNamedAsSuch) {
  test::TempDir dir;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  grantpt(master);
  unlockpt(master);
  test::SerialServer server(ptsname(master), dir.path());
  std::string error;
  std::string endpoint = server.Endpoint();
  endpoint.replace(0, 3, "rfc2217");
  EXPECT_EQ(OpenEndpoint(endpoint, error), nullptr);
  EXPECT_NE(error.find("не ответил на настройку линии"), std::string::npos) << error;
  close(master);
}

}  // namespace
}  // namespace zr
