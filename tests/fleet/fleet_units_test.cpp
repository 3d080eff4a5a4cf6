// zrtool fleet against ten simulated units on pseudo-terminals, some of them faulty: every
// command ends with each unit's exact status, none skipped unsaid; backups land in the
// history and in git without passwords; a write wave stops where it must and a killed one
// resumes with exactly the units not done.
#include <gtest/gtest.h>

#include <ctime>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "json_text.h"
#include "locale_env.h"
#include "run_tool.h"
#include "sim_process.h"
#include "storage/file_lock.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kPassword = "24681357";

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

std::string Status(const std::string& json, const std::string& unit) {
  const std::string key = "{\"name\": \"" + unit + "\", \"status\": \"";
  const size_t at = json.find(key);
  if (at == std::string::npos) return "(missing)";
  const size_t from = at + key.size();
  return json.substr(from, json.find('"', from) - from);
}

// The units' statuses in a run's JSON, "name=status " in inventory order.
std::string Statuses(const std::string& json, const std::vector<std::string>& units) {
  std::string text;
  for (const std::string& unit : units) text += unit + "=" + Status(json, unit) + " ";
  return text;
}

// Waits until `file` exists: the run under test made it.
bool QWaitForFile(const std::string& file) {
  for (int i = 0; i < 3000; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

class FleetUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZR_FLEET_PW", kPassword, 1);
    ASSERT_EQ(Zrtool({"new", base}).exit, 0);
    std::vector<int16_t> samples(4000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 300 - 6000);
    fs::create_directories(dir / "office.messages/2000");
    test::WriteBytes(dir / "office.messages/2000/hello.wav", test::Wav16(8000, 1, samples));
    // The base's own password is the units': a write gives it to them.
    ASSERT_EQ(Zrtool({"set", base, "MsgTable(0)", "Desc", "hello.wav", "SYSPARAM", "Password[1]", kPassword}).exit, 0);
    ASSERT_EQ(Zrtool({"lint", base}).exit, 0);
  }

  // A unit on its own simulated unit: logged in with the password of ZR_FLEET_PW, its serial
  // number `serial` unless the unit says another.
  void Unit(const std::string& name, std::vector<std::string> faults = {}, const std::string& serial = "") {
    const std::string number = std::to_string(4400100 + names.size());
    std::vector<std::string> options = {"--events", "--password", kPassword, "--serial", serial.empty() ? number : serial};
    options.insert(options.end(), faults.begin(), faults.end());
    sims[name] = std::make_unique<test::SimProcess>(options);
    names.push_back(name);
    auto added = Zrtool({"fleet", "add", inventory, name, "--port", sims[name]->pty(), "--base", base, "--serial", number,
                         "--password-env", "ZR_FLEET_PW", "--tags", name.rfind("ok", 0) == 0 ? "good" : "faulty"});
    ASSERT_EQ(added.exit, 0) << added.err;
  }

  void TenUnits() {
    for (const char* ok : {"ok1", "ok2", "ok3", "ok4"}) Unit(ok);
    Unit("silent", {"--silent"});
    Unit("wrongpw", {"--wrong-password"});
    Unit("cut", {"--cut-after", "20000"});
    Unit("full", {"--capacity", "1000"});
    Unit("wrongserial", {}, "9999");
    Unit("altered", {"--alter", "0:DTMFLenMs=77"});
  }

  // A fleet command on the inventory; what it prints as JSON on one line.
  test::ToolResult Fleet(std::vector<std::string> args) {
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    args.insert(args.begin(), "fleet");
    args.insert(args.begin() + 2, inventory);
    test::ToolResult result = Zrtool(args);
    if (json && !result.out.empty()) result.out = test::JsonOneLine(result.out);
    return result;
  }

  test::TempDir dir;
  const std::string base = (dir / "office.zrc").string();
  const std::string inventory = (dir / "fleet.ini").string();
  std::map<std::string, std::unique_ptr<test::SimProcess>> sims;
  std::vector<std::string> names;
};

const std::vector<std::string> kWrite = {"--replace-files", "yes", "--delete-files", "yes", "--json"};

