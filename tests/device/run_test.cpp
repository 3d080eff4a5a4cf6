// Read and write runs against the in-process simulated unit.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <set>

#include "audio/convert.h"
#include "storage/temp_folder.h"
#include "collect_reporter.h"
#include "device/run.h"
#include "session/history.h"
#include "session/unit_runs.h"
#include "model/base.h"
#include "model/marks.h"
#include "run_tool.h"
#include "sim_fixture.h"
#include "wav_bytes.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// Stands in for the window: it keeps whatever a run reports, so a test can compare rows, statuses
// and panels afterwards.
class RecordingView : public RunView {
 public:
  void ShowRows(const std::vector<std::string>& texts) override {
    rows = texts;
    // One empty status per row. SetStatus indexes without a bounds check, so the rows must be
    // shown before the first status arrives; a status still empty at the end belongs to a row that
    // was given none.
    statuses.assign(texts.size(), "");
  }
  void SelectRow(int) override {}
  void SetStatus(int row, const std::string& status) override { statuses[row] = status; }
  void SetPanel(RunPanel panel, const std::string& text) override { panels[static_cast<int>(panel)] = text; }
  void SetState(RunState s) override { states.push_back(s); }
  void DeviceInfoChanged() override { ++deviceInfoReads; }
  void SetProgress(int row, int percent) override {
    progress.emplace_back(row, percent);
    // Called from inside the run, after the pair is stored, which lets a test act in the middle of
    // a transfer.
    if (onProgress) onProgress(row, percent);
  }
  std::function<void(int, int)> onProgress;

  std::vector<std::string> rows, statuses;
  // Indexed by the integer value of RunPanel. The tests read index 1, where the closing summary of
  // a run appears.
  std::string panels[3];
  std::vector<RunState> states;
  int deviceInfoReads = 0;
  std::vector<std::pair<int, int>> progress;
};

