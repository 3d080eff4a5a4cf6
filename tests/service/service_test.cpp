// Firmware update, full reset, diagnostics log and clock against the in-process unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "model/base.h"
#include "model/call_flow.h"
#include "run_tool.h"
#include "service/clock.h"
#include "service/diagnostics.h"
#include "service/firmware.h"
#include "service/reset.h"
#include "service_fixture.h"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::kPowerCycleText;
using test::ServiceFixture;

// The unit stores the image a moment after it acknowledged the last block.
std::string StoredImage(test::ServiceFixture& f, size_t size) {
  // Polls every 10 ms for at most two seconds. The error_code overload does not throw while the
  // file is still missing; it returns a size that equals no real one, so the loop simply goes on.
  for (int i = 0; i < 200; ++i) {
    std::error_code ec;
    if (fs::file_size(f.sim.unit.unit.firmware(), ec) == size) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // After a time-out the read still happens, so an image that stayed too short shows up as a
  // failed comparison in the caller and not as a hang.
  return test::ReadWhole(f.sim.unit.unit.firmware());
}

std::string Image(size_t size) {
  std::string bytes;
  // Starts 7, 38, 69 and wraps at 256: index 8 gives 255, index 9 gives 286 & 255 = 30. As 31 is
  // odd, 256 neighbouring bytes take every value once, zero and control codes included, and a
  // shift by less than 256 bytes changes the data.
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 31 + 7) & 0xFF);
  return bytes;
}

TEST(Firmware, LoadsTheImageThroughTheBootLoader) {
  ServiceFixture f;
  const auto image = f.sim.dir / "zr44e105.bin";
  test::WriteBytes(image, Image(5000));
  // UpdateFirmware blocks this thread until it ends. WithPowerCycle therefore plays the user from
  // two other threads, one for each status text, and joins both before the checks below read the
  // view.
  f.WithPowerCycle([&] { UpdateFirmware(f.connection, f.view, 29, "COM1", image); });
  EXPECT_EQ(f.view.messages, std::vector<std::string>{"info:Прошивка загружена успешно. Устройство перезапущено."});
  // The comparison also fixes the length: exactly 5000 bytes must be stored, with no padding left
  // after the last block.
  EXPECT_TRUE(StoredImage(f, 5000) == Image(5000));
  EXPECT_EQ(f.view.progress.back(), 100);
  EXPECT_EQ(f.view.Status(), "Файл: zr44e105.bin: 100%");
  EXPECT_FALSE(f.connection.connected());
}

TEST(Firmware, UsbAdapterGoesAndComesBack) {
  ServiceFixture f({}, 28);
  {
    // ListedPorts::Change and Ports take this same mutex, which is not recursive, so the guard
    // must be gone before the operation and the helper threads start.
    std::lock_guard guard(f.ports.mutex);
    f.ports.ports = {{"/dev/ttyUSB0", "ME123456", "ZRxxxxUSB"}};
  }
  const auto image = f.sim.dir / "zr44usbe105.bin";
  test::WriteBytes(image, Image(2048));
  std::thread next = f.PressNext();
  std::thread power = f.When(kPowerCycleText, [&] {
    // Each change is seen by the program's polling before the next.
    f.ports.Change({});
    // The adapter comes back under another device name with its other two fields unchanged, so the
    // update has to find it again by those and not by the old name. Change returns after two looks
    // at the list: the first already gets the new list, the second shows that the program has gone
    // on from it.
    f.ports.Change({{"/dev/ttyUSB1", "ME123456", "ZRxxxxUSB"}});
    // The unit restarts only once the new port is listed, so its start-up prompt comes when the
    // program has a port to reopen.
    f.sim.unit.unit.PowerCycle();
  });
  UpdateFirmware(f.connection, f.view, 28, "", image);
  next.join();
  power.join();
  EXPECT_EQ(f.view.messages, std::vector<std::string>{"info:Прошивка загружена успешно. Устройство перезапущено."});
  EXPECT_TRUE(StoredImage(f, 2048) == Image(2048));
}

TEST(Firmware, NoAdapterIsReported) {
  ServiceFixture f({}, 28);
  // The port list stays empty here, yet the thread is still needed: the operation waits for the
  // button before it looks for the adapter, and without the press it would not get that far.
  std::thread next = f.PressNext();
  UpdateFirmware(f.connection, f.view, 28, "", f.sim.dir / "x.bin");
  next.join();
  // This report goes through the connection's prompter, not through the view as the results of a
  // transfer do.
  EXPECT_EQ(f.sim.prompter.asked, std::vector<std::string>{"message:Устройство не обнаружено"});
}