TEST_F(FleetUnits, AWriteWaveSaysEachUnitsEndStopsAtAVerificationFailureAndResumesWithTheRest) {
  TenUnits();
  std::vector<std::string> write = {"write", "--timeout", "60", "--jobs", "4"};
  write.insert(write.end(), kWrite.begin(), kWrite.end());
  auto wave = Fleet(write);
  EXPECT_EQ(wave.exit, 1) << wave.err;
  EXPECT_EQ(Statuses(wave.out, names),
            "ok1=done ok2=done ok3=done ok4=done silent=failed wrongpw=failed cut=failed full=failed "
            "wrongserial=failed altered=failed ")
      << wave.out;
  EXPECT_NE(wave.out.find("\"name\": \"wrongserial\", \"status\": \"failed\", \"tables\": 0, \"files\": 0"),
            std::string::npos);
  EXPECT_NE(wave.out.find("не то устройство: серийный номер 9999, а в перечне 4400108"), std::string::npos) << wave.out;
  EXPECT_NE(wave.out.find("\"message\": \"Неверный пароль\""), std::string::npos) << wave.out;
  EXPECT_NE(wave.out.find("\"name\": \"full\", \"status\": \"failed\", \"tables\": 0, \"files\": 0"), std::string::npos)
      << wave.out;
  EXPECT_NE(wave.out.find("Недостаточно места на устройстве"), std::string::npos) << wave.out;
  EXPECT_NE(wave.out.find("\"name\": \"ok1\", \"status\": \"done\", \"tables\": 697, \"files\": 1"), std::string::npos)
      << wave.out;
  EXPECT_NE(wave.out.find("\"ok\": false"), std::string::npos);
  const std::string state = test::ReadWhole(inventory + ".state");
  EXPECT_NE(state.find("pending=silent,wrongpw,cut,full,wrongserial,altered\n"), std::string::npos) << state;

  // The resumed wave takes exactly the units not done.
  std::vector<std::string> resume = {"write", "--resume", "--timeout", "6", "--jobs", "4"};
  resume.insert(resume.end(), kWrite.begin(), kWrite.end());
  auto again = Fleet(resume);
  EXPECT_EQ(again.exit, 1);
  EXPECT_EQ(again.out.find("\"name\": \"ok1\""), std::string::npos) << again.out;
  // With a shorter time per unit, the units that hold the wave up are stopped and named.
  EXPECT_EQ(Statuses(again.out, {"silent", "wrongpw", "cut", "full", "wrongserial", "altered"}),
            "silent=timed-out wrongpw=failed cut=timed-out full=failed wrongserial=failed altered=failed ")
      << again.out;
}

TEST_F(FleetUnits, AVerificationFailureStopsTheWaveAndCanariesGoFirst) {
  Unit("altered", {"--alter", "0:DTMFLenMs=77"});
  Unit("ok1");
  Unit("ok2");
  std::vector<std::string> write = {"write", "--jobs", "1"};
  write.insert(write.end(), kWrite.begin(), kWrite.end());
  auto wave = Fleet(write);
  EXPECT_EQ(wave.exit, 1);
  EXPECT_EQ(Statuses(wave.out, names), "altered=failed ok1=not-started ok2=not-started ") << wave.out;
  EXPECT_NE(wave.out.find("ждёт: волна остановлена"), std::string::npos) << wave.out << wave.err;

  EXPECT_NE(test::ReadWhole(inventory + ".state").find("pending=altered,ok1,ok2\n"), std::string::npos);

  // One canary first, even with room for three at once: it fails, the others wait.
  std::vector<std::string> canary = {"write", "--canary", "1", "--jobs", "3"};
  canary.insert(canary.end(), kWrite.begin(), kWrite.end());
  auto canaries = Fleet(canary);
  EXPECT_EQ(canaries.exit, 1);
  EXPECT_EQ(Statuses(canaries.out, names), "altered=failed ok1=not-started ok2=not-started ") << canaries.out;
  EXPECT_NE(canaries.out.find("ждёт: пробная запись не удалась"), std::string::npos) << canaries.out;
  canary.insert(canary.begin() + 1, {"--only", "ok1,ok2"});
  auto good = Fleet(canary);
  EXPECT_EQ(good.exit, 0) << good.out;
  EXPECT_EQ(Statuses(good.out, {"ok1", "ok2"}), "ok1=done ok2=done ");
}

TEST_F(FleetUnits, AWaveKilledMidwayResumesWithExactlyTheUnitsNotDone) {
  for (const char* name : {"a", "b", "c"}) Unit(name, {"--reply-delay", "3"});
  const pid_t tool = fork();
  if (tool == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(ZRTOOL_PATH, ZRTOOL_PATH, "fleet", "write", inventory.c_str(), "--jobs", "1", "--replace-files", "yes",
          "--delete-files", "yes", nullptr);
    _exit(127);
  }
  // Killed once the first unit is written, while the second is being written.
  bool firstDone = false;
  for (int i = 0; i < 3000 && !firstDone; ++i) {
    std::this_thread::sleep_for(10ms);
    firstDone = test::ReadWhole(inventory + ".state").find("pending=b,c\n") != std::string::npos;
  }
  ASSERT_TRUE(sims["b"]->WaitFor("seto "));
  kill(tool, SIGKILL);
  int status = 0;
  waitpid(tool, &status, 0);
  ASSERT_TRUE(firstDone);
  std::vector<std::string> resume = {"write", "--resume"};
  resume.insert(resume.end(), kWrite.begin(), kWrite.end());
  auto resumed = Fleet(resume);
  EXPECT_EQ(resumed.exit, 0) << resumed.out << resumed.err;
  EXPECT_EQ(resumed.out.find("\"name\": \"a\""), std::string::npos) << resumed.out;
  EXPECT_EQ(Statuses(resumed.out, {"b", "c"}), "b=done c=done ");
  EXPECT_NE(test::ReadWhole(inventory + ".state").find("pending=\n"), std::string::npos);
  EXPECT_EQ(Fleet({"write", "--resume", "--replace-files", "yes", "--delete-files", "yes"}).out,
            "ни одно устройство не ждёт записи\n");
}

