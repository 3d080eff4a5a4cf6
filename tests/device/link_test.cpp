// Waits: text, single bytes, time-outs, stops from another thread, and no spinning.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <thread>

#include "device/link.h"
#include "device/loopback.h"

namespace zr {
namespace {

using namespace std::chrono;

class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    auto [a, b] = MakeLoopback();
    ours = std::move(a);
    theirs = std::move(b);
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
  EXPECT_EQ(link.WaitForText("Password: ", 2000), LinkResult::Done);
  peer.join();
}

TEST_F(LinkTest, TimeOutCoversTheWholeWait) {
  std::thread peer([&] {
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

TEST_F(LinkTest, ZeroTimeOutWaitsUntilStopped) {
  std::thread stopper([&] {
    std::this_thread::sleep_for(milliseconds(200));
    link.RequestStop();
  });
  EXPECT_EQ(link.WaitForText("never", 0), LinkResult::Stopped);
  stopper.join();
}

TEST_F(LinkTest, ReadByteServesTheBufferFirstEvenWhenStopped) {
  theirs->Write("AB");
  uint8_t byte = 0;
  ASSERT_EQ(link.ReadByte(1000, byte), LinkResult::Done);
  EXPECT_EQ(byte, 'A');
  link.RequestStop();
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
  EXPECT_EQ(link.WaitUntil([](const std::string& b) { return b == "OK#"; }, 3000), LinkResult::Done);
  EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
}

TEST_F(LinkTest, CollectRunsToTheEnd) {
  theirs->Write("abc");
  EXPECT_EQ(link.Collect(120), LinkResult::Done);
  EXPECT_EQ(link.buffer(), "abc");
}

TEST_F(LinkTest, SilentWaitDoesNotSpin) {
  rusage before{}, after{};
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
