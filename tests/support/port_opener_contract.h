// What a connection relies on of a port opener, as one suite that each test program runs
// against its own openers: a name that is no port is refused with the system's words; a
// free port opens; while it is open a second opening is refused and said (a unit has one
// line, and two programs on it would garble both); once closed, it opens again. A program
// includes this once and instantiates `PortOpenerContract` with its `OpenerKind`s.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "device/connection.h"

namespace zr::test {

struct OpenerKind {
  const char* name;
  std::function<std::unique_ptr<PortOpener>()> make;
  std::string missing;                     // a name no port has
  std::function<std::string()> freePort;  // a port nobody holds, there while the program runs
  // Whether the system keeps an open port to its opener (Wine's COM ports do not: a
  // second opening there is the system's, not the program's, and is not checked).
  bool exclusive = true;
};

inline void PrintTo(const OpenerKind& kind, std::ostream* out) { *out << kind.name; }

class PortOpenerContract : public ::testing::TestWithParam<OpenerKind> {
 protected:
  void SetUp() override {
    opener = GetParam().make();
    port = GetParam().freePort();
    ASSERT_FALSE(port.empty()) << "no free port to try";
  }
  std::unique_ptr<PortOpener> opener;
  std::string port;
};

TEST_P(PortOpenerContract, ANameThatIsNoPortIsRefusedWithWhy) {
  EXPECT_EQ(opener->Open(GetParam().missing), nullptr);
  EXPECT_FALSE(opener->LastError().empty());
}

TEST_P(PortOpenerContract, AFreePortOpensAndWhileOpenIsNotOpenedTwice) {
  std::unique_ptr<Transport> first = opener->Open(port);
  ASSERT_NE(first, nullptr) << opener->LastError();
  if (GetParam().exclusive) {
    EXPECT_EQ(opener->Open(port), nullptr) << "a second line to the same port";
    EXPECT_FALSE(opener->LastError().empty());
  }
  first.reset();
  EXPECT_NE(opener->Open(port), nullptr) << "closed, it opens again: " << opener->LastError();
}

}  // namespace zr::test
