// The console and message transfers against the in-process simulated unit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "collect_reporter.h"
#include "storage/temp_folder.h"
#include "model/base.h"
#include "run_tool.h"
#include "sim_fixture.h"
#include "wav_bytes.h"

namespace zr {
namespace {

using test::SimFixture;

// Drives the console and the file transfers against a simulated unit and checks three things: what
// reaches the unit, what comes back, and what the user is asked. A SimFixture joins the console,
// the link, the unit and a prompter that answers from a script and records each question in asked.
// A test logs in first, then reads or writes whole objects as lists of values, or moves a message
// file. The base here is the program's side; the unit keeps its own, looked at under the unit's
// lock.
class ConsoleSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = BuildBase("b.zrc", DefaultDeviceType());
  }
  // The pointer is not checked, so the name must be one the base holds.
  ZR_TABLE& T(const std::string& name) { return *base->FindTable(name); }
  std::unique_ptr<ZR_BASE> base;
  test::CollectReporter reporter;
};

TEST_F(ConsoleSimTest, LoginReadWriteAndQuit) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  std::string values;
  // A read gives the object's values as one line of text; the base changes only when ParseValues
  // takes that line in.
  ASSERT_EQ(sim.console.ReadObject(*base->deviceInfo, values), Outcome::Done);
  base->deviceInfo->ParseValues(values);
  // GetValue gives text in single quotes and numbers bare, while SetValue below takes the text
  // without quotes.
  EXPECT_EQ(base->deviceInfo->FindField("SoftVer")->GetValue(), "'1.05.02'");
  EXPECT_EQ(base->deviceInfo->FindField("ConfigID")->GetValue(), "29");
  EXPECT_EQ(base->deviceInfo->FindField("FreeSpaceBytes")->GetValue(), "33554432");

  T("MENU(7)").FindField("Desc")->SetValue("Ночное меню");
  T("MENU(7)").FindField("ActionDTMF[1]")->SetValue("50*6*9005");
  ASSERT_EQ(sim.console.WriteObject(T("MENU(7)"), T("MENU(7)").ComposeValues()), Outcome::Done);
  {
    // The inner scope lets the unit's lock go before the next console command, which the unit has
    // to be free to answer.
    std::lock_guard guard(sim.unit.unit.lock());
    EXPECT_EQ(sim.unit.unit.base().FindTable("MENU(7)")->FindField("Desc")->GetValue(), "'Ночное меню'");
  }
  // Read into a second base, so the values compared below can only have come from the unit and not
  // from what T already held.
  auto copy = BuildBase("c.zrc", DefaultDeviceType());
  ASSERT_EQ(sim.console.ReadObject(*copy->FindTable("MENU(7)"), values), Outcome::Done);
  copy->FindTable("MENU(7)")->ParseValues(values);
  EXPECT_EQ(copy->FindTable("MENU(7)")->ComposeValues(), T("MENU(7)").ComposeValues());
  EXPECT_EQ(sim.console.Quit(), LinkResult::Done);
  EXPECT_TRUE(sim.prompter.asked.empty());
}

