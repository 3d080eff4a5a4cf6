// zrtool firmware, reset, log and clock: the service operations from the terminal.

#include <cstdio>
#include <iostream>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "device_session.h"
#include "progress_out.h"
#include "interrupt.h"
#include "service/clock.h"
#include "service/diagnostics.h"
#include "service/firmware.h"
#include "device/ymodem.h"
#include "service/reset.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

namespace fs = std::filesystem;

// A service panel on the terminal: "Далее" is pressed at once, since the command was
// the user's go-ahead; the status and the progress are printed as they change.
class TerminalServiceView : public ServiceView {
 public:
  // Both special statuses are recognised by comparing with the translated constants, so a caller
  // has to pass text that went through the same Tr. A status worded differently is printed as an
  // ordinary line and leaves next unset.
  void SetStatus(const std::string& text) override {
    if (text == Tr(kPowerOnInstruction)) next = true;
    if (text.rfind(Tr(kFileProgressPrefix), 0) == 0) {
      // The carriage return without a newline redraws the progress in place, which is why the
      // other outputs call EndProgressLine first.
      std::fprintf(ProgressOut(), "\r%s", text.c_str());
    } else {
      EndProgressLine();
      std::printf("%s\n", text.c_str());
      std::fflush(stdout);
    }
  }
  void SetProgress(int) override {}
  void EnableNext(bool) override {}
  void EnableCancel(bool) override {}
  void Information(const std::string& text) override {
    EndProgressLine();
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    ok = true;
  }
  void Error(const std::string& text) override {
    EndProgressLine();
    std::fprintf(stderr, "zrtool: %s\n", text.c_str());
  }
  // Set by Information and not cleared by Error. It starts false, so an operation that ends
  // without reporting success makes the command return kRefused.
  bool ok = false;
};


// Members are built in the order declared and destroyed in reverse: connection is made from
// discovery, opener and prompter, so it has to follow them. The constructor's body runs after all
// of them, which still sets the port options before an operation opens the port.
struct ServiceSession {
  explicit ServiceSession(const Args& args) { ApplyPortOptions(args, opener); }
  QtApplication qt;
  SerialPortDiscovery discovery;
  SerialPortOpener opener;
  TerminalPrompter prompter{Choice::Stop};
  Connection connection{discovery, opener, prompter};
  TerminalServiceView view;
};

}  // namespace

// Arguments, device type, image and file name are all checked before the session exists, so a
// refusal up to that point leaves the port unopened and the unit untouched.
int CmdFirmware(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--ca", "--type", "--password"}, {"--any-name"}, 1, 1);
  if (!args) return kUsage;
  if (!args->Has("--port")) return UsageError(Format(Tr("нужен %1"), {"--port"}));
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  const fs::path image = PathOf(args->positional[0]);
  // Refused before the user is asked to switch the unit off and on.
  const std::string problem = FirmwareImageProblem(image);
  if (!problem.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", problem.c_str());
    return kRefused;
  }
  const std::string& filter = type->firmwareFilter;
  if (!args->Has("--any-name") && !MatchesFirmwarePattern(image, filter)) {
    const std::string question = FirmwareNameQuestion(image, filter);
    // With no terminal on standard input nobody can answer, so the question becomes the text of a
    // usage error that names the option to give instead.
    if (!IsTerminal(stdin)) return UsageError(question + Tr(" Чтобы загрузить, укажите --any-name."));
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::string answer;
    // Only an exact y or yes goes on; an empty line, any other answer or the end of input refuses,
    // matching the N shown as the default.
    if (!std::getline(std::cin, answer) || (answer != "y" && answer != "yes")) return kRefused;
  }
  ServiceSession s(*args);
  // Registered before the update starts, so that an interrupt during it can reach the link.
  StopOnInterrupt(&s.connection.link());
  UpdateFirmware(s.connection, s.view, type->configId, args->Get("--port"), image);
  // Both conditions must hold for kOk: a success reported by the view does not count once an
  // interrupt has been seen.
  return s.view.ok && !Interrupted() ? kOk : kRefused;
}

// Unlike the firmware command, this one never waits for an answer: without --yes it prints the
// question and ends with kUsage, at a terminal too.
int CmdReset(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--ca", "--type", "--password"}, {"--yes"}, 0, 0);
  if (!args) return kUsage;
  if (!args->Has("--port")) return UsageError(Format(Tr("нужен %1"), {"--port"}));
  if (!args->Has("--yes")) {
    std::fprintf(stderr, Tr("zrtool: %s Чтобы продолжить, укажите --yes.\n"), Tr(kResetQuestion));
    return kUsage;
  }
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  ServiceSession s(*args);
  StopOnInterrupt(&s.connection.link());
  ResetDevice(s.connection, s.view, type->configId, args->Get("--port"));
  return s.view.ok && !Interrupted() ? kOk : kRefused;
}

