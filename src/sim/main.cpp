// zr-sim: a simulated unit on a pseudo-terminal, or on a serial port. Prints the line's
// name on its first line and serves until stopped (Ctrl-C or SIGTERM).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "sim/served_line.h"
#include "sim/sim_unit.h"
#include "version/version.h"
#include "model/text.h"
#include "storage/file_io.h"
#include "storage/ini_file.h"

namespace {

// The stream is a parameter because --help answers on standard output while a wrong option is told
// on standard error.
void PrintUsage(std::FILE* out) {
  std::fputs(zr::Tr(
      "использование: zr-sim [--type 29|28] [--port PORT] [--state DIR] [--password X] [--serial N] [неисправности]\n"
      "  путь псевдотерминала (или порт) — в первой строке; работает до Ctrl-C или SIGTERM\n"
      "  --port PORT: устройство на последовательном порту (/dev/ttyUSB0, COM3; на Windows обязательно), не на псевдотерминале\n"
      "  --state DIR: объекты устройства в DIR/unit.zrc, его файлы в DIR/files, номер в DIR/serial\n"
      "  --serial N: заводской номер (иначе свой у каждого DIR, без --state — новый при каждом запуске)\n"
      "  --events: каждый вход (login), выход (quit) и команду (geto 502) — строкой на стандартный вывод после пути\n"
      "неисправности: --wrong-password --busy --silent --error CODE:N:K (ERR N на объекте CODE, первые K раз)\n"
      "  --bit-errors RATE --cut-after BYTES --reply-delay MS --reply-jitter MS --pace (38400 бод 8N2) --seed N\n"
      "  --alter CODE:KEY=TEXT (записать TEXT в KEY после записи CODE) --truncate-files BYTES\n"
      "  --keep-files (передача файла объекту, у которого файл уже есть, отклоняется: ERR 15)\n"
      "  --capacity BYTES (место для звуковых файлов в формате устройства)\n"
      "  --input-buffer BYTES (байт команд, которые устройство держит необработанными; что сверх — теряется)\n"
      "обслуживание: --power-cycle (при запуске; позже — SIGUSR1) --calls N (звонков в минуту, пока идёт журнал)\n"
      "  --reset-stall STAGE (0..5) --reset-stage-ms MS\n"),
      out);
}

// Gives the exit code 2, so callers can return it straight from main.
int Usage() {
  PrintUsage(stderr);
  return 2;
}

// Each simulated unit has its own serial number, so that the histories of units (and of
// the window's built-in simulator, 4403127) never mix: kept in DIR/serial with --state,
// new for each run without.
std::string SerialNumber(const std::string& state) {
  const std::filesystem::path file = zr::PathOf(state) / "serial";
  // Without this test an empty `state` would make the path a plain "serial" in the working
  // directory.
  if (!state.empty()) {
    // Only the first line counts: "4412345\n" gives "4412345", and a file with no line end is
    // taken whole.
    if (auto kept = zr::ReadFileBytes(file, 64); kept && !kept->empty()) return kept->substr(0, kept->find('\n'));
  }
  std::random_device random;
  std::string serial;
  do {
    // The remainder runs from 0 to 89999, so five digits always follow the 44: a remainder of 2345
    // gives "4412345".
    serial = "44" + std::to_string(10000 + random() % 90000);
  } while (serial == "4403127");
  if (!state.empty()) {
    // A number that cannot be stored is still used for this run; with nothing kept, the next run
    // draws another.
    try {
      std::filesystem::create_directories(zr::PathOf(state));
      zr::WriteFileAtomically(file, serial + "\n");
    } catch (const std::exception& error) {
      std::fprintf(stderr, "zr-sim: %s\n", error.what());
    }
  }
  return serial;
}

}  // namespace

