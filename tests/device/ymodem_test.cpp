// The block layer: the CRC, blocks on the wire, and both sides of a file transfer
// against each other over an in-process line.
#include <gtest/gtest.h>

#include <thread>

#include "device/loopback.h"
#include "device/ymodem.h"
#include "run_tool.h"
#include "temp_dir.h"

namespace zr {
namespace {

using namespace ymodem;

// Running the sum's own two bytes through the CRC, high byte first, brings the value back to 0.
// For "abc" the sum is 0x9DD6, so 0x9D goes in before 0xD6; the other order would not give 0.
TEST(Crc16, TableAndKnownValue) {
  EXPECT_EQ(CrcTableEntry(1), 0x1021);
  EXPECT_EQ(CrcTableEntry(255), 0x1EF0);
  Crc16 crc;
  crc.Add(reinterpret_cast<const uint8_t*>("abc"), 3);
  const uint16_t sum = crc.Finish();
  EXPECT_EQ(sum, 0x9DD6);
  Crc16 check;
  check.Add(reinterpret_cast<const uint8_t*>("abc"), 3);
  check.Add(static_cast<uint8_t>(sum >> 8));
  check.Add(static_cast<uint8_t>(sum & 0xFF));
  EXPECT_EQ(check.value(), 0);
}

// Each test runs one real Link against a hand-written peer on the opposite end, or both Links
// against each other. What is written to endA is read from endB and the other way round, so a peer
// facing the sender uses endB and one facing the receiver uses endA.
class PairTest : public ::testing::Test {
 protected:
  PairTest() {
    auto [a, b] = MakeLoopback();
    endA = std::move(a);
    endB = std::move(b);
    sender.SetTransport(endA.get());
    receiver.SetTransport(endB.get());
  }
  // The Links are given plain pointers to these ends. Members are destroyed in reverse order, so
  // the ends must stay declared before the Links to outlive them.
  std::unique_ptr<LoopbackEnd> endA, endB;
  Link sender, receiver;
  test::TempDir dir;
};

TEST_F(PairTest, BlockNumberWrapsAndTheBlockIsExact) {
  std::thread peer([&] {
    std::string wire;
    while (wire.size() < 1029) endB->ReadSome(wire, std::chrono::milliseconds(50));
    // The 1029 bytes are three of head, 1024 of data and two of CRC. The number goes out as one
    // byte, 256 & 0xFF = 0, followed by its complement, 255 - 0 = 255.
    EXPECT_EQ(static_cast<uint8_t>(wire[0]), kStx);
    EXPECT_EQ(static_cast<uint8_t>(wire[1]), 0);  // block 256
    EXPECT_EQ(static_cast<uint8_t>(wire[2]), 255);
    endB->Write(std::string(1, static_cast<char>(kAck)));
  });
  std::vector<uint8_t> data(1024, 0x5A);
  EXPECT_EQ(SendBlock(sender, data.data(), data.size(), static_cast<uint8_t>(256), true), LinkResult::Done);
  peer.join();
}

// Both real sides run here, the receiver on its own thread because each call blocks until the
// other side answers. An odd size is rounded down to an even one: 1031 arrives as 1030 bytes, 1 as
// an empty file, while 1030 arrives whole.
TEST_F(PairTest, FilesArriveExactlyAndOddSizesLoseTheirLastByte) {
  for (size_t size : {0u, 1u, 127u, 128u, 1024u, 1030u, 1031u, 5000u}) {
    std::string bytes;
    // The pattern repeats only after 256 bytes, so a shift by fewer shows up. With size 5000, byte
    // 0 is 136 and byte 128 is 8.
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 131 + size) & 0xFF);
    const auto source = dir / ("f" + std::to_string(size) + ".zrm");
    test::WriteBytes(source, bytes);
    std::filesystem::create_directories(dir / "in");
    std::string name;
    LinkResult received = LinkResult::NoResponse;
    std::thread peer([&] { received = ReceiveFile(receiver, dir / "in", name, {}); });
    // As the program does after " ul ": wait for the receiver's "C", then send.
    ASSERT_EQ(sender.WaitForText("C", 2000), LinkResult::Done);
    sender.PurgeRead();
    sender.ClearBuffer();
    const LinkResult sent = SendFile(sender, source, {});
    // The receiver's thread writes `name` and `received`, so they may be read only after the join.
    peer.join();
    EXPECT_EQ(sent, LinkResult::Done) << size;
    EXPECT_EQ(received, LinkResult::Done) << size;
    EXPECT_EQ(name, source.filename().string());
    EXPECT_EQ(test::ReadWhole(dir / "in" / name), bytes.substr(0, size & ~size_t{1})) << size;
  }
}

