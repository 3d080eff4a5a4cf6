// A unit behind a serial server: ser2net in front of zr-sim's pseudo-terminal, reached
// by zrtool as "tcp://HOST:PORT", against the same unit reached over the cable.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "run_tool.h"
#include "serial_server.h"
#include "sim_process.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = test::ReadWhole(entry.path());
  }
  return files;
}

TEST(SerialServer, AWriteAndAReadOverTheNetworkGiveWhatTheCableGives) {
  test::TempDir dir;
  test::SimProcess sim;
  test::SerialServer server(sim.pty(), dir.path());
  const std::string a = (dir / "a.zrc").string(), net = (dir / "net.zrc").string(), cable = (dir / "cable.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  std::vector<int16_t> samples(8000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
  std::filesystem::create_directories(dir / "a.messages/2005");
  test::WriteBytes(dir / "a.messages/2005/hello.wav", test::Wav16(8000, 1, samples));
  ASSERT_EQ(Zrtool({"set", a, "MENU(3)", "Desc", "Главное меню", "MsgTable(5)", "Desc", "hello.wav"}).exit, 0);

  auto write = Zrtool({"write", "--force", "--port", server.Endpoint(), a, "--replace-files", "yes", "--delete-files", "yes"});
  ASSERT_EQ(write.exit, 0) << write.err;
  EXPECT_NE(write.out.find("Настройки записаны успешно"), std::string::npos) << write.out;

  ASSERT_EQ(Zrtool({"new", net}).exit, 0);
  ASSERT_EQ(Zrtool({"new", cable}).exit, 0);
  auto overNetwork = Zrtool({"read", "--port", server.Endpoint(), net});
  ASSERT_EQ(overNetwork.exit, 0) << overNetwork.err;
  server.Kill();  // the cable's turn: the server no longer holds the line
  auto overCable = Zrtool({"read", "--port", sim.pty(), cable});
  ASSERT_EQ(overCable.exit, 0) << overCable.err;
  EXPECT_EQ(test::ReadWhole(net), test::ReadWhole(cable));
  EXPECT_EQ(Files(dir / "net.messages"), Files(dir / "cable.messages"));
  EXPECT_EQ(Zrtool({"diff", a, net}).exit, 0);
}

TEST(SerialServer, AServerLostMidReadEndsTheRunAndLeavesTheBase) {
  test::TempDir dir;
  test::SimProcess sim({"--reply-delay", "20"});
  test::SerialServer server(sim.pty(), dir.path());
  const std::string b = (dir / "b.zrc").string();
  ASSERT_EQ(Zrtool({"new", b}).exit, 0);
  const std::string before = test::ReadWhole(b);
  test::ToolResult read;
  std::thread run([&] { read = Zrtool({"read", "--port", server.Endpoint(), b}); });
  std::this_thread::sleep_for(std::chrono::seconds(2));
  server.Kill();
  run.join();
  EXPECT_NE(read.exit, 0);
  EXPECT_EQ(read.out.find("успешно"), std::string::npos) << read.out;
  EXPECT_EQ(test::ReadWhole(b), before);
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

}  // namespace
}  // namespace zr
