// How a serial server's endpoint is written as a port name, and how a wrong one is refused.
#include <gtest/gtest.h>

#include "device/connection.h"
#include "device/endpoint.h"
#include "device/socket_transport.h"
#include "sim_fixture.h"

namespace zr {
namespace {

struct Written {
  const char* name;
  bool valid;
  EndpointKind kind;
  const char* host;
  uint16_t port;
};

TEST(Endpoint, ReadsEachKindAndRefusesWhatIsNotOne) {
  // Ports run from 1 to 65535, so 0 and 65536 are the nearest wrong ones. The rows marked false
  // leave kind, host and port unfilled, as these are not compared.
  const Written cases[] = {
      {"tcp://192.168.1.20:3000", true, EndpointKind::Raw, "192.168.1.20", 3000},
      {"rfc2217://site-12:7001", true, EndpointKind::Rfc2217, "site-12", 7001},
      {"tls://unit.example.org:65535", true, EndpointKind::Tls, "unit.example.org", 65535},
      {"tcp://[::1]:3000", true, EndpointKind::Raw, "::1", 3000},
      {"tcp://host", false, {}, "", 0},
      {"tcp://host:", false, {}, "", 0},
      {"tcp://:3000", false, {}, "", 0},
      {"tcp://host:0", false, {}, "", 0},
      {"tcp://host:65536", false, {}, "", 0},
      {"tcp://host:30x0", false, {}, "", 0},
      {"tcp://[::1]3000", false, {}, "", 0},
      {"ssh://host:22", false, {}, "", 0},
      // Nothing that would print back as another endpoint.
      {"rfc2217://:1]:7001", false, {}, "", 0},
      {"tcp://a:b:3000", false, {}, "", 0},
      {"tcp://[host]:3000", false, {}, "", 0},
      {"tcp://[::1]]:3000", false, {}, "", 0},
      {"tcp://ho st:3000", false, {}, "", 0},
      {"tcp://user@host:3000", false, {}, "", 0},
  };
  for (const Written& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(IsEndpointName(c.name));
    std::string error;
    const std::optional<Endpoint> endpoint = ParseEndpoint(c.name, error);
    // Fatal, because the checks below look into the optional, which must hold a value by then.
    ASSERT_EQ(endpoint.has_value(), c.valid) << error;
    if (!c.valid) {
      EXPECT_NE(error.find(c.name), std::string::npos) << "the message names what was written: " << error;
      continue;
    }
    EXPECT_EQ(endpoint->kind, c.kind);
    EXPECT_EQ(endpoint->host, c.host);
    EXPECT_EQ(endpoint->port, c.port);
    // The host is kept without brackets, so for [::1] they have to be put back; otherwise its
    // colons would run into the port's.
    EXPECT_EQ(EndpointName(*endpoint), c.name) << "written back as it was read";
  }
  // The last one reads \\.\COM12, the form Windows needs for ports above COM9.
  for (const char* device : {"/dev/ttyUSB0", "COM3", "\\\\.\\COM12"}) EXPECT_FALSE(IsEndpointName(device)) << device;
}

TEST(Endpoint, AClosedPortOrAnUnknownNameIsRefusedInWords) {
  std::string error;
  // Port 1 on the loopback interface has no server.
  EXPECT_EQ(OpenEndpoint("tcp://127.0.0.1:1", error), nullptr);
  EXPECT_NE(error.find("отказал в подключении"), std::string::npos) << error;
  // Emptied so that the text checked next can only come from the second attempt.
  error.clear();
  // The ending .invalid is reserved never to exist, so no real server can answer to this name.
  EXPECT_EQ(OpenEndpoint("tcp://no-such-host.invalid:3000", error), nullptr);
  EXPECT_NE(error.find("не найдено"), std::string::npos) << error;
}

TEST(Endpoint, OnlyAddressesBeyondTheSitesNetworksCountAsOpen) {
  // The pairs sit on the edges of the ranges: 172.16 to 172.31 is private and 172.32 is not,
  // 100.64 to 100.127 is and 100.128 is not. An IPv4 address written inside an IPv6 one is judged
  // as the IPv4 address, and text that is no address does not count as private.
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},     {"10.20.30.40", true},     {"172.16.0.1", true},  {"172.31.255.255", true},
      {"172.32.0.1", false},   {"192.168.7.1", true},     {"192.169.0.1", false}, {"100.64.0.1", true},
      {"100.128.0.1", false},  {"169.254.1.1", true},     {"8.8.8.8", false},     {"::1", true},
      {"fd12:3456::1", true},  {"fe80::1", true},         {"2001:db8::1", false}, {"::ffff:192.168.1.1", true},
      {"::ffff:8.8.8.8", false}, {"not an address", false},
  };
  for (const auto& [address, private_] : cases) EXPECT_EQ(IsPrivateAddress(address), private_) << address;
}

