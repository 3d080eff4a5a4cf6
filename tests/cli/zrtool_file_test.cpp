// zrtool new, show, get, set, diff, lint and flow on real files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "json_text.h"
#include "storage/file_lock.h"
#include "run_tool.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

// Runs the zrtool program on bases kept in a temporary folder and checks its exit code, its two
// outputs and the bytes left on disk. A test makes a base through the fixture's New, changes it
// with set or by rewriting raw bytes, and reads the result back with another run. State passes
// from run to run only through files, so the order of commands within a test matters. The exit
// codes tell the outcomes apart: 0 is done, 1 is refused contents, a difference or a lint error,
// and 2 is a command that could not be carried out as asked.
test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

class ZrtoolFileTest : public ::testing::Test {
 protected:
  // Makes a base by running zrtool new and returns its full path. ASSERT_EQ needs a void function,
  // so a failure here is only recorded and the test goes on with the path.
  std::string New(const std::string& name, const std::string& type = "29") {
    const std::string path = (dir / name).string();
    auto r = Zrtool({"new", "--type", type, path});
    EXPECT_EQ(r.exit, 0) << r.err;
    return path;
  }
  // GoogleTest builds a new fixture object for each test, so two tests may both use a name such as
  // t.zrc without meeting.
  test::TempDir dir;
};

TEST_F(ZrtoolFileTest, NewCreatesFileAndFolderAndRefusesToOverwrite) {
  const std::string path = New("a.zrc");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a.messages"));
  // "[SYSPARAM]" is 10 characters and CR LF makes 12, so this pins both the first section and the
  // line ending.
  EXPECT_EQ(test::ReadWhole(path).substr(0, 12), "[SYSPARAM]\r\n");
  auto again = Zrtool({"new", path});
  EXPECT_EQ(again.exit, 2);
  EXPECT_NE(again.err.find("уже существует"), std::string::npos);
}

// A list out to standard output or a file, and in again from a spreadsheet's file; a
// refused list leaves the base's file as it was and says each refusal.
TEST_F(ZrtoolFileTest, ExportAndImportMoveAListBetweenABaseAndASpreadsheet) {
  const std::string path = New("office.zrc");
  // One set run takes several triples. The password 5555 is planted here for the mailbox export
  // below, which must not contain it.
  ASSERT_EQ(Zrtool({"set", path, "EXTTABLE", "ExtTable[3]", "300-399", "MAILBOX(1)", "Pwd", "5555"}).exit, 0);
  const test::ToolResult out = Zrtool({"export", path, "number-groups", "--csv"});
  ASSERT_EQ(out.exit, 0) << out.err;
  // The group is the index from ExtTable[3]. Fields are quoted, and the comma is the separator
  // when none is named.
  EXPECT_EQ(out.out, "\"группа\",\"номера\"\r\n\"3\",\"300-399\"\r\n");
  const std::string list = (dir / "groups.csv").string();
  ASSERT_EQ(Zrtool({"export", path, "number-groups", "--csv", "--output", list, "--separator", ";"}).exit, 0);
  EXPECT_EQ(test::ReadWhole(list), "\"группа\";\"номера\"\r\n\"3\";\"300-399\"\r\n");
  EXPECT_EQ(Zrtool({"export", path, "mailboxes", "--csv"}).out.find("5555"), std::string::npos);

  const std::string other = New("other.zrc");
  // No separator is given here although the list was written with semicolons: import has to work
  // it out from the file.
  const test::ToolResult in = Zrtool({"import", other, "number-groups", list});
  ASSERT_EQ(in.exit, 0) << in.err;
  EXPECT_EQ(Zrtool({"get", other, "EXTTABLE", "ExtTable[3]"}).out, "300-399\n");

  const std::string before = test::ReadWhole(other);
  test::WriteBytes(dir / "bad.csv", "группа;номера\n4;400\n77;1\n");
  const test::ToolResult refused = Zrtool({"import", other, "number-groups", (dir / "bad.csv").string()});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("строка 3: группа: нет такого номера: «77»"), std::string::npos) << refused.err;
  EXPECT_EQ(test::ReadWhole(other), before);
  EXPECT_EQ(Zrtool({"export", path, "phones", "--csv"}).exit, 2);
  EXPECT_EQ(Zrtool({"export", path, "mailboxes"}).exit, 2);
  EXPECT_EQ(Zrtool({"import", other, "mailboxes", (dir / "none.csv").string()}).exit, 2);
}