TEST_F(FleetUnits, BackupsLandInTheHistoryAndGitWithoutPasswordsAndDriftIsFound) {
  TenUnits();
  std::vector<std::string> write = {"write", "--only", "good", "--jobs", "4"};
  write.insert(write.end(), kWrite.begin(), kWrite.end());
  ASSERT_EQ(Fleet(write).exit, 0);
  const fs::path git = dir / "backups";
  auto backup = Fleet({"backup", "--jobs", "4", "--timeout", "60", "--git", git.string(), "--json"});
  EXPECT_EQ(backup.exit, 1);
  EXPECT_EQ(Statuses(backup.out, names),
            "ok1=done ok2=done ok3=done ok4=done silent=failed wrongpw=failed cut=failed full=done "
            "wrongserial=failed altered=done ")
      << backup.out;
  // A unit never written holds other values and no recording: drift, said.
  EXPECT_NE(backup.out.find("\"name\": \"full\", \"status\": \"done\""), std::string::npos);
  EXPECT_NE(backup.out.find("MsgTable(0) Desc: hello.wav -> -"), std::string::npos) << backup.out;
  EXPECT_NE(backup.out.find("как в базе"), std::string::npos);

  // One commit naming the run; a folder a unit backed up, with its recording as written.
  auto log = test::RunTool("/usr/bin/git", {"-C", git.string(), "log", "--format=%B"});
  EXPECT_EQ(log.out.rfind("zrtool fleet backup fleet.ini, ", 0), 0u) << log.out;
  EXPECT_NE(log.out.find("silent: ошибка"), std::string::npos) << log.out;
  auto files = test::RunTool("/usr/bin/git", {"-C", git.string(), "ls-files"});
  EXPECT_NE(files.out.find("ok1/messages/2000/hello.wav\nok1/ok1.zrc\n"), std::string::npos) << files.out;
  EXPECT_EQ(files.out.find("silent/"), std::string::npos) << files.out;
  EXPECT_TRUE(test::ReadWhole(git / "ok1/messages/2000/hello.wav") == test::ReadWhole(dir / "office.messages/2000/hello.wav"));
  const std::string zrc = test::ReadWhole(git / "ok1/ok1.zrc");
  EXPECT_NE(zrc.find("Password[1]=\r\n"), std::string::npos);

  // The next morning: the list says who was backed up and who never was.
  auto list = Fleet({"list"});
  EXPECT_EQ(list.exit, 0);
  EXPECT_NE(list.out.find("ok1  "), std::string::npos);
  EXPECT_NE(list.out.find("никогда"), std::string::npos) << list.out;
  auto json = Fleet({"list", "--json"});
  EXPECT_NE(json.out.find("\"name\": \"silent\", \"port\": \"" + sims["silent"]->pty() +
                          "\", \"serial\": \"4400104\", \"lastBackup\": null"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"drift\": 0, \"facts\": {\"serial\": \"4400100\", \"firmware\": \"1.05.02\""),
            std::string::npos)
      << json.out;
  auto pdf = Fleet({"report", "--pdf", (dir / "fleet.pdf").string()});
  ASSERT_EQ(pdf.exit, 0) << pdf.err;
  EXPECT_EQ(test::ReadWhole(dir / "fleet.pdf").rfind("%PDF-", 0), 0u);
  auto report = Fleet({"report", "--html", (dir / "fleet.html").string()});
  ASSERT_EQ(report.exit, 0) << report.err;
  const std::string html = test::ReadWhole(dir / "fleet.html");
  EXPECT_NE(html.find("<td>wrongserial</td>"), std::string::npos);
  EXPECT_NE(html.find("не то устройство"), std::string::npos);

  // The password went nowhere but the login: not printed, not in the state, the
  // inventory, the report, or any file or commit of the repository.
  const std::string everything = backup.out + backup.err + list.out + json.out + report.out + report.err + html +
                                 test::ReadWhole(inventory) + test::ReadWhole(inventory + ".state") +
                                 test::RunTool("/usr/bin/git", {"-C", git.string(), "log", "-p", "--all"}).out;
  EXPECT_EQ(everything.find(kPassword), std::string::npos);
  for (const auto& [path, bytes] : test::FolderFiles(git)) {
    if (path.rfind(".git/", 0) != 0) {
      EXPECT_EQ(bytes.find(kPassword), std::string::npos) << path;
    }
  }
}

// "2027-01-03", this computer's day now.
std::string Day() {
  char day[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&now));
  return day;
}

