// Over a real pseudo-terminal: the QSerialPort transport against zr-sim, and zrtool as a
// user runs it.
#include <gtest/gtest.h>

#include "collect_reporter.h"
#include "device/connection.h"
#include "device/message_transfer.h"
#include "device/qt/serial_port.h"
#include "model/base.h"
#include "run_tool.h"
#include "sim_fixture.h"
#include "sim_process.h"
#include "wav_bytes.h"

#include <thread>

namespace zr {
namespace {

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

// The program's side over the real serial transport, and a base of the serial type.
struct SerialSide {
  SerialSide() {
    SelectDeviceType(29);
    base = BuildBase("b.zrc");
  }
  SerialPortDiscovery discovery;
  SerialPortOpener opener;
  test::ScriptedPrompter prompter;
  Connection connection{discovery, opener, prompter};
  std::unique_ptr<ZR_BASE> base;
};

TEST(SimPty, ConnectReadsTheDeviceInformation) {
  test::SimProcess sim;
  ASSERT_FALSE(sim.pty().empty());
  SerialSide side;
  ASSERT_TRUE(side.connection.ConnectDevice(*side.base, sim.pty()));
  EXPECT_EQ(side.base->deviceInfo->FindField("SoftVer")->GetValue(), "'1.05.02'");
  std::string values;
  ASSERT_EQ(side.connection.console().ReadObject(*side.base->FindTable("SYSPARAM"), values), kOutcomeDone);
  EXPECT_EQ(values.substr(0, 10), "8051 9162 ");
  side.connection.DisconnectDevice();
  EXPECT_FALSE(side.connection.connected());
  EXPECT_TRUE(side.prompter.asked.empty());
}

TEST(SimPty, UnknownPortIsReported) {
  SerialSide side;
  EXPECT_FALSE(side.connection.ConnectDevice(*side.base, "/dev/no-such-port"));
  EXPECT_EQ(side.prompter.asked, std::vector<std::string>{"message:Не удалось открыть COM порт."});
  side.prompter.asked.clear();
  SelectDeviceType(28);  // a USB unit that is not attached
  EXPECT_FALSE(side.connection.ConnectDevice(*side.base, "/dev/ttyS0"));
  EXPECT_EQ(side.prompter.asked, std::vector<std::string>{"message:Устройство не обнаружено"});
  SelectDeviceType(29);
}

TEST(SimPty, ErrorsOnAnObjectAreRetriedOverTheLine) {
  test::SimProcess sim({"--error", "500:3:2"});
  SerialSide side;
  ASSERT_TRUE(side.connection.ConnectDevice(*side.base, sim.pty()));
  std::string values;
  EXPECT_EQ(side.connection.console().ReadObject(*side.base->FindTable("MENU(0)"), values), kOutcomeDone);
  EXPECT_TRUE(side.prompter.asked.empty());
}

TEST(ZrtoolDevice, InfoUploadDownload) {
  test::TempDir dir;
  test::SimProcess sim({"--state", (dir / "unit").string()});
  auto info = Zrtool({"info", "--port", sim.pty()});
  ASSERT_EQ(info.exit, 0) << info.err;
  EXPECT_NE(info.out.find("SoftVer: 1.05.02\n"), std::string::npos);
  EXPECT_NE(info.out.find("FreeMinutes: 139\n"), std::string::npos);

  std::vector<int16_t> samples(16001, 0);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 300 - 6000);
  test::WriteBytes(dir / "hello.wav", test::Wav16(8000, 1, samples));
  auto up = Zrtool({"upload", "--port", sim.pty(), "--object", "60310", (dir / "hello.wav").string()});
  ASSERT_EQ(up.exit, 0) << up.err;
  EXPECT_NE(up.out.find("Файл: hello.zrm: 8000 байт"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(dir / "unit/files/60310/hello.zrm"), 8000u);

  auto down = Zrtool({"download", "--port", sim.pty(), "--object", "60310", (dir / "got").string()});
  ASSERT_EQ(down.exit, 0) << down.err;
  EXPECT_NE(down.out.find((dir / "got" / "hello.wav").string()), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(dir / "got" / "hello.wav"), 44u + 32000u);

  auto none = Zrtool({"download", "--port", sim.pty(), "--object", "2001", (dir / "got").string()});
  EXPECT_EQ(none.exit, 0);
  EXPECT_NE(none.out.find("the unit has no file for 2001"), std::string::npos);
  auto wrong = Zrtool({"info", "--port", sim.pty(), "--password", "1234"});
  EXPECT_EQ(wrong.exit, 1);
  EXPECT_NE(wrong.err.find("Неверный пароль"), std::string::npos);
  EXPECT_EQ(wrong.err.find("1234"), std::string::npos);  // the password is never shown
  EXPECT_EQ(Zrtool({"upload", "--port", sim.pty(), "--object", "77", (dir / "hello.wav").string()}).exit, 2);
}

TEST(ZrtoolDevice, WriteAndReadAFullBaseWithMessages) {
  test::TempDir dir;
  test::SimProcess sim;
  const std::string a = (dir / "a.zrc").string();
  const std::string b = (dir / "b.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  ASSERT_EQ(Zrtool({"set", a, "MENU(3)", "Desc", "Главное меню", "PROFILES(1)", "ActionTO", "21123", "MsgTable(5)",
                    "Desc", "hello.wav", "MAILBOX(2)", "OwnerNum", "215", "MAILBOX(2)", "Greet", "greet.wav"})
                .exit,
            0);
  std::vector<int16_t> samples(8000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
  std::filesystem::create_directories(dir / "a.messages/2005");
  std::filesystem::create_directories(dir / "a.messages/60210");
  test::WriteBytes(dir / "a.messages/2005/hello.wav", test::Wav16(8000, 1, samples));
  test::WriteBytes(dir / "a.messages/60210/greet.wav", test::Wav16(16000, 2, samples));

  // Without a terminal nobody could answer the file questions: the options must say.
  auto unanswered = Zrtool({"write", "--port", sim.pty(), a});
  EXPECT_EQ(unanswered.exit, 2);
  EXPECT_NE(unanswered.err.find("--replace-files yes|no and --delete-files yes|no"), std::string::npos);
  auto write = Zrtool({"write", "--port", sim.pty(), a, "--replace-files", "yes", "--delete-files", "yes"});
  ASSERT_EQ(write.exit, 0) << write.err;
  EXPECT_NE(write.out.find("697/697 MAILBOX(49): OK\n"), std::string::npos);
  EXPECT_NE(write.out.find("Настройки записаны успешно"), std::string::npos);

  ASSERT_EQ(Zrtool({"new", b}).exit, 0);
  auto read = Zrtool({"read", "--port", sim.pty(), b});
  ASSERT_EQ(read.exit, 0) << read.err;
  EXPECT_NE(read.out.find("Настройки прочитаны успешно"), std::string::npos);
  auto diff = Zrtool({"diff", a, b});
  EXPECT_EQ(diff.exit, 0) << diff.out;
  EXPECT_EQ(std::filesystem::file_size(dir / "b.messages/2005/hello.wav"), 44u + 4u * 3998u);
  EXPECT_TRUE(std::filesystem::exists(dir / "b.messages/60210/greet.wav"));

  // A second write finds the files on the unit: the answers come from the options.
  auto again = Zrtool({"write", "--port", sim.pty(), a, "--tables", "MsgTable(5),MAILBOX(2)", "--replace-files", "no",
                       "--delete-files", "no"});
  EXPECT_EQ(again.exit, 0) << again.err;
  EXPECT_NE(again.err.find("сообщение 5 : hello.wav: Файл уже существует. Заменить?"), std::string::npos);
  EXPECT_NE(again.out.find("  MsgTable(5): hello.zrm (файл не заменён)\n"), std::string::npos) << again.out;
  EXPECT_EQ(Zrtool({"write", "--port", sim.pty(), a, "--tables", ""}).exit, 2);
}

TEST(ZrtoolService, FirmwareLogAndClockOverTheLine) {
  test::TempDir dir;
  test::SimProcess sim({"--state", (dir / "unit").string(), "--calls", "1200"});
  std::string image;
  for (int i = 0; i < 4000; ++i) image += static_cast<char>(i * 13);
  test::WriteBytes(dir / "zr44e106.bin", image);
  // zrtool asks for the power cycle; the unit is switched off and on once it has.
  const std::string command = std::string(ZRTOOL_PATH) + " firmware --port " + sim.pty() + " " +
                              test::ShellQuote((dir / "zr44e106.bin").string()) + " 2>&1";
  FILE* tool = popen(command.c_str(), "r");
  ASSERT_NE(tool, nullptr);
  std::string output;
  char line[512];
  while (fgets(line, sizeof(line), tool)) {
    output += line;
    if (std::string(line).find("Выключите") != std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      sim.PowerCycle();
    }
  }
  const int status = pclose(tool);
  ASSERT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("Прошивка загружена успешно. Устройство перезапущено."), std::string::npos);
  auto stored = [&] {
    std::error_code ec;
    return std::filesystem::file_size(dir / "unit/files/.firmware", ec);
  };
  for (int i = 0; i < 200 && stored() != image.size(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(test::ReadWhole(dir / "unit/files/.firmware") == image);
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));  // the start-up menu's 3 s

  auto log = Zrtool({"log", "--port", sim.pty(), "--seconds", "3", "--ports", "2", "--out", (dir / "log.txt").string()});
  ASSERT_EQ(log.exit, 0) << log.err;
  EXPECT_NE(log.out.find("2   >>> "), std::string::npos);
  EXPECT_EQ(log.out.find("\n1   "), std::string::npos);  // port 1 is filtered out
  const std::string saved = test::ReadWhole(dir / "log.txt");
  EXPECT_NE(saved.find("2 | >>> | "), std::string::npos);
  EXPECT_NE(saved.find("  |  \xC2\xF5\xEE\xE4\xFF\xF9\xE8\xE9"), std::string::npos);  // "Входящий" in Windows-1251

  ASSERT_EQ(Zrtool({"clock", "--port", sim.pty(), "--set", "150624 0930 05"}).exit, 0);
  auto clock = Zrtool({"clock", "--port", sim.pty()});
  EXPECT_EQ(clock.out.substr(0, 14), "15.06.2024 09:");
}

}  // namespace
}  // namespace zr
