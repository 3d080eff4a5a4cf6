// Over a real pseudo-terminal: the QSerialPort transport against zr-sim, and zrtool as a
// user runs it.
#include <algorithm>
#include <gtest/gtest.h>

#include <fcntl.h>

#include <sstream>

#include "collect_reporter.h"
#include "device/connection.h"
#include "device/fd_transport.h"
#include "device/link.h"
#include "device/message_transfer.h"
#include "device/qt/serial_port.h"
#include "model/base.h"
#include "run_tool.h"
#include "serial_server.h"
#include "sim_fixture.h"
#include "sim_process.h"
#include "wav_bytes.h"

#include <map>
#include <thread>

namespace zr {
namespace {

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

// The program's side over the real serial transport, and a base of the serial type.
struct SerialSide {
  SerialSide() {
    base = BuildBase("b.zrc", DefaultDeviceType());
  }
  SerialPortDiscovery discovery;
  SerialPortOpener opener;
  test::ScriptedPrompter prompter;
  Connection connection{discovery, opener, prompter};
  std::unique_ptr<ZR_BASE> base;
};

// Every file below `folder` with its bytes.
TEST(SimPty, ConnectReadsTheDeviceInformation) {
  test::SimProcess sim;
  ASSERT_FALSE(sim.pty().empty());
  SerialSide side;
  ASSERT_TRUE(side.connection.ConnectDevice(*side.base, sim.pty()));
  EXPECT_EQ(side.base->deviceInfo->FindField("SoftVer")->GetValue(), "'1.05.02'");
  std::string values;
  ASSERT_EQ(side.connection.console().ReadObject(*side.base->FindTable("SYSPARAM"), values), Outcome::Done);
  EXPECT_EQ(values.substr(0, 10), "8051 9162 ");
  side.connection.DisconnectDevice();
  EXPECT_FALSE(side.connection.connected());
  EXPECT_TRUE(side.prompter.asked.empty());
}

TEST(SimPty, UnknownPortIsReported) {
  SerialSide side;
  EXPECT_FALSE(side.connection.ConnectDevice(*side.base, "/dev/no-such-port"));
  // The port and the system's reason are named.
  ASSERT_EQ(side.prompter.asked.size(), 1u);
  EXPECT_EQ(side.prompter.asked[0].rfind("message:Не удалось открыть COM порт. /dev/no-such-port: ", 0), 0u)
      << side.prompter.asked[0];
  EXPECT_GT(side.prompter.asked[0].size(), std::string("message:Не удалось открыть COM порт. /dev/no-such-port: ").size());
  side.prompter.asked.clear();
  // A USB unit that is not attached.
  ConvertBase(*side.base, *FindDeviceType(28));
  EXPECT_FALSE(side.connection.ConnectDevice(*side.base, "/dev/ttyS0"));
  EXPECT_EQ(side.prompter.asked, std::vector<std::string>{"message:Устройство не обнаружено"});
}

// A port another connection holds is named as held, not as a permission the user lacks.
TEST(SimPty, APortHeldByAnotherConnectionIsSaidToBeHeld) {
  test::SimProcess sim;
  std::string error;
  const std::unique_ptr<SerialTransport> first = SerialTransport::Open(sim.pty(), &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(SerialTransport::Open(sim.pty(), &error), nullptr);
  EXPECT_EQ(error, "порт занят другой программой или другим подключением");
}

TEST(SimPty, ErrorsOnAnObjectAreRetriedOverTheLine) {
  test::SimProcess sim({"--error", "500:3:2"});
  SerialSide side;
  ASSERT_TRUE(side.connection.ConnectDevice(*side.base, sim.pty()));
  std::string values;
  EXPECT_EQ(side.connection.console().ReadObject(*side.base->FindTable("MENU(0)"), values), Outcome::Done);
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
  EXPECT_NE(up.out.find("Файл: hello.zrm: 100%\n"), std::string::npos) << up.out;  // the last state, for a log
  EXPECT_EQ(std::filesystem::file_size(dir / "unit/files/60310/hello.zrm"), 8000u);

  auto down = Zrtool({"download", "--port", sim.pty(), "--object", "60310", (dir / "got").string()});
  ASSERT_EQ(down.exit, 0) << down.err;
  EXPECT_NE(down.out.find((dir / "got" / "hello.wav").string()), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(dir / "got" / "hello.wav"), 44u + 32000u);

  auto none = Zrtool({"download", "--port", sim.pty(), "--object", "2001", (dir / "got").string()});
  EXPECT_EQ(none.exit, 0);
  EXPECT_NE(none.out.find("у устройства нет файла для 2001"), std::string::npos);
  auto wrong = Zrtool({"info", "--port", sim.pty(), "--password", "1234"});
  EXPECT_EQ(wrong.exit, 1);
  EXPECT_NE(wrong.err.find("Неверный пароль"), std::string::npos);
  EXPECT_EQ(wrong.err.find("1234"), std::string::npos);  // the password is never shown
  EXPECT_NE(wrong.err.find("--password X или --base FILE.zrc"), std::string::npos) << wrong.err;
  // A port that cannot be used is an I/O error, named with the system's reason.
  auto noPort = Zrtool({"info", "--port", (dir / "no-port").string()});
  EXPECT_EQ(noPort.exit, 2);
  EXPECT_NE(noPort.err.find("Не удалось открыть COM порт. " + (dir / "no-port").string() + ": "), std::string::npos)
      << noPort.err;
  // And what to do about it.
  EXPECT_NE(noPort.err.find("Порт " + (dir / "no-port").string() + " не найден: адаптер не подключён"), std::string::npos)
      << noPort.err;
  auto check = Zrtool({"ports", "--check", sim.pty(), (dir / "hello.wav").string()});
  EXPECT_EQ(check.exit, 1);
  EXPECT_EQ(check.out, sim.pty() + "\tможно открыть\n" + (dir / "hello.wav").string() + "\t" + (dir / "hello.wav").string() +
                           " — не последовательный порт (обычный файл). Выберите порт устройства, например /dev/ttyUSB0.\n");
  EXPECT_EQ(Zrtool({"upload", "--port", sim.pty(), "--object", "77", (dir / "hello.wav").string()}).exit, 2);
}

// A base just read from the unit compares equal to it, whatever the length of its files:
// the transfer keeps whole words and the encoder codes every sample but the last, so a
// file read converts back a byte or two shorter than the unit holds.
TEST(ZrtoolDevice, ABaseJustReadComparesEqualToTheUnit) {
  test::TempDir dir;
  for (const auto& [key, size] : {std::pair{"2001", 4000}, std::pair{"2002", 3999}}) {
    std::filesystem::create_directories(dir / "unit" / "files" / key);
    std::string bytes(static_cast<size_t>(size), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 % 251);
    test::WriteBytes(dir / "unit" / "files" / key / "t.zrm", bytes);
  }
  test::SimProcess sim({"--state", (dir / "unit").string()});
  const std::string base = (dir / "b.zrc").string();
  ASSERT_EQ(Zrtool({"new", base}).exit, 0);
  auto read = Zrtool({"read", "--port", sim.pty(), base, "--tables", "MsgTable(1),MsgTable(2)"});
  ASSERT_EQ(read.exit, 0) << read.out << read.err;
  auto diff = Zrtool({"diff", "--port", sim.pty(), base, "--tables", "MsgTable(1),MsgTable(2)"});
  EXPECT_EQ(diff.exit, 0) << diff.out << diff.err;
  EXPECT_EQ(diff.out, "");
}

TEST(ZrtoolDevice, WriteAndReadAFullBaseWithMessages) {
  test::TempDir dir;
  test::SimProcess sim;
  const std::string a = (dir / "a.zrc").string();
  const std::string b = (dir / "b.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  std::vector<int16_t> samples(8000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
  std::filesystem::create_directories(dir / "a.messages/2005");
  std::filesystem::create_directories(dir / "a.messages/60210");
  test::WriteBytes(dir / "a.messages/2005/hello.wav", test::Wav16(8000, 1, samples));
  test::WriteBytes(dir / "a.messages/60210/greet.wav", test::Wav16(16000, 2, samples));
  ASSERT_EQ(Zrtool({"set", a, "MENU(3)", "Desc", "Главное меню", "PROFILES(1)", "ActionTO", "21123", "MsgTable(5)",
                    "Desc", "hello.wav", "MAILBOX(2)", "OwnerNum", "215", "MAILBOX(2)", "Greet", "greet.wav"})
                .exit,
            0);

  // Without a terminal nobody could answer the file questions: the options must say.
  auto unanswered = Zrtool({"write", "--force", "--port", sim.pty(), a});
  EXPECT_EQ(unanswered.exit, 2);
  EXPECT_NE(unanswered.err.find("укажите --replace-files yes|no и --delete-files yes|no"), std::string::npos);
  auto write = Zrtool({"write", "--force", "--port", sim.pty(), a, "--replace-files", "yes", "--delete-files", "yes"});
  ASSERT_EQ(write.exit, 0) << write.err;
  // Into a file only what failed and the summary; --verbose names every table.
  EXPECT_EQ(write.out.find(": OK"), std::string::npos) << write.out;
  EXPECT_LT(std::count(write.out.begin(), write.out.end(), '\n'), 10) << write.out;
  EXPECT_NE(write.out.find("Настройки записаны успешно"), std::string::npos);

  ASSERT_EQ(Zrtool({"new", b}).exit, 0);
  auto read = Zrtool({"read", "--port", sim.pty(), b, "--verbose"});
  ASSERT_EQ(read.exit, 0) << read.err;
  EXPECT_NE(read.out.find("1/697 SYSPARAM: OK\n"), std::string::npos) << read.out;
  EXPECT_NE(read.out.find("697/697 MAILBOX(49): OK\n"), std::string::npos);
  EXPECT_NE(read.out.find("Настройки прочитаны успешно"), std::string::npos);
  auto diff = Zrtool({"diff", a, b});
  EXPECT_EQ(diff.exit, 0) << diff.out;
  EXPECT_EQ(std::filesystem::file_size(dir / "b.messages/2005/hello.wav"), 44u + 4u * 3998u);
  EXPECT_TRUE(std::filesystem::exists(dir / "b.messages/60210/greet.wav"));

  // A second write finds the files on the unit: the answers come from the options.
  auto again = Zrtool({"write", "--force", "--port", sim.pty(), a, "--tables", "MsgTable(5),MAILBOX(2)", "--replace-files", "no",
                       "--delete-files", "no"});
  EXPECT_EQ(again.exit, 0) << again.err;
  // The options answered: nobody is asked, and the kept file is named in the summary.
  EXPECT_EQ(again.err.find("Заменить?"), std::string::npos) << again.err;
  EXPECT_NE(again.out.find("  MsgTable(5): hello.zrm (файл не заменён)\n"), std::string::npos) << again.out;
  EXPECT_EQ(Zrtool({"write", "--force", "--port", sim.pty(), a, "--tables", ""}).exit, 2);

  // Each complete run left a snapshot in the unit's history, newest first.
  auto list = Zrtool({"history", "list"});
  ASSERT_EQ(list.exit, 0) << list.err;
  std::vector<std::string> ids;
  std::istringstream lines(list.out);
  const std::string info = Zrtool({"info", "--port", sim.pty()}).out;
  const size_t at = info.find("SerialNum: ");
  ASSERT_NE(at, std::string::npos) << info;
  const std::string unitSerial = info.substr(at + 11, info.find('\n', at) - at - 11);
  for (std::string serial, id, rest; lines >> serial >> id && std::getline(lines, rest);) {
    EXPECT_EQ(serial, unitSerial);
    ids.push_back(id);
  }
  ASSERT_EQ(ids.size(), 3u) << list.out;
  EXPECT_NE(ids[0].find("-write"), std::string::npos);
  EXPECT_NE(ids[1].find("-read"), std::string::npos);
  auto show = Zrtool({"history", "--serial", unitSerial, "show", ids[2]});
  EXPECT_NE(show.out.find("таблица MAILBOX(49)\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("файл 2005/hello.wav "), std::string::npos) << show.out;
  // The read's snapshot is the base the read saved, with its messages, byte for byte.
  const std::string restored = (dir / "r.zrc").string();
  auto restore = Zrtool({"history", "restore", ids[1], restored});
  ASSERT_EQ(restore.exit, 0) << restore.err;
  EXPECT_EQ(test::ReadWhole(restored), test::ReadWhole(b));
  EXPECT_EQ(test::FolderFiles(dir / "r.messages"), test::FolderFiles(dir / "b.messages"));
  EXPECT_EQ(Zrtool({"history", "restore", ids[1], restored}).exit, 1);  // never over a file
  EXPECT_EQ(Zrtool({"history", "show", "no-such-snapshot"}).exit, 1);
  // Three snapshots, two writes of the same files: four files stored.
  const std::filesystem::path store = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "ZRConfig/history/.files";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store), std::filesystem::directory_iterator()), 4);
}

TEST(ZrtoolDevice, DiffWithTheUnitListsOnlyWhatAPartialWriteLeftOut) {
  test::TempDir dir;
  test::SimProcess sim;
  const std::string a = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  std::vector<int16_t> samples(8000);  // 3999 bytes on the way, 3998 kept by the unit
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
  std::filesystem::create_directories(dir / "a.messages/2005");
  std::filesystem::create_directories(dir / "a.messages/2006");
  test::WriteBytes(dir / "a.messages/2005/hello.wav", test::Wav16(8000, 1, samples));
  test::WriteBytes(dir / "a.messages/2006/gone.wav", test::Wav16(8000, 1, samples));
  ASSERT_EQ(Zrtool({"set", a, "SYSPARAM", "DTMFLenMs", "120", "MENU(2)", "Desc", "Офис", "MsgTable(5)", "Desc",
                    "hello.wav", "MsgTable(6)", "Desc", "gone.wav"})
                .exit,
            0);
  std::filesystem::remove(dir / "a.messages/2006/gone.wav");  // named by the base, gone since
  const std::vector<std::string> tables = {"--tables", "SYSPARAM,MENU(2),MsgTable(5),MsgTable(6)"};
  auto diff = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"diff", "--port", sim.pty(), a});
    return Zrtool(args);
  };

