// Loading and saving bases: exact files, refused loads that change nothing, atomic saves,
// and the message folder that follows the file.
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "collect_reporter.h"
#include "run_tool.h"
#include "storage/base_file.h"
#include "storage/message_folder.h"
#include "temp_dir.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and a reporter. The usual path is SaveNew for a good file, a
// change to its raw bytes, then LoadBase, so that a fault in the file is the only difference from
// a file that loads.
class BaseFileTest : public ::testing::Test {
 protected:
  // A saved new base at dir/name.
  fs::path SaveNew(const std::string& name, int type = 29) {
    // FindDeviceType's result is dereferenced unchecked, so type must be a known one; the tests
    // use 28 and 29.
    OpenBase open;
    open.base = BuildBase((dir / name).string(), *FindDeviceType(type));
    SaveBase(open, dir / name);
    return dir / name;
  }

  // Flattens a base to text so that two can be compared whole: a line with + or - for each table's
  // visibility, then key=value for each plain field, subtables in place. deviceInfo is walked
  // explicitly, so its values count in the comparison too.
  static std::string Dump(ZR_BASE& base) {
    std::string all;
    // A std::function and not auto, because the lambda calls itself by name.
    std::function<void(ZR_TABLE&)> walk = [&](ZR_TABLE& table) {
      all += table.name + (table.visible ? "+" : "-") + "\n";
      for (const auto& field : table.fields) {
        if (ZR_TABLE* sub = AsTable(*field)) {
          walk(*sub);
        } else {
          all += field->key + "=" + field->GetValue() + "\n";
        }
      }
    };
    walk(base);
    walk(*base.deviceInfo);
    return all;
  }

  test::TempDir dir;
  // Never passed to LoadBase, yet its reports arrive here; it only has to exist while the load
  // runs.
  test::CollectReporter reporter;
};

// A file far past any base is refused before it is read, the limit named; the open base
// (the caller's) is not touched.
TEST_F(BaseFileTest, AFileFarPastAnyBaseIsRefused) {
  const fs::path file = dir / "huge.zrc";
  test::WriteBytes(file, "[DEVICEINFO]\r\nConfigID=29\r\n");
  // The head is that of a known type and the file is stretched to one byte over the limit, so size
  // alone can be the reason for the refusal.
  fs::resize_file(file, kLargestBaseFile + 1);
  OpenBase open;
  EXPECT_FALSE(LoadBase(open, file));
  EXPECT_EQ(reporter.messages, std::vector<std::string>{file.string() + ": больше 16 МБ"});
}

// Checks both directions: the loaded base equals the saved one in memory, and saving it again
// gives the same bytes. The edits cover Cyrillic text, indexed fields and a hidden table, so more
// than defaults has to survive.
TEST_F(BaseFileTest, RoundTripIsExact) {
  OpenBase open;
  open.base = BuildBase("x.zrc", DefaultDeviceType());
  open.base->FindTable("MENU(5)")->FindField("Desc")->SetValue("Главное меню");
  open.base->FindTable("MENU(5)")->FindField("ActionDTMF[2]")->SetValue("100510231");
  open.base->FindTable("TIMETABLE(3)")->FindField("HolidayStart[2]")->SetValue("2902");
  open.base->FindTable("EXTTABLE")->FindField("ExtTable[9]")->SetValue("200-299");
  open.base->FindTable("MAILBOX(4)")->visible = false;
  const fs::path file = dir / "office.zrc";
  SaveBase(open, file);
  // Read now, because the second save goes to the same path and writes over it.
  const std::string first = test::ReadWhole(file);

  OpenBase loaded;
  ASSERT_TRUE(LoadBase(loaded, file)) << reporter.Last();
  EXPECT_EQ(Dump(*loaded.base), Dump(*open.base));
  EXPECT_FALSE(loaded.base->FindTable("MAILBOX(4)")->visible);
  EXPECT_EQ(loaded.messageFolder, dir / "office.messages");
  SaveBase(loaded, file);
  EXPECT_EQ(test::ReadWhole(file), first);
  // An empty list also shows that the load put no value back to its default.
  EXPECT_TRUE(reporter.messages.empty()) << reporter.Last();
  // The file begins as the unit's tools expect: section, isVisible, values, CRLF.
  EXPECT_EQ(first.substr(0, 38), "[SYSPARAM]\r\nisVisible=1\r\nPassword[1]=8");
  EXPECT_NE(first.find("[MsgTable(0)]\r\nisVisible=1\r\nDesc=-\r\n"), std::string::npos);
  // Unlike the tables above, DEVICEINFO goes from its header straight to ModelCode, with no
  // isVisible line.
  EXPECT_NE(first.find("[DEVICEINFO]\r\nModelCode=0\r\n"), std::string::npos);
  EXPECT_EQ(first.find("CLOCK"), std::string::npos);
}