TEST_F(PairTest, UnsafeNameIsRefusedAndNothingIsWritten) {
  std::thread peer([&] {
    std::string wire;
    while (wire.find('C') == std::string::npos) endA->ReadSome(wire, std::chrono::milliseconds(50));
    // A header block naming a file outside the folder.
    std::string data = std::string("../evil.zrm") + '\0' + "4";
    // The name, its zero and the size take 13 bytes; zeros fill the rest of the 128. The CRC
    // covers this data alone, not the three bytes before it, and must be right so that the name is
    // what gets the block refused.
    data.resize(128, '\0');
    Crc16 crc;
    crc.Add(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    const uint16_t sum = crc.Finish();
    std::string block = std::string(1, static_cast<char>(kSoh)) + '\0' + static_cast<char>(255) + data +
                        static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
    endA->Write(block);
  });
  std::string name;
  std::filesystem::create_directories(dir / "in");
  EXPECT_EQ(ReceiveFile(receiver, dir / "in", name, {}), LinkResult::UnsafeFileName);
  peer.join();
  std::string tail;
  endA->ReadSome(tail, std::chrono::milliseconds(200));
  // Searched for rather than compared whole, since another "C" may stand before the two cancel
  // bytes.
  EXPECT_NE(tail.find(std::string(2, static_cast<char>(kCan))), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil.zrm"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "in"));
}

TEST_F(PairTest, EmptyHeaderEndsTheBatchAtOnce) {
  std::thread peer([&] {
    std::string wire;
    while (wire.find('C') == std::string::npos) endA->ReadSome(wire, std::chrono::milliseconds(50));
    const uint8_t nothing[1] = {0};
    // A header block with no data has an empty name, which closes the batch. `name` starts as
    // "stale" to show that the receiver clears it.
    SendBlock(sender, nothing, 0, 0, false);
  });
  std::string name = "stale";
  std::filesystem::create_directories(dir / "in");
  EXPECT_EQ(ReceiveFile(receiver, dir / "in", name, {}), LinkResult::Done);
  peer.join();
  EXPECT_TRUE(name.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir / "in"));
}

TEST_F(PairTest, StopEndsASendWithCanTwice) {
  const auto source = dir / "big.zrm";
  test::WriteBytes(source, std::string(20000, 'x'));
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sender.RequestStop();
  });
  // Nobody answers: the first block waits for its reply until the stop.
  EXPECT_EQ(SendFile(sender, source, {}), LinkResult::Stopped);
  stopper.join();
  std::string wire;
  while (endB->ReadSome(wire, std::chrono::milliseconds(50))) {
  }
  // The line is drained first, so that the cancel bytes are checked as the last thing sent, after
  // whatever went out of the file.
  EXPECT_EQ(wire.substr(wire.size() - 2), std::string(2, static_cast<char>(kCan)));
}

// A receiver that repeated its "C" while it waited for the data: the repeat is no answer
// to the end of the file, so the sender sends the end once more only when it is refused,
// and the batch's closing header reaches the receiver as a header.
TEST_F(PairTest, ARepeatedCIsNoAnswerToTheEndOfTheFile) {
  const auto source = dir / "one.zrm";
  test::WriteBytes(source, std::string(128, 'x'));
  std::string script;
  std::thread peer([&] {
    std::string wire;
    // The next `count` bytes the sender wrote; what stands beyond stays for the next step.
    auto take = [&](size_t count) {
      // The deadline keeps a silent sender from hanging the test: `take` then returns fewer bytes,
      // or none, and `first` turns none into -1, which matches no block type.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (wire.size() < count && std::chrono::steady_clock::now() < until) {
        endB->ReadSome(wire, std::chrono::milliseconds(50));
      }
      std::string taken = wire.substr(0, count);
      wire.erase(0, count);
      return taken;
    };
    auto answer = [&](std::initializer_list<uint8_t> bytes) { endB->Write(std::string(bytes.begin(), bytes.end())); };
    const auto first = [](const std::string& block) { return block.empty() ? -1 : static_cast<uint8_t>(block[0]); };
    if (first(take(133)) != kSoh) return;
    answer({kAck, kC});
    if (first(take(1029)) != kStx) return;
    answer({kAck, kC});  // the repeat
    // Had the sender answered the repeated "C" with another end byte, that byte would still be
    // queued, and the step for the closing header would find it in place of kSoh: "end end ?".
    script += first(take(1)) == kEot ? "end " : "? ";
    answer({kNak});
    script += first(take(1)) == kEot ? "end " : "? ";
    answer({kAck, kC});
    const std::string closing = take(133);
    script += first(closing) == kSoh && closing[3] == '\0' ? "closing" : "?";
    answer({kAck});
  });
  EXPECT_EQ(SendFile(sender, source, {}), LinkResult::Done);
  peer.join();
  EXPECT_EQ(script, "end end closing");
}

// Each copy is 128 bytes of data plus 5, and is read whole before its refusal, so one kNak answers
// one copy. The peer waits for exactly ten copies without a deadline; if the sender's limit were
// lower, the join would never return.
TEST_F(PairTest, TenBadCopiesOfABlockEndWith14) {
  std::thread peer([&] {
    for (int i = 0; i < 10; ++i) {
      std::string wire;
      while (wire.size() < 133) endB->ReadSome(wire, std::chrono::milliseconds(50));
      endB->Write(std::string(1, static_cast<char>(kNak)));
    }
  });
  std::vector<uint8_t> data(128, 1);
  EXPECT_EQ(SendBlock(sender, data.data(), data.size(), 1, false), LinkResult::TooManyFailures);
  peer.join();
}

}  // namespace
}  // namespace zr
