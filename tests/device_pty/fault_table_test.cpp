// Every fault zr-sim can make, against every operation that moves something over the
// line, through zrtool on a pseudo-terminal: the command ends by itself, its exit code
// tells the truth, and the bytes on both sides say the same thing. A run that reports
// success did all of it; a run that fails leaves the local base and files as they were,
// and never a torn file on the unit, unless the unit tore it itself and the run said so.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "run_tool.h"
#include "sim_process.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

enum class Operation { Read, Write, Upload, Download };
// What the run must end in: done, failed, or either (a damaged line may or may not let a
// verified run through), but always with the bytes matching the exit code.
enum class Outcome { Done, Fails, Either };

struct Fault {
  const char* name;
  std::vector<std::string> options;  // for zr-sim; "OBJECT" stands for the operation's object
  Outcome outcome;
  bool killed = false;               // the unit dies a moment into the run
  std::vector<Operation> reaches = {};  // the operations it touches (none: all); the others are done
  bool tearsFiles = false;           // the unit itself keeps files other than it got them
};

const Fault kFaults[] = {
    {"none", {}, Outcome::Done},
    // Bytes the unit sends: the login alone takes more than 20; an upload takes few more.
    {"cut_after_20", {"--cut-after", "20"}, Outcome::Fails},
    {"cut_after_400", {"--cut-after", "400"}, Outcome::Either},
    {"cut_after_3000", {"--cut-after", "3000"}, Outcome::Either},
    {"busy", {"--busy"}, Outcome::Fails},
    {"silent", {"--silent"}, Outcome::Fails},
    {"error_on_the_object", {"--error", "OBJECT:3:1000"}, Outcome::Fails},
    {"reply_delay_under_the_time_out", {"--reply-delay", "300"}, Outcome::Done},
    {"reply_delay_over_the_time_out", {"--reply-delay", "1500"}, Outcome::Fails},
    {"bit_errors_1e-4", {"--bit-errors", "0.0001", "--seed", "7"}, Outcome::Either},
    {"bit_errors_1e-3", {"--bit-errors", "0.001", "--seed", "7"}, Outcome::Either},
    {"unit_killed", {"--pace"}, Outcome::Fails, true},
    {"wrong_password", {"--wrong-password"}, Outcome::Fails},
    {.name = "altered_on_the_unit", .options = {"--alter", "0:DTMFLenMs=77"}, .outcome = Outcome::Fails,
     .reaches = {Operation::Write}},
    {.name = "truncated_on_the_unit", .options = {"--truncate-files", "100"}, .outcome = Outcome::Fails,
     .reaches = {Operation::Write, Operation::Upload}, .tearsFiles = true},
    {.name = "no_room", .options = {"--capacity", "1000"}, .outcome = Outcome::Fails,
     .reaches = {Operation::Write, Operation::Upload}},
    // The unit refuses a file over the one it holds: the old one is deleted first.
    {"keeps_its_files", {"--keep-files"}, Outcome::Done},
};

Outcome ExpectedOutcome(const Fault& fault, Operation operation) {
  const bool reached = fault.reaches.empty() ||
                       std::find(fault.reaches.begin(), fault.reaches.end(), operation) != fault.reaches.end();
  return reached ? fault.outcome : Outcome::Done;
}

const char* Name(Operation operation) {
  switch (operation) {
    case Operation::Read: return "read";
    case Operation::Write: return "write";
    case Operation::Upload: return "upload";
    case Operation::Download: return "download";
  }
  return "";
}

// The object an operation touches first, for the error row.
const char* ObjectOf(Operation operation) {
  switch (operation) {
    case Operation::Read:
    case Operation::Write: return "0";
    case Operation::Upload: return "2003";
    case Operation::Download: return "2001";
  }
  return "";
}

using Files = std::map<std::string, std::string>;

// Every file below `folder` with its bytes, leaving out the unit's unfinished arrivals.
Files Snapshot(const std::filesystem::path& folder) {
  Files files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_regular_file() && name.find(".incoming") == std::string::npos) files[name] = test::ReadWhole(entry.path());
  }
  return files;
}