TEST(Firmware, CancelBeforeNext) {
  ServiceFixture f;
  // "Стоп" while the program waits for "Далее".
  std::thread cancel([&] {
    // Waits up to ten seconds for the text and then requests the stop in either case, so a status
    // that never comes ends in a failed check and not in an endless wait.
    for (int i = 0; i < 2000 && f.view.Status().find("Убедитесь") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    f.connection.link().RequestStop();
  });
  UpdateFirmware(f.connection, f.view, 29, "COM1", f.sim.dir / "x.bin");
  cancel.join();
  // A stop before anything was sent is plain information; CancelDuringTheTransfer expects an error
  // for a stop once blocks are on their way.
  EXPECT_EQ(f.view.messages, std::vector<std::string>{"info:Загрузка отменена."});
}

TEST(Firmware, BootLoaderThatDoesNotAnswerL) {
  // A scripted boot loader on its own line: it shows its first prompt, then nothing.
  auto [ours, theirs] = MakeLoopback();
  // ListedPorts keeps a reference to the line and lends it out, so both ends of the loopback are
  // declared before the connection and outlive it.
  test::ListedPorts ports(*ours);
  test::ScriptedPrompter prompter;
  Connection connection(ports, ports, prompter);
  test::RecordingServiceView view;
  std::thread next([&] {
    for (int i = 0; i < 400 && view.Status().find("Убедитесь") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    view.next = true;
  });
  // The thread gets a bare pointer; `theirs` keeps the ownership, and the join below comes before
  // the line is destroyed.
  std::thread bootLoader([&, unit = theirs.get()] {
    for (int i = 0; i < 400 && view.Status().find(kPowerCycleText) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    unit->Write("Press L to load new program\r\n");
  });
  const auto start = std::chrono::steady_clock::now();
  UpdateFirmware(connection, view, 29, "COM1", "x.bin");
  next.join();
  bootLoader.join();
  EXPECT_EQ(view.messages, std::vector<std::string>{"error:Нет ответа от устройства."});
  // A lower bound only: the measured time also holds the waits for both status texts. It shows
  // that the update gave the boot loader time to answer before it reported the error.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
  std::string sent;
  theirs->ReadSome(sent, std::chrono::milliseconds(100));
  // The far end is read after the update returned, so this is all that was sent: one letter, not
  // repeated, and no byte of an image.
  EXPECT_EQ(sent, "L");
}

TEST(Firmware, CancelDuringTheTransfer) {
  sim::Faults slow;
  slow.pace = true;
  ServiceFixture f(slow);
  const auto image = f.sim.dir / "big.bin";
  test::WriteBytes(image, Image(60000));
  // The text is matched as a part of the status, so it fits 3% and also 30% to 39%. If the 5 ms
  // polling misses the first, the stop still lands inside the transfer; the paced line keeps the
  // transfer long enough for that.
  std::thread cancel = f.When("Файл: big.bin: 3", [&] { f.connection.link().RequestStop(); });
  f.WithPowerCycle([&] { UpdateFirmware(f.connection, f.view, 29, "COM1", image); });
  cancel.join();
  EXPECT_EQ(f.view.messages, std::vector<std::string>{"error:Загрузка прервана. Необходимо повторить загрузку."});
}

TEST(Reset, ClearsTheUnitInStages) {
  ServiceFixture f;
  {
    // The test and the simulated unit share this base, so it is touched under the unit's lock. The
    // scope ends before the reset starts, because the unit has to work while the operation runs.
    std::lock_guard guard(f.sim.unit.unit.lock());
    f.sim.unit.unit.base().FindTable("MENU(4)")->FindField("MsgLng1")->type->SetValue("44");
  }
  f.sim.unit.unit.PutFile("2004", "A.ZRM", "abcd");
  f.WithPowerCycle([&] { ResetDevice(f.connection, f.view, 29, "COM1"); });
  EXPECT_EQ(f.view.messages, std::vector<std::string>{"info:Настройки сброшены."});
  // The whole sequence is compared, so a stage that is skipped, reported twice or out of order
  // fails, as does a change of the share given to a stage.
  EXPECT_EQ(f.view.progress, (std::vector<int>{-1, 0, 10, 20, 35, 65, 85, 100}));
  // The recording view starts with cancel enabled, so false here means that the reset itself
  // switched it off and did not switch it on again.
  EXPECT_FALSE(f.view.cancelEnabled);
  // Declared after the fixture and so destroyed before it: the lock is free again when the fixture
  // takes the unit down.
  std::lock_guard guard(f.sim.unit.unit.lock());
  EXPECT_EQ(f.sim.unit.unit.base().FindTable("MENU(4)")->FindField("MsgLng1")->GetValue(), "0");
  EXPECT_TRUE(f.sim.unit.unit.files().empty());
}

TEST(Reset, AStagePastItsTimeOut) {
  sim::Faults stall;
  stall.resetStallStage = 0;  // timetables never reported: 10 s
  ServiceFixture f(stall);
  // The stalled stage has to run through its full time-out, which makes this a slow test by
  // design.
  f.WithPowerCycle([&] { ResetDevice(f.connection, f.view, 29, "COM1"); });
  EXPECT_EQ(f.view.messages, std::vector<std::string>{"error:Нет ответа от устройства."});
  f.sim.stop = true;
}

TEST(LogTable, SplitsRecordsAcrossArrivalsAndDropsNoise) {
  LogTable table(6);
  // The line speaks Windows-1251.
  std::string buffer = ToWire("noise}{I.0 12.12.26 23:10:05 Вызо");
  // The text up to the first closing brace belongs to no record and is dropped. The opened record
  // has no end yet, so it gives no row and stays in the buffer for the next arrival.
  table.ExtractRecords(buffer);
  EXPECT_TRUE(table.rows.empty());
  buffer += ToWire("в принят}\r\ngarbage{E.-1 12.12.26 23:10:06 Старт}{X.1 strange}");
  table.ExtractRecords(buffer);
  ASSERT_EQ(table.rows.size(), 3u);
  // The number in a record counts from 0 and the port shown from 1, so I.0 becomes port 1. A
  // record with -1 belongs to no port and shows as an asterisk, as the next row does.
  EXPECT_EQ(table.rows[0].port, "1");
  EXPECT_EQ(table.rows[0].kind, "INF");
  EXPECT_EQ(table.rows[0].time, "12.12.26 23:10:05");
  // The space after the time stays in the message; the saved file layout in SavedFileBytes relies
  // on it.
  EXPECT_EQ(table.rows[0].message, " Вызов принят");
  EXPECT_EQ(table.rows[1].port, "*");
  EXPECT_EQ(table.rows[1].kind, ">>>");
  EXPECT_EQ(table.rows[2].port, "???");
  // A record with an unknown letter is not lost: its whole text becomes the message, and the port
  // shows that it could not be read.
  EXPECT_EQ(table.rows[2].message, "X.1 strange");
  EXPECT_TRUE(buffer.empty());
}

// Found by fuzzing: a line that never closes a brace made the waiting text grow without
// end. Only one unfinished record waits, and no longer than any record is.
TEST(LogTable, WhatWaitsForTheNextArrivalStaysBounded) {
  struct Case {
    std::vector<std::string> arrivals;
    std::string waiting;
  };
  // One character over the limit even before the opening brace is counted, so the cases built on
  // it must be dropped while they still wait.
  const std::string huge(kLongestRecord + 1, 'x');
  const Case cases[] = {
      {{"menu text without braces\r\n", "more"}, ""},
      {{"noise{I.0 12.12.26", " 23:10:05 half"}, "{I.0 12.12.26 23:10:05 half"},
      {{"{" + huge}, ""},
      {{"{" + huge, "}{I.1 12.12.26 23:10:05 next}"}, ""},
  };
  for (const Case& c : cases) {
    LogTable table(6);
    std::string buffer;
    // Extraction runs after each arrival, as on a live line, since the bound has to hold between
    // arrivals and not just at the end.
    for (const std::string& arrival : c.arrivals) {
      buffer += arrival;
      table.ExtractRecords(buffer);
    }
    EXPECT_EQ(buffer, c.waiting);
  }
  // The record after an overlong one still arrives whole.
  LogTable table(6);
  std::string buffer = "{" + huge;
  table.ExtractRecords(buffer);
  buffer += "tail}{I.1 12.12.26 23:10:05 next}";
  table.ExtractRecords(buffer);
  // Exactly one row: neither the dropped start nor its tail up to the brace turns into a record of
  // its own.
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].message, " next");
}

TEST(LogTable, FilterAppliesWhenARecordArrives) {
  LogTable table(6);
  table.AddLogRecord("I.1 12.12.26 23:10:05 one");
  // The filter is indexed by the number in the record, not by the port shown: index 1 drops record
  // "two", while C.0 passes and shows as port 1. Row "one" stays, because rows already in the
  // table are not filtered again.
  table.ports[1] = false;
  table.AddLogRecord("I.1 12.12.26 23:10:06 two");
  table.system = false;
  table.AddLogRecord("I.-1 12.12.26 23:10:07 system");
  table.AddLogRecord("C.0 12.12.26 23:10:08 three");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].message, " one");
  EXPECT_EQ(table.rows[1].port, "1");
}