  auto before = diff(tables);
  EXPECT_EQ(before.exit, 1) << before.err;
  EXPECT_EQ(before.out,
            "SYSPARAM DTMFLenMs: 120 -> 80\n"
            "MENU(2) Desc: 'Офис' -> ''\n"
            "MsgTable(5) Desc: hello.wav (hello.zrm, 3999 байт) -> нет файла\n"
            "MsgTable(6) Desc: gone.wav: нет файла -> нет файла\n");

  auto write = Zrtool({"write", "--force", "--port", sim.pty(), a, "--tables", "SYSPARAM,MsgTable(5)", "--replace-files", "yes",
                       "--delete-files", "yes"});
  ASSERT_EQ(write.exit, 0) << write.out;
  auto after = diff(tables);
  EXPECT_EQ(after.exit, 1);
  EXPECT_EQ(after.out,
            "MENU(2) Desc: 'Офис' -> ''\n"
            "MsgTable(6) Desc: gone.wav: нет файла -> нет файла\n");

  // The tables written agree; a message changed since differs by its size.
  EXPECT_EQ(diff({"--tables", "SYSPARAM,MsgTable(5)"}).exit, 0);
  test::WriteBytes(dir / "a.messages/2005/hello.wav", test::Wav16(16000, 1, samples));
  auto changed = diff({"--tables", "MsgTable(5)"});
  EXPECT_EQ(changed.exit, 1);
  EXPECT_EQ(changed.out, "MsgTable(5) Desc: hello.wav (hello.zrm, 2000 байт) -> hello.zrm, 3998 байт\n");