// A nightly backup fetches only what changed: a file the unit names and sizes as in its last
// snapshot is taken from there (but on its day of the week), one of another size crosses
// the line, the outcome says how many were taken and since when; --full fetches all.
TEST_F(FleetUnits, ANightlyBackupFetchesOnlyWhatChangedAndSaysWhatItTook) {
  std::vector<int16_t> samples(6000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 60) * 200 - 6000);
  fs::create_directories(dir / "office.messages/2001");
  test::WriteBytes(dir / "office.messages/2001/two.wav", test::Wav16(8000, 1, samples));
  ASSERT_EQ(Zrtool({"set", base, "MsgTable(1)", "Desc", "two.wav"}).exit, 0);
  const fs::path state = dir / "unit-state";
  Unit("ok1", {"--state", state.string()});
  std::vector<std::string> write = {"write"};
  write.insert(write.end(), kWrite.begin(), kWrite.end());
  ASSERT_EQ(Fleet(write).exit, 0);
  test::SimProcess& unit = *sims["ok1"];
  // After a write nothing is taken: no read has seen what the unit holds.
  const std::string firstDay = Day();
  auto first = Fleet({"backup", "--json"});
  ASSERT_EQ(first.exit, 0) << first.out << first.err;
  EXPECT_EQ(first.out.find("из прошлого снимка"), std::string::npos) << first.out;
  EXPECT_EQ(unit.Count("dl 2000"), 1);
  EXPECT_EQ(unit.Count("dl 2001"), 1);

  // Again, nothing changed: what is taken from the snapshot (both, unless the day turned
  // since) is still the base's own recordings.
  auto unchanged = Fleet({"backup", "--json"});
  ASSERT_EQ(unchanged.exit, 0) << unchanged.out << unchanged.err;
  EXPECT_NE(unchanged.out.find("как в базе; файлов из прошлого снимка: "), std::string::npos) << unchanged.out;
  const int before0 = unit.Count("dl 2000"), before1 = unit.Count("dl 2001");

  // On the unit: the first recording replaced by a longer one, the second by another of
  // the same size, which name and size cannot show.
  auto onUnit = [&](const std::string& key) {
    for (const auto& entry : fs::directory_iterator(state / "files" / key)) return entry.path();
    return fs::path();
  };
  const fs::path longer = onUnit("2000"), same = onUnit("2001");
  ASSERT_FALSE(longer.empty() || same.empty());
  test::WriteBytes(longer, test::ReadWhole(longer) + std::string(2000, '\x11'));
  std::string replaced = test::ReadWhole(same);
  for (char& c : replaced) c = static_cast<char>(c ^ 0x5a);
  test::WriteBytes(same, replaced);

  auto second = Fleet({"backup", "--json"});
  ASSERT_EQ(second.exit, 0) << second.out << second.err;
  EXPECT_EQ(unit.Count("dl 2000"), before0 + 1);  // another size: fetched
  const bool taken = unit.Count("dl 2001") == before1;  // else it was the file's day of the week
  EXPECT_EQ(second.out.find("файлов из прошлого снимка: 1, полностью загружены не раньше ") != std::string::npos, taken)
      << second.out;

  // The list and the report show since when the unit's files were last fetched whole.
  auto json = Fleet({"list", "--json"});
  // The first backup's day, or the next one's for a test that runs across midnight.
  auto shows = [&](const std::string& text, const std::string& before, const std::string& after) {
    return text.find(before + firstDay + after) != std::string::npos || text.find(before + Day() + after) != std::string::npos;
  };
  EXPECT_TRUE(shows(json.out, "\"oldestFullFetch\": \"", "\"")) << json.out;
  ASSERT_EQ(Fleet({"report", "--html", (dir / "fleet.html").string()}).exit, 0);
  EXPECT_TRUE(shows(test::ReadWhole(dir / "fleet.html"), "<td>", "</td>"));

  auto full = Fleet({"backup", "--full", "--json"});
  ASSERT_EQ(full.exit, 0) << full.out << full.err;
  EXPECT_EQ(unit.Count("dl 2000"), before0 + 2);
  EXPECT_EQ(unit.Count("dl 2001"), before1 + (taken ? 1 : 2));
  EXPECT_EQ(full.out.find("из прошлого снимка"), std::string::npos) << full.out;

  // The base's values are on the unit as they are, its two recordings are not: --changed
  // writes the recordings alone; then nothing is left to write.
  const int written = unit.Count("seto ");
  std::vector<std::string> changed = {"write", "--changed"};
  changed.insert(changed.end(), kWrite.begin(), kWrite.end());
  auto recordings = Fleet(changed);
  ASSERT_EQ(recordings.exit, 0) << recordings.out << recordings.err;
  EXPECT_TRUE(unit.WaitFor("ul ", 4));  // two by the first write, two now
  EXPECT_EQ(unit.Count("seto "), written);
  auto nothing = Fleet(changed);
  ASSERT_EQ(nothing.exit, 0) << nothing.out << nothing.err;
  EXPECT_NE(nothing.out.find("записывать нечего"), std::string::npos) << nothing.out;
  EXPECT_EQ(unit.Count("ul "), 4);
}