TEST_F(ZrtoolFileTest, ShowAndGet) {
  const std::string path = New("s.zrc", "28");
  auto all = Zrtool({"show", path});
  ASSERT_EQ(all.exit, 0) << all.err;
  // The first line takes 26 characters with its newline, so the last four, "SYSP", show that the
  // next line belongs to the same table.
  EXPECT_EQ(all.out.substr(0, 30), "SYSPARAM Password[1]=8051\nSYSP");
  // Without --display an empty text prints as '' and a bare dash stays unquoted; with --display,
  // below, the empty text has no quotes.
  EXPECT_NE(all.out.find("\nMsgTable(499) Desc=-\nTIMETABLE(0) Desc=''\n"), std::string::npos);
  EXPECT_NE(all.out.find("\nDEVICEINFO ConfigID=28\n"), std::string::npos);
  auto one = Zrtool({"show", path, "TIMETABLE(1)", "--display"});
  // A profile or menu named by number reads as its list shows it.
  EXPECT_EQ(one.out.find("TIMETABLE(1) Desc=\nTIMETABLE(1) DayProfile=профиль 0\n"), 0u) << one.out.substr(0, 80);
  EXPECT_NE(one.out.find("TIMETABLE(1) HolidayMenu[3]=меню 0\n"), std::string::npos);
  auto choice = Zrtool({"show", path, "SYSPARAM", "--display"});
  EXPECT_NE(choice.out.find("SYSPARAM PulseDialing=тональный\n"), std::string::npos);
  EXPECT_NE(one.out.find("TIMETABLE(1) DayEnd[1]=23:59\n"), std::string::npos);
  // Table and field names are matched in any letter case, and get prints the value alone.
  auto get = Zrtool({"get", path, "sysparam", "adminmodecode"});
  EXPECT_EQ(get.out, "*317*4\n");
}