TEST(LogTable, SavedFileBytes) {
  test::TempDir dir;
  LogTable table(6);
  table.AddLogRecord("I.0 12.12.26 23:10:05 Вызов");
  table.AddLogRecord("E.-1 12.12.26 23:10:06 Старт");
  table.Save(dir / "log.txt");
  // Two spaces follow the bar: one from the layout and one that begins the message. The text given
  // here is already decoded, and the file holds it in that same encoding, not in the line's
  // Windows-1251.
  EXPECT_EQ(test::ReadWhole(dir / "log.txt"),
            "1 | INF | 12.12.26 23:10:05  |  Вызов\r\n* | >>> | 12.12.26 23:10:06  |  Старт\r\n");
}

// The log captured into `table` until "Закрыть" after `time`; the login alone takes a second (the
// unit's output is collected that long).
void CaptureFor(ServiceFixture& f, LogTable& table, std::chrono::milliseconds time) {
  std::atomic<bool> pause{false}, close{false};
  std::thread stopper([&] {
    // The time runs from before the login, so of 1800 ms about 800 ms are left for records.
    std::this_thread::sleep_for(time);
    close = true;
  });
  // EXPECT and not ASSERT: an early return would destroy a thread that is still joinable, and that
  // ends the whole test program.
  EXPECT_EQ(CaptureLog(f.connection, table, 29, "COM1", pause, close), kCaptureClosed);
  stopper.join();
}