TEST_F(ConsoleSimTest, TextWithPromptsAndStatusWordsGoesThereAndBack) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  // The pieces are the marks the protocol itself uses, such as the prompt and the status words,
  // mixed with plain letters. A reader that looked for them without regard to the quoted text
  // would end a reply too early.
  const std::vector<std::string> pieces = {"#", "OK", "ERR", "ERR 3", "{", "}", "{}", " ", "a", "Я", "7", "#OK"};
  // A fixed seed, and the standard fixes this generator's sequence, so a failing round comes back
  // on the next run.
  std::mt19937 random(12);
  auto copy = BuildBase("c.zrc", DefaultDeviceType());
  for (int round = 0; round < 150; ++round) {
    std::string text;
    // From one to six pieces.
    const int count = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    ZR_RECORD& desc = *T("MENU(3)").FindField("Desc");
    if (!desc.SetValue(text)) continue;  // too long: the field refuses, nothing to carry
    // A different number each round, so a reply left over from an earlier round shows up even if
    // the texts happen to be equal.
    T("MENU(3)").FindField("MsgLng1")->SetValue(std::to_string(round % 400));
    ASSERT_EQ(sim.console.WriteObject(T("MENU(3)"), T("MENU(3)").ComposeValues()), Outcome::Done) << text;
    std::string values;
    ASSERT_EQ(sim.console.ReadObject(*copy->FindTable("MENU(3)"), values), Outcome::Done) << text;
    copy->FindTable("MENU(3)")->ParseValues(values);
    EXPECT_EQ(copy->FindTable("MENU(3)")->FindField("Desc")->GetValue(), desc.GetValue()) << text;
    EXPECT_EQ(copy->FindTable("MENU(3)")->ComposeValues(), T("MENU(3)").ComposeValues()) << text;
  }
  EXPECT_TRUE(sim.prompter.asked.empty());
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ConsoleSimTest, AReplyLaterThanTheTimeOutNeverAnswersTheNextCommand) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  // The time-out is 1000. Each attempt times out, and no command goes until a fresh
  // login proves the line in step, so the write is not taken as done on the strength of
  // an earlier attempt's late answer.
  sim.unit.unit.replyDelayMs = 1100;
  // Set after the login, so it is the write and not the login that meets the delay. One scripted
  // answer is enough, because the attempts end in a single question.
  sim.prompter.choices = {Choice::Skip};
  T("MENU(2)").FindField("Desc")->SetValue("Склад");
  EXPECT_EQ(sim.console.WriteObject(T("MENU(2)"), T("MENU(2)").ComposeValues()), Outcome::Skip);
  EXPECT_EQ(sim.prompter.asked, std::vector<std::string>{"box:меню 2 : Склад: Нет ответа от устройства"});
  // Once the unit answers in time again, the next read logs in afresh and gets its own
  // reply: menu 3's list, not one of the late answers about menu 2.
  sim.unit.unit.replyDelayMs = 0;
  std::string values;
  ASSERT_EQ(sim.console.ReadObject(T("MENU(3)"), values), Outcome::Done);
  // The reply lacks the space that ComposeValues leaves at the end, so the comparison is cut to
  // the reply's length.
  EXPECT_EQ(values, T("MENU(3)").ComposeValues().substr(0, values.size()));
}

TEST_F(ConsoleSimTest, RefusedValueIsError3AfterThreeAttempts) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  sim.prompter.choices = {Choice::Skip};
  // A value the unit refuses: the language of a profile out of range.
  std::string values = T("PROFILES(1)").ComposeValues();
  // Both strings are five characters long, so the other values keep their places. Were the pattern
  // not there, replace would throw and the test would fail rather than send a good list.
  values.replace(values.find(" 1 1 "), 5, " 9 1 ");
  EXPECT_EQ(sim.console.WriteObject(T("PROFILES(1)"), values), Outcome::Skip);
  // The user is asked once, not once for each attempt.
  ASSERT_EQ(sim.prompter.asked.size(), 1u);
  EXPECT_EQ(sim.prompter.asked[0], "box:профиль 1: Неверное значение поля");
}

TEST_F(ConsoleSimTest, AListWithARefusedValueChangesNothingOnTheUnit) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  sim.prompter.choices = {Choice::Skip};
  // The unit's own values before the write, to compare with afterwards.
  std::string held;
  ASSERT_EQ(sim.console.ReadObject(T("PROFILES(1)"), held), Outcome::Done);
  // The description before the refused language would be taken, were the list taken a
  // value at a time.
  std::string values = T("PROFILES(1)").ComposeValues();
  // The replacement of the description relies on the list beginning with a quoted text.
  ASSERT_EQ(values.rfind("'", 0), 0u) << values;
  values.replace(values.find(" 1 1 "), 5, " 9 1 ");
  // The search from position 1 finds the closing quote, and one more makes it a length: in 'ab'
  // the quote is at 3, so 4 characters go, both quotes included.
  values.replace(0, values.find('\'', 1) + 1, "'Другое описание'");
  EXPECT_EQ(sim.console.WriteObject(T("PROFILES(1)"), values), Outcome::Skip);
  std::string after;
  ASSERT_EQ(sim.console.ReadObject(T("PROFILES(1)"), after), Outcome::Done);
  EXPECT_EQ(after, held);
  // The same list without the refused value is taken whole.
  values.replace(values.find(" 9 1 "), 5, " 2 1 ");
  EXPECT_EQ(sim.console.WriteObject(T("PROFILES(1)"), values), Outcome::Done);
  ASSERT_EQ(sim.console.ReadObject(T("PROFILES(1)"), after), Outcome::Done);
  // The reply comes without the final space of a composed list, hence the one added here.
  EXPECT_EQ(after + " ", values);
}

