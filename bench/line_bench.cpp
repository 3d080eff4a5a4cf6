// Line efficiency: a full write and a full read of a base (all tables filled, 5 message
// files of 4 seconds) through zr-sim paced at 38400 baud 8N2 on a pseudo-terminal. For
// each run: elapsed time, the wire-time limit (all bytes of both directions x 11 / 38400 s),
// their ratio, and our CPU time over the elapsed time. Beside it, the same 5 files sent by
// lrzsz (sb --ymodem -k) to lrzsz (rb --ymodem -y) over a line paced the same way.
// The same base written again once the unit's history holds it: no file is sent, and it
// takes about its value lists alone. Then a full write and read through ser2net (raw and
// RFC 2217) on this machine, and 150 ms away (a delaying relay on the loopback interface):
// 5 files written, a full read verified and not, and the turns of the line they cost.
// Targets: within 3 % of the wire-time limit (5 % through ser2net, 2.5 times 150 ms
// away); files faster than lrzsz; writing again within 1.1 of the value lists; CPU under 2 %.
#include <QCoreApplication>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "device/endpoint.h"
#include "storage/temp_folder.h"
#include "device/message_transfer.h"
#include "device/qt/serial_port.h"
#include "device/run.h"
#include "session/history.h"
#include "session/unit_runs.h"
#include "fill_base.h"
#include "model/base.h"
#include "model/call_rules.h"
#include "model/schema.h"
#include "serial_server.h"
#include "slow_path.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kByteSeconds = 11.0 / 38400;

// Counts what crosses the line.
class Counting : public zr::Transport {
 public:
  explicit Counting(zr::Transport& inner) : inner_(inner) {}
  bool Write(std::string_view bytes) override {
    out += bytes.size();
    if (!writing_) ++turns;
    writing_ = true;
    return inner_.Write(bytes);
  }
  bool ReadSome(std::string& buffer, std::chrono::milliseconds timeout) override {
    const size_t before = buffer.size();
    const bool got = inner_.ReadSome(buffer, timeout);
    in += buffer.size() - before;
    if (got) writing_ = false;
    return got;
  }
  void PurgeRead() override { inner_.PurgeRead(); }
  void Close() override { inner_.Close(); }
  std::chrono::milliseconds RoundTrip() const override { return inner_.RoundTrip(); }
  uint64_t in = 0, out = 0;
  uint64_t turns = 0;  // times the line turned from the unit's answer to our next command

 private:
  zr::Transport& inner_;
  bool writing_ = false;
};