  // Nothing was changed by comparing: the file, and the file diff of two bases, as before.
  EXPECT_EQ(Zrtool({"get", a, "MENU(2)", "Desc"}).out, "'Офис'\n");
  EXPECT_EQ(diff({"--tables", ""}).exit, 2);
}

TEST(ZrtoolDevice, AWriteIsVerifiedUnlessToldNot) {
  test::TempDir dir;
  test::SimProcess sim({"--alter", "502:Desc='Склад'"});
  const std::string a = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  ASSERT_EQ(Zrtool({"set", a, "MENU(2)", "Desc", "Офис"}).exit, 0);
  auto verified = Zrtool({"write", "--force", "--port", sim.pty(), a, "--tables", "MENU(1),MENU(2)"});
  EXPECT_EQ(verified.exit, 1);
  EXPECT_NE(verified.out.find("2/2 MENU(2): Не совпадает\n"), std::string::npos) << verified.out;
  EXPECT_NE(verified.out.find("Ошибок при записи: 1, не совпадает: 1"), std::string::npos) << verified.out;
  auto trusted = Zrtool({"write", "--force", "--port", sim.pty(), a, "--tables", "MENU(1),MENU(2)", "--no-verify"});
  EXPECT_EQ(trusted.exit, 0) << trusted.out;
  EXPECT_NE(trusted.out.find("Настройки записаны успешно"), std::string::npos);
  // A verified read of what the unit holds gives its name back.
  auto read = Zrtool({"read", "--port", sim.pty(), a, "--tables", "MENU(2)"});
  EXPECT_EQ(read.exit, 0) << read.out;
  EXPECT_EQ(Zrtool({"get", a, "MENU(2)", "Desc"}).out, "'Склад'\n");
}