TEST_F(BaseFileTest, Cp1251TextSurvivesByteForByte) {
  const fs::path file = SaveNew("c.zrc");
  std::string bytes = test::ReadWhole(file);
  // The header is part of the search text because an empty Desc occurs in other menus as well.
  const std::string from = "[MENU(2)]\r\nisVisible=1\r\nDesc=''";
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  // "Меню" in Windows-1251.
  bytes.replace(at, from.size(), "[MENU(2)]\r\nisVisible=1\r\nDesc='\xCC\xE5\xED\xFE'");
  test::WriteBytes(file, bytes);
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file)) << reporter.Last();
  // The four bytes in the file have become UTF-8 in memory, eight bytes for the four letters; the
  // quotes belong to the value.
  EXPECT_EQ(open.base->FindTable("MENU(2)")->FindField("Desc")->GetValue(), "'Меню'");
  SaveBase(open, file);
  EXPECT_EQ(test::ReadWhole(file), bytes);
}

TEST_F(BaseFileTest, ExtraSectionsAndKeysSurviveASave) {
  const fs::path file = SaveNew("e.zrc");
  std::string bytes = test::ReadWhole(file);
  bytes += "[MENU(150)]\r\nisVisible=1\r\nDesc='from a larger unit'\r\n";
  // Inserted just before the next header, the key becomes the last line of the section that
  // precedes EXTTABLE.
  bytes.insert(bytes.find("[EXTTABLE]"), "Future=7\r\n");
  test::WriteBytes(file, bytes);
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  // A real edit, so the save has something to write among the lines that it must carry over
  // untouched.
  open.base->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("90");
  SaveBase(open, file);
  const std::string after = test::ReadWhole(file);
  EXPECT_NE(after.find("[MENU(150)]\r\nisVisible=1\r\nDesc='from a larger unit'\r\n"), std::string::npos);
  EXPECT_NE(after.find("Future=7\r\n[EXTTABLE]"), std::string::npos);
  EXPECT_NE(after.find("DTMFLenMs=90\r\n"), std::string::npos);
}

TEST_F(BaseFileTest, MissingIsVisibleHidesTheTable) {
  const fs::path file = SaveNew("v.zrc");
  std::string bytes = test::ReadWhole(file);
  const std::string from = "[PROFILES(3)]\r\nisVisible=1\r\n";
  // Only the isVisible line goes. PROFILES(2) keeps its own and is the control below.
  bytes.replace(bytes.find(from), from.size(), "[PROFILES(3)]\r\n");
  const std::string menus = "[MENUS]\r\nisVisible=1";
  bytes.replace(bytes.find(menus), menus.size(), "[MENUS]\r\nisVisible=0");
  test::WriteBytes(file, bytes);
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  EXPECT_FALSE(open.base->FindTable("PROFILES(3)")->visible);
  EXPECT_TRUE(open.base->FindTable("PROFILES(2)")->visible);
  EXPECT_FALSE(open.base->FindTable("MENUS")->visible);
}

TEST_F(BaseFileTest, UsbFileLoadsAsItsTypeAndDeviceInfoKeepsDefaults) {
  const fs::path file = SaveNew("u.zrc", 28);
  std::string bytes = test::ReadWhole(file);
  const std::string from = "ModelCode=0";
  // A value unlike the default, so that the check below can tell whether it was taken from the
  // file.
  bytes.replace(bytes.find(from), from.size(), "ModelCode=44");
  test::WriteBytes(file, bytes);
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  EXPECT_EQ(open.base->Type().configId, 28);
  EXPECT_EQ(open.base->deviceInfo->FindField("ConfigID")->GetValue(), "28");
  // The 44 in the file is not taken over: the type is chosen by the file, but ModelCode stays at
  // its default.
  EXPECT_EQ(open.base->deviceInfo->FindField("ModelCode")->GetValue(), "0");
}