// Two threads share the work: CaptureLog runs on this one, while a timer thread turns Ctrl-C or
// the time limit into the one flag that the capture is given. Rows are printed as they arrive, and
// --out saves the table after the capture has ended.
int CmdLog(const std::vector<std::string>& argv) {
  auto args =
      ParseArgs(argv, {"--port", "--ca", "--type", "--ports", "--out", "--seconds", "--password"}, {"--no-system"}, 0, 0);
  if (!args) return kUsage;
  if (!args->Has("--port")) return UsageError(Format(Tr("нужен %1"), {"--port"}));
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  LogTable table(type->portCount);
  table.system = !args->Has("--no-system");
  if (args->Has("--ports")) {
    // --ports replaces the selection rather than adding to it, so every line is cleared first.
    // Lines are numbered from 1 and stored from 0: "1,3" sets ports[0] and ports[2]. An item that
    // is not a number becomes 0 in atoi and is refused as out of range.
    std::fill(table.ports.begin(), table.ports.end(), false);
    std::stringstream list(args->Get("--ports"));
    for (std::string item; std::getline(list, item, ',');) {
      const int port = std::atoi(item.c_str());
      if (port < 1 || port > static_cast<int>(table.ports.size())) return UsageError(Tr("нет линии ") + item);
      table.ports[port - 1] = true;
    }
  }
  table.onRow = [](const LogRow& row) {
    std::printf("%-3s %-3s %-17s %s\n", row.port.c_str(), row.kind.c_str(), row.time.c_str(), row.message.c_str());
    // Flushed per row, since output to a pipe or file is otherwise buffered and a reader would see
    // calls late.
    std::fflush(stdout);
  };
  // Zero, also the default, means no time limit.
  const int seconds = std::atoi(args->Get("--seconds", "0").c_str());
  // A quiet line looks like a hang: the user is told that it waits, and how to stop.
  table.onStreaming = [&] {
    std::fprintf(stderr, Tr("zrtool: журнал устройства на %s: ждём звонков (Ctrl-C — остановить)\n"),
                 args->Get("--port").c_str());
    if (seconds > 0) std::fprintf(stderr, Tr("zrtool: запись журнала закончится через %d с\n"), seconds);
  };
  ServiceSession s(*args);
  std::atomic<bool> pause{false};
  std::atomic<bool>& interrupted = InterruptFlag();
  // No link is handed over here, unlike in firmware and reset: the capture receives the flag
  // itself and ends on it.
  StopOnInterrupt(nullptr);
  // Ctrl-C (or the time given) ends the capture, which then leaves the menu cleanly.
  std::thread timer([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Checked about every 50 ms, so a signal, the deadline or the end of the capture is noticed
    // within roughly that time. With seconds at 0 the deadline is not looked at.
    while (!interrupted.load() && !pause.load() && (seconds == 0 || std::chrono::steady_clock::now() < end)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    interrupted = true;
  });
  const int result = CaptureLog(s.connection, table, type->configId, args->Get("--port"), interrupted, pause);
  // The capture has returned by now, perhaps without any interrupt, for example when the port did
  // not open. This lets the timer leave its loop; without it, join would wait for Ctrl-C when no
  // time limit was given. The join itself must come before any return, because destroying a
  // joinable std::thread terminates the program.
  pause = true;
  timer.join();
  if (result == kCaptureNoPort) {
    std::fprintf(stderr, "zrtool: %s %s\n", CannotOpenMessage(type->configId), args->Get("--port").c_str());
    return kUsage;
  }
  if (result == kCaptureNoDialogue) {
    std::fprintf(stderr, "zrtool: %s\n", Tr(kNoDialogueMessage));
    return kRefused;
  }
  if (args->Has("--out")) {
    try {
      table.Save(PathOf(args->Get("--out")));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "zrtool: %s\n", error.what());
      return kUsage;
    }
  }
  return kOk;
}

// Sets the clock if asked, then reads it in either case, so the time printed comes from the unit
// and not from the argument. A failed set still prints the reading but ends with kRefused.
int CmdClock(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--ca", "--type", "--set", "--password", "--password-env", "--base", "--on-error"}, {}, 0, 0);
  if (!args) return kUsage;
  std::optional<ClockTime> wanted;
  if (args->Has("--set")) {
    const std::string text = args->Get("--set");
    if (text == "now") {
      const std::time_t now = std::time(nullptr);
      const std::tm t = LocalTime(now);
      // std::tm counts years from 1900 and months from 0: January 2024 is held as 124 and 0, and
      // becomes 2024 and 1.
      wanted = ClockTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    } else {
      wanted = ParseClockText(text);
      if (!wanted) return UsageError(Tr("--set принимает now или \"ddmmyy hhmm ss\""));
    }
  }
  DeviceSession s;
  if (auto failed = s.Start(*args)) return *failed;
  Console& console = s.connection->console();
  ZR_TABLE& clock = *s.open.base->clock;
  int code = kOk;
  if (wanted && !SetClock(console, clock, *wanted)) code = kRefused;
  const auto now = ReadClock(console, clock);
  if (now) {
    std::printf("%02d.%02d.%04d %02d:%02d:%02d\n", now->day, now->month, now->year, now->hour, now->minute, now->second);
  } else {
    code = kRefused;
  }
  // Failures above are collected in code instead of returned, so that both outcomes pass through
  // this disconnect.
  s.connection->DisconnectDevice();
  return code;
}

}  // namespace zr::cli