// Reads the options, prepares the unit from its folder, lays the serial number and password over
// what was loaded, then opens the line and serves. Exit codes: 0 after serving, --help or
// --version, 1 when the folder or the line cannot be had, 2 for a refused option.
int main(int argc, char** argv) {
  zr::SetLanguage(zr::LanguageFromEnvironment());
  const std::vector<std::string> args = zr::ProgramArguments(argc, argv);
  int type = 29;
  std::string port;
  std::string state;
  std::string password;
  std::string serial;
  bool powerCycle = false;
  bool events = false;
  zr::sim::Faults faults;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--version") {
      std::printf("%s\n", zr::VersionLine("zr-sim").c_str());
      return 0;
    }
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    // Takes the next argument and moves `i` past it, so it must be called once per option. An
    // option standing last ends the program with the usage text; a following argument is taken as
    // the value even if it begins with "--".
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) std::exit(Usage());
      return args[++i];
    };
    if (arg == "--type") type = std::atoi(value().c_str());
    else if (arg == "--port") port = value();
    else if (arg == "--state") state = value();
    else if (arg == "--password") password = value();
    else if (arg == "--serial") serial = value();
    else if (arg == "--wrong-password") faults.wrongPassword = true;
    else if (arg == "--busy") faults.busy = true;
    else if (arg == "--silent") faults.silent = true;
    else if (arg == "--pace") faults.pace = true;
    else if (arg == "--events") events = true;
    else if (arg == "--bit-errors") faults.bitErrorRate = std::atof(value().c_str());
    else if (arg == "--cut-after") faults.cutAfterBytes = std::atoll(value().c_str());
    else if (arg == "--reply-delay") faults.replyDelayMs = std::atoi(value().c_str());
    else if (arg == "--reply-jitter") faults.replyJitterMs = std::atoi(value().c_str());
    else if (arg == "--seed") faults.seed = static_cast<uint32_t>(std::atoll(value().c_str()));
    else if (arg == "--calls") faults.callsPerMinute = std::atoi(value().c_str());
    else if (arg == "--reset-stall") faults.resetStallStage = std::atoi(value().c_str());
    else if (arg == "--reset-stage-ms") faults.resetStageMs = std::atoi(value().c_str());
    else if (arg == "--power-cycle") powerCycle = true;
    else if (arg == "--truncate-files") faults.truncateFiles = std::atoll(value().c_str());
    else if (arg == "--keep-files") faults.keepFiles = true;
    else if (arg == "--capacity") faults.capacityBytes = std::strtoull(value().c_str(), nullptr, 10);
    else if (arg == "--input-buffer") faults.inputBufferBytes = std::strtoull(value().c_str(), nullptr, 10);
    else if (arg == "--alter") {
      const std::string spec = value();  // CODE:KEY=TEXT
      // Both are first occurrences, so TEXT may hold further signs: "502:NAME=a=b:c" gives CODE
      // 502, KEY NAME and TEXT "a=b:c". An equals sign before the colon is refused.
      const size_t colon = spec.find(':'), equals = spec.find('=');
      if (colon == std::string::npos || equals == std::string::npos || equals < colon) return Usage();
      faults.alter[spec.substr(0, colon)] = {spec.substr(colon + 1, equals - colon - 1), spec.substr(equals + 1)};
    }
    else if (arg == "--error") {
      const std::string spec = value();
      // First and last colon: "502:15:3" has them at 3 and 6, giving CODE 502, error 15 and count
      // 3. Equal positions mean there was only one colon.
      const size_t a = spec.find(':'), b = spec.rfind(':');
      if (a == std::string::npos || a == b) return Usage();
      faults.errors[spec.substr(0, a)] = {std::atoi(spec.substr(a + 1, b - a - 1).c_str()),
                                          std::atoi(spec.substr(b + 1).c_str())};
    } else {
      return Usage();
    }
  }
  // Also catches text that is no number, which atoi turns into 0.
  if (type != 29 && type != 28) return Usage();

  std::filesystem::path root;
  try {
    // Without --state the unit lives in a temporary folder of its own, removed after serving or
    // when the line cannot be opened.
    root = state.empty() ? zr::MakeUniqueFolder(std::filesystem::temp_directory_path(), "zr-sim-") : zr::PathOf(state);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zr-sim: %s\n", error.what());
    return 1;
  }
  zr::sim::SimUnit unit(type, root / "files", faults);
  // The unit's objects persist in DIR/unit.zrc, its files in DIR/files.
  const std::filesystem::path baseFile = root / "unit.zrc";
  if (!state.empty()) {
    unit.AdoptStoredFiles();
    // With no unit.zrc yet, as on a first run, the unit keeps the objects it was constructed with.
    // The file is in code page 1251, while the program works in UTF-8.
    if (auto bytes = zr::ReadFileBytes(baseFile)) {
      zr::IniFile ini;
      ini.Parse(zr::Cp1251ToUtf8(*bytes));
      try {
        unit.base().LoadFromIni(ini);
      } catch (const std::exception& error) {
        // A base that will not load is reported and the unit is served all the same.
        std::fprintf(stderr, "zr-sim: %s: %s\n", zr::TextOf(baseFile).c_str(), error.what());
      }
    }
    // Set only after the load, so that loading cannot write the file back. Each call writes the
    // whole base anew; a failed write is reported and serving goes on.
    unit.onChange = [&unit, baseFile] {
      zr::IniFile ini;
      unit.base().SaveToIni(ini);
      try {
        zr::WriteFileAtomically(baseFile, zr::Utf8ToCp1251(ini.Serialize()).value_or(""));
      } catch (const zr::StorageError& error) {
        std::fprintf(stderr, "zr-sim: %s\n", error.what());
      }
    };
  }
  // A password or serial number the unit could not hold is refused by name, as an option.
  try {
    // Comes after the load and so overrides a stored number. A number given by --serial is not put
    // into DIR/serial, because SerialNumber is not called then; a later run without the option
    // returns to the kept one.
    unit.base().deviceInfo->FindField("SerialNum")->type->SetValue(serial.empty() ? SerialNumber(state) : serial);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zr-sim: --serial %s: %s\n", serial.c_str(), error.what());
    return 2;
  }
  try {
    // An empty password leaves the one the unit already has, loaded or its own.
    if (!password.empty()) unit.base().FindTable("SYSPARAM")->FindField("Password[1]")->type->SetValue(password);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zr-sim: --password: %s\n", error.what());  // a secret is not repeated
    return 2;
  }

  zr::sim::ServedLine served = zr::sim::OpenServedLine(port);
  if (!served.line) {
    std::fprintf(stderr, "zr-sim: %s\n", served.error.c_str());
    if (state.empty()) std::filesystem::remove_all(root);
    return 1;
  }
  std::printf("%s\n", served.name.c_str());
  // A program waiting on a pipe for the line's name would otherwise not see it while the unit
  // serves, as piped output is buffered.
  std::fflush(stdout);
  if (events) {
    unit.onEvent = [](const std::string& event) {
      std::printf("%s\n", event.c_str());
      std::fflush(stdout);
    };
  }

  std::atomic<bool> stop{false};
  // Installed before Serve, which is handed `stop` as its way to end; the callback refers to
  // `unit`, which lives until main returns.
  zr::sim::StopOnSignals(stop, [&unit] { unit.PowerCycle(); });
  if (powerCycle) unit.PowerCycle();
  unit.Serve(*served.line, stop);
  // The line is closed before the folders are removed.
  served.line.reset();
  // With --state the folder outlives the run and only files/.incoming is dropped; the temporary
  // root goes whole.
  if (!state.empty()) std::filesystem::remove_all(root / "files" / ".incoming");
  else std::filesystem::remove_all(root);
  return 0;
}