// A unit of the other type was connected and the user kept the base's type: the file
// still reads back as the base's type, not as the unit's.
TEST_F(BaseFileTest, AFileKeepsItsBasesTypeWhateverTheUnitReported) {
  for (const auto& [own, unit] : {std::pair{29, 28}, std::pair{28, 29}}) {
    OpenBase open;
    open.base = BuildBase("t.zrc", *FindDeviceType(own));
    // Asserted because the case proves nothing unless the field really holds the other type's
    // number.
    ASSERT_TRUE(open.base->deviceInfo->FindField("ConfigID")->SetValue(std::to_string(unit)));
    SaveBase(open, dir / "t.zrc");
    OpenBase again;
    ASSERT_TRUE(LoadBase(again, dir / "t.zrc"));
    // For the pair 29, 28 the field says 28 at the save; had that number gone into the file, the
    // base would come back as 28.
    EXPECT_EQ(again.base->Type().configId, own);
  }
}

TEST_F(BaseFileTest, UnknownConfigurationIsRefusedAndChangesNothing) {
  const fs::path good = SaveNew("good.zrc");
  const std::string bytes = test::ReadWhole(good);
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, good));
  ZR_BASE* before = open.base.get();

  // Covers a number of no known type, text, an empty value, a negated known number and, with
  // Nothing=1, a section where the key is absent.
  const std::string cases[] = {"ConfigID=?", "ConfigID=27", "ConfigID=abc", "ConfigID=", "Nothing=1",
                               "ConfigID=-29"};
  for (const std::string& replacement : cases) {
    std::string changed = bytes;
    const std::string from = "ConfigID=29";
    changed.replace(changed.find(from), from.size(), replacement);
    test::WriteBytes(dir / "bad.zrc", changed);
    // Cleared on each round, or Last() could pass on the message of the round before.
    reporter.messages.clear();
    EXPECT_FALSE(LoadBase(open, dir / "bad.zrc")) << replacement;
    EXPECT_EQ(reporter.Last(), kUnknownConfiguration);
    // Compares the pointer, so even an equal base rebuilt in its place would fail.
    EXPECT_EQ(open.base.get(), before);
    EXPECT_EQ(open.fileName, good);
    // The overload that returns its result hands back a null base on refusal, which its caller has
    // to check.
    EXPECT_EQ(LoadBase(dir / "bad.zrc").open.base, nullptr);
  }
  EXPECT_FALSE(LoadBase(open, dir / "missing.zrc"));
  EXPECT_EQ(reporter.Last(), "Файл не найден: " + (dir / "missing.zrc").string());
  EXPECT_EQ(open.fileName, good);
}

TEST_F(BaseFileTest, RefusedValueKeepsTheOpenBaseAndNamesThePlace) {
  const fs::path good = SaveNew("good.zrc");
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, good));
  // An edit that is not in the file: if a refused load reread or replaced the base, 99 would be
  // gone.
  open.base->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("99");
  ZR_BASE* before = open.base.get();
  struct Case {
    std::string from, to, message;
  };
  const Case cases[] = {
      {"[MENU(40)]\r\nisVisible=1\r\nDesc=''\r\nMsgLng1=0", "[MENU(40)]\r\nisVisible=1\r\nDesc=''\r\nMsgLng1=777",
       "[MENU(40)] MsgLng1: 777 - вне диапазона допустимых значений: [0...499]"},
      {"[MsgTable(7)]\r\nisVisible=1\r\nDesc=-", "[MsgTable(7)]\r\nisVisible=1\r\nDesc=../../etc/passwd",
       "[MsgTable(7)] Desc: Недопустимый символ"},
      {"ActionTO=00", "ActionTO=42", "[MENU(0)] ActionTO: Недопустимый тип действия"},
  };
  for (const Case& c : cases) {
    // Starts from the good bytes each time, so every file has just one fault.
    std::string bytes = test::ReadWhole(good);
    bytes.replace(bytes.find(c.from), c.from.size(), c.to);
    test::WriteBytes(dir / "bad.zrc", bytes);
    reporter.messages.clear();
    EXPECT_FALSE(LoadBase(open, dir / "bad.zrc"));
    EXPECT_EQ(reporter.Last(), (dir / "bad.zrc").string() + ": " + c.message);
    EXPECT_EQ(open.base.get(), before);
    EXPECT_EQ(open.base->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "99");
    EXPECT_EQ(open.messageFolder, dir / "good.messages");
  }
  // All three at once: each is named, in file order, in one report.
  std::string bytes = test::ReadWhole(good);
  // The faults lie in different sections, so one replacement does not disturb the search for the
  // next.
  for (const Case& c : cases) bytes.replace(bytes.find(c.from), c.from.size(), c.to);
  test::WriteBytes(dir / "bad.zrc", bytes);
  reporter.messages.clear();
  EXPECT_FALSE(LoadBase(open, dir / "bad.zrc"));
  ASSERT_EQ(reporter.messages.size(), 1u);
  const std::string& report = reporter.Last();
  for (const Case& c : cases) EXPECT_NE(report.find(c.message), std::string::npos) << c.message << " in " << report;
  // Three faults, one to a line, are joined by two line breaks.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
  EXPECT_EQ(open.base.get(), before);
}