TEST_F(FleetUnits, DiffComparesValuesAndRecordingsByContent) {
  Unit("ok1");
  Unit("ok2");
  std::vector<std::string> write = {"write"};
  write.insert(write.end(), kWrite.begin(), kWrite.end());
  ASSERT_EQ(Fleet(write).exit, 0);
  auto same = Fleet({"diff", "--jobs", "2"});
  EXPECT_EQ(same.exit, 0) << same.out << same.err;
  // The intended base moves on: a value, and a recording of the same name with another sound.
  ASSERT_EQ(Zrtool({"set", base, "SYSPARAM", "DTMFLenMs", "120"}).exit, 0);
  std::vector<int16_t> other(4000, 1200);
  test::WriteBytes(dir / "office.messages/2000/hello.wav", test::Wav16(8000, 1, other));
  auto drift = Fleet({"diff", "--only", "ok2"});
  EXPECT_EQ(drift.exit, 1);
  EXPECT_NE(drift.out.find("ok2: SYSPARAM DTMFLenMs: 120 -> "), std::string::npos) << drift.out;
  EXPECT_NE(drift.out.find("ok2: 2000/hello.wav: в устройстве другая запись\n"), std::string::npos) << drift.out;
  EXPECT_NE(drift.out.find("отличий от базы: 2"), std::string::npos) << drift.out;
  EXPECT_EQ(drift.out.find("ok1"), std::string::npos);

  // A verified write of the whole base ends the drift: the list says so without another diff.
  auto list = Fleet({"list", "--json"});
  EXPECT_NE(list.out.find("\"lastStatus\": \"done\", \"drift\": 2"), std::string::npos) << list.out;
  std::vector<std::string> mend = {"write", "--only", "ok2"};
  mend.insert(mend.end(), kWrite.begin(), kWrite.end());
  ASSERT_EQ(Fleet(mend).exit, 0);
  list = Fleet({"list", "--json", "--only", "ok2"});
  EXPECT_NE(list.out.find("\"lastStatus\": \"done\", \"drift\": 0"), std::string::npos) << list.out;
  EXPECT_NE(Fleet({"list", "--only", "ok2"}).out.find("как в базе"), std::string::npos);
}

// One inventory for a team: twenty technicians adding a unit at once all land in it, and a
// backup running beside a write wave never drops the wave's list of units still to write.
TEST_F(FleetUnits, ManyHandsOnOneInventoryLoseNothing) {
  std::vector<std::thread> adds;
  std::vector<test::ToolResult> results(20);
  for (int i = 0; i < 20; ++i) {
    adds.emplace_back([&, i] {
      results[i] = Fleet({"add", "shop" + std::to_string(i), "--port", "tcp://10.0.0." + std::to_string(i) + ":4001",
                          "--base", base});
    });
  }
  for (std::thread& add : adds) add.join();
  for (const auto& result : results) EXPECT_EQ(result.exit, 0) << result.err;
  const std::string inventoryText = test::ReadWhole(inventory);
  for (int i = 0; i < 20; ++i) {
    EXPECT_NE(inventoryText.find("[unit shop" + std::to_string(i) + "]\n"), std::string::npos) << i;
  }

  Unit("fast");
  Unit("slow", {"--reply-delay", "3"});
  test::ToolResult backup;
  std::thread run([&] { backup = Fleet({"backup", "--only", "fast,slow", "--jobs", "1", "--json"}); });
  // The first unit's record is there, the second is being read: now a write wave notes the
  // units it has still to write.
  const std::string state = inventory + ".state";
  ASSERT_TRUE(QWaitForFile(state));
  {
    const FileLock lock(state, "a write wave", "busy");
    std::string text = test::ReadWhole(state);
    test::WriteBytes(state, text + "\n[write]\npending=shop3,shop4\n");
  }
  run.join();
  EXPECT_EQ(Statuses(backup.out, {"fast", "slow"}), "fast=done slow=done ") << backup.out << backup.err;
  EXPECT_NE(test::ReadWhole(state).find("pending=shop3,shop4\n"), std::string::npos) << test::ReadWhole(state);
}