// Walks the tree depth first and keeps the tables without children, in tree order, so row n of a
// menu run is MENU(n). The entries point into the base, which must outlive them.
std::vector<RunEntry> Leaves(ZR_TABLE& table) {
  std::vector<RunEntry> out;
  const auto children = table.TreeChildren();
  if (children.empty()) out.push_back({table.GetDescription(), &table});
  for (ZR_TABLE* child : children) {
    auto more = Leaves(*child);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// A 16-bit mono sine at 8000 samples a second. The pitch divides the sample index, so a larger one
// sounds lower: 5.0 gives a period of about 31 samples, near 255 Hz. The amplitude of 6000 stays
// well inside int16_t.
std::string WavBytes(int seconds, double pitch) {
  std::vector<int16_t> samples;
  for (int i = 0; i < 8000 * seconds; ++i) samples.push_back(static_cast<int16_t>(6000 * std::sin(i / pitch)));
  return test::Wav16(8000, 1, samples);
}

// What the unit's codec makes of a WAV file: encoded, carried in whole 16-bit words by
// the file transfer, and decoded again.
std::string ThroughCodec(const std::string& wav) {
  std::string unit, back;
  {
    // The block ends the life of the first OutStream before its bytes are trimmed and read back.
    InStream in(reinterpret_cast<const uint8_t*>(wav.data()), wav.size());
    OutStream out(&unit);
    ConvertSound(in, out, SoundDirection::ToUnit, nullptr);
  }
  // Clearing the lowest bit rounds down to an even length: 4001 bytes become 4000 and the odd last
  // byte is dropped.
  unit.resize(unit.size() & ~size_t{1});
  InStream in(reinterpret_cast<const uint8_t*>(unit.data()), unit.size());
  OutStream out(&back);
  ConvertSound(in, out, SoundDirection::FromUnit, nullptr);
  // The stream is still alive when the result is returned, so what it holds back must be written
  // out first.
  out.Flush();
  return back;
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = BuildBase("b.zrc", DefaultDeviceType());
    messages = sim.dir / "b.messages";
    fs::create_directories(messages);
    ASSERT_EQ(sim.console.Login(), Outcome::Done);
  }
  OperationsRun MakeRun(RunMode mode, std::vector<RunEntry> entries) {
    RunRequest request;
    request.mode = mode;
    request.selection = std::move(entries);
    request.messageFolder = messages;
    request.tempFolder = temp.path();
    OperationsRun run(sim.console, view, *base, std::move(request));
    run.Show("COM1");
    return run;
  }
  ZR_TABLE& T(const std::string& name) { return *base->FindTable(name); }
  void PutLocal(const std::string& key, const std::string& name, const std::string& bytes) {
    fs::create_directories(messages / key);
    test::WriteBytes(messages / key / name, bytes);
  }
  int Count(const std::string& command) {
    std::lock_guard guard(sim.unit.unit.lock());
    return sim.unit.unit.commandCounts()[command];
  }

  test::SimFixture sim;
  test::CollectReporter reporter;
  std::unique_ptr<ZR_BASE> base;
  fs::path messages;
  TempFolder temp;
  RecordingView view;
};

TEST_F(RunTest, FullWriteThenFullReadGivesTheSameBaseAndFiles) {
  T("MENU(3)").FindField("Desc")->SetValue("Главное меню");
  T("PROFILES(2)").FindField("ActionTO")->SetValue("21123");
  T("EXTTABLE").FindField("ExtTable[1]")->SetValue("200-299");
  T("MAILBOX(2)").FindField("OwnerNum")->SetValue("215");
  T("MsgTable(5)").FindField("Desc")->SetValue("hello.wav");
  T("MAILBOX(2)").FindField("Greet")->SetValue("greet.wav");
  PutLocal("2005", "hello.wav", WavBytes(1, 5.0));
  PutLocal("60210", "greet.wav", WavBytes(2, 9.0));

  auto write = MakeRun(RunMode::Write, Leaves(*base));
  write.Start();
  EXPECT_EQ(write.state(), RunState::WriteComplete);
  EXPECT_EQ(view.panels[1], "Настройки записаны успешно");
  EXPECT_EQ(view.deviceInfoReads, 1);
  // The rows of the two files showed how far their transfer was.
  ASSERT_FALSE(view.progress.empty());
  std::set<int> rowsWithProgress;
  for (const auto& [row, percent] : view.progress) {
    rowsWithProgress.insert(row);
    EXPECT_TRUE(percent >= 0 && percent <= 100);
  }
  EXPECT_EQ(rowsWithProgress.size(), 2u);
  EXPECT_EQ(view.progress.back().second, 100);
  EXPECT_EQ(view.statuses[view.progress.back().first], "OK");

  auto copy = BuildBase("c.zrc", DefaultDeviceType());
  const fs::path copyMessages = sim.dir / "c.messages";
  fs::create_directories(copyMessages);
  RecordingView readView;
  RunRequest request;
  request.selection = Leaves(*copy);
  request.messageFolder = copyMessages;
  request.tempFolder = temp.path();
  OperationsRun read(sim.console, readView, *copy, std::move(request));
  read.Show("COM1");
  read.Start();
  ASSERT_EQ(read.state(), RunState::ReadComplete) << (sim.prompter.asked.empty() ? "" : sim.prompter.asked[0]);
  EXPECT_EQ(readView.panels[1], "Настройки прочитаны успешно (без проверки: каждая таблица прочитана один раз)");
  EXPECT_EQ(copy->FindTable("MENU(3)")->FindField("Desc")->GetValue(), "''");  // nothing before Ready
  session::TakeRead(read);
  for (const RunEntry& entry : Leaves(*base)) {
    const ZR_TABLE* other = copy->FindTable(entry.table->name);
    for (const auto& field : entry.table->fields) {
      EXPECT_EQ(other->FindField(field->key)->GetValue(), field->GetValue()) << entry.table->name << " " << field->key;
    }
  }
  EXPECT_TRUE(test::ReadWhole(copyMessages / "2005" / "hello.wav") == ThroughCodec(WavBytes(1, 5.0)));
  EXPECT_TRUE(test::ReadWhole(copyMessages / "60210" / "greet.wav") == ThroughCodec(WavBytes(2, 9.0)));
  // Ready applies through the tracked sets: the tables changed are marked.
  EXPECT_EQ(copy->FindTable("MENU(3)")->mark, mkChanged);
  EXPECT_EQ(copy->FindTable("MENU(4)")->mark, mkClear);
}

// A second write of the same base sends no message file: the unit holds each as its last
// snapshot says, and nobody is asked about them. A file changed since is sent, that one
// alone; asked to send the same ones too, the write sends all.
TEST_F(RunTest, ASecondWriteSendsOnlyTheFilesThatChanged) {
  base->deviceInfo->FindField("SerialNum")->SetValue("4403127");
  UnitHistory history(temp.path() / "history");
  std::vector<RunEntry> entries;
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "m" + std::to_string(n) + ".wav";
    T("MsgTable(" + std::to_string(n) + ")").FindField("Desc")->SetValue(name);
    PutLocal(std::to_string(2000 + n), name, WavBytes(1, 3.0 + n));
    entries.push_back({"", &T("MsgTable(" + std::to_string(n) + ")")});
  }
  sim.prompter.answers.assign(10, Answer::YesToAll);
  auto write = [&](bool sendSame) {
    OperationsRun run(sim.console, view, *base,
                      session::WriteRequest(entries, messages, temp.path(), {.sendSame = sendSame}, HeldFiles(history, "4403127")));
    run.Show("COM1");
    run.Start();
    EXPECT_EQ(run.state(), RunState::WriteComplete) << view.panels[static_cast<int>(RunPanel::Status)];
    EXPECT_TRUE(KeepSnapshot(history, run, *base, messages, 10));
    return view.panels[static_cast<int>(RunPanel::Status)];
  };
  write(false);
  EXPECT_EQ(Count("ul"), 3);
  const size_t asked = sim.prompter.asked.size();
  const std::string second = write(false);
  EXPECT_EQ(Count("ul"), 3);
  EXPECT_EQ(sim.prompter.asked.size(), asked);
  EXPECT_EQ(view.statuses, std::vector<std::string>(3, "OK, на устройстве та же запись"));
  EXPECT_NE(second.find("не отправлено файлов, которые на устройстве те же: 3"), std::string::npos) << second;

  PutLocal("2002", "m2.wav", WavBytes(1, 9.0));
  write(false);
  EXPECT_EQ(Count("ul"), 4);
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"OK, на устройстве та же запись", "OK", "OK, на устройстве та же запись"}));
  {
    std::lock_guard guard(sim.unit.unit.lock());
    EXPECT_EQ(sim.unit.unit.files()["2002"].name, "m2.zrm");
  }
  write(true);
  EXPECT_EQ(Count("ul"), 7);
}

TEST_F(RunTest, ASkippedTableMeansNothingIsApplied) {
  // Set on the unit's side alone; the local MENU(1) keeps its default of 0.
  sim.unit.unit.base().FindTable("MENU(1)")->FindField("MsgLng1")->type->SetValue("77");
  // A table the unit does not know answers "ERR 2" every time; the user skips it.
  T("TIMETABLE(0)").value = "399";
  sim.prompter.choices = {Choice::Skip};
  auto run = MakeRun(RunMode::Read, {{"меню 1", &T("MENU(1)")}, {"расписание 0", &T("TIMETABLE(0)")}});
  run.Start();
  EXPECT_EQ(run.state(), RunState::ReadPartly);
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"OK", "Ошибка"}));
  EXPECT_EQ(view.panels[1], "Ошибок при чтении: 1");
  // The prefix tells what the user was shown: "box:" takes a Choice, "query:" takes an Answer, and
  // "message:" is a notice that needs neither.
  EXPECT_EQ(sim.prompter.asked, std::vector<std::string>{"box:расписание 0: Неверный код объекта"});
  // The unit's 77 was read and its row says OK, yet the base still holds 0: Start by itself stores
  // nothing there.
  EXPECT_EQ(T("MENU(1)").FindField("MsgLng1")->GetValue(), "0");
}