class Quiet : public zr::Prompter {
 public:
  zr::Choice ErrorBox(const std::string& text, bool) override {
    std::fprintf(stderr, "error: %s\n", text.c_str());
    return zr::Choice::Stop;
  }
  void Message(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  zr::Answer AskForMany(const std::string&) override { return zr::Answer::YesToAll; }
};

class NoView : public zr::RunView {
 public:
  void ShowRows(const std::vector<std::string>&) override {}
  void SelectRow(int) override {}
  void SetStatus(int, const std::string& status) override { failed += !status.starts_with("OK") && !status.empty(); }
  void SetPanel(zr::RunPanel, const std::string&) override {}
  void SetState(zr::RunState) override {}
  void DeviceInfoChanged() override {}
  void SetProgress(int, int) override {}
  int failed = 0;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

void WriteWav(const fs::path& path, int seconds, double pitch) {
  std::string data;
  for (int i = 0; i < 8000 * seconds; ++i) {
    const auto s = static_cast<int16_t>(7000 * std::sin(i / pitch));
    data.append(reinterpret_cast<const char*>(&s), 2);
  }
  std::ofstream out(path, std::ios::binary);
  auto le = [&](uint32_t v, int n) {
    for (int k = 0; k < n; ++k) out.put(static_cast<char>(v >> (8 * k)));
  };
  out << "RIFF";
  le(static_cast<uint32_t>(36 + data.size()), 4);
  out << "WAVEfmt ";
  le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(16000, 4), le(2, 2), le(16, 2);
  out << "data";
  le(static_cast<uint32_t>(data.size()), 4);
  out << data;
}

// Prints a run's figures; returns its ratio to the wire-time limit.
double Report(const std::string& what, double elapsed, const Counting& line, double cpu, double target) {
  const double limit = (line.in + line.out) * kByteSeconds;
  std::printf("%-34s %7.2f s  wire-time limit %7.2f s (%llu bytes)  ratio %.3f (target <= %.2f)  CPU %.2f%% (target < 2%%)\n",
              what.c_str(), elapsed, limit, static_cast<unsigned long long>(line.in + line.out), elapsed / limit, target,
              100 * cpu / elapsed);
  return elapsed / limit;
}

// lrzsz to lrzsz with this process relaying every byte at the line rate.
double LrzszSeconds(const fs::path& dir, const std::vector<fs::path>& files) {
  int toRb[2], fromRb[2], toSb[2], fromSb[2];
  if (pipe(toRb) || pipe(fromRb) || pipe(toSb) || pipe(fromSb)) return -1;
  fs::create_directories(dir / "rb");
  auto spawn = [](int in, int out, const fs::path& cwd, std::vector<std::string> args) {
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(in, 0);
      dup2(out, 1);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 2);
      if (chdir(cwd.c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  };
  std::vector<std::string> sbArgs = {"sb", "--ymodem", "-k"};
  for (const auto& f : files) sbArgs.push_back(f.string());
  const auto start = Clock::now();
  const pid_t rb = spawn(toRb[0], fromRb[1], dir / "rb", {"rb", "--ymodem", "-y"});
  const pid_t sb = spawn(toSb[0], fromSb[1], dir, sbArgs);
  close(toRb[0]), close(fromRb[1]), close(toSb[0]), close(fromSb[1]);
  Clock::time_point freeAt[2] = {Clock::now(), Clock::now()};
  pollfd fds[2] = {{fromSb[0], POLLIN, 0}, {fromRb[0], POLLIN, 0}};
  const int to[2] = {toRb[1], toSb[1]};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, 1000) <= 0) continue;
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
      char chunk[4096];
      const ssize_t n = read(fds[k].fd, chunk, sizeof(chunk));
      if (n <= 0) {
        close(fds[k].fd);
        close(to[k]);
        fds[k].fd = -1;
        --open;
        continue;
      }
      freeAt[k] = std::max(Clock::now(), freeAt[k]) +
                  std::chrono::nanoseconds(static_cast<int64_t>(n * kByteSeconds * 1e9));
      std::this_thread::sleep_until(freeAt[k]);
      if (write(to[k], chunk, static_cast<size_t>(n)) != n) {
      }
    }
  }
  int status;
  waitpid(sb, &status, 0);
  waitpid(rb, &status, 0);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// zr-sim paced at the line rate on a pseudo-terminal of its own, stopped with the object.
class PacedSim {
 public:
  explicit PacedSim(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      execl(program.c_str(), program.c_str(), "--pace", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    char name[128] = {};
    FILE* stream = fdopen(out[0], "r");
    if (fgets(name, sizeof(name), stream)) pty_ = std::string(name, std::strcspn(name, "\n"));
  }
  ~PacedSim() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& pty() const { return pty_; }

 private:
  pid_t pid_ = -1;
  std::string pty_;
};

// A line to a unit, logged in, and the runs measured over it.
class Bench {
 public:
  Bench(zr::Transport& port, zr::ZR_BASE& base, const fs::path& dir, const fs::path& temp)
      : line(port), base_(base), dir_(dir), temp_(temp) {
    console_.password = "8051";
    loggedIn = console_.Login() == zr::Outcome::Done;
  }
  // Runs `entries` once; prints and returns the elapsed time and the ratio to the wire limit.
  std::pair<double, double> Measure(const std::string& what, zr::RunMode mode, std::vector<zr::RunEntry> entries,
                                    bool verify = false, double target = 1.03) {
    NoView view;
    const fs::path folder = dir_ / (mode == zr::RunMode::Write ? "messages" : "read");
    const zr::session::RunChoices choices{true, verify};
    const std::string serial = zr::HistorySerial(base_);
    zr::OperationsRun run(console_, view, base_,
                          mode == zr::RunMode::Write
                              ? zr::session::WriteRequest(std::move(entries), folder, temp_, choices,
                                                          history ? zr::HeldFiles(*history, serial) : decltype(zr::RunRequest::held){})
                              : zr::session::ReadRequest(std::move(entries), folder, temp_, choices));
    fs::create_directories(folder);
    line.in = line.out = line.turns = 0;
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    run.Start();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double ratio = Report(what, elapsed, line, CpuSeconds() - cpu, target);
    if (view.failed) std::printf("  FAILED: %d tables (the figures above are not of a whole run)\n", view.failed);
    if (history) zr::KeepSnapshot(*history, run, base_, folder, 10);
    return {elapsed, ratio};
  }

  Counting line;
  bool loggedIn = false;
  // Where runs are kept, and what a write learns of the files the unit holds; none: neither.
  zr::UnitHistory* history = nullptr;