// A time that cannot be is milder than the values refused above: the load succeeds, the field gets
// its default and the user is told what was replaced.
TEST_F(BaseFileTest, BadTimeIsReportedAndTheLoadGoesOn) {
  const fs::path file = SaveNew("t.zrc");
  std::string bytes = test::ReadWhole(file);
  const std::string from = "DayStart[2]=0000";
  bytes.replace(bytes.find(from), from.size(), "DayStart[2]=2500");
  test::WriteBytes(file, bytes);
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  // One report naming the file, the place and the text the file had.
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.Last(), file.string() +
                                 ": значения, которые база не принимает, заменены значениями по умолчанию:\n"
                                 "[TIMETABLE(0)] DayStart[2]=2500: 25:00 - Недопустимый формат времени");
  // The reset is also recorded in the base itself, apart from the report.
  EXPECT_EQ(open.resetValues.size(), 1u);
  EXPECT_EQ(open.base->FindTable("TIMETABLE(0)")->FindField("DayStart[2]")->GetValue(), "0000");
}

TEST_F(BaseFileTest, AFailingWriteLeavesTheFileAsItWas) {
  const fs::path file = SaveNew("keep.zrc");
  const std::string before = test::ReadWhole(file);
  // A child process whose files may not grow past 4 KiB: the write fails for real.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ would kill the child at the limit; ignored, it lets the write fail with
    // an error that SaveBase can turn into StorageError.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    // Set in the child alone, since the test process could not raise a lowered hard limit again
    // without privileges.
    setrlimit(RLIMIT_FSIZE, &limit);
    OpenBase open;
    open.base = BuildBase(file.string(), DefaultDeviceType());
    open.base->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("90");
    // This base was built and not loaded, so its folder is set by hand to the one that belongs to
    // the file.
    open.messageFolder = MessageFolderFor(file);
    try {
      SaveBase(open, file);
    } catch (const StorageError&) {
      // _exit skips destructors and exit handlers, so the child does not tear down the fixture it
      // was forked with. 7 stands for the expected error, 0 for a save that went through.
      _exit(7);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(test::ReadWhole(file), before);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);  // the file and its message folder; no temporary left
}

class MessageFolderTest : public BaseFileTest {
 protected:
  // Makes the folders on the way, so relative may name a subfolder that is not there yet, such as
  // 2003/hello.wav.
  void Put(const fs::path& folder, const std::string& relative, const std::string& bytes) {
    fs::create_directories((folder / relative).parent_path());
    test::WriteBytes(folder / relative, bytes);
  }
};

TEST_F(MessageFolderTest, SaveAsCopiesTheMessagesAndSaveLeavesThem) {
  const fs::path first = SaveNew("first.zrc");
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, first));
  Put(open.messageFolder, "2003/hello.wav", "RIFF1");
  Put(open.messageFolder, "60010/greet.wav", "RIFF2");
  // Leftovers under the new name: the copy must replace the folder's contents and not merge with
  // them.
  fs::create_directories(dir / "second.messages/stale");
  Put(dir / "second.messages", "old.wav", "x");

  SaveBase(open, dir / "second.zrc");
  EXPECT_EQ(open.messageFolder, dir / "second.messages");
  EXPECT_EQ(open.base->GetDescription(), "База настроек: second.zrc");
  EXPECT_EQ(test::ReadWhole(dir / "second.messages/2003/hello.wav"), "RIFF1");
  EXPECT_EQ(test::ReadWhole(dir / "second.messages/60010/greet.wav"), "RIFF2");
  EXPECT_FALSE(fs::exists(dir / "second.messages/old.wav"));
  EXPECT_FALSE(fs::exists(dir / "second.messages/stale"));
  // The messages are copied, not moved, so the first base stays complete.
  EXPECT_TRUE(fs::exists(dir / "first.messages/2003/hello.wav"));

  // The base now belongs to second.zrc; saving there again must not bring back the first folder's
  // contents or drop this new file.
  Put(open.messageFolder, "2004/new.wav", "RIFF3");
  SaveBase(open, dir / "second.zrc");
  EXPECT_EQ(test::ReadWhole(dir / "second.messages/2004/new.wav"), "RIFF3");
  EXPECT_FALSE(fs::exists(dir / "first.messages/2004"));
}