class FaultTable : public ::testing::TestWithParam<std::tuple<Fault, Operation>> {
 protected:
  // The unit holds DTMF length 120, "Unit" as menu 1's name and message 1 (the second
  // half of a second); the base holds 90, "Local" and message 2. Made once, copied a row.
  static void SetUpTestSuite() {
    Template() = std::make_unique<test::TempDir>();
    const std::filesystem::path dir = Template()->path();
    test::WriteBytes(dir / "m.wav", test::Wav16(8000, 1, std::vector<int16_t>(4000, 1500)));
    test::WriteBytes(dir / "long.wav", test::Wav16(8000, 1, std::vector<int16_t>(40000, 1500)));
    const std::string unitBase = (dir / "unit.zrc").string();
    ASSERT_EQ(Zrtool({"new", unitBase}).exit, 0);
    ASSERT_EQ(Zrtool({"set", unitBase, "SYSPARAM", "DTMFLenMs", "120", "MENU(1)", "Desc", "Unit"}).exit, 0);
    {
      test::SimProcess sim({"--state", (dir / "unit").string()});
      ASSERT_EQ(Zrtool({"write", "--force", "--port", sim.pty(), unitBase, "--tables", "SYSPARAM,MENU(1)", "--replace-files", "yes",
                        "--delete-files", "no"}).exit, 0);
      ASSERT_EQ(Zrtool({"upload", "--port", sim.pty(), "--object", "2001", (dir / "long.wav").string()}).exit, 0);
      // The file a write replaces.
      std::filesystem::copy_file(dir / "m.wav", dir / "old.wav");
      ASSERT_EQ(Zrtool({"upload", "--port", sim.pty(), "--object", "2002", (dir / "old.wav").string()}).exit, 0);
    }
    // What the unit must hold and give back, made by the converter itself; the transfer
    // keeps whole 16-bit words, so a file of odd size arrives a byte shorter.
    for (const char* name : {"m", "long"}) {
      const std::filesystem::path zrm = dir / (std::string(name) + ".zrm");
      ASSERT_EQ(Zrtool({"convert", (dir / (std::string(name) + ".wav")).string(), zrm.string()}).exit, 0);
      std::filesystem::resize_file(zrm, std::filesystem::file_size(zrm) & ~uintmax_t{1});
    }
    ASSERT_EQ(Zrtool({"convert", (dir / "long.zrm").string(), (dir / "long-back.wav").string()}).exit, 0);
    const std::string base = (dir / "b.zrc").string();
    ASSERT_EQ(Zrtool({"new", base}).exit, 0);
    std::filesystem::create_directories(dir / "b.messages" / "2002");
    std::filesystem::copy_file(dir / "m.wav", dir / "b.messages" / "2002" / "local.wav");
    ASSERT_EQ(Zrtool({"set", base, "SYSPARAM", "DTMFLenMs", "90", "MENU(1)", "Desc", "Local", "MsgTable(2)", "Desc",
                      "local.wav"}).exit, 0);
  }
  static void TearDownTestSuite() { Template().reset(); }
  static std::unique_ptr<test::TempDir>& Template() {
    static std::unique_ptr<test::TempDir> dir;
    return dir;
  }
  static test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

  // Both sides as they stand.
  struct Sides {
    std::string base;
    Files local, unitFiles;
    std::string unitBase;
    bool operator==(const Sides&) const = default;
  };
  Sides Now() const {
    return {test::ReadWhole(dir / "b.zrc"), Snapshot(dir / "b.messages"), Snapshot(dir / "unit" / "files"),
            test::ReadWhole(dir / "unit" / "unit.zrc")};
  }
  static std::string Expected(const char* name) { return test::ReadWhole(Template()->path() / name); }
  bool UnitHolds(const std::string& line) const {
    return test::ReadWhole(dir / "unit" / "unit.zrc").find("\r\n" + line + "\r\n") != std::string::npos;
  }

  test::TempDir dir;
};