TEST_F(ConsoleSimTest, ErrorsTwiceThenSuccessNeedsNoDialog) {
  sim::Faults faults;
  // Error 3 is given twice, so the third attempt, the last before the user would be asked,
  // succeeds.
  faults.errors["0"] = {3, 2};
  SimFixture sim(faults);
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  std::string values;
  EXPECT_EQ(sim.console.ReadObject(T("SYSPARAM"), values), Outcome::Done);
  EXPECT_EQ(values.substr(0, 15), "8051 9162 7315 ");
  EXPECT_TRUE(sim.prompter.asked.empty());
}

TEST_F(ConsoleSimTest, WrongPasswordAsksAndRepeats) {
  SimFixture sim;
  sim.console.password = "1111";
  sim.prompter.passwords = {"8051"};
  // The new password is stored but not tried within the same call: Repeat tells the caller to log
  // in again.
  EXPECT_EQ(sim.console.Login(), Outcome::Repeat);
  EXPECT_EQ(sim.prompter.asked, std::vector<std::string>{"password:1111"});
  EXPECT_EQ(sim.console.password, "8051");
  EXPECT_EQ(sim.console.Login(), Outcome::Done);
}

// A login that gets no usable answer asks the user, offering no skip: a busy unit at
// once, a silent one after three tries, a cut line after its tries.
TEST_F(ConsoleSimTest, ALoginWithoutAnAnswerAsksStopOrRepeat) {
  struct Case {
    const char* name;
    sim::Faults faults;
    Choice choice;
    Outcome outcome;
    // The prompter's record of the question: its kind, its text, and a mark when skipping was not
    // offered.
    const char* asked;
    int tries;  // logins the unit saw begin; -1: not counted (the line was cut)
  };
  sim::Faults busy, silent, cut;
  busy.busy = true;
  silent.silent = true;
  // The line breaks off during the login, so how many tries the unit saw is left uncounted.
  cut.cutAfterBytes = 12;
  const Case cases[] = {
      {"busy", busy, Choice::Stop, Outcome::StopRun,
       "box:Устройство занято. Дождитесь освобождения всех линий. [no skip]", 1},
      {"silent", silent, Choice::Repeat, Outcome::Repeat, "box:Нет ответа от устройства [no skip]", 3},
      {"cut", cut, Choice::Stop, Outcome::StopRun, "box:Нет ответа от устройства [no skip]", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new unit for each case, so neither the fault nor the count of tries carries over.
    SimFixture sim(c.faults);
    sim.prompter.choices = {c.choice};
    EXPECT_EQ(sim.console.Login(), c.outcome);
    EXPECT_EQ(sim.prompter.asked, std::vector<std::string>{c.asked});
    if (c.tries >= 0) {
      EXPECT_EQ(sim.unit.unit.loginTries(), c.tries);
    }
  }
}

TEST_F(ConsoleSimTest, StopFromAnotherThreadEndsTheWait) {
  sim::Faults faults;
  faults.silent = true;
  SimFixture sim(faults);
  std::thread stopper([&] {
    // 300 ms is well within the time-out of 1000, so the stop arrives while the first answer is
    // still awaited.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sim.link.RequestStop();
  });
  // Stopped is the answer to a request from outside; Stop chosen in a dialog gives StopRun
  // instead.
  EXPECT_EQ(sim.console.Login(), Outcome::Stopped);
  // The thread uses sim by reference and must be joined before either goes: destroying a joinable
  // thread ends the program.
  stopper.join();
  EXPECT_EQ(sim.prompter.asked, std::vector<std::string>{"message:Передача прервана пользователем"});
}

TEST_F(ConsoleSimTest, UploadAndDownloadAMessage) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  TempFolder temp;
  std::vector<int16_t> samples;
  // The count is odd on purpose for the sizes below: the unit's format holds two samples in a
  // byte, so 8001 samples give 4000 bytes and the last one is dropped.
  for (int i = 0; i < 8001; ++i) samples.push_back(static_cast<int16_t>(8000 * std::sin(i / 9.0)));
  // The space and the question mark each become an underscore in the name the unit gets.
  const auto wav = sim.dir / "my greeting?.wav";
  test::WriteBytes(wav, test::Wav16(8000, 1, samples));
  std::vector<std::string> progress;
  ASSERT_EQ(UploadFile(sim.console, T("MsgTable(3)"), "", wav, temp.path(),
                       [&](const std::string& text) { progress.push_back(text); }),
            Outcome::Done);
  EXPECT_EQ(progress.front(), "Файл: my_greeting_.zrm: 4000 байт");
  EXPECT_EQ(progress.back(), "Файл: my_greeting_.zrm: 100%");
  {
    std::lock_guard guard(sim.unit.unit.lock());
    // Counted before the lookup below, since indexing a map would add an empty entry for a missing
    // key.
    ASSERT_EQ(sim.unit.unit.files().count("2003"), 1u);
    EXPECT_EQ(test::ReadWhole(sim.unit.unit.files()["2003"].path), test::ReadWhole(temp.path() / "my_greeting_.zrm"));
  }
  std::string name;
  ASSERT_EQ(sim.console.GetFileName(T("MsgTable(3)"), "", name), Outcome::Done);
  // Folder, name and size in bytes; an empty pair of braces, as after the deletion below, means
  // there is no file.
  EXPECT_EQ(name, "{2003:my_greeting_.zrm:4000}");
  std::string values;
  ASSERT_EQ(sim.console.ReadObject(T("MsgTable(3)"), values), Outcome::Done);
  T("MsgTable(3)").ParseValues(values);
  // The unit's table names the message with .wav, although the file it holds ends in .zrm.
  EXPECT_EQ(T("MsgTable(3)").FindField("Desc")->GetValue(), "my_greeting_.wav");

  std::string wavName;
  const auto local = sim.dir / "messages" / "2003";
  // Only the parent is made here; the folder 2003 is left for the download to create.
  std::filesystem::create_directories(local.parent_path());
  ASSERT_EQ(DownloadFile(sim.console, T("MsgTable(3)"), "", local, temp.path(), wavName), Outcome::Done);
  EXPECT_EQ(wavName, "my_greeting_.wav");
  const std::string back = test::ReadWhole(local / wavName);
  // 4000 bytes come back as 8000 samples of two bytes each, after a WAV header of 44.
  EXPECT_EQ(back.size(), 44u + 16000u);
  // Nothing on the unit for another message: no file, no dialog.
  ASSERT_EQ(DownloadFile(sim.console, T("MsgTable(4)"), "", sim.dir / "m4", temp.path(), wavName), Outcome::Done);
  // The name was still set from the download before, so the call has to clear it when there is
  // nothing to fetch.
  EXPECT_TRUE(wavName.empty());
  ASSERT_EQ(sim.console.DeleteFile(T("MsgTable(3)"), ""), Outcome::Done);
  ASSERT_EQ(sim.console.GetFileName(T("MsgTable(3)"), "", name), Outcome::Done);
  EXPECT_EQ(name, "{}");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(sim.prompter.asked.empty()) << sim.prompter.asked.front();
}