// A backup commits only what it wrote, and never into a repository that would publish a
// secret: one holding the inventory (git=. beside it), a password file or a base, a bare
// repository, or a folder of other files. Those are refused before any unit is asked.
TEST_F(FleetUnits, ABackupCommitsOnlyItsOwnFilesAndNeverASecret) {
  Unit("ok1");
  const fs::path git = dir / "backups";
  fs::create_directories(git);
  ASSERT_EQ(test::RunTool("/usr/bin/git", {"-C", git.string(), "init", "-q"}).exit, 0);
  test::WriteBytes(git / "notes.txt", "the site's own notes");
  auto backup = Fleet({"backup", "--git", git.string(), "--json"});
  ASSERT_EQ(backup.exit, 0) << backup.err;
  const auto files = test::RunTool("/usr/bin/git", {"-C", git.string(), "ls-files"});
  EXPECT_EQ(files.out, "ok1/ok1.zrc\n") << files.out;  // no recording in this base: nothing else

  // The team's folder, a repository of its own, holds the inventory and the base (git=.).
  ASSERT_EQ(test::RunTool("/usr/bin/git", {"-C", dir.path().string(), "init", "-q"}).exit, 0);
  const fs::path bare = dir / "bare.git";
  ASSERT_EQ(test::RunTool("/usr/bin/git", {"init", "-q", "--bare", bare.string()}).exit, 0);
  const fs::path other = dir / "other";
  fs::create_directories(other);
  test::WriteBytes(other / "report.doc", "someone's");
  const std::pair<std::string, std::string> refused[] = {
      {dir.path().string(), "лежит " + (dir / "fleet.ini").string()},  // the inventory's own folder
      {bare.string(), "голое git-хранилище"},
      {other.string(), "не git-хранилище"},
  };
  for (const auto& [where, said] : refused) {
    const std::string stateBefore = test::ReadWhole(inventory + ".state");
    auto run = Fleet({"backup", "--git", where});
    EXPECT_EQ(run.exit, 2) << where;
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadWhole(inventory + ".state"), stateBefore) << "a unit was asked";
  }
  EXPECT_FALSE(fs::exists(other / ".git"));
}

// What is printed for programs reads the same whatever the language: a decimal comma or a
// translated key would break every reader of it.
TEST_F(FleetUnits, EveryJsonOutputParsesAndReadsTheSameInRussianAndEnglish) {
  Unit("ok1");
  const std::vector<std::vector<std::string>> commands = {
      {"fleet", "write", inventory, "--replace-files", "yes", "--delete-files", "yes", "--json"},
      {"fleet", "diff", inventory, "--json"},
      {"fleet", "backup", inventory, "--json"},
      {"fleet", "list", inventory, "--json"},
      {"lint", base, "--json"},
      {"call", base, "--port", "1", "--at", "2026-12-16 10:00", "--keys", "1", "--json"},
      {"call", base, "--all", "--json"}};
  for (const auto& command : commands) {
    std::map<std::string, test::Json> read;
    for (const std::string locale : {"ru_RU", "en_US"}) {
      const auto run = test::RunTool("/usr/bin/env", test::UnderLocale(locale, ZRTOOL_PATH, command));
      SCOPED_TRACE(command[0] + " " + command[1] + " under " + locale);
      EXPECT_EQ(run.exit, 0) << run.out << run.err;
      try {
        read[locale] = test::Json::parse(run.out);
      } catch (const test::Json::exception& error) {
        ADD_FAILURE() << error.what() << "\n" << run.out;
        continue;
      }
      const test::Json& units = read[locale].is_object() ? read[locale].value("units", test::Json::array()) : read[locale];
      for (const test::Json& unit : units) {
        if (!unit.contains("seconds")) continue;  // the list's rows
        EXPECT_TRUE(unit["seconds"].is_number()) << unit.dump();
        EXPECT_TRUE(unit["tables"].is_number_integer()) << unit.dump();
      }
    }
    // The same keys in the same order (the values hold the run's own times and words).
    if (read.size() == 2 && read["ru_RU"].is_object()) {
      std::vector<std::string> ru, en;
      for (const auto& [key, value] : read["ru_RU"].items()) ru.push_back(key);
      for (const auto& [key, value] : read["en_US"].items()) en.push_back(key);
      EXPECT_EQ(ru, en);
    }
  }
}

TEST_F(FleetUnits, AUnitPastItsTimeIsNamedAndABaseWithErrorsIsNotWritten) {
  Unit("silent", {"--silent"});
  Unit("ok1");
  auto slow = Fleet({"backup", "--timeout", "1", "--only", "silent", "--json"});
  EXPECT_EQ(Statuses(slow.out, names), "silent=timed-out ok1=(missing) ") << slow.out;
  EXPECT_NE(slow.out.find("не уложилось в 1 с"), std::string::npos);
  EXPECT_EQ((slow.out + slow.err).find("прервана пользователем"), std::string::npos) << slow.out << slow.err;

  ASSERT_EQ(Zrtool({"set", base, "MENU(0)", "ActionDTMF[1]", "21"}).exit, 0);  // a transfer to no number
  std::vector<std::string> write = {"write", "--only", "ok1"};
  write.insert(write.end(), kWrite.begin(), kWrite.end());
  auto refused = Fleet(write);
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("в базе 1 ошибка; запись не начата (--force — записать всё равно)"), std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out, "");
}