TEST_P(FaultTable, EndsInTimeTellsTheTruthAndLeavesNothingTorn) {
  const auto& [fault, operation] = GetParam();
  std::filesystem::copy(Template()->path(), dir.path(), std::filesystem::copy_options::recursive |
                                                           std::filesystem::copy_options::overwrite_existing);
  std::vector<std::string> options = {"--state", (dir / "unit").string()};
  for (std::string option : fault.options) options.push_back(option == "OBJECT:3:1000" ? std::string(ObjectOf(operation)) + ":3:1000" : option);
  if (fault.killed) options.push_back("--events");
  const Sides before = Now();
  test::SimProcess sim(options);
  ASSERT_FALSE(sim.pty().empty());
  std::vector<std::string> args;
  const std::string base = (dir / "b.zrc").string();
  switch (operation) {
    case Operation::Read:
      args = {"read", "--port", sim.pty(), base, "--tables", fault.killed ? "MENUS" : "SYSPARAM,MENU(1)"};
      break;
    case Operation::Write:
      args = {"write", "--force", "--port", sim.pty(), base, "--tables", fault.killed ? "MENUS,MsgTable(2)" : "SYSPARAM,MENU(1),MsgTable(2)",
              "--replace-files", "yes", "--delete-files", "no"};
      break;
    case Operation::Upload:
      args = {"upload", "--port", sim.pty(), "--object", "2003", (dir / (fault.killed ? "long.wav" : "m.wav")).string()};
      break;
    case Operation::Download:
      std::filesystem::create_directories(dir / "down");
      args = {"download", "--port", sim.pty(), "--object", "2001", (dir / "down").string()};
      break;
  }
  // A killed unit dies in the middle of the run: a few menus into a read or a write, or as
  // a file transfer begins.
  std::thread killer;
  const std::pair<const char*, int> underWay[] = {{"geto 50", 3}, {"seto 50", 3}, {"ul ", 1}, {"dl ", 1}};
  const auto [event, count] = underWay[static_cast<int>(operation)];
  if (fault.killed) killer = std::thread([&sim, event = event, count = count] {
    EXPECT_TRUE(sim.WaitFor(event, count)) << event;
    sim.Kill();
  });
  // The time bound: a run that has not ended by itself in two minutes is stopped and failed.
  std::vector<std::string> bounded = {"-s", "KILL", "120", ZRTOOL_PATH};
  bounded.insert(bounded.end(), args.begin(), args.end());
  const test::ToolResult run = test::RunTool("timeout", bounded);
  if (killer.joinable()) killer.join();
  ASSERT_NE(run.exit, 137) << "did not end by itself";
  ASSERT_NE(run.exit, 124) << "did not end by itself";
  const std::string said = run.out + run.err;
  const Outcome outcome = ExpectedOutcome(fault, operation);
  if (outcome == Outcome::Done) { EXPECT_EQ(run.exit, 0) << said; }
  if (outcome == Outcome::Fails) { EXPECT_NE(run.exit, 0) << said; }
  const bool done = run.exit == 0;
  if (!done) { EXPECT_EQ(said.find("успешно"), std::string::npos) << said; }

  const Sides after = Now();
  switch (operation) {
    case Operation::Read:
      EXPECT_EQ(after.unitFiles, before.unitFiles);
      EXPECT_EQ(after.local, before.local);
      if (done) {
        EXPECT_EQ(Zrtool({"get", base, "SYSPARAM", "DTMFLenMs"}).out, "120\n");
        EXPECT_EQ(Zrtool({"get", base, "MENU(1)", "Desc"}).out, "'Unit'\n");
      } else {
        EXPECT_EQ(after.base, before.base);  // nothing half-read reaches the file
      }
      break;
    case Operation::Write:
      EXPECT_EQ(after.base, before.base);
      EXPECT_EQ(after.local, before.local);
      if (done) {
        EXPECT_TRUE(UnitHolds("DTMFLenMs=90"));
        EXPECT_TRUE(UnitHolds("Desc='Local'"));
        EXPECT_EQ(after.unitFiles.count("2002/local.zrm"), 1u);
      }
      // A unit the line failed may hold part of the run: never a part of a file.
      for (const auto& [name, bytes] : after.unitFiles) {
        if (!before.unitFiles.count(name)) { EXPECT_EQ(name, "2002/local.zrm"); }
      }
      if (after.unitFiles.count("2002/local.zrm") && !fault.tearsFiles) {
        EXPECT_TRUE(after.unitFiles.at("2002/local.zrm") == Expected("m.zrm"));
      }
      // The file replaced is there until its successor is, or the run names its loss.
      if (!after.unitFiles.count("2002/local.zrm") && !after.unitFiles.count("2002/old.zrm")) {
        EXPECT_NE(said.find("файл удалён без замены: MsgTable(2): old.zrm"), std::string::npos) << said;
      }
      if (done) { EXPECT_EQ(after.unitFiles.count("2002/old.zrm"), 0u); }
      EXPECT_EQ(said.find("Заменить?"), std::string::npos) << said;  // the option answered it
      break;
    case Operation::Upload:
      EXPECT_EQ(after.base, before.base);
      EXPECT_EQ(after.unitBase, before.unitBase);
      if (done) {
        EXPECT_EQ(after.unitFiles.size(), before.unitFiles.size() + 1);
        ASSERT_EQ(after.unitFiles.count("2003/m.zrm"), 1u);
        EXPECT_TRUE(after.unitFiles.at("2003/m.zrm") == Expected("m.zrm"));
      } else if (!fault.tearsFiles) {
        EXPECT_EQ(after.unitFiles, before.unitFiles);  // no torn file arrives
      }
      break;
    case Operation::Download: {
      EXPECT_EQ(after.unitFiles, before.unitFiles);
      EXPECT_EQ(after.base, before.base);
      const Files got = Snapshot(dir / "down");
      if (done) {
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got.begin()->first, "long.wav");
        EXPECT_TRUE(got.begin()->second == Expected("long-back.wav"));
      } else {
        EXPECT_TRUE(got.empty()) << got.begin()->first;  // no partial file is left
      }
      break;
    }
  }
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::string RowName(const ::testing::TestParamInfo<std::tuple<Fault, Operation>>& info) {
  std::string name = std::string(std::get<0>(info.param).name) + "_" + Name(std::get<1>(info.param));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTable,
                         ::testing::Combine(::testing::ValuesIn(kFaults),
                                            ::testing::Values(Operation::Read, Operation::Write, Operation::Upload,
                                                              Operation::Download)),
                         RowName);

}  // namespace
}  // namespace zr
