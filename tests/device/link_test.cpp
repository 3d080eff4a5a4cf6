// Waits: text, single bytes, time-outs, stops from another thread, and no spinning.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <thread>

#include "device/link.h"
#include "device/loopback.h"

namespace zr {
namespace {

using namespace std::chrono;

// The link under test holds one end of an in-memory pair, and the test plays the unit at the
// other, usually from a second thread so that bytes arrive while the link is already waiting.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    auto [a, b] = MakeLoopback();
    ours = std::move(a);
    theirs = std::move(b);
    // The link gets a plain pointer and the fixture keeps ownership. The ends are declared before
    // the link, so they outlive it.
    link.SetTransport(ours.get());
  }
  std::unique_ptr<LoopbackEnd> ours, theirs;
  Link link;
};

TEST_F(LinkTest, WaitForTextAcrossArrivals) {
  std::thread peer([&] {
    theirs->Write("Pass");
    std::this_thread::sleep_for(milliseconds(30));
    theirs->Write("word: ");
  });
  // EXPECT and not ASSERT: an early return would destroy a thread not yet joined, which ends the
  // whole program. The text comes in two parts 30 ms apart, so it is matched against what has
  // gathered and not against one arrival.
  EXPECT_EQ(link.WaitForText("Password: ", 2000), LinkResult::Done);
  peer.join();
}

TEST_F(LinkTest, TimeOutCoversTheWholeWait) {
  std::thread peer([&] {
    // The bytes keep coming every 40 ms for about 240, past the 150 allowed, so the time runs out
    // while the line is still busy.
    for (int i = 0; i < 6; ++i) {
      theirs->Write("x");
      std::this_thread::sleep_for(milliseconds(40));
    }
  });
  const auto start = steady_clock::now();
  EXPECT_EQ(link.WaitForText("never", 150), LinkResult::NoResponse);
  EXPECT_LT(steady_clock::now() - start, milliseconds(1000));  // not restarted by each byte
  peer.join();
}

// A line whose replies take `roundTrip` longer than a cable's, as a serial server's.
class Distant : public Transport {
 public:
  Distant(Transport& line, milliseconds roundTrip) : line_(line), roundTrip_(roundTrip) {}
  bool Write(std::string_view bytes) override { return line_.Write(bytes); }
  bool ReadSome(std::string& out, milliseconds timeout) override { return line_.ReadSome(out, timeout); }
  void PurgeRead() override { line_.PurgeRead(); }
  // Does nothing, because the line underneath belongs to the fixture and is used again in the next
  // round.
  void Close() override {}
  milliseconds RoundTrip() const override { return roundTrip_; }

 private:
  Transport& line_;
  milliseconds roundTrip_;
};

TEST_F(LinkTest, EveryWaitAddsTheRoundTrip) {
  // A reply 300 ms late: past a 100 ms wait on a cable, within it on a line with a
  // 400 ms round trip; and after the round trip a silence still ends the wait.
  for (const auto& [roundTrip, waitsFor] : {std::pair{milliseconds(0), LinkResult::NoResponse},
                                           {milliseconds(400), LinkResult::Done}}) {
    SCOPED_TRACE(roundTrip.count());
    Distant line(*ours, roundTrip);
    link.SetTransport(&line);
    link.ClearBuffer();
    std::thread peer([&] {
      std::this_thread::sleep_for(milliseconds(300));
      theirs->Write("OK");
    });
    EXPECT_EQ(link.WaitForText("OK", 100), waitsFor);
    peer.join();
    uint8_t byte = 0;
    // In the first round the OK arrives after the wait has given up. Once the sender is joined,
    // both the link's buffer and the line are emptied, or ReadByte would be served the late O at
    // once.
    link.ClearBuffer();
    ours->PurgeRead();
    std::thread late([&] {
      std::this_thread::sleep_for(milliseconds(300));
      theirs->Write("A");
    });
    EXPECT_EQ(link.ReadByte(100, byte), waitsFor);
    late.join();
    ours->PurgeRead();
    link.ClearBuffer();
  }
  // Here 50 + 100 ms pass in silence, and the wait still ends by itself.
  Distant far(*ours, milliseconds(100));
  link.SetTransport(&far);
  EXPECT_EQ(link.WaitForText("never", 50), LinkResult::NoResponse);
}

TEST_F(LinkTest, ZeroTimeOutWaitsUntilStopped) {
  std::thread stopper([&] {
    std::this_thread::sleep_for(milliseconds(200));
    link.RequestStop();
  });
  // A time-out of 0 sets no limit, so only the stop from the other thread can end this wait.
  EXPECT_EQ(link.WaitForText("never", 0), LinkResult::Stopped);
  stopper.join();
}

TEST_F(LinkTest, ReadByteServesTheBufferFirstEvenWhenStopped) {
  theirs->Write("AB");
  uint8_t byte = 0;
  // Both bytes are already on the line. The first read takes A and leaves B for later.
  ASSERT_EQ(link.ReadByte(1000, byte), LinkResult::Done);
  EXPECT_EQ(byte, 'A');
  link.RequestStop();
  // The stop does not discard what has arrived: B is still handed out, and only a read that would
  // have to wait returns Stopped. The stop then stays in force until ClearStop.
  ASSERT_EQ(link.ReadByte(1000, byte), LinkResult::Done);
  EXPECT_EQ(byte, 'B');
  EXPECT_EQ(link.ReadByte(1000, byte), LinkResult::Stopped);
  link.ClearStop();
  EXPECT_EQ(link.ReadByte(100, byte), LinkResult::NoResponse);
}

TEST_F(LinkTest, WaitSeesWhatAlreadyArrived) {
  theirs->Write("\x06OK#");
  uint8_t ack = 0;
  ASSERT_EQ(link.ReadByte(1000, ack), LinkResult::Done);
  const auto start = steady_clock::now();
  // OK# is in the buffer by now and nothing more will come. The condition has to be tried before
  // waiting for new bytes, or the full 3000 ms would pass.
  EXPECT_EQ(link.WaitUntil([](const std::string& b) { return b == "OK#"; }, 3000), LinkResult::Done);
  EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
}

TEST_F(LinkTest, CollectRunsToTheEnd) {
  theirs->Write("abc");
  // Collect looks for no particular text, so the end of its time is the normal result, Done and
  // not NoResponse.
  EXPECT_EQ(link.Collect(120), LinkResult::Done);
  EXPECT_EQ(link.buffer(), "abc");
}

TEST_F(LinkTest, SilentWaitDoesNotSpin) {
  rusage before{}, after{};
  // RUSAGE_SELF counts the processor time of the whole process, user and system, all threads
  // together. Over 3 seconds of silence the 5% limit allows 0.15 seconds, which a loop polling
  // without a pause would soon pass.
  getrusage(RUSAGE_SELF, &before);
  const auto start = steady_clock::now();
  EXPECT_EQ(link.WaitForText("never", 3000), LinkResult::NoResponse);
  const double wall = duration<double>(steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  EXPECT_LT(cpu / wall, 0.05) << "cpu " << cpu << " s over " << wall << " s";
}

}  // namespace
}  // namespace zr