TEST_F(RunTest, AValueListOfAnotherLengthIsAnErrorOfItsRow) {
  // The unit answers for menu 2 with another object's list, as a damaged blank would
  // shift one: never taken by position.
  T("MENU(2)").value = T("SYSPARAM").value;
  // One list is too long and the other too short: SYSPARAM has 79 values and MAILBOX(1) has 16,
  // where a menu takes 29.
  T("MENU(3)").value = T("MAILBOX(1)").value;
  auto run = MakeRun(RunMode::Read, {{"", &T("MENU(1)")}, {"", &T("MENU(2)")}, {"", &T("MENU(3)")}});
  run.Start();
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"OK", "Ошибка", "Ошибка"}));
  EXPECT_EQ(view.panels[1], "Ошибок при чтении: 2");
  ASSERT_EQ(sim.prompter.asked.size(), 2u);
  // With position 0, rfind can match only at the very start, so a result of 0 means that the text
  // begins with these words.
  EXPECT_EQ(sim.prompter.asked[0].rfind("message:MENU(2) (", 0), 0u) << sim.prompter.asked[0];
  EXPECT_NE(sim.prompter.asked[0].find("неверное число значений в ответе устройства: 79 вместо 29"), std::string::npos)
      << sim.prompter.asked[0];
  EXPECT_NE(sim.prompter.asked[1].find(": 16 вместо 29"), std::string::npos) << sim.prompter.asked[1];
  EXPECT_EQ(Count("geto"), 1 + 3 + 3);  // a damaged list is read again before it counts as an error
}

TEST_F(RunTest, ReadWithoutMessagesSendsNoDownload) {
  auto run = MakeRun(RunMode::Read, {{"сообщение 1", &T("MsgTable(1)")}, {"ящик 1", &T("MAILBOX(1)")}});
  run.request.loadMessages = false;
  run.Start();
  EXPECT_EQ(run.state(), RunState::ReadComplete);
  EXPECT_EQ(Count("dl"), 0);
  run.request.loadMessages = true;
  run.Start();
  EXPECT_EQ(Count("dl"), 0);  // the values say the unit has no file: nothing to ask for
  sim.unit.unit.PutFile("2001", "A.ZRM", std::string(64, '\0'));
  run.Start();
  EXPECT_EQ(Count("dl"), 1);
  // The file read joins the message folder together with the values, at "Готово".
  EXPECT_FALSE(fs::exists(messages / "2001" / "A.wav"));
  ASSERT_EQ(run.state(), RunState::ReadComplete);
  EXPECT_TRUE(session::TakeRead(run));
  EXPECT_TRUE(fs::exists(messages / "2001" / "A.wav"));
  EXPECT_EQ(T("MsgTable(1)").FindField("Desc")->GetValue(), "A.wav");
}

// A studio recording the unit holds as it was sent stays untouched by a read: the
// unit's 8 kHz copy replaces only a file it differs from.
TEST_F(RunTest, AReadKeepsARecordingTheUnitHoldsAsSent) {
  std::vector<int16_t> stereo;
  for (int i = 0; i < 44100; ++i) {
    stereo.push_back(static_cast<int16_t>(5000 * std::sin(i / 7.0)));
    stereo.push_back(static_cast<int16_t>(3000 * std::sin(i / 11.0)));
  }
  const std::string studio = test::Wav16(44100, 2, stereo);
  std::string form;
  {
    InStream in(reinterpret_cast<const uint8_t*>(studio.data()), studio.size());
    OutStream out(&form);
    ASSERT_EQ(ConvertSound(in, out, SoundDirection::ToUnit, nullptr), kSoundOk);
  }
  form.resize(form.size() & ~size_t{1});  // what the transfer kept
  for (const bool same : {true, false}) {
    SCOPED_TRACE(same);
    PutLocal("2001", "hello.wav", studio);
    sim.unit.unit.PutFile("2001", "hello.zrm", same ? form : std::string(form.size(), '\x11'));
    auto run = MakeRun(RunMode::Read, {{"сообщение 1", &T("MsgTable(1)")}});
    run.Start();
    ASSERT_EQ(run.state(), RunState::ReadComplete);
    EXPECT_TRUE(session::TakeRead(run));
    EXPECT_EQ(T("MsgTable(1)").FindField("Desc")->GetValue(), "hello.wav");
    const std::string now = test::ReadWhole(messages / "2001" / "hello.wav");
    EXPECT_EQ(now == studio, same);
    if (!same) { EXPECT_EQ(now.substr(24, 4), std::string("\x40\x1f\0\0", 4)); }  // the unit's 8000 Hz
  }
}

TEST_F(RunTest, AFailedOrStoppedReadLeavesTheMessageFolderByteIdentical) {
  PutLocal("2001", "A.wav", "old recording");
  PutLocal("2002", "B.wav", "kept");
  sim.unit.unit.PutFile("2001", "A.ZRM", std::string(64, '\0'));
  sim.unit.unit.PutFile("2002", "B.ZRM", std::string(64, '\0'));
  // Message 1 comes down, message 2's download fails and the user stops the run.
  T("MsgTable(3)").value = "399";
  // The unit does not know code 399, so the second table fails and the user is asked; Stop then
  // ends the run with one row done.
  sim.prompter.choices = {Choice::Stop};
  {
    // The run lives in its own block so that its destructor has finished before the directory is
    // searched for leftovers.
    auto run = MakeRun(RunMode::Read, {{"", &T("MsgTable(1)")}, {"", &T("MsgTable(3)")}});
    run.Start();
    // One download did take place, so the old recording below survived although a new one had
    // already arrived.
    EXPECT_EQ(Count("dl"), 1);
    EXPECT_EQ(run.state(), RunState::ReadPartly);
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"OK", "Ошибка"}));
    EXPECT_EQ(test::ReadWhole(messages / "2001" / "A.wav"), "old recording");
    EXPECT_EQ(test::ReadWhole(messages / "2002" / "B.wav"), "kept");
  }
  // Nothing is left beside the folder either, once the run is gone.
  for (const auto& entry : fs::directory_iterator(sim.dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".reading"), std::string::npos) << entry.path();
  }
}

