// What the link relies on of a transport, as one suite that each test program runs against
// its own transports: a program includes this once and instantiates `TransportContract`
// with its `Kind`s. A transport that passes can carry the console and YModem.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "device/transport.h"

namespace zr::test {

using namespace std::chrono_literals;

// The program's end and the far end of one line, and how many bytes have arrived at
// the program's end and wait there unread.
struct Line {
  std::unique_ptr<Transport> near, far;
  std::function<int()> waiting;
  std::shared_ptr<void> keep;  // what must run while the line is used: a serial server
};

struct Kind {
  const char* name;
  std::function<Line()> make;
};

inline void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// Reads from `end` until `count` bytes came or a second passes without any.
inline std::string ReadAtLeast(Transport& end, size_t count) {
  std::string got;
  while (got.size() < count && end.ReadSome(got, 1000ms)) {
  }
  return got;
}

class TransportContract : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    line = GetParam().make();
    ASSERT_TRUE(line.near && line.far) << "could not open the line";
  }
  Line line;
};

TEST_P(TransportContract, EveryByteArrivesOnceInOrderBothWays) {
  std::string all;
  for (int round = 0; round < 64; ++round) {
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  }
  for (auto [from, to] : {std::pair{line.near.get(), line.far.get()}, {line.far.get(), line.near.get()}}) {
    // Written from another thread, so that a line that only takes a little at a time
    // while nobody reads does not stall the test.
    std::thread writer([&, from = from] { EXPECT_TRUE(from->Write(all)); });
    const std::string got = ReadAtLeast(*to, all.size());
    writer.join();
    EXPECT_TRUE(got == all) << got.size() << " of " << all.size() << " bytes";
  }
}

TEST_P(TransportContract, SilenceEndsAReadWithNothing) {
  std::string got = "kept";
  EXPECT_FALSE(line.near->ReadSome(got, 50ms));
  EXPECT_EQ(got, "kept");
}

TEST_P(TransportContract, PurgeDropsWhatArrivedBeforeIt) {
  const std::string stale = "stale reply";
  ASSERT_TRUE(line.far->Write(stale));
  // Arrived, not read.
  for (int i = 0; i < 5000 && line.waiting() < static_cast<int>(stale.size()); ++i) std::this_thread::sleep_for(1ms);
  ASSERT_GE(line.waiting(), static_cast<int>(stale.size()));
  line.near->PurgeRead();
  ASSERT_TRUE(line.far->Write("fresh"));
  EXPECT_EQ(ReadAtLeast(*line.near, 5), "fresh");
}

TEST_P(TransportContract, AClosedEndNeitherWritesNorReads) {
  line.near->Close();
  EXPECT_FALSE(line.near->Write("x"));
  std::string got;
  EXPECT_FALSE(line.near->ReadSome(got, 50ms));
  EXPECT_TRUE(got.empty());
}

}  // namespace zr::test