// Ctrl-C stops the units under way at once and starts no more; each is named.
TEST_F(FleetUnits, CtrlCStopsEveryUnitAndNamesThem) {
  for (const char* name : {"a", "b", "c"}) Unit(name, {"--pace"});
  const std::string out = (dir / "out").string();
  const pid_t tool = fork();
  if (tool == 0) {
    const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDOUT_FILENO);
    execl(ZRTOOL_PATH, ZRTOOL_PATH, "fleet", "backup", inventory.c_str(), "--jobs", "2", "--json", nullptr);
    _exit(127);
  }
  // Both running units past their login and their information, into their tables.
  ASSERT_TRUE(sims["a"]->WaitFor("geto ", 2));
  ASSERT_TRUE(sims["b"]->WaitFor("geto ", 2));
  kill(tool, SIGINT);  // zrtool itself runs zrtool-device in its place: the same process
  int status = 0;
  waitpid(tool, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string json = test::JsonOneLine(test::ReadWhole(out));
  EXPECT_EQ(Statuses(json, names), "a=stopped b=stopped c=not-started ") << json;
}

// The desktop's keyring (a Secret Service of its own, in a session bus of its own) holds a
// unit's password: zrtool fleet add puts it there from the terminal, a backup logs in with
// it, and no output, inventory or comparison shows it.
TEST_F(FleetUnits, APasswordInTheKeyringLogsInAndIsNeverShown) {
  test::SimProcess sim({"--password", "97531", "--serial", "4400555"});
  const std::string script =
      "eval \"$(printf unlock | gnome-keyring-daemon --unlock --components=secrets --daemonize)\" && "
      "printf '97531\\n' | " + std::string(ZRTOOL_PATH) + " fleet add " + test::ShellQuote(inventory) +
      " kept --port " + test::ShellQuote(sim.pty()) + " --base " + test::ShellQuote(base) +
      " --password-keyring && " + std::string(ZRTOOL_PATH) + " fleet diff " + test::ShellQuote(inventory) + " --json";
  auto run = test::RunTool("/usr/bin/dbus-run-session", {"--", "bash", "-c", script});
  EXPECT_NE(test::JsonOneLine(run.out).find("\"name\": \"kept\", \"status\": \"done\""), std::string::npos)
      << run.out << run.err;
  // The unit's own password differs from the base's: said, not shown.
  EXPECT_NE(run.out.find("SYSPARAM Password[1]: не показан -> другой"), std::string::npos) << run.out;
  EXPECT_NE(test::ReadWhole(inventory).find("password=keyring:kept\n"), std::string::npos) << run.err;
  EXPECT_EQ((run.out + run.err + test::ReadWhole(inventory) + test::ReadWhole(inventory + ".state")).find("97531"),
            std::string::npos);
}

TEST_F(FleetUnits, FirmwareIsDoneOnlyWhenTheUnitReportsTheImagesVersion) {
  Unit("ok1", {"--state", (dir / "unit").string()});
  test::WriteBytes(dir / "zr44e106.bin", std::string(3000, '\x5a') + "ZR44 firmware 1.06.00" + std::string(1000, '\0'));
  // The person on site switches the unit off and on once the update waits for it: when the
  // version was read and the console left for the boot loader.
  std::thread site([&] {
    if (sims["ok1"]->WaitFor("quit")) sims["ok1"]->PowerCycle();
  });
  auto loaded = Fleet({"firmware", (dir / "zr44e106.bin").string(), "--json"});
  site.join();
  EXPECT_EQ(loaded.exit, 0) << loaded.out << loaded.err;
  EXPECT_NE(loaded.out.find("\"message\": \"1.05.02 -> 1.06.00\""), std::string::npos) << loaded.out;
  auto again = Fleet({"firmware", (dir / "zr44e106.bin").string()});
  EXPECT_EQ(again.exit, 0);
  EXPECT_NE(again.out.find("версия уже 1.06.00; образ не загружался"), std::string::npos) << again.out;
  test::WriteBytes(dir / "zr44e107.bin", std::string(4000, '\x5a'));
  auto unnamed = Fleet({"firmware", (dir / "zr44e107.bin").string()});
  EXPECT_EQ(unnamed.exit, 2);
  EXPECT_NE(unnamed.err.find("укажите --version"), std::string::npos);
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// A contact alone: each unit logs in and says what it is, the silent one is its own row,
// and the list shows the facts from then on.
TEST_F(FleetUnits, FactsAreTheUnitsOwnWordsFromALoginAlone) {
  Unit("ok1");
  Unit("silent", {"--silent"});
  Unit("wrongserial", {}, "9999");
  const test::ToolResult run = Fleet({"facts", "--jobs", "3", "--timeout", "20", "--json"});
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(Statuses(run.out, names), "ok1=done silent=failed wrongserial=failed ");
  EXPECT_NE(run.out.find("\"facts\": {\"serial\": \"4400100\", \"firmware\": \"1.05.02\", \"freeMinutes\": "),
            std::string::npos)
      << run.out;
  // Nothing was read but the login: no table, no file.
  EXPECT_NE(run.out.find("\"name\": \"ok1\", \"status\": \"done\", \"tables\": 0, \"files\": 0"), std::string::npos) << run.out;
  const test::ToolResult list = Fleet({"list", "--json"});
  EXPECT_NE(list.out.find("\"lastStatus\": \"done\""), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\"firmware\": \"1.05.02\""), std::string::npos) << list.out;
}