TEST_F(RunTest, AMessageFolderThatCannotBeMadeStopsTheReadBeforeTheUnitIsAsked) {
  test::WriteBytes(sim.dir / "file", "x");
  auto run = MakeRun(RunMode::Read, {{"", &T("MsgTable(1)")}});
  run.request.messageFolder = sim.dir / "file" / "b.messages";
  run.Start();
  EXPECT_EQ(Count("geto"), 0);
  EXPECT_EQ(run.state(), RunState::Idle);
  ASSERT_EQ(sim.prompter.asked.size(), 1u);
  EXPECT_EQ(sim.prompter.asked[0].rfind("message:Невозможно создать папку: " + (sim.dir / "file" / "b.messages").string(), 0), 0u)
      << sim.prompter.asked[0];
}

TEST_F(RunTest, AValueTheBaseRefusesIsAnErrorOfItsTableAndIsNotApplied) {
  // A unit whose menu 2 holds a language message beyond what this program takes.
  {
    // The unit serves from this base, so it is changed under the unit's lock.
    std::lock_guard guard(sim.unit.unit.lock());
    ZR_RECORD& field = *sim.unit.unit.base().FindTable("MENU(2)")->FindField("MsgLng1");
    // Raises the limit on the unit's side alone, so 777 is accepted there while the local field
    // keeps its own range and refuses it. The cast to a reference throws if the field is no
    // ZR_INT.
    dynamic_cast<ZR_INT&>(*field.type).maximum = 999;
    ASSERT_TRUE(field.SetValue("777"));
  }
  auto run = MakeRun(RunMode::Read, {{"", &T("MENU(1)")}, {"", &T("MENU(2)")}});
  run.Start();
  // The list has the right length and the unit reported no error; the refusal comes from checking
  // the value against the local field while the read is still going on.
  EXPECT_EQ(run.state(), RunState::ReadPartly);
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"OK", "Ошибка"}));
  EXPECT_EQ(view.panels[1], "Ошибок при чтении: 1");
  ASSERT_EQ(sim.prompter.asked.size(), 1u);
  EXPECT_EQ(sim.prompter.asked[0].rfind("message:MENU(2) (", 0), 0u) << sim.prompter.asked[0];
  EXPECT_NE(sim.prompter.asked[0].find("MsgLng1"), std::string::npos) << sim.prompter.asked[0];
  EXPECT_TRUE(reporter.messages.empty());  // nothing reached the open base
}

TEST_F(RunTest, CancelEndsTheWriteAndTheDeviceInformationIsStillRead) {
  T("MsgTable(1)").FindField("Desc")->SetValue("m.wav");
  PutLocal("2001", "m.wav", WavBytes(1, 4.0));
  sim.unit.unit.PutFile("2001", "OLD.ZRM", "xx");
  // The unit holds a file for message 1 and the base names another, so the run asks whether to
  // replace it, and that question gets the Cancel.
  sim.prompter.answers = {Answer::Cancel};
  auto run = MakeRun(RunMode::Write, {{"", &T("MsgTable(1)")}, {"", &T("MENU(0)")}});
  run.Start();
  // Neither row gets a status: the first was given up at its question and the second was not
  // started. Both count as not processed.
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Count("seto"), 0);
  EXPECT_EQ(view.deviceInfoReads, 1);
  // Nothing was written: not a success.
  EXPECT_EQ(run.state(), RunState::Idle);
  EXPECT_EQ(view.panels[1], "Ошибок при записи: 0, не обработано: 2");
}

TEST_F(RunTest, AFileTheBaseNamesButTheFolderLacksIsAnErrorOfItsRow) {
  T("MsgTable(1)").FindField("Desc")->SetValue("gone.wav");
  T("MAILBOX(1)").FindField("Greet")->SetValue("hello.wav");
  // The unit has a file for message 1, so a replacement would normally be asked about. With no
  // local file to send, the run neither asks nor deletes, and the unit keeps what it has.
  sim.unit.unit.PutFile("2001", "OLD.ZRM", "xx");
  auto run = MakeRun(RunMode::Write, {{"", &T("MsgTable(1)")}, {"", &T("MAILBOX(1)")}, {"", &T("MENU(0)")}});
  run.Start();
  // The first two rows fail by themselves and the run goes on to MENU(0) without asking the user.
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"нет файла: gone.wav", "нет файла: hello.wav", "OK"}));
  EXPECT_EQ(view.panels[1], "Ошибок при записи: 2");
  EXPECT_EQ(run.state(), RunState::Idle);
  EXPECT_EQ(Count("ul"), 0);
  EXPECT_EQ(Count("del"), 0);
  EXPECT_TRUE(sim.prompter.asked.empty());
}

TEST_F(RunTest, FilesKeptByTheAnswersAreNamed) {
  T("MsgTable(1)").FindField("Desc")->SetValue("m.wav");
  PutLocal("2001", "m.wav", WavBytes(1, 4.0));
  sim.unit.unit.PutFile("2001", "OLD.ZRM", "xx");
  sim.unit.unit.PutFile("2002", "GONE.ZRM", "xx");
  // The first No answers a replacement, as message 1 has a file on both sides; the second answers
  // a deletion, as MsgTable(2) names none. The values are written either way, hence "OK" in both
  // statuses.
  sim.prompter.answers = {Answer::No, Answer::No};
  auto run = MakeRun(RunMode::Write, {{"", &T("MsgTable(1)")}, {"", &T("MsgTable(2)")}});
  run.Start();
  EXPECT_EQ(view.statuses, (std::vector<std::string>{"OK, файл не заменён", "OK, файл не удалён"}));
  EXPECT_EQ(run.keptFiles(), (std::vector<std::string>{"MsgTable(1): OLD.ZRM (файл не заменён)",
                                                        "MsgTable(2): GONE.ZRM (файл не удалён)"}));
}

