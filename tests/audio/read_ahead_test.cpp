// Bytes made on a thread ahead of their reader: every byte in order whatever the sizes
// on either side, and a reader that leaves early stops the maker.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "audio/read_ahead.h"

namespace zr {
namespace {

TEST(ReadAhead, TheReaderGetsEveryByteInOrderWhateverTheSizes) {
  std::string made;
  {
    ReadAhead ahead([&made](const ReadAhead::Put& put) {
      for (size_t n = 0; n < 300; ++n) {
        std::vector<uint8_t> chunk(n % 7 == 0 ? 0 : n);  // empty ones too
        for (auto& b : chunk) {
          b = static_cast<uint8_t>(made.size() * 31 % 251);
          made += static_cast<char>(b);
        }
        if (!put(std::move(chunk))) return;
      }
    }, 2);
    std::string read;
    uint8_t buffer[97];
    for (size_t got; (got = ahead.Read(buffer, 1 + read.size() % sizeof(buffer))) > 0;) {
      read.append(reinterpret_cast<const char*>(buffer), got);
    }
    EXPECT_EQ(ahead.Read(buffer, sizeof(buffer)), 0u);  // and stays at the end
    EXPECT_EQ(read, made);
  }
}

TEST(ReadAhead, AReaderThatLeavesEarlyStopsTheMaker) {
  std::atomic<int> puts{0};
  std::atomic<bool> refused{false};
  {
    ReadAhead ahead([&](const ReadAhead::Put& put) {
      for (;;) {  // would never end on its own
        if (!put(std::vector<uint8_t>(10, 1))) {
          refused = true;
          return;
        }
        ++puts;
      }
    }, 3);
    uint8_t buffer[10];
    EXPECT_EQ(ahead.Read(buffer, sizeof(buffer)), 10u);
  }
  EXPECT_TRUE(refused);
  EXPECT_LE(puts.load(), 4);  // at most `ahead` chunks past the one read
}

}  // namespace
}  // namespace zr