TEST_F(ZrtoolFileTest, SetIsAllOrNothing) {
  const std::string path = New("t.zrc");
  const std::string before = test::ReadWhole(path);
  // The acceptable triple comes first, so a set that saved as it went would leave "ok" in MENU(1)
  // and fail the byte comparison.
  auto refused = Zrtool({"set", path, "MENU(1)", "Desc", "ok", "MAILBOX(0)", "Pwd", "1"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_EQ(refused.err, "Pwd (Пароль ящика) : Недопустимая длина строки\n");
  EXPECT_EQ(test::ReadWhole(path), before);

  auto done = Zrtool({"set", path, "MENU(1)", "Desc", "Ночь", "PROFILES(2)", "ActionTO", "21123"});
  EXPECT_EQ(done.exit, 0) << done.err;
  // A text value comes back in quotes, an action code without them.
  EXPECT_EQ(Zrtool({"get", path, "MENU(1)", "Desc"}).out, "'Ночь'\n");
  EXPECT_EQ(Zrtool({"get", path, "PROFILES(2)", "ActionTO"}).out, "21123\n");
  EXPECT_NE(test::ReadWhole(path).find("Desc='\xCD\xEE\xF7\xFC'\r\n"), std::string::npos);  // Windows-1251
}

// Two writers of one base never lose each other's change: the second waits for the first;
// one that waits too long is refused with who holds the base, and changes nothing.
TEST_F(ZrtoolFileTest, TwoWritersOfABaseNeverLoseAChange) {
  const std::string path = New("c.zrc");
  // The texts change with the round: a change lost in round 4 would leave X3 or Y3 in place and be
  // noticed.
  for (int round = 0; round < 10; ++round) {
    test::ToolResult first, second;
    // Each thread fills its own result by reference, so neither may be read until both joins are
    // done.
    std::thread a([&] { first = Zrtool({"set", path, "MENU(3)", "Desc", "X" + std::to_string(round)}); });
    std::thread b([&] { second = Zrtool({"set", path, "MENU(4)", "Desc", "Y" + std::to_string(round)}); });
    a.join();
    b.join();
    ASSERT_EQ(first.exit, 0) << first.err;
    ASSERT_EQ(second.exit, 0) << second.err;
    EXPECT_EQ(Zrtool({"get", path, "MENU(3)", "Desc"}).out, "'X" + std::to_string(round) + "'\n") << round;
    EXPECT_EQ(Zrtool({"get", path, "MENU(4)", "Desc"}).out, "'Y" + std::to_string(round) + "'\n") << round;
  }
  const std::string before = test::ReadWhole(path);
  {
    // This process takes the lock itself, so the refusal below must carry this label and this PID.
    // The inner braces end the hold before the last set, which would otherwise be refused too.
    const FileLock held(path, "zrtool test", "база занята", std::chrono::milliseconds(0));
    const auto refused = Zrtool({"set", path, "MENU(3)", "Desc", "Z"});
    EXPECT_EQ(refused.exit, 2);
    EXPECT_EQ(refused.err, "zrtool: база занята: zrtool test, PID " + std::to_string(::getpid()) + "\n");
    for (const char* command : {"attach", "call"}) {
      std::vector<std::string> args = {command, path};
      // Each command gets the arguments of its own form, so that one loop can try both against the
      // held base.
      if (std::string(command) == "attach") args.insert(args.end(), {"MsgTable(1)", "none.wav"});
      if (std::string(command) == "call") args.insert(args.end(), {"--forget", "x"});
      EXPECT_EQ(Zrtool(args).exit, 2) << command;
    }
  }
  EXPECT_EQ(test::ReadWhole(path), before);
  EXPECT_EQ(Zrtool({"set", path, "MENU(3)", "Desc", "Z"}).exit, 0);  // let go: taken again
}

TEST_F(ZrtoolFileTest, DiffListsChangedValuesInSchemaOrder) {
  const std::string a = New("a.zrc");
  const std::string b = New("b.zrc");
  auto same = Zrtool({"diff", a, b});
  EXPECT_EQ(same.exit, 0);
  EXPECT_EQ(same.out, "");
  // MENU is set before SYSPARAM, yet the listing below has SYSPARAM first: the order is the
  // schema's, not that of the edits. The value of the first file stands left of the arrow.
  ASSERT_EQ(Zrtool({"set", b, "MENU(3)", "MsgLng1", "7", "SYSPARAM", "DTMFLenMs", "90"}).exit, 0);
  auto changed = Zrtool({"diff", a, b});
  EXPECT_EQ(changed.exit, 1);
  EXPECT_EQ(changed.out, "SYSPARAM DTMFLenMs: 80 -> 90\nMENU(3) MsgLng1: 0 -> 7\n");
  const std::string usb = New("u.zrc", "28");
  // Two fresh bases of types 29 and 28 must differ in this one line only.
  EXPECT_EQ(Zrtool({"diff", a, usb}).out, "DEVICEINFO ConfigID: 29 -> 28\n");
}

TEST_F(ZrtoolFileTest, RefusedLoadsNameTheReason) {
  const std::string path = New("bad.zrc");
  std::string bytes = test::ReadWhole(path);
  const std::string from = "DTMFLenMs=80";
  // The value is written past set's own checks; 5 is below the lower bound of 10. If the text were
  // not found, replace would throw std::out_of_range and the test would fail.
  bytes.replace(bytes.find(from), from.size(), "DTMFLenMs=5");
  test::WriteBytes(path, bytes);
  auto r = Zrtool({"show", path});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find(path + ": [SYSPARAM] DTMFLenMs: 5 - вне диапазона допустимых значений: [10...1000]"),
            std::string::npos);
  // An empty file exists but names no configuration, so it is refused with 1, while a file that is
  // missing gives 2.
  test::WriteBytes(dir / "empty.zrc", "");
  auto unknown = Zrtool({"get", (dir / "empty.zrc").string(), "SYSPARAM", "DTMFLenMs"});
  EXPECT_EQ(unknown.exit, 1);
  EXPECT_NE(unknown.err.find("Неизвестная конфигурация базы данных. Загрузка невозможна"), std::string::npos);
  EXPECT_EQ(Zrtool({"show", (dir / "missing.zrc").string()}).exit, 2);
}

TEST_F(ZrtoolFileTest, AFileWithValuesTheBaseResetsIsNeverSavedQuietly) {
  const std::string path = New("t.zrc");
  std::string bytes = test::ReadWhole(path);
  const std::string good = "[TIMETABLE(0)]";
  const size_t section = bytes.find(good);
  ASSERT_NE(section, std::string::npos);
  // The search starts at the section's heading, because other timetables have the same key and an
  // earlier match would damage the wrong place.
  const size_t key = bytes.find("DayStart[1]=0000", section);
  // "DayStart[1]=0000" is exactly 16 characters. Unlike the out-of-range number in the test above,
  // this bad value does not stop the load: it is reset and reported.
  bytes.replace(key, 16, "DayStart[1]=0930x");
  test::WriteBytes(path, bytes);
  // A command that only reads says what it reset, and goes on.
  auto get = Zrtool({"get", path, "SYSPARAM", "DTMFLenMs"});
  EXPECT_EQ(get.exit, 0);
  EXPECT_NE(get.err.find("[TIMETABLE(0)] DayStart[1]=0930x: "), std::string::npos) << get.err;
  // A command that saves refuses, and the file stays as it was.
  auto set = Zrtool({"set", path, "SYSPARAM", "DTMFLenMs", "95"});
  EXPECT_EQ(set.exit, 1);
  EXPECT_NE(set.err.find("[TIMETABLE(0)] DayStart[1]=0930x: "), std::string::npos) << set.err;
  EXPECT_NE(set.err.find("не изменён"), std::string::npos) << set.err;
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole bases.
  EXPECT_TRUE(test::ReadWhole(path) == bytes);
}

TEST_F(ZrtoolFileTest, LintListsWhatIsBrokenAsAWholeAndExitsOneOnErrors) {
  const std::string path = New("l.zrc");
  // A new base is not free of errors: menu 0 plays message 0, which has no file yet.
  auto fresh = Zrtool({"lint", path});
  EXPECT_EQ(fresh.exit, 1);
  EXPECT_EQ(fresh.out,
            "error MENU(0) MsgLng1: «меню 0» на языке 1 играет «сообщение 0», у которого нет файла: задайте файл "
            "сообщения или выберите другое\n");

  std::filesystem::create_directories(dir / "l.messages/2000");
  test::WriteBytes(dir / "l.messages/2000/hello.wav", test::Wav16(8000, 1, std::vector<int16_t>(800, 100)));
  // Clears the first error by giving message 0 its file, then plants two findings: code 21 with no
  // number after it, and a menu 8 that no port reaches.
  ASSERT_EQ(Zrtool({"set", path, "MsgTable(0)", "Desc", "hello.wav", "MENU(0)", "ActionDTMF[1]", "21", "MENU(8)", "Desc",
                    "Склад"})
                .exit,
            0);
  // Written after the set and assigned to no message, so lint must report it as a file that will
  // not go to the device.
  test::WriteBytes(dir / "l.messages/2000/old.wav", "not a sound");
  auto json = Zrtool({"lint", path, "--json"});
  EXPECT_EQ(json.exit, 1);
  // The whole text is compared, so the order counts too: the error comes before the notes, though
  // its table MENU(0) follows MsgTable(0) among them.
  EXPECT_EQ(test::JsonOneLine(json.out),
            "["
            "{\"level\": \"error\", \"table\": \"MENU(0)\", \"field\": \"ActionDTMF[1]\", \"message\": \"Перевести "
            "вызов на фиксированный  номер: номер не задан — укажите номер\"}, "
            "{\"level\": \"note\", \"table\": \"MsgTable(0)\", \"field\": \"\", \"message\": \"Файл 2000/old.wav в "
            "папке сообщений не назначен: он не будет записан в устройство\"}, "
            "{\"level\": \"note\", \"table\": \"MENU(8)\", \"field\": \"\", \"message\": \"Меню настроено, но ни "
            "один порт до него не доходит\"}"
            "]");

  // Notes alone are no reason to stop.
  ASSERT_EQ(Zrtool({"set", path, "MENU(0)", "ActionDTMF[1]", "21201"}).exit, 0);
  auto notes = Zrtool({"lint", path});
  EXPECT_EQ(notes.exit, 0) << notes.out;
  // rfind with position 0 can match only at the very start, so this is a "begins with" check.
  EXPECT_EQ(notes.out.rfind("note MsgTable(0): ", 0), 0u) << notes.out;
  EXPECT_EQ(Zrtool({"lint", (dir / "none.zrc").string()}).exit, 2);
}

TEST_F(ZrtoolFileTest, FlowPrintsTheKeptDotAndDrawsSvgAndPdf) {
  const std::string path = New("f.zrc");
  std::filesystem::create_directories(dir / "f.messages/2000");
  test::WriteBytes(dir / "f.messages/2000/hello.wav", test::Wav16(8000, 1, std::vector<int16_t>(8000, 100)));
  // Menu 0 leads to menu 3 through 100300000, which is how menu 3 gets into the drawing; 21201 is
  // code 21 with the number 201.
  ASSERT_EQ(Zrtool({"set", path, "MsgTable(0)", "Desc", "hello.wav", "MENU(0)", "Desc", "Главное", "MENU(0)",
                    "ActionDTMF[1]", "21201", "MENU(0)", "ActionDTMF[2]", "100300000", "MENU(0)", "ActionPOUND", "01",
                    "MENU(3)", "Desc", "Справка", "MENU(3)", "ActionTO", "31", "MENU(3)", "ActionSTAR", "04",
                    "PROFILES(0)", "OperNum", "100"})
                .exit,
            0);
  auto dot = Zrtool({"flow", path, "--port", "1", "--dot"});
  ASSERT_EQ(dot.exit, 0) << dot.err;
  // Compared byte for byte with the kept file, so a change to labels, node order or layout of the
  // text needs flow.dot renewed with it.
  EXPECT_EQ(dot.out, test::ReadWhole(std::string(TEST_DATA) + "/flow.dot"));

  const auto svg = dir / "flow.svg";
  const auto pdf = dir / "flow.pdf";
  ASSERT_EQ(Zrtool({"flow", path, "--svg", svg.string()}).exit, 0);
  const std::string picture = test::ReadWhole(svg);
  EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
  EXPECT_NE(picture.find("меню 3 : Справка"), std::string::npos);
  EXPECT_NE(picture.find("порт 6"), std::string::npos);  // every port without --port
  ASSERT_EQ(Zrtool({"flow", path, "--port", "2", "--pdf", pdf.string()}).exit, 0);
  EXPECT_EQ(test::ReadWhole(pdf).rfind("%PDF", 0), 0u);
  // The PDF's words are its nodes' labels, as text (Qt paints them with the page's font).
  const test::ToolResult words = test::RunTool("pdftotext", {pdf.string(), "-"});
  EXPECT_NE(words.out.find("порт 2"), std::string::npos) << words.out;
  EXPECT_NE(words.out.find("меню 0 : Главное"), std::string::npos) << words.out;
  // Port 1 must be absent: --port limits the drawing to the port named.
  EXPECT_EQ(words.out.find("порт 1"), std::string::npos) << words.out;

  // Three usage refusals: a port beyond the last one, no output form at all, and two forms at
  // once.
  EXPECT_EQ(Zrtool({"flow", path, "--port", "7", "--dot"}).exit, 2);
  EXPECT_EQ(Zrtool({"flow", path}).exit, 2);
  EXPECT_EQ(Zrtool({"flow", path, "--dot", "--svg", svg.string()}).exit, 2);

  // A label is drawn as typed: entities in it are text, never characters for Graphviz.
  ASSERT_EQ(Zrtool({"set", path, "MENU(3)", "Desc", "A &#1; B", "MENU(0)", "Desc", "R&amp;D"}).exit, 0);
  ASSERT_EQ(Zrtool({"flow", path, "--svg", svg.string()}).exit, 0);
  const std::string escaped = test::ReadWhole(svg);
  // The typed ampersand must itself be escaped, so &#1; becomes &amp;#1; and a viewer shows what
  // was typed. Passed through raw, it would name character 1, which XML 1.0 does not allow.
  EXPECT_NE(escaped.find(">меню 3 : A &amp;#1; B<"), std::string::npos) << escaped;
  EXPECT_NE(escaped.find("R&amp;amp;D"), std::string::npos);
  EXPECT_EQ(escaped.find('\x01'), std::string::npos);
  // An output that cannot be written fails with the reason, and nothing claims success.
  for (const std::string& out : {std::string("/no/such/dir/x.svg"), dir.path().string()}) {
    // The first path lies in a folder that does not exist, the second is itself a folder; both
    // must give the same message with the path in it.
    const auto failed = Zrtool({"flow", path, "--svg", out});
    EXPECT_EQ(failed.exit, 2) << out;
    EXPECT_NE(failed.err.find("Не удалось записать файл: " + out), std::string::npos) << failed.err;
  }
}

}  // namespace
}  // namespace zr