// A run over every menu against a unit with a fault, logged in.
struct MenusRun {
  MenusRun(const sim::Faults& faults, RunMode mode) : sim(faults) {
    loggedIn = sim.console.Login() == Outcome::Done;
    run.request.mode = mode;
    run.request.selection = Leaves(*base->FindTable("MENUS"));
    run.request.tempFolder = sim.dir.path();
    run.Show("COM1");
  }
  test::SimFixture sim;
  bool loggedIn = false;
  std::unique_ptr<ZR_BASE> base = BuildBase("b.zrc", DefaultDeviceType());
  RecordingView view;
  OperationsRun run{sim.console, view, *base, {}};
};

void FileRulesAndRememberedAnswers(test::SimFixture& sim, ZR_BASE& base, OperationsRun& run, bool keepFiles) {
  auto T = [&](const std::string& name) -> ZR_TABLE& { return *base.FindTable(name); };
  const fs::path messages = sim.dir / "m.messages";
  auto PutLocal = [&](const std::string& key, const std::string& name, const std::string& bytes) {
    fs::create_directories(messages / key);
    test::WriteBytes(messages / key / name, bytes);
  };
  auto Count = [&](const std::string& command) {
    std::lock_guard guard(sim.unit.unit.lock());
    return sim.unit.unit.commandCounts()[command];
  };
  const std::string wav = WavBytes(1, 4.0);
  // Message 1: files on both sides; 2: both sides; 3: only on the unit; 4: only local;
  // 5: on neither side.
  for (int n : {1, 2, 4}) T("MsgTable(" + std::to_string(n) + ")").FindField("Desc")->SetValue("m.wav");
  for (int n : {1, 2, 4}) PutLocal(std::to_string(2000 + n), "m.wav", wav);
  for (int n : {1, 2, 3}) sim.unit.unit.PutFile(std::to_string(2000 + n), "OLD.ZRM", std::string(100, 'x'));
  sim.prompter.answers = {Answer::YesToAll, Answer::No};
  std::vector<RunEntry> entries;
  for (int n = 1; n <= 5; ++n) entries.push_back({"", &T("MsgTable(" + std::to_string(n) + ")")});
  run.request.selection = entries;
  run.request.messageFolder = messages;
  run.Show("COM1");
  run.Start();
  EXPECT_EQ(run.state(), RunState::WriteComplete);
  EXPECT_EQ(sim.prompter.asked, (std::vector<std::string>{
                                    "query:сообщение 1 : m.wav: Файл уже существует. Заменить?",
                                    "query:сообщение 3 : -: Файл уже существует. Удалить?"}));
  // A replaced file is sent before the old one goes; a unit that refuses it gets the
  // delete, then the file again.
  EXPECT_EQ(Count("ul"), keepFiles ? 5 : 3);
  EXPECT_EQ(Count("del"), keepFiles ? 2 : 0);
  std::lock_guard guard(sim.unit.unit.lock());
  auto& files = sim.unit.unit.files();
  EXPECT_EQ(files["2001"].name, "m.zrm");   // replaced
  EXPECT_EQ(files["2002"].name, "m.zrm");   // replaced without a question
  EXPECT_EQ(files["2003"].name, "OLD.ZRM");  // "Нет": kept
  EXPECT_EQ(files["2004"].name, "m.zrm");   // uploaded
  EXPECT_EQ(files.count("2005"), 0u);
}

TEST(RunFiles, FileRulesAndRememberedAnswers) {
  // A unit that replaces a file it holds, and one that refuses a second file (ERR 15)
  // until the first is deleted.
  for (const bool keepFiles : {false, true}) {
    sim::Faults faults;
    faults.keepFiles = keepFiles;
    MenusRun m(faults, RunMode::Write);
    ASSERT_TRUE(m.loggedIn);
    auto& [sim, loggedIn, base, view, run] = m;
    FileRulesAndRememberedAnswers(sim, *base, run, keepFiles);
  }
}

// A stop during the file that replaces one on the unit: the unit keeps its old file, or,
// where it had to be deleted first, the row and the summary name the file it lost.
TEST(RunFiles, AStoppedReplacementLeavesTheOldFileOrNamesItsLoss) {
  for (const bool keepFiles : {false, true}) {
    SCOPED_TRACE(keepFiles);
    sim::Faults faults;
    faults.keepFiles = keepFiles;
    MenusRun m(faults, RunMode::Write);
    ASSERT_TRUE(m.loggedIn);
    auto& sim = m.sim;
    auto& base = m.base;
    auto& view = m.view;
    auto& run = m.run;
    const fs::path messages = sim.dir / "m.messages";
    fs::create_directories(messages / "2001");
    test::WriteBytes(messages / "2001" / "m.wav", WavBytes(3, 4.0));
    base->FindTable("MsgTable(1)")->FindField("Desc")->SetValue("m.wav");
    const std::string old(4000, 'x');
    sim.unit.unit.PutFile("2001", "OLD.ZRM", old);
    sim.prompter.answers = {Answer::Yes};
    view.onProgress = [&](int, int percent) {
      if (percent > 0 && percent < 100) sim.link.RequestStop();
    };
    run.request.selection = {{"сообщение 1", base->FindTable("MsgTable(1)")}, {"меню 0", base->FindTable("MENU(0)")}};
    run.request.messageFolder = messages;
    run.Show("COM1");
    run.Start();
    EXPECT_EQ(run.state(), RunState::Idle);
    EXPECT_EQ(view.panels[1].find("успешно"), std::string::npos) << view.panels[1];
    std::lock_guard guard(sim.unit.unit.lock());
    auto& files = sim.unit.unit.files();
    if (!keepFiles) {
      ASSERT_EQ(files.count("2001"), 1u);
      EXPECT_EQ(files["2001"].name, "OLD.ZRM");
      EXPECT_EQ(test::ReadWhole(files["2001"].path), old);
      EXPECT_TRUE(run.lostFiles().empty());
      EXPECT_EQ(view.panels[1], "Ошибок при записи: 0, не обработано: 2");
    } else {
      EXPECT_EQ(files.count("2001"), 0u);
      EXPECT_EQ(view.statuses[0], "файл удалён, новый не записан: OLD.ZRM");
      EXPECT_EQ(run.lostFiles(), std::vector<std::string>{"MsgTable(1): OLD.ZRM"});
      EXPECT_EQ(view.panels[1],
                "Ошибок при записи: 1, не обработано: 1, файл удалён без замены: MsgTable(1): OLD.ZRM");
    }
  }
}