TEST_F(ConsoleSimTest, AnUnsafeNameFromTheUnitIsNamedAsSuch) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  // A C1 control (Windows-1251 0x98) and a folder separator in the names the unit offers.
  sim.unit.unit.PutFile("2001", "A\xC2\x98" "B.ZRM", std::string(64, '\0'));
  sim.unit.unit.PutFile("2002", "..\\EVIL.ZRM", std::string(64, '\0'));
  TempFolder temp;
  for (const char* table : {"MsgTable(1)", "MsgTable(2)"}) {
    // Cleared for each table, so the count of one below speaks of this download alone.
    sim.prompter.asked.clear();
    sim.prompter.choices = {Choice::Skip};
    std::string wavName;
    EXPECT_EQ(DownloadFile(sim.console, T(table), "", sim.dir / "got", temp.path(), wavName), Outcome::Skip);
    ASSERT_EQ(sim.prompter.asked.size(), 1u) << table;
    EXPECT_NE(sim.prompter.asked[0].find(": Недопустимое имя файла"), std::string::npos) << sim.prompter.asked[0];
    EXPECT_TRUE(wavName.empty());
  }
  std::error_code ec;
  // The folder may not have been made at all. With the error code is_empty does not throw and
  // gives false, and then the second half decides.
  EXPECT_TRUE(std::filesystem::is_empty(sim.dir / "got", ec) || !std::filesystem::exists(sim.dir / "got"));
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
  // The line is in step again: the next command gets its own answer.
  std::string values;
  EXPECT_EQ(sim.console.ReadObject(T("MENU(1)"), values), Outcome::Done);
}