TEST(Diagnostics, CaptureStreamsRecordsAndLeavesTheMenu) {
  sim::Faults calls;
  // 1200 calls a minute is one every 50 ms, so even the short time after the login brings far more
  // than the few rows required below.
  calls.callsPerMinute = 1200;
  ServiceFixture f(calls);
  LogTable table(6);
  CaptureFor(f, table, std::chrono::milliseconds(1800));
  // What came with the menu's prompt is dropped with it, so count from any record on.
  ASSERT_GE(table.rows.size(), 4u);
  const auto call = std::find_if(table.rows.begin(), table.rows.end(),
                                 [](const LogRow& row) { return row.kind == ">>>"; });
  ASSERT_NE(call, table.rows.end());
  EXPECT_EQ(call->message, " Входящий вызов");
  EXPECT_NE(call->port, "*");
  for (const LogRow& row : table.rows) EXPECT_NE(row.kind, "???");
  EXPECT_FALSE(f.connection.connected());
  // The unit is back at its password prompt: a login works at once.
  f.connection.OpenNamed("COM1");
  f.connection.console().password = "8051";
  EXPECT_EQ(f.connection.console().Login(), Outcome::Done);
}

// The calls the unit logs are walked through the base it holds: every event of menu 0
// transfers to 214, so every call the log shows ends there, stamped with the unit's clock.
TEST(Diagnostics, TheLoggedCallsFollowTheUnitsBase) {
  sim::Faults calls;
  calls.callsPerMinute = 1200;
  ServiceFixture f(calls);
  {
    std::lock_guard guard(f.sim.unit.unit.lock());
    ZR_TABLE* menu = f.sim.unit.unit.base().FindTable("MENU(0)");
    for (const std::string& key : MenuEventKeys()) ASSERT_TRUE(menu->FindField(key)->SetValue("21214"));
    // The offset makes the two clocks differ in date, so a row stamped with the computer's time
    // could not pass the date check below.
    f.sim.unit.unit.clockOffset = 3 * 24 * 3600;  // three days ahead
  }
  LogTable table(6);
  CaptureFor(f, table, std::chrono::milliseconds(1800));
  const std::time_t ahead = std::time(nullptr) + 3 * 24 * 3600;
  std::tm day{};
  localtime_r(&ahead, &day);
  char date[16];
  std::strftime(date, sizeof(date), "%d.%m.%y", &day);
  int transfers = 0;
  for (const LogRow& row : table.rows) {
    // A record's time reads like "12.12.26 23:10:05"; its first eight characters are the date, in
    // the layout strftime produced above.
    EXPECT_EQ(row.time.substr(0, 8), date) << row.message;
    if (row.kind == "<<<") {
      EXPECT_TRUE(row.message.starts_with(" DTMF ") || row.message == " тишина" || row.message == " факс") << row.message;
    }
    if (row.message == " перевод на 214") ++transfers;
  }
  EXPECT_GE(transfers, 2);
}