TEST(RunStop, ADeadLineEndsTheRunAfterThreeUnansweredTables) {
  sim::Faults dead;
  dead.cutAfterBytes = 60;  // the line dies about when the login is done
  MenusRun m(dead, RunMode::Write);
  ASSERT_TRUE(m.loggedIn);
  auto& [sim, loggedIn, base, view, run] = m;
  sim.prompter.choices.assign(20, Choice::Skip);
  run.Start();
  int failed = 0, notReached = 0;
  for (RowResult result : run.results()) {
    failed += result == RowResult::Failed;
    notReached += result == RowResult::NotReached;
  }
  EXPECT_EQ(failed, 3);  // three tables without an answer, and the run ends
  EXPECT_GT(notReached, 80);
  EXPECT_EQ(sim.prompter.asked.back(), std::string("message:") + kUnitSilentMessage);
  EXPECT_EQ(view.deviceInfoReads, 0);
  EXPECT_EQ(view.panels[1], "Ошибок при записи: " + std::to_string(failed) + ", не обработано: " + std::to_string(notReached) +
                                ", данные о системе не прочитаны");
}

TEST(RunStop, StopEndsAReadAndCountsTheRestAsErrors) {
  // A unit slow enough that the stop surely comes before the last table.
  sim::Faults slow;
  slow.replyDelayMs = 10;
  MenusRun m(slow, RunMode::Read);
  ASSERT_TRUE(m.loggedIn);
  auto& sim = m.sim;
  auto& view = m.view;
  auto& run = m.run;
  std::thread stopper([&] {
    for (int i = 0; i < 1000; ++i) {
      {
        std::lock_guard guard(sim.unit.unit.lock());
        if (sim.unit.unit.commandCounts()["geto"] >= 5) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sim.link.RequestStop();
  });
  run.Start();
  stopper.join();
  EXPECT_EQ(run.state(), RunState::ReadPartly);
  // The tables never tried are not errors: they are counted apart.
  const int count = static_cast<int>(run.request.selection.size());
  int done = 0;
  for (RowResult result : run.results()) done += result == RowResult::Done;
  EXPECT_GE(done, 4);
  EXPECT_LT(done, count);
  EXPECT_EQ(view.panels[1], "Ошибок при чтении: 0, не обработано: " + std::to_string(count - done));
  EXPECT_EQ(sim.prompter.asked.back(), "message:Передача прервана пользователем");
}

TEST(RunVerify, AWriteReadsBackEveryTableAndNamesTheOneTheUnitChanged) {
  for (const bool verify : {true, false}) {
    sim::Faults faults;
    faults.alter["502"] = {"Desc", "'Склад'"};  // the unit keeps another name for menu 2
    MenusRun m(faults, RunMode::Write);
    ASSERT_TRUE(m.loggedIn);
    auto& [sim, loggedIn, base, view, run] = m;
    run.request.verify = verify;
    run.Start();
    std::lock_guard guard(sim.unit.unit.lock());
    // Besides the device information, which every write reads back.
    EXPECT_EQ(view.deviceInfoReads, 1);
    EXPECT_EQ(sim.unit.unit.commandCounts()["geto"] - 1, verify ? 100 : 0);
    if (!verify) {
      EXPECT_EQ(view.panels[1], "Настройки записаны успешно");  // what verifying is for
      continue;
    }
    for (size_t row = 0; row < view.statuses.size(); ++row) {
      EXPECT_EQ(view.statuses[row], row == 2 ? "Не совпадает" : "OK") << row;
    }
    EXPECT_EQ(view.panels[1], "Ошибок при записи: 1, не совпадает: 1");
    EXPECT_EQ(run.state(), RunState::Idle);
  }
}

TEST(RunVerify, AFileTheUnitCutShortIsCaught) {
  for (const int64_t cut : {0, 100}) {
    sim::Faults faults;
    faults.truncateFiles = cut;
    MenusRun m(faults, RunMode::Write);
    ASSERT_TRUE(m.loggedIn);
    auto& [sim, loggedIn, base, view, run] = m;
    const fs::path messages = sim.dir / "m.messages";
    fs::create_directories(messages / "2005");
    test::WriteBytes(messages / "2005" / "hello.wav", WavBytes(1, 5.0));
    base->FindTable("MsgTable(5)")->FindField("Desc")->SetValue("hello.wav");
    run.request.selection = {{"сообщение 5", base->FindTable("MsgTable(5)")}};
    run.request.messageFolder = messages;
    run.request.verify = true;
    run.Show("COM1");
    run.Start();
    EXPECT_EQ(view.statuses, std::vector<std::string>{cut ? "Не совпадает" : "OK"}) << cut;
    if (!cut) { EXPECT_EQ(view.panels[1], "Настройки записаны успешно, проверено: 0 таблиц, 1 файл"); }
  }
}

// The unit's room is checked before the first byte: the files to send, less the ones
// they replace, against the free space it reports.
TEST(RunRoom, AWriteThatCannotFitIsRefusedBeforeTheFirstByte) {
  sim::Faults small;
  small.capacityBytes = 100000;  // 25 s of recording
  MenusRun m(small, RunMode::Write);
  ASSERT_TRUE(m.loggedIn);
  auto& sim = m.sim;
  auto& base = m.base;
  auto& view = m.view;
  auto& run = m.run;
  const fs::path messages = sim.dir / "m.messages";
  run.request.messageFolder = messages;
  auto attach = [&](int seconds) {
    run.request.selection.clear();
    for (int n : {5, 6}) {
      fs::create_directories(messages / std::to_string(2000 + n));
      const std::string name = "m" + std::to_string(n) + "-" + std::to_string(seconds) + ".wav";
      test::WriteBytes(messages / std::to_string(2000 + n) / name, WavBytes(seconds, 5.0));
      ZR_TABLE* table = base->FindTable("MsgTable(" + std::to_string(n) + ")");
      table->FindField("Desc")->SetValue(name);
      run.request.selection.push_back({table->name, table});
    }
    run.Show("COM1");
  };
  const struct {
    int seconds;  // each of the two files
    bool fits;
    const char* why;
  } steps[] = {
      {14, false, "28 s into an empty unit of 25 s"},
      {5, true, "10 s into the empty unit"},
      {11, true, "22 s with 15 s free: fits because the 10 s there are replaced"},
      {13, false, "26 s, even with the 22 s there replaced"},
  };
  sim.prompter.answers.assign(10, Answer::YesToAll);
  for (const auto& step : steps) {
    attach(step.seconds);
    int uploads, writes;
    {
      std::lock_guard guard(sim.unit.unit.lock());
      uploads = sim.unit.unit.commandCounts()["ul"];
      writes = sim.unit.unit.commandCounts()["seto"];
    }
    const size_t messagesBefore = sim.prompter.asked.size();
    run.Start();
    std::lock_guard guard(sim.unit.unit.lock());
    const bool written = sim.unit.unit.commandCounts()["ul"] > uploads;
    if (!step.fits) {
      EXPECT_FALSE(written) << step.why;
      EXPECT_EQ(sim.unit.unit.commandCounts()["seto"], writes) << step.why;
      ASSERT_GT(sim.prompter.asked.size(), messagesBefore);
      EXPECT_EQ(sim.prompter.asked.back().rfind("message:Недостаточно места на устройстве: нужно 0 мин. ", 0), 0u)
          << sim.prompter.asked.back();
      EXPECT_NE(sim.prompter.asked.back().find(", свободно 0 мин."), std::string::npos);
      EXPECT_EQ(view.panels[1], "Ошибок при записи: 0, не обработано: 2") << step.why;
    } else {
      EXPECT_TRUE(written) << step.why;
      EXPECT_EQ(view.panels[1], "Настройки записаны успешно") << step.why;
    }
  }
}

// Over a noisy line a verified read either takes the unit's values exactly or names the
// row it could not read alike twice.
TEST(RunVerify, VerifiedReadsOverANoisyLineAreExactOrSaySo) {
  int named = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    sim::Faults noisy;
    noisy.bitErrorRate = 1e-4;
    noisy.seed = seed;
    MenusRun m(noisy, RunMode::Read);
    if (!m.loggedIn) continue;  // the noise hit the login itself
    auto& [sim, loggedIn, base, view, run] = m;
    for (int n = 0; n < 100; ++n) {
      // Values unlike the defaults, so that a damaged digit shows.
      ZR_TABLE& menu = *sim.unit.unit.base().FindTable("MENU(" + std::to_string(n) + ")");
      menu.FindField("MsgLng1")->type->SetValue(std::to_string(100 + n));
      menu.FindField("ActionTO")->type->SetValue("21" + std::to_string(300 + n));
    }
    run.request.selection.resize(12);
    run.Show("COM1");
    run.request.verify = true;
    sim.prompter.choices.assign(50, Choice::Skip);
    run.Start();
    run.ApplyValues();
    for (size_t row = 0; row < run.request.selection.size(); ++row) {
      const ZR_TABLE& read = *run.request.selection[row].table;
      if (run.results()[row] != RowResult::Done) {
        EXPECT_TRUE(view.statuses[row] == "Не совпадает" || view.statuses[row] == "Ошибка" ||
                    view.statuses[row] == "Пропущено" || view.statuses[row].empty())
            << view.statuses[row];
        ++named;
        continue;
      }
      std::lock_guard guard(sim.unit.unit.lock());
      const ZR_TABLE& held = *sim.unit.unit.base().FindTable(read.name);
      EXPECT_EQ(read.ComposeValues(), held.ComposeValues()) << "seed " << seed << " " << read.name;
    }
  }
  RecordProperty("rows named", named);
}

// However late the unit answers, no reply is taken for a command it does not answer: a
// table read holds the unit's values, a table written "OK" is held by the unit, and the
// device information read back is the unit's. Delays below, around and past the time-out,
// each with jitter; the unit becomes slow after the login.
struct DelayCase {
  int delayMs, jitterMs;
  RunMode mode;
  bool verify;
};

class ReplyDelays : public ::testing::TestWithParam<DelayCase> {};

TEST_P(ReplyDelays, NoReplyIsTakenForAnotherCommand) {
  const DelayCase c = GetParam();
  sim::Faults faults;
  faults.replyJitterMs = std::min(c.jitterMs, 300);  // the login is answered in time
  faults.seed = static_cast<uint32_t>(c.delayMs + c.jitterMs);
  MenusRun m(faults, c.mode);
  ASSERT_TRUE(m.loggedIn);
  auto& [sim, loggedIn, base, view, run] = m;
  const int tables = 3;
  {
    std::lock_guard guard(sim.unit.unit.lock());
    for (int n = 0; n < tables; ++n) {
      sim.unit.unit.base().FindTable("MENU(" + std::to_string(n) + ")")->FindField("Desc")->type->SetValue(
          "'U" + std::to_string(n) + "'");
      base->FindTable("MENU(" + std::to_string(n) + ")")->FindField("Desc")->SetValue("L" + std::to_string(n));
    }
    sim.unit.unit.base().deviceInfo->FindField("SerialNum")->type->SetValue("4711");
  }
  run.request.selection.resize(tables);
  run.request.verify = c.verify;
  run.Show("COM1");
  sim.prompter.choices.assign(12, Choice::Skip);  // then "Остановить", as zrtool does
  sim.unit.unit.replyDelayMs = c.delayMs;
  run.Start();
  sim.unit.unit.replyDelayMs = 0;
  run.ApplyValues();
  std::lock_guard guard(sim.unit.unit.lock());
  int done = 0;
  for (int n = 0; n < tables; ++n) {
    if (run.results()[n] != RowResult::Done) continue;
    ++done;
    const std::string name = "MENU(" + std::to_string(n) + ")";
    const std::string expected = (c.mode == RunMode::Read ? "'U" : "'L") + std::to_string(n) + "'";
    EXPECT_EQ(base->FindTable(name)->FindField("Desc")->GetValue(), expected) << name;
    EXPECT_EQ(sim.unit.unit.base().FindTable(name)->FindField("Desc")->GetValue(), expected) << name;
  }
  if (view.deviceInfoReads > 0) { EXPECT_EQ(base->deviceInfo->FindField("SerialNum")->GetValue(), "4711"); }
  if (view.panels[1].find("успешно") != std::string::npos) { EXPECT_EQ(done, tables) << view.panels[1]; }
  RecordProperty("tables done", done);
}

// Past the time-out a run without verification sends the same commands as one with it,
// less the reads back: the test command runs it verified only, and ZR_ALL_DELAYS=1 runs
// every combination (a minute more on each build).
std::vector<DelayCase> DelayCases() {
  std::vector<DelayCase> cases;
  // Being set is enough: any value, even an empty one, turns on every combination.
  const bool all = std::getenv("ZR_ALL_DELAYS") != nullptr;
  const std::pair<int, int> delays[] = {{0, 0}, {600, 300}, {900, 400}, {1400, 300}, {2600, 400}};
  for (const auto& [delay, jitter] : delays) {
    for (const RunMode mode : {RunMode::Read, RunMode::Write}) {
      for (const bool verify : {false, true}) {
        // Five delays, two modes and two settings of verify make 20 cases. By default the
        // unverified ones at 1400 and 2600 ms are dropped, which leaves 16.
        if (all || verify || delay < 1000) cases.push_back({delay, jitter, mode, verify});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Delays, ReplyDelays, ::testing::ValuesIn(DelayCases()),
                         [](const ::testing::TestParamInfo<DelayCase>& info) {
                           const DelayCase& c = info.param;
                           // Gives names such as "read_600ms_verified". The jitter is not part of
                           // them, so two entries with equal delay would clash, and GoogleTest
                           // requires unique names.
                           return std::string(c.mode == RunMode::Read ? "read" : "write") + "_" +
                                  std::to_string(c.delayMs) + "ms_" + (c.verify ? "verified" : "unverified");
                         });

// Reads several at a time: whatever the unit's input buffer and however late it answers,
// every table read holds the unit's own values; a buffer too small for the window loses
// commands, which is caught, said in the summary, and read again one at a time.
struct WindowCase {
  size_t inputBuffer;  // 0: no limit
  int delayMs, jitterMs;
  bool verify;
  bool fits;  // the window fits in the unit's input buffer
  bool paced = false;  // at 38400 baud: a window overflows while the unit works, losing commands in its middle
};

class ReadWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ReadWindows, EveryTableReadHoldsTheUnitsValuesAndALostCommandIsCaught) {
  const WindowCase c = GetParam();
  sim::Faults faults;
  faults.inputBufferBytes = c.inputBuffer;
  faults.replyJitterMs = c.jitterMs;
  faults.seed = static_cast<uint32_t>(c.inputBuffer + c.delayMs);
  faults.pace = c.paced;
  MenusRun m(faults, RunMode::Read);
  ASSERT_TRUE(m.loggedIn);
  auto& [sim, loggedIn, base, view, run] = m;
  const int tables = 24;
  {
    std::lock_guard guard(sim.unit.unit.lock());
    // Menus of the same shape with values of their own: a reply taken for the next
    // table's would show.
    for (int n = 0; n < tables; ++n) {
      ZR_TABLE& menu = *sim.unit.unit.base().FindTable("MENU(" + std::to_string(n) + ")");
      menu.FindField("Desc")->type->SetValue("'U" + std::to_string(n) + "'");
      menu.FindField("MsgLng1")->type->SetValue(std::to_string(100 + n));
    }
  }
  run.request.selection.resize(tables);
  run.request.verify = c.verify;
  run.Show("COM1");
  sim.console.SetWindow(8);
  sim.unit.unit.replyDelayMs = c.delayMs;
  run.Start();
  run.ApplyValues();
  std::lock_guard guard(sim.unit.unit.lock());
  for (int n = 0; n < tables; ++n) {
    const std::string name = "MENU(" + std::to_string(n) + ")";
    ASSERT_EQ(run.results()[n], RowResult::Done) << name << ": " << view.statuses[n];
    EXPECT_EQ(base->FindTable(name)->ComposeValues(), sim.unit.unit.base().FindTable(name)->ComposeValues()) << name;
  }
  const std::string& summary = view.panels[static_cast<int>(RunPanel::Status)];
  EXPECT_NE(summary.find("Настройки прочитаны успешно"), std::string::npos) << summary;
  const bool named = summary.find("не сошлись с командами") != std::string::npos;
  EXPECT_EQ(named, !c.fits) << summary;
  if (c.fits) {
    // Each window of 8 tables (both reads of each when verified) ends with one more read.
    const int copies = c.verify ? 2 : 1;
    EXPECT_EQ(sim.unit.unit.commandCounts()["geto"], tables * copies + tables / 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Buffers, ReadWindows,
                         ::testing::Values(WindowCase{0, 0, 0, false, true}, WindowCase{0, 0, 0, true, true},
                                           WindowCase{0, 150, 100, true, true}, WindowCase{200, 40, 40, false, true},
                                           WindowCase{40, 0, 0, false, false}, WindowCase{40, 0, 0, true, false},
                                           WindowCase{64, 100, 50, true, false}, WindowCase{24, 15, 0, false, false, true},
                                           WindowCase{24, 15, 0, true, false, true}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           const WindowCase& c = info.param;
                           return "buffer_" + std::to_string(c.inputBuffer) + "_delay_" + std::to_string(c.delayMs) + "ms_" +
                                  (c.verify ? "verified" : "unverified") + (c.paced ? "_paced" : "");
                         });

}  // namespace
}  // namespace zr