TEST_F(ConsoleSimTest, AFileThatCannotBeSavedNamesTheFileAndTheReason) {
  SimFixture sim;
  ASSERT_EQ(sim.console.Login(), Outcome::Done);
  sim.unit.unit.PutFile("2001", "A.ZRM", std::string(64, '\0'));
  // A plain file in the place of a folder makes saving fail with ENOTDIR for any user, root
  // included, which taking away rights would not.
  test::WriteBytes(sim.dir / "plain", "a file where a folder should be");
  TempFolder temp;
  sim.prompter.choices = {Choice::Skip};
  std::string wavName;
  EXPECT_EQ(DownloadFile(sim.console, T("MsgTable(1)"), "", sim.dir / "plain" / "2001", temp.path(), wavName),
            Outcome::Skip);
  ASSERT_EQ(sim.prompter.asked.size(), 1u);
  EXPECT_EQ(sim.prompter.asked[0], "box:сообщение 1 : -: Не удалось сохранить файл сообщения в WAV: " +
                                       (sim.dir / "plain" / "2001" / "A.wav").string() + " (" +
                                       std::strerror(ENOTDIR) + ")");
  // Held to the end of the test, which sends no more commands; being declared last, it is released
  // before sim is destroyed.
  std::lock_guard guard(sim.unit.unit.lock());
  EXPECT_EQ(sim.unit.unit.commandCounts()["dl"], 1);  // the same failure is not tried again
}

TEST(TempFolder, FoldersOfKilledCopiesGoWhenTheNextOneStarts) {
  // The child's folder has a name only the child knows, so it comes back through a pipe.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A copy that ends without cleaning up, as a killed one does.
    auto* folder = new TempFolder();
    const std::string path = folder->path().string();
    if (write(out[1], path.data(), path.size()) < 0) _exit(2);
    // _exit runs no destructors and no exit handlers, so the folder stays behind and the child
    // does not go on into the parent's tests.
    _exit(0);
  }
  // With the parent's writing end closed, the read below ends instead of hanging if the child dies
  // before it writes.
  close(out[1]);
  char buffer[512] = {};
  const ssize_t got = read(out[0], buffer, sizeof(buffer) - 1);
  close(out[0]);
  int status = 0;
  // Reaps the child, so its number no longer belongs to a process when the next TempFolder is
  // made.
  waitpid(child, &status, 0);
  ASSERT_GT(got, 0);
  const std::filesystem::path abandoned(std::string(buffer, static_cast<size_t>(got)));
  // Without this check, the later one that the folder is gone would pass even if it had never been
  // there.
  ASSERT_TRUE(std::filesystem::is_directory(abandoned));
  EXPECT_NE(abandoned.filename().string().find("zrconfig-" + std::to_string(child) + "-"), std::string::npos);
  // Making a TempFolder is what clears away the abandoned ones; the second must do so without
  // touching the first, whose process is alive.
  TempFolder mine;
  TempFolder another;  // a copy still running keeps its folder
  EXPECT_FALSE(std::filesystem::exists(abandoned));
  EXPECT_TRUE(std::filesystem::is_directory(mine.path()));
}

TEST_F(ConsoleSimTest, BitErrorsRecoverOnDownload) {
  sim::Faults faults;
  faults.bitErrorRate = 0.0005;
  faults.seed = 7;
  SimFixture sim(faults);
  sim.prompter.choices = {Choice::Repeat, Choice::Repeat, Choice::Repeat};
  std::string bytes;
  // As 7 is odd, the sequence runs through all 256 byte values before it repeats, so the transfer
  // also carries bytes the protocol gives a meaning.
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>((i * 7) & 0xFF);
  sim.unit.unit.PutFile("60310", "GREET.ZRM", bytes);
  Outcome outcome = Outcome::Repeat;
  TempFolder temp;
  std::string wavName;
  for (int i = 0; i < 5 && outcome == Outcome::Repeat; ++i) {
    // After a failed download the line has to be brought into step by a new login, which may
    // itself ask to be repeated.
    while (sim.console.Login() == Outcome::Repeat) {
    }
    outcome = DownloadFile(sim.console, T("MAILBOX(3)"), "10", sim.dir / "60310", temp.path(), wavName);
  }
  ASSERT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(wavName, "GREET.wav");
  // Two samples in a byte and two bytes in a sample: 20000 bytes become 80000, after the header of
  // 44.
  EXPECT_EQ(std::filesystem::file_size(sim.dir / "60310" / "GREET.wav"), 44u + 80000u);
}

}  // namespace
}  // namespace zr