TEST_F(MessageFolderTest, SameFolderUnderAnotherSpellingIsNotEmptied) {
  const fs::path file = SaveNew("same.zrc");
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  Put(open.messageFolder, "2000/a.wav", "RIFF");
  // Through the link, source and target are one folder with two names. Clearing the target before
  // the copy, as a save under a new name does, would destroy the only messages.
  fs::create_directory_symlink(dir.path(), dir / "link");
  SaveBase(open, dir / "link/same.zrc");
  EXPECT_EQ(test::ReadWhole(dir / "same.messages/2000/a.wav"), "RIFF");
  // The working folder belongs to the whole process, so it is put back for the tests that follow.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  SaveBase(open, "same.zrc");
  fs::current_path(cwd);
  EXPECT_EQ(test::ReadWhole(dir / "same.messages/2000/a.wav"), "RIFF");
}

TEST_F(MessageFolderTest, NestedFoldersAreRefusedBeforeAnythingIsWritten) {
  const fs::path file = SaveNew("outer.zrc");
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  Put(open.messageFolder, "2000/a.wav", "RIFF");
  // The new message folder would lie inside the one being copied, so the copy would have itself as
  // part of its source.
  const fs::path inner = dir / "outer.messages/inner.zrc";
  EXPECT_THROW(SaveBase(open, inner), StorageError);
  EXPECT_FALSE(fs::exists(inner));
  EXPECT_EQ(test::ReadWhole(dir / "outer.messages/2000/a.wav"), "RIFF");
}

TEST_F(MessageFolderTest, FolderThatCannotBeCreatedIsReportedAfterTheFileIsWritten) {
  const fs::path file = SaveNew("f.zrc");
  OpenBase open;
  ASSERT_TRUE(LoadBase(open, file));
  test::WriteBytes(dir / "g.messages", "a file where the folder should be");
  try {
    SaveBase(open, dir / "g.zrc");
    FAIL() << "no error";
  } catch (const StorageError& error) {
    EXPECT_EQ(std::string(error.what()), "Невозможно создать папку: " + (dir / "g.messages").string());
  }
  // A StorageError from SaveBase therefore does not mean that nothing was written: here the base
  // file is in place and only its messages are missing.
  EXPECT_TRUE(fs::exists(dir / "g.zrc"));
}

// A prompt spoken from text is named after it, safely, and never over another file.
TEST(SpokenFileName, IsTheTextsFirstWordsMadeSafeAndUnique) {
  test::TempDir dir;
  struct Case {
    const char* text;
    const char* name;
  };
  // Letters are lowered, each run of other characters becomes one hyphen, and none is left at the
  // ends. Text without letters or digits falls back to a fixed name. The long greeting ends after
  // six whole words, 40 characters with hyphens.
  const Case cases[] = {
      {"Добро пожаловать!", "добро-пожаловать.wav"},
      {"  Офис: 9:00–18:00 / Пн-Пт ", "офис-9-00-18-00-пн-пт.wav"},
      {"../../etc/passwd", "etc-passwd.wav"},
      {"Ёлка\tи «ЁЖ»", "ёлка-и-ёж.wav"},
      {"!!! ??? …", "текст.wav"},
      {"Здравствуйте, вы позвонили в компанию, где всегда рады вашему звонку",
       "здравствуйте-вы-позвонили-в-компанию-где.wav"},
  };
  // The folder is still empty, so no name needs a number.
  for (const Case& c : cases) EXPECT_EQ(SpokenFileName(c.text, dir.path()), c.name) << c.text;
  test::WriteBytes(dir / "добро-пожаловать.wav", "x");
  test::WriteBytes(dir / "добро-пожаловать-2.wav", "x");
  // The plain name and -2 are taken, so the count goes on to 3.
  EXPECT_EQ(SpokenFileName("Добро пожаловать", dir.path()), "добро-пожаловать-3.wav");
}

}  // namespace
}  // namespace zr