 private:
  zr::ZR_BASE& base_;
  fs::path dir_, temp_;
  zr::Link link_{&line};
  Quiet prompter_;
  zr::Console console_{link_, prompter_};
};

}  // namespace

// lrzsz beside our files, and the unit behind ser2net on this machine.
bool NearServers(const std::string& sim, const fs::path& dir, zr::ZR_BASE& base, const fs::path& temp,
                 const std::vector<zr::RunEntry>& all, const std::vector<fs::path>& files, double ours, double directWrite,
                 double directRead) {
  std::vector<fs::path> units;
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path unit = temp / (zr::UnitFileName(files[i]) + ".zrm");
    if (fs::exists(unit)) units.push_back(unit);
  }
  const double lrzsz = LrzszSeconds(dir, units);
  std::printf("the same 5 unit files by lrzsz sb -> rb over a line paced alike: %.2f s; ours %.2f s (target: ours faster)\n",
              lrzsz, ours);

  // The same unit behind ser2net on this machine: what the network layers cost. ser2net
  // holds what the unit sends a moment in case more follows ("chardelay", on unless the
  // site turns it off): once as it comes, then without it for both kinds.
  struct Served {
    zr::test::SerialServer::Kind kind;
    bool charDelay;
  };
  for (const Served served : {Served{zr::test::SerialServer::Kind::Raw, true}, Served{zr::test::SerialServer::Kind::Raw, false},
                              Served{zr::test::SerialServer::Kind::Rfc2217, false}}) {
    PacedSim unit(sim);
    const std::string name = zr::test::SerialServer::KindName(served.kind) + (served.charDelay ? "" : ", no chardelay");
    zr::test::SerialServer server(unit.pty(), dir / ("ser2net-" + std::to_string(served.charDelay) + "-" + name.substr(0, 3)),
                                  served.kind, {.charDelay = served.charDelay});
    std::string error;
    auto port = zr::OpenEndpoint(server.Endpoint(), error);
    if (!port) {
      std::printf("ser2net %s: %s\n", name.c_str(), error.c_str());
      return false;
    }
    Bench bench(*port, base, dir, temp);
    if (!bench.loggedIn) return false;
    // Written first, so that the read brings the same files as over the cable.
    const double write = bench.Measure("full write, ser2net " + name, zr::RunMode::Write, all, false, 1.05).second;
    const double read = bench.Measure("full read, ser2net " + name, zr::RunMode::Read, all, false, 1.05).second;
    std::printf("  beside the cable: write %.3f vs %.3f, read %.3f vs %.3f\n", write, directWrite, read, directRead);
  }

  return true;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string sim = argc > 1 ? argv[1] : "build/release/src/sim/zr-sim";
  // "--far": only the serial servers 150 ms away (minutes each), for a change of the line's
  // turns; "--cable": only the cable.
  const bool farOnly = argc > 2 && std::string(argv[2]) == "--far";
  const bool cableOnly = argc > 2 && std::string(argv[2]) == "--cable";
  const fs::path dir = fs::temp_directory_path() / "zr-line-bench";
  fs::remove_all(dir);
  fs::create_directories(dir / "messages");

  auto base = zr::BuildBase((dir / "full.zrc").string(), zr::DefaultDeviceType());
  zr::bench::FillBase(*base, 0);
  // The unit's history is filed under its serial number.
  base->deviceInfo->FindField("SerialNum")->SetValue("4403127");
  base->FindTable("SYSPARAM")->FindField("Password[1]")->SetValue("8051");
  // Only the five messages below have files: the other messages and the mailboxes name
  // none, so that a write is a whole successful write.
  for (const char* container : {"MSGTABLES", "MAILBOXES"}) {
    for (int n = 0; zr::ZR_TABLE* table = zr::EntryOf(*base, container, n); ++n) {
      table->FindField(zr::SoundFieldKey(*table))->SetValue("-");
    }
  }
  std::vector<fs::path> files;
  for (int n = 0; n < 5; ++n) {
    zr::ZR_TABLE& table = *base->FindTable("MsgTable(" + std::to_string(n) + ")");
    const std::string name = "voice" + std::to_string(n) + ".wav";
    table.FindField("Desc")->SetValue(name);
    fs::create_directories(dir / "messages" / table.value);
    WriteWav(dir / "messages" / table.value / name, 4, 5.0 + n);
    files.push_back(dir / "messages" / table.value / name);
  }
  zr::TempFolder temp;
  std::vector<zr::RunEntry> all;
  std::function<void(zr::ZR_TABLE&)> leaves = [&](zr::ZR_TABLE& t) {
    const auto children = t.TreeChildren();
    if (children.empty()) all.push_back({t.GetDescription(), &t});
    for (auto* c : children) leaves(*c);
  };
  leaves(*base);

  std::printf("full base of %zu tables, 5 message files of 4 s, zr-sim paced at 38400 baud 8N2\n", all.size());
  double directWrite = 0, directRead = 0, ours = 0;
  const std::vector<zr::RunEntry> five(all.begin() + 2, all.begin() + 7);  // MsgTable(0..4)
  if (!farOnly) {
    PacedSim unit(sim);
    auto port = zr::SerialTransport::Open(unit.pty());
    if (!port) return 1;
    Bench bench(*port, *base, dir, temp.path());
    if (!bench.loggedIn) return 1;
    const auto [write, writeRatio] = bench.Measure("full write", zr::RunMode::Write, all);
    const double verifiedWrite = bench.Measure("full write, verified", zr::RunMode::Write, all, true).first;
    const auto [read, readRatio] = bench.Measure("full read", zr::RunMode::Read, all);
    const double verifiedRead = bench.Measure("full read, verified", zr::RunMode::Read, all, true).first;
    // The file part alone: the unit already has the files; replace them.
    ours = bench.Measure("5 files (write)", zr::RunMode::Write, five).first;
    // The value lists' share of a write: the write without its files.
    const double lists = write - ours;
    std::printf("verifying a write costs %.2f s; its value lists took %.2f s: ratio %.2f (target <= 1.00)\n",
                verifiedWrite - write, lists, (verifiedWrite - write) / lists);
    // Once a write is in the unit's history, the same base again sends no file the unit holds.
    zr::UnitHistory history(dir / "history");
    bench.history = &history;
    bench.Measure("full write, kept in the history", zr::RunMode::Write, all);
    const double again = bench.Measure("the same base again", zr::RunMode::Write, all).first;
    bench.history = nullptr;
    std::printf("writing the same base again takes %.2f of its value lists alone (target <= 1.10)\n", again / lists);
    std::printf("a verified read takes %.2f of an unverified one (target <= 1.40)\n", verifiedRead / read);
    directWrite = writeRatio;
    directRead = readRatio;
  }

  if (cableOnly) {
    fs::remove_all(dir);
    return 0;
  }
  if (!farOnly && !NearServers(sim, dir, *base, temp.path(), all, files, ours, directWrite, directRead)) return 1;

  // And 150 ms away (75 ms each way, 10 ms of jitter): every turn of the line waits a round trip.
  for (const auto kind : {zr::test::SerialServer::Kind::Rfc2217, zr::test::SerialServer::Kind::Raw}) {
    PacedSim unit(sim);
    const std::string name = zr::test::SerialServer::KindName(kind);
    zr::test::SerialServer server(unit.pty(), dir / ("ser2net-far-" + name), kind, {.charDelay = false});
    zr::test::SlowPath path(server.Port(), std::chrono::milliseconds(75), std::chrono::milliseconds(10));
    std::string error;
    const std::string served = server.Endpoint();
    auto port = zr::OpenEndpoint(served.substr(0, served.rfind(':') + 1) + std::to_string(path.port()), error);
    if (!port) {
      std::printf("150 ms path, %s: %s\n", name.c_str(), error.c_str());
      return 1;
    }
    Bench bench(*port, *base, dir, temp.path());
    if (!bench.loggedIn) return 1;
    bench.Measure("5 files (write), 150 ms round trip, " + name, zr::RunMode::Write, five, false, 1.05);
    if (kind == zr::test::SerialServer::Kind::Rfc2217) {
      bench.Measure("full read, verified, 150 ms round trip, " + name, zr::RunMode::Read, all, true, 2.5);
      std::printf("  %llu turns of the line\n", static_cast<unsigned long long>(bench.line.turns));
    }
    const auto [elapsed, ratio] = bench.Measure("full read, 150 ms round trip, " + name, zr::RunMode::Read, all, false, 2.5);
    const double rtt = static_cast<double>(port->RoundTrip().count()) / 1000;
    const double waited = static_cast<double>(bench.line.turns) * rtt;
    std::printf("  round trip measured %.3f s; %llu turns of the line x round trip = %.1f s, wire time %.1f s: "
                "%.1f of the %.1f s\n",
                rtt, static_cast<unsigned long long>(bench.line.turns), waited, elapsed / ratio, waited + elapsed / ratio,
                elapsed);
  }
  fs::remove_all(dir);
  return 0;
}
