// How a serial server's endpoint is written as a port name, and how a wrong one is refused.
#include <gtest/gtest.h>

#include "device/endpoint.h"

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
  };
  for (const Written& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(IsEndpointName(c.name));
    std::string error;
    const std::optional<Endpoint> endpoint = ParseEndpoint(c.name, error);
    ASSERT_EQ(endpoint.has_value(), c.valid) << error;
    if (!c.valid) {
      EXPECT_NE(error.find(c.name), std::string::npos) << "the message names what was written: " << error;
      continue;
    }
    EXPECT_EQ(endpoint->kind, c.kind);
    EXPECT_EQ(endpoint->host, c.host);
    EXPECT_EQ(endpoint->port, c.port);
    EXPECT_EQ(EndpointName(*endpoint), c.name) << "written back as it was read";
  }
  for (const char* device : {"/dev/ttyUSB0", "COM3", "\\\\.\\COM12"}) EXPECT_FALSE(IsEndpointName(device)) << device;
}

TEST(Endpoint, AClosedPortOrAnUnknownNameIsRefusedInWords) {
  std::string error;
  // Port 1 on the loopback interface has no server.
  EXPECT_EQ(OpenEndpoint("tcp://127.0.0.1:1", error), nullptr);
  EXPECT_NE(error.find("отказал в подключении"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(OpenEndpoint("tcp://no-such-host.invalid:3000", error), nullptr);
  EXPECT_NE(error.find("не найдено"), std::string::npos) << error;
}

}  // namespace
}  // namespace zr