TEST(Diagnostics, NoPortAndNoDialogue) {
  ServiceFixture f;
  LogTable table(6);
  std::atomic<bool> pause{false}, close{false};
  // ListedPorts::Open returns null for this name, which stands for a port that cannot be opened.
  EXPECT_EQ(CaptureLog(f.connection, table, 29, "missing", pause, close), kCaptureNoPort);
  sim::Faults silent;
  silent.silent = true;
  ServiceFixture quiet(silent);
  // The close flag is never set, so the capture must give up by itself when the unit stays silent.
  EXPECT_EQ(CaptureLog(quiet.connection, table, 29, "COM1", pause, close), kCaptureNoDialogue);
}

TEST(Clock, TextLayout) {
  const auto read = ParseClockText("150624 0930 05");
  // Day, month and two-digit year, then hours and minutes, then seconds: 15 06 24 is 15 June 2024.
  // The formatter below is the reverse and pads each part to two digits.
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (ClockTime{2024, 6, 15, 9, 30, 5}));
  EXPECT_EQ(FormatClockText({2031, 2, 3, 7, 4, 9}), "030231 0704 09");
  EXPECT_FALSE(ParseClockText("15062x 0930 05").has_value());
  // All digits, but 31 February does not exist, so the date is checked against the calendar and
  // not only for its form.
  EXPECT_FALSE(ParseClockText("310224 0930 05").has_value());
  EXPECT_FALSE(ParseClockText("150624").has_value());
}

TEST(Clock, SetThenReadTheUnit) {
  ServiceFixture f;
  auto base = BuildBase("b.zrc", DefaultDeviceType());
  ASSERT_TRUE(f.connection.OpenNamed("COM1"));
  f.connection.console().password = "8051";
  ASSERT_EQ(f.connection.console().Login(), Outcome::Done);
  ASSERT_TRUE(SetClock(f.connection.console(), *base->clock, {2031, 2, 3, 7, 4, 9}));
  // Setting the unit also updates the clock table of the base. ComposeValues puts a space after
  // each value, hence the one at the end.
  EXPECT_EQ(base->clock->ComposeValues(), "030231 0704 09 ");
  EXPECT_EQ(base->clock->mark, mkChanged);
  const auto read = ReadClock(f.connection.console(), *base->clock);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->year, 2031);
  EXPECT_EQ(read->month, 2);
  EXPECT_EQ(read->day, 3);
  EXPECT_EQ(read->hour, 7);
  EXPECT_EQ(read->minute, 4);
  // The unit's clock runs on from second 9, so up to two seconds may pass before the reading; the
  // other parts cannot change in that time.
  EXPECT_LE(read->second, 11);
}

TEST(ClockDialog, FollowsEditsAndComputer) {
  ClockDialog d;
  const ClockTime pc{2026, 12, 12, 23, 0, 0};
  d.Open(pc);
  EXPECT_FALSE(d.pickersEnabled);
  d.Tick(std::nullopt, pc);
  EXPECT_FALSE(d.pickersEnabled);  // the unit does not answer: nothing changes
  EXPECT_FALSE(d.okEnabled);
  d.Tick(ClockTime{2024, 6, 15, 9, 30, 5}, pc);
  EXPECT_TRUE(d.pickersEnabled);
  EXPECT_EQ(d.date.day, 15);
  // An edit of the time detaches only the time from the unit. The next tick still moves the date
  // from 15 to 16, while the hour stays at 8.
  d.EditTime(8, 0, 0);
  d.Tick(ClockTime{2024, 6, 16, 9, 30, 6}, pc);
  EXPECT_EQ(d.date.day, 16);  // the date goes on following the unit
  EXPECT_EQ(d.time.hour, 8);
  d.Ok();
  EXPECT_EQ(*d.Closing(), (ClockTime{2024, 6, 16, 8, 0, 0}));
  d.FromComputer(pc);
  // Both clocks move on by a second. The result is 23:00:01 of the computer's date, so after
  // FromComputer the ticks follow the computer and ignore the unit, and the earlier edit no longer
  // holds.
  d.Tick(ClockTime{2024, 6, 16, 9, 30, 7}, ClockTime{2026, 12, 12, 23, 0, 1});
  d.Ok();
  EXPECT_EQ(*d.Closing(), (ClockTime{2026, 12, 12, 23, 0, 1}));
  d.Cancel();
  EXPECT_FALSE(d.Closing().has_value());
}

}  // namespace
}  // namespace zr