TEST(ZrtoolDevice, ReadMakesANewFileAndRefusesATargetItCannotWrite) {
  test::TempDir dir;
  test::SimProcess sim;
  const std::string fresh = (dir / "fresh.zrc").string();
  auto made = Zrtool({"read", "--port", sim.pty(), fresh, "--tables", "SYSPARAM"});
  ASSERT_EQ(made.exit, 0) << made.err;
  EXPECT_NE(made.err.find("fresh.zrc нет: создаётся новая база типа 29"), std::string::npos);
  EXPECT_EQ(Zrtool({"get", fresh, "SYSPARAM", "CodeXferCOCall"}).exit, 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "fresh.messages"));

  // A folder that cannot hold the file: refused before the unit is asked anything.
  test::WriteBytes(dir / "plain", "x");
  auto refused = Zrtool({"read", "--port", sim.pty(), (dir / "plain" / "x.zrc").string()});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_NE(refused.err.find((dir / "plain" / "x.zrc").string()), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out.find("1/"), std::string::npos);
}

TEST(ZrtoolDevice, AStoppedOrFailedReadLeavesTheBaseAndMessagesAsTheyWere) {
  test::TempDir dir;
  test::SimProcess sim({"--state", (dir / "unit").string(), "--reply-delay", "30", "--error", "2003:3:1000"});
  const std::string b = (dir / "b.zrc").string();
  ASSERT_EQ(Zrtool({"new", b}).exit, 0);
  std::filesystem::create_directories(dir / "b.messages/2001");
  test::WriteBytes(dir / "b.messages/2001/old.wav", "old recording");
  std::vector<int16_t> samples(4000, 1000);
  test::WriteBytes(dir / "m.wav", test::Wav16(8000, 1, samples));
  ASSERT_EQ(Zrtool({"upload", "--port", sim.pty(), "--object", "2001", (dir / "m.wav").string()}).exit, 0);
  const auto before = test::FolderFiles(dir.path() / "b.messages");
  const std::string baseBefore = test::ReadWhole(b);

  // Message 1 comes down, message 3 fails: the run stops at the error.
  auto failed = Zrtool({"read", "--port", sim.pty(), b, "--tables", "MsgTable(1),MsgTable(3)"});
  EXPECT_EQ(failed.exit, 1);
  EXPECT_NE(failed.out.find("Ошибок при чтении: 1"), std::string::npos) << failed.out;
  EXPECT_EQ(test::FolderFiles(dir.path() / "b.messages"), before);
  EXPECT_TRUE(test::ReadWhole(b) == baseBefore);
  // A skipped table is not read either: exit 1, nothing saved...
  auto skipped = Zrtool({"read", "--port", sim.pty(), b, "--tables", "MsgTable(1),MsgTable(3)", "--on-error", "skip"});
  EXPECT_EQ(skipped.exit, 1);
  EXPECT_EQ(skipped.out.find("успешно"), std::string::npos) << skipped.out;
  EXPECT_TRUE(test::ReadWhole(b) == baseBefore);
  // ...unless the tables that were read are to be kept.
  auto partial = Zrtool({"read", "--port", sim.pty(), b, "--tables", "MsgTable(1),MsgTable(3)", "--on-error", "skip",
                         "--save-partial"});
  EXPECT_EQ(partial.exit, 1);
  EXPECT_NE(partial.out.find("сохранён с прочитанными таблицами"), std::string::npos) << partial.out;
  EXPECT_EQ(Zrtool({"get", b, "MsgTable(1)", "Desc"}).out, "m.wav\n");
  EXPECT_EQ(Zrtool({"get", b, "MsgTable(3)", "Desc"}).out, "-\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "b.messages/2001/m.wav"));
  EXPECT_EQ(test::ReadWhole(dir / "b.messages/2001/old.wav"), "old recording");
  ASSERT_EQ(Zrtool({"set", b, "MsgTable(1)", "Desc", "-"}).exit, 0);
  std::filesystem::remove(dir / "b.messages/2001/m.wav");
  const std::string restored = test::ReadWhole(b);

  // Ctrl-C in the middle of a long read: "Стоп", a summary, exit 1, nothing changed.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    execl(ZRTOOL_PATH, ZRTOOL_PATH, "read", "--port", sim.pty().c_str(), b.c_str(), "--tables", "MENUS", "--verbose",
          nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string output;
  char chunk[256];
  bool signalled = false;
  for (ssize_t got; (got = read(out[0], chunk, sizeof(chunk))) > 0;) {
    output.append(chunk, static_cast<size_t>(got));
    if (!signalled && output.find("3/100") != std::string::npos) {
      kill(pid, SIGINT);
      signalled = true;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(signalled) << output;
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("не обработано: "), std::string::npos) << output;
  EXPECT_NE(output.find("прервано сигналом"), std::string::npos) << output;
  // The interrupted run cleaned up after itself.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    EXPECT_NE(entry.path().filename().string().rfind("zrconfig-" + std::to_string(pid) + "-", 0), 0u) << entry.path();
  }
  EXPECT_TRUE(test::ReadWhole(b) == restored);
  EXPECT_EQ(test::FolderFiles(dir.path() / "b.messages"), before);
}

// Over the cable, and over each kind of serial server in front of it.
class ZrtoolService : public ::testing::TestWithParam<std::optional<test::SerialServer::Kind>> {
 protected:
  // --port and what goes with it for this line.
  std::vector<std::string> Port(const test::SimProcess& sim, const test::TempDir& dir) {
    if (!GetParam()) return {"--port", sim.pty()};
    if (!server_) server_.emplace(sim.pty(), dir.path(), *GetParam());
    return server_->PortArgs();
  }
  std::optional<test::SerialServer> server_;
};

TEST_P(ZrtoolService, FirmwareLogAndClock) {
  test::TempDir dir;
  test::SimProcess sim({"--state", (dir / "unit").string(), "--calls", "1200"});
  const std::vector<std::string> port = Port(sim, dir);
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin() + 1, port.begin(), port.end());
    return args;
  };
  std::string quotedPort;
  for (const std::string& arg : port) quotedPort += " " + test::ShellQuote(arg);
  std::string image;
  for (int i = 0; i < 4000; ++i) image += static_cast<char>(i * 13);
  test::WriteBytes(dir / "zr44e106.bin", image);
  // zrtool asks for the power cycle; the unit is switched off and on once it has.
  const std::string command = std::string(ZRTOOL_PATH) + " firmware" + quotedPort + " " +
                              test::ShellQuote((dir / "zr44e106.bin").string()) + " 2>&1";
  FILE* tool = popen(command.c_str(), "r");
  ASSERT_NE(tool, nullptr);
  std::string output;
  char line[512];
  while (fgets(line, sizeof(line), tool)) {
    output += line;
    // Switched off and on as soon as asked: the unit's start-up menu is not missed however
    // quickly it comes.
    if (std::string(line).find("Выключите") != std::string::npos) sim.PowerCycle();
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
  {
    // The unit is up again once its start-up menu (3 s for "R") ends with the password
    // prompt.
    const int fd = open(sim.pty().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    FdTransport line(fd, true);
    Link link(&line);
    ASSERT_EQ(link.WaitForText("Password: ", 10000), LinkResult::Done);
  }

  auto log = Zrtool(with({"log", "--seconds", "3", "--ports", "2", "--out", (dir / "log.txt").string()}));
  ASSERT_EQ(log.exit, 0) << log.err;
  EXPECT_NE(log.out.find("2   >>> "), std::string::npos);
  EXPECT_EQ(log.out.find("\n1   "), std::string::npos);  // port 1 is filtered out
  const std::string saved = test::ReadWhole(dir / "log.txt");
  EXPECT_NE(saved.find("2 | >>> | "), std::string::npos);
  EXPECT_NE(saved.find("  |  Входящий"), std::string::npos);  // UTF-8 where the system is not Windows
  // Standard error says that it waits, and how to stop, once the unit streams.
  EXPECT_NE(log.err.find("ждём звонков (Ctrl-C — остановить)"), std::string::npos) << log.err;
  EXPECT_NE(log.err.find("закончится через 3 с"), std::string::npos) << log.err;

  ASSERT_EQ(Zrtool(with({"clock", "--set", "150624 0930 05"})).exit, 0);
  auto clock = Zrtool(with({"clock"}));
  EXPECT_EQ(clock.out.substr(0, 14), "15.06.2024 09:");
}

INSTANTIATE_TEST_SUITE_P(Line, ZrtoolService,
                         ::testing::Values(std::nullopt, test::SerialServer::Kind::Raw, test::SerialServer::Kind::Rfc2217,
                                           test::SerialServer::Kind::Tls),
                         [](const auto& info) { return info.param ? test::SerialServer::KindName(*info.param) : "cable"; });

// Each simulated unit has its own serial number, kept with its state, and none is the
// built-in simulator's: their histories never mix.
TEST(ZrtoolDevice, EachSimulatedUnitHasItsOwnSerialNumber) {
  test::TempDir dir;
  auto serialOf = [](const std::vector<std::string>& options) {
    test::SimProcess sim(options);
    const std::string info = test::RunTool(ZRTOOL_PATH, {"info", "--port", sim.pty()}).out;
    const size_t at = info.find("SerialNum: ");
    return at == std::string::npos ? std::string() : info.substr(at + 11, info.find('\n', at) - at - 11);
  };
  const std::string a = serialOf({"--state", (dir / "a").string()});
  const std::string b = serialOf({"--state", (dir / "b").string()});
  ASSERT_EQ(a.size(), 7u) << a;
  EXPECT_NE(a, b);
  EXPECT_NE(a, "4403127");
  EXPECT_EQ(serialOf({"--state", (dir / "a").string()}), a);  // restarted, the same unit
  EXPECT_EQ(serialOf({"--serial", "4400042"}), "4400042");
}

// The password from a variable, which no process list shows; a variable not set is said.
TEST(ZrtoolDevice, APasswordComesFromTheVariableNamed) {
  test::SimProcess sim({"--password", "97531864"});
  ::setenv("ZR_TEST_UNIT_PW", "97531864", 1);
  const test::ToolResult in = test::RunTool(ZRTOOL_PATH, {"info", "--port", sim.pty(), "--password-env", "ZR_TEST_UNIT_PW"});
  EXPECT_EQ(in.exit, 0) << in.err;
  EXPECT_NE(in.out.find("SerialNum: "), std::string::npos);
  ::unsetenv("ZR_TEST_UNIT_PW");
  const test::ToolResult unset = test::RunTool(ZRTOOL_PATH, {"info", "--port", sim.pty(), "--password-env", "ZR_TEST_UNIT_PW"});
  EXPECT_EQ(unset.exit, 2);
  EXPECT_NE(unset.err.find("ZR_TEST_UNIT_PW"), std::string::npos) << unset.err;
}

// A base the check finds errors in, or whose test calls end elsewhere, is not written
// unless forced; the errors are listed as lint lists them, and the unit is not touched.
TEST(ZrtoolDevice, WriteRefusesABaseWithErrorsUnlessForced) {
  test::TempDir dir;
  test::SimProcess sim;
  const std::string a = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  ASSERT_EQ(Zrtool({"set", a, "MENU(0)", "Desc", "Офис", "MENU(0)", "ActionDTMF[1]", "21"}).exit, 0);
  // A test call kept with the base that no longer ends where it should.
  ASSERT_EQ(Zrtool({"call", a, "--port", "1", "--keys", "1", "--save", "Сброс", "--expect", "разъединение"}).exit, 0);
  const std::vector<std::string> write = {"write", "--port", sim.pty(), a, "--tables", "MENU(0)"};
  auto refused = Zrtool(write);
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("error MENU(0) ActionDTMF[1]: "), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("пробный звонок Сброс: ожидался конец «разъединение», а звонок кончился так: «перевод на "
                             "(номер не задан)»\n"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("zrtool: в базе 2 ошибки, 1 неверный пробный звонок; запись не начата (--force — записать "
                             "всё равно)\n"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out, "");
  std::vector<std::string> forced = write;
  forced.push_back("--force");
  auto done = Zrtool(forced);
  EXPECT_EQ(done.exit, 0) << done.err;
  EXPECT_NE(done.out.find("Настройки записаны успешно"), std::string::npos) << done.out;
}

// --changed reads the unit first and writes only the tables that differ; when none does
// there is nothing to write, and that is a success.
TEST(ZrtoolDevice, AWriteOfWhatChangedSendsOnlyTheTablesThatDiffer) {
  test::TempDir dir;
  test::SimProcess sim({"--events"});
  const std::string a = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", a}).exit, 0);
  // A new base's first menu plays a message it has no file for: written all the same.
  const std::vector<std::string> write = {"write", "--port", sim.pty(), a, "--tables", "MENUS,TIMETABLES", "--changed", "--force"};
  auto first = Zrtool({"write", "--port", sim.pty(), a, "--tables", "MENUS,TIMETABLES", "--force"});
  ASSERT_EQ(first.exit, 0) << first.out << first.err;
  ASSERT_EQ(Zrtool({"set", a, "MENU(7)", "Desc", "Склад", "TIMETABLE(2)", "DayStart[3]", "0815"}).exit, 0);
  auto changed = Zrtool(write);
  ASSERT_EQ(changed.exit, 0) << changed.out << changed.err;
  const std::string said = "Отличается от базы таблиц: 2 из ";
  const size_t at = changed.out.find(said);
  ASSERT_NE(at, std::string::npos) << changed.out;
  const int tables = std::stoi(changed.out.substr(at + said.size()));
  EXPECT_GT(tables, 100);
  EXPECT_NE(changed.out.find("Настройки записаны успешно"), std::string::npos) << changed.out;
  // Every table written once, then the two that changed.
  EXPECT_TRUE(sim.WaitFor("seto ", tables + 2));
  EXPECT_EQ(sim.Count("seto "), tables + 2);
  auto diff = Zrtool({"diff", "--port", sim.pty(), a, "--tables", "MENUS,TIMETABLES"});
  EXPECT_EQ(diff.exit, 0) << diff.out;
  auto nothing = Zrtool(write);
  EXPECT_EQ(nothing.exit, 0) << nothing.err;
  EXPECT_NE(nothing.out.find("В устройстве всё как в базе: записывать нечего"), std::string::npos) << nothing.out;
  EXPECT_EQ(Zrtool({"read", "--port", sim.pty(), a, "--changed"}).exit, 2);
}

}  // namespace
}  // namespace zr