// Each hook runs for exactly the units it is for, with the unit in its environment and its
// JSON row on standard input; a hook that fails is named and leaves the run's result as
// the units made it. The metrics file holds each unit's figures in the exporter's format.
TEST_F(FleetUnits, HooksFireForTheUnitsThatFailedOrDriftedAndTheMetricsParse) {
  for (const char* ok : {"ok1", "ok2"}) Unit(ok);
  Unit("silent", {"--silent"});
  Unit("altered", {"--alter", "0:DTMFLenMs=77"});
  ASSERT_EQ(Fleet({"write", "--only", "ok1,ok2,altered", "--replace-files", "yes", "--delete-files", "yes"}).exit, 1);
  // Each hook appends "unit status message|the row's name" to its own file.
  const auto hook = [&](const std::string& name) {
    return "printf '%s %s %s|' \"$ZR_UNIT\" \"$ZR_STATUS\" \"$ZR_MESSAGE\" >> '" + (dir / name).string() +
           "'; sed -n 's/.*\"name\":\"\\([^\"]*\\)\".*/\\1/p' >> '" + (dir / name).string() + "'";
  };
  const test::ToolResult run = Fleet({"backup", "--jobs", "4", "--json", "--on-failure", hook("failed"), "--on-drift",
                                      hook("drifted"), "--on-done", hook("done") + "; exit 3"});
  EXPECT_EQ(run.exit, 1);  // the silent unit, not the failing hook
  EXPECT_EQ(Statuses(run.out, names), "ok1=done ok2=done silent=failed altered=done ");
  const std::string failed = test::ReadWhole(dir / "failed");
  EXPECT_EQ(failed.rfind("silent failed ", 0), 0u) << failed;
  EXPECT_NE(failed.find("|silent\n"), std::string::npos) << failed;
  EXPECT_EQ(std::count(failed.begin(), failed.end(), '\n'), 1);
  const std::string drifted = test::ReadWhole(dir / "drifted");
  EXPECT_EQ(drifted.rfind("altered done ", 0), 0u) << drifted;
  EXPECT_EQ(std::count(drifted.begin(), drifted.end(), '\n'), 1);
  const std::string done = test::ReadWhole(dir / "done");
  EXPECT_EQ(std::count(done.begin(), done.end(), '\n'), 3) << done;
  // The done hook failed three times: each named in the summary.
  for (const char* unit : {"ok1", "ok2", "altered"}) {
    EXPECT_NE(run.out.find(std::string("{\"unit\": \"") + unit + "\", \"hook\": \"--on-done\""), std::string::npos) << run.out;
  }

  const std::string metrics = (dir / "fleet.prom").string();
  ASSERT_EQ(Fleet({"list", "--metrics", metrics}).exit, 0);
  std::map<std::string, double> values;
  std::set<std::string> typed;
  std::istringstream lines(test::ReadWhole(metrics));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# TYPE ", 0) == 0) {
      typed.insert(line.substr(7, line.find(' ', 7) - 7));
      continue;
    }
    if (line.rfind("# HELP ", 0) == 0) continue;
    // name{unit="x"} value, nothing else
    const size_t brace = line.find("{unit=\""), close = line.find("\"} ");
    ASSERT_TRUE(brace != std::string::npos && close != std::string::npos) << line;
    ASSERT_TRUE(typed.count(line.substr(0, brace))) << line;
    size_t used = 0;
    values[line.substr(0, close + 2)] = std::stod(line.substr(close + 3), &used);
    EXPECT_EQ(used, line.size() - close - 3) << line;
  }
  EXPECT_EQ(values["zrconfig_unit_last_success{unit=\"ok1\"}"], 1);
  EXPECT_EQ(values["zrconfig_unit_last_success{unit=\"silent\"}"], 0);
  EXPECT_EQ(values["zrconfig_unit_drift{unit=\"ok1\"}"], 0);
  EXPECT_GE(values["zrconfig_unit_drift{unit=\"altered\"}"], 1);
  EXPECT_EQ(values.count("zrconfig_unit_free_minutes{unit=\"silent\"}"), 0u);  // never heard from
  EXPECT_EQ(values.count("zrconfig_unit_last_backup_timestamp_seconds{unit=\"silent\"}"), 0u);
  const double backup = values["zrconfig_unit_last_backup_timestamp_seconds{unit=\"ok2\"}"];
  EXPECT_NEAR(backup, static_cast<double>(std::time(nullptr)), 600);
  EXPECT_NE(Fleet({"list", "--metrics", (dir / "no" / "fleet.prom").string()}).exit, 0);
}

}  // namespace
}  // namespace zr