TEST(Endpoint, AServerThatTurnsUsAwayIsQuotedWithoutItsTelnetTalk) {
  // In the last row the escape byte becomes a space, the two broken bytes become one, and the
  // control byte at the end disappears. The literal is split there because the e of "end" would
  // otherwise be read as one more hexadecimal digit.
  const std::pair<std::string, std::string> cases[] = {
      {"Port already in use\r\n", "(сервер: «Port already in use»)"},
      {std::string("\xFF\xFB\x03\xFF\xFD\x03\xFF\xFD\x2C", 9) + "Port already in use\r\n", "(сервер: «Port already in use»)"},
      {std::string("\xFF\xFA\x2C\x6A\xFF\xF0", 6) + "busy", "(сервер: «busy»)"},
      {"", "(сервер: ничего не сказал)"},
      // Megabytes of text, escapes and broken bytes: a line of 200 characters, cut where it was.
      {std::string(3'000'000, 'x'), "(сервер: «" + std::string(200, 'x') + "…»)"},
      {"bad\x1b[2J\xC0\xAF" "end\x07", "(сервер: «bad [2J end»)"},
  };
  for (const auto& [said, quoted] : cases) {
    const std::string message = TurnedAwayMessage(said);
    EXPECT_NE(message.find("занят другим подключением " + quoted), std::string::npos) << message;
  }
}

// A line that says it crosses the open internet unencrypted.
class OpenLine : public Transport {
 public:
  // Reports success without sending anything, so opening such a line cannot fail for want of a
  // server.
  bool Write(std::string_view) override { return true; }
  bool ReadSome(std::string&, std::chrono::milliseconds) override { return false; }
  void PurgeRead() override {}
  void Close() override {}
  bool CrossesOpenNetwork() const override { return open; }
  bool open = true;
};

// Both roles in one class, so a single object can be given to Connection twice.
class OpenLines : public PortDiscovery, public PortOpener {
 public:
  std::vector<PortInfo> Ports() override { return {}; }
  std::unique_ptr<Transport> Open(const std::string& name) override {
    auto line = std::make_unique<OpenLine>();
    line->open = name.starts_with("tcp://");
    return line;
  }
};

TEST(Endpoint, AnOpenPathIsWarnedOfOnceForEachEndpoint) {
  OpenLines lines;
  test::ScriptedPrompter prompter;
  Connection connection(lines, lines, prompter);
  // The first name comes twice to show that a repeat stays silent, and the last to show that
  // another endpoint is warned of anew: four openings, two warnings.
  for (const char* name : {"tcp://203.0.113.5:7001", "tcp://203.0.113.5:7001", "tls://203.0.113.5:7002",
                           "tcp://198.51.100.9:7001"}) {
    ASSERT_TRUE(connection.OpenNamed(name));
  }
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_NE(prompter.asked[0].find("tcp://203.0.113.5:7001 не шифруется"), std::string::npos) << prompter.asked[0];
  EXPECT_NE(prompter.asked[0].find("пароль устройства пройдёт по сети открытым"), std::string::npos);
  EXPECT_NE(prompter.asked[1].find("tcp://198.51.100.9:7001"), std::string::npos) << prompter.asked[1];
}

}  // namespace
}  // namespace zr
