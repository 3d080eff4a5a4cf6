// The inventory as a person keeps it: records read and written back with their comments,
// records refused with their unit named, --only, password references and where they lead.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "fleet/fleet_state.h"
#include "fleet/fleet_status.h"
#include "fleet/inventory.h"
#include "fleet/password.h"
#include "model/device_type.h"
#include "run_tool.h"
#include "storage/file_io.h"
#include "temp_dir.h"

namespace zr {
namespace {

// A full round trip: load two units, change one, add a third, save, then check both the raw text
// and a fresh Load. The comments are checked in the text, because the units do not carry them.
TEST(Inventory, KeepsWhatAPersonWroteWhenARecordIsAddedOrChanged) {
  test::TempDir dir;
  const auto file = dir / "fleet.ini";
  // The text holds what a save could lose: a heading comment, a [fleet] section and a comment
  // between two units. One base is relative and the other absolute.
  test::WriteBytes(file,
                   "; north shops, ask Ivan before writing\n[fleet]\ngit=backups\n\n[unit shop1]\nport=/dev/ttyUSB0\n"
                   "serial=4400101\nbase=bases/shop.zrc\ntags=north, night\npassword=env:SHOP1_PW\n; old adapter\n"
                   "[unit shop2]\nport=tcp://10.0.0.7:4001\nbase=/srv/zr/shop2.zrc\npassword=file:/etc/zr/shop2\n");
  Inventory inventory = Inventory::Load(file);
  ASSERT_EQ(inventory.units().size(), 2u);
  // This refers to an element of what units() returns, so it is copied before being altered and is
  // not read after Put changes the inventory.
  const FleetUnit& shop1 = inventory.units()[0];
  EXPECT_EQ(shop1.port, "/dev/ttyUSB0");
  EXPECT_EQ(shop1.serial, "4400101");
  EXPECT_EQ(shop1.tags, (std::vector<std::string>{"north", "night"}));
  EXPECT_EQ(shop1.password, (PasswordRef{PasswordRef::Kind::Env, "SHOP1_PW"}));
  // A relative base is joined to the folder of the inventory file, while an absolute one, as for
  // the second unit, comes back as written.
  EXPECT_EQ(inventory.BasePath(shop1), dir.path() / "bases/shop.zrc");
  EXPECT_EQ(inventory.BasePath(inventory.units()[1]), "/srv/zr/shop2.zrc");
  EXPECT_EQ(inventory.GitFolder(), dir.path() / "backups");
  // A password file named relatively is the inventory folder's, as a base is.
  FleetUnit relative = shop1;
  relative.password = {PasswordRef::Kind::File, "secrets/shop1"};
  EXPECT_EQ(inventory.PasswordOf(relative), (PasswordRef{PasswordRef::Kind::File, (dir.path() / "secrets/shop1").string()}));
  // An env reference names a variable, not a path, so it passes through unchanged.
  EXPECT_EQ(inventory.PasswordOf(shop1), shop1.password);

  FleetUnit changed = shop1;
  changed.port = "/dev/ttyUSB1";
  // A name already present is replaced in place and a new one goes to the end. Hence three units
  // after the two calls, with shop1 still at index 0 and shop3 at index 2.
  inventory.Put(changed);
  inventory.Put({"shop3", "COM3", "", "shop3.zrc", {}, {PasswordRef::Kind::Keyring, "shop3"}});
  inventory.Save();
  const std::string text = test::ReadWhole(file);
  // The input had no CR, so one found here would have been added by the save.
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find("; north shops, ask Ivan before writing\n"), std::string::npos);
  EXPECT_NE(text.find("; old adapter\n"), std::string::npos);
  const Inventory again = Inventory::Load(file);
  ASSERT_EQ(again.units().size(), 3u);
  EXPECT_EQ(again.units()[0].port, "/dev/ttyUSB1");
  EXPECT_EQ(again.units()[2].name, "shop3");
  EXPECT_EQ(again.units()[2].password, (PasswordRef{PasswordRef::Kind::Keyring, "shop3"}));
}

// An inventory or a state an editor on Windows saved with a byte-order mark loses nothing.
TEST(Inventory, AByteOrderMarkHidesNoUnit) {
  test::TempDir dir;
  const auto file = dir / "fleet.ini";
  // The three bytes EF BB BF stand before the first bracket. Left in place, they would keep that
  // line from starting with a section, and unit "first" would be lost.
  test::WriteBytes(file, "\xEF\xBB\xBF[unit first]\nport=COM3\nbase=a.zrc\n[unit second]\nport=COM4\nbase=b.zrc\n");
  const Inventory inventory = Inventory::Load(file);
  ASSERT_EQ(inventory.units().size(), 2u);
  EXPECT_EQ(inventory.units()[0].name, "first");
  // FileFor derives the path of the state from that of the inventory. FleetState::Load takes the
  // inventory's path too, not the state's own.
  test::WriteBytes(FleetState::FileFor(file), "\xEF\xBB\xBF[unit first]\ntime=2027-01-01 10:00:00\nstatus=done\n");
  EXPECT_TRUE(FleetState::Load(file).Last("first"));
}

// Saved again, an inventory holds the units it held: a CR inside a line, or one that ends
// a line before its line end, stays, so that a line that was no section does not become
// one (both found by fuzzing).
TEST(Inventory, ASaveKeepsTheUnitsItRead) {
  test::TempDir dir;
  const auto file = dir / "fleet.ini";
  // The fourth line has a CR between two tabs before "[unit b]". Written out as a line end, that
  // CR would put "[unit b]" on a line of its own. The "[unit c]" line ends in two CRs before its
  // LF.
  test::WriteBytes(file, "[unit a]\r\nport=COM3\r\nbase=a.zrc\r\n\t\r\t[unit b]\nport=COM4\nbase=b.zrc\n"
                         "[unit c]\r\r\nport=COM5\nbase=c.zrc\n");
  Inventory inventory = Inventory::Load(file);
  // No fixed number is expected: the count read before the save only has to equal the count read
  // after it.
  const size_t units = inventory.units().size();
  inventory.Save();
  const std::string saved = test::ReadWhole(file);
  // These two lines came in ending with CR LF and are saved with LF alone.
  EXPECT_NE(saved.find("[unit a]\nport=COM3\n"), std::string::npos) << "line ends as a person's editor writes them";
  EXPECT_EQ(Inventory::Load(file).units().size(), units);
}

// A file that is not there gives an inventory without units, where a bad record throws
// StorageError.
TEST(Inventory, MissingFileIsEmpty) {
  test::TempDir dir;
  EXPECT_TRUE(Inventory::Load(dir / "none.ini").units().empty());
}

TEST(Inventory, RefusesARecordNamingItsUnitAndNeverRepeatingAPassword) {
  // said is a fragment looked for with find, so the message may hold more around it.
  struct Case {
    const char* text;
    const char* said;
  };
  // The first four fail on the name: one has a slash, three begin with a dot. The next two lack a
  // required key. The last two have a password without a kind, and a kind with nothing after it.
  const Case cases[] = {
      {"[unit a/b]\nport=P\nbase=b.zrc\n", "«a/b» не годится в имя устройства"},
      {"[unit ..]\nport=P\nbase=b.zrc\n", "«..» не годится в имя устройства"},
      {"[unit .git]\nport=P\nbase=b.zrc\n", "«.git» не годится в имя устройства"},  // the backups' own folder
      {"[unit .hidden]\nport=P\nbase=b.zrc\n", "«.hidden» не годится в имя устройства"},
      {"[unit shop]\nbase=b.zrc\n", "[unit shop]: нет ключа port"},
      {"[unit shop]\nport=P\n", "[unit shop]: нет ключа base"},
      {"[unit shop]\nport=P\nbase=b.zrc\npassword=hunter2\n", "[unit shop]: пароль указывается ссылкой"},
      {"[unit shop]\nport=P\nbase=b.zrc\npassword=env:\n", "[unit shop]: пароль указывается ссылкой"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::WriteBytes(dir / "f.ini", c.text);
    try {
      // Load has to throw here. ADD_FAILURE records a case that was accepted without ending the
      // loop, so the remaining cases still run.
      Inventory::Load(dir / "f.ini");
      ADD_FAILURE() << "taken: " << c.text;
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
      EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
    }
  }
}

TEST(Inventory, OnlyPicksUnitsByNameOrTagInInventoryOrder) {
  test::TempDir dir;
  test::WriteBytes(dir / "f.ini",
                   "[unit a]\nport=1\nbase=b\ntags=north\n[unit b]\nport=2\nbase=b\n[unit c]\nport=3\nbase=b\ntags=north\n");
  const Inventory inventory = Inventory::Load(dir / "f.ini");
  // Folds a selection into one string, the names run together or the error, so that a single
  // comparison checks both which units were picked and their order.
  const auto names = [&](const std::string& only) {
    std::string error;
    auto units = inventory.Select(only, error);
    std::string text = units ? "" : "error: " + error;
    if (units) {
      for (const FleetUnit& unit : *units) text += unit.name;
    }
    return text;
  };
  // An empty filter picks every unit.
  EXPECT_EQ(names(""), "abc");
  EXPECT_EQ(names("north"), "ac");
  // The space after the comma is dropped, and the result follows the inventory, not the order
  // asked for.
  EXPECT_EQ(names("c, b"), "bc");
  // Names and tags mix in one list: b matches by name, a and c by their tag.
  EXPECT_EQ(names("b,north"), "abc");
  // One unknown word refuses the whole selection, even though b exists.
  EXPECT_EQ(names("b,south"), "error: в перечне нет устройства или метки «south»");
}

TEST(Password, ComesFromWhereItsReferencePoints) {
  test::TempDir dir;
  const std::string file = (dir / "pw").string();
  // The line end after the password is not part of it: the file reads back as "s3cret".
  test::WriteBytes(file, "s3cret\n");
  ::chmod(file.c_str(), 0600);
  ::setenv("ZR_TEST_PW", "fromenv", 1);
  ::unsetenv("ZR_TEST_NO_PW");
  std::string error;
  EXPECT_EQ(ResolvePassword({PasswordRef::Kind::Env, "ZR_TEST_PW"}, error), "fromenv");
  EXPECT_EQ(ResolvePassword({PasswordRef::Kind::File, file}, error), "s3cret");
  // No reference means no password, which is a valid empty string. Failure is nullopt, with the
  // reason in error, so callers must keep the two apart.
  EXPECT_EQ(ResolvePassword({}, error), "");

  EXPECT_EQ(ResolvePassword({PasswordRef::Kind::Env, "ZR_TEST_NO_PW"}, error), std::nullopt);
  EXPECT_EQ(error, "переменная окружения ZR_TEST_NO_PW с паролем не задана");
  ::chmod(file.c_str(), 0644);  // others could read it
  // The content has not changed since it was accepted above. Mode 0644 alone is enough for a
  // refusal.
  EXPECT_EQ(ResolvePassword({PasswordRef::Kind::File, file}, error), std::nullopt);
  EXPECT_EQ(error, "файл пароля " + file + " доступен не только владельцу (нужно chmod 600)");
  EXPECT_EQ(ResolvePassword({PasswordRef::Kind::File, file + ".none"}, error), std::nullopt);
  EXPECT_EQ(error, "файла пароля " + file + ".none нет");
  // The mode goes back to 0600 after this, so that the next refusal comes from the empty content
  // and not from the permissions.
  test::WriteBytes(file, "");
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(ResolvePassword({PasswordRef::Kind::File, file}, error), std::nullopt);
  EXPECT_EQ(error, "в файле пароля " + file + " нет пароля");
}

TEST(Password, ReferencesReadAndWrite) {
  // Each text must come back identical after parsing and writing. The space in "shop 1" is kept,
  // and the empty text is a valid reference to nothing.
  for (const char* text : {"env:X", "file:/a/b", "keyring:shop 1", ""}) {
    std::string error;
    const auto ref = ParsePasswordRef(text, error);
    ASSERT_TRUE(ref) << text;
    EXPECT_EQ(PasswordRefText(*ref), text);
  }
  // Refused are a text without a colon, a known kind with nothing after it, and an unknown word
  // before the colon.
  for (const char* text : {"secret", "env:", "vault:x", "file", "pa55:word"}) {
    std::string error;
    EXPECT_FALSE(ParsePasswordRef(text, error)) << text;
    EXPECT_NE(error.find("пароль указывается ссылкой"), std::string::npos) << error;
  }
  // What stood where a reference belongs may be the password itself: it is never repeated.
  for (const char* text : {"secret", "vault:x", "pa55:word"}) {
    std::string error;
    ParsePasswordRef(text, error);
    EXPECT_EQ(error.find(text), std::string::npos) << error;
  }
}

// A state cut short (the disk, a copy, a hand) is said to be damaged: never read as "no unit
// is waiting", which would leave the wave's units unwritten with a success.
TEST(FleetState, AStateCutShortIsSaidToBeDamaged) {
  test::TempDir dir;
  const auto inventory = dir / "fleet.ini";
  FleetState state = FleetState::Load(inventory);
  // Update also writes the file: the Load on the next line sees the pending units without a call
  // to Save.
  state.Update([](FleetState& s) { s.SetPending({"north1", "north2"}); });
  EXPECT_EQ(FleetState::Load(inventory).Pending(), (std::vector<std::string>{"north1", "north2"}));
  const std::string whole = test::ReadWhole(FleetState::FileFor(inventory));
  // The cuts drop the last byte, drop the last eight, and keep just the first line. The last one
  // leaves only complete lines, so a clean line end is not enough to pass as whole.
  for (const size_t cut : {whole.size() - 1, whole.size() - 8, whole.find('\n') + 1}) {
    test::WriteBytes(FleetState::FileFor(inventory), whole.substr(0, cut));
    try {
      FleetState::Load(inventory);
      ADD_FAILURE() << "taken when cut at " << cut;
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find("повреждено"), std::string::npos) << error.what();
    }
  }
}

// A unit or a server that fills its message with megabytes leaves a record of a few lines:
// the state stays readable for every later run.
TEST(FleetState, ARecordStaysSmallWhateverTheMessage) {
  test::TempDir dir;
  const auto inventory = dir / "fleet.ini";
  UnitOutcome flooded;
  flooded.unit = "shop";
  flooded.status = UnitStatus::Failed;
  flooded.message = std::string(30'000'000, 'x');
  flooded.compared = true;
  flooded.differences = {std::string(1'000'000, 'y')};
  FleetState state = FleetState::Load(inventory);
  // Record returns an empty string on success and has written the file by then, as the next line
  // reads it back.
  EXPECT_EQ(state.Record("backup", flooded), "");
  // The bound covers the whole file, so the difference of a million bytes has to be shortened as
  // well as the message.
  EXPECT_LT(test::ReadWhole(FleetState::FileFor(inventory)).size(), 4000u);
  const std::optional<UnitRecord> last = FleetState::Load(inventory).Last("shop");
  ASSERT_TRUE(last);
  // The first 500 characters stay, and the ellipsis shows that the rest was cut.
  EXPECT_EQ(last->message, std::string(500, 'x') + "…");
}

TEST(FleetState, KeepsEachUnitsLastContactAndWhatDifferedAcrossRuns) {
  test::TempDir dir;
  const auto inventory = dir / "fleet.ini";
  UnitOutcome diff;
  diff.unit = "shop";
  diff.status = UnitStatus::Done;
  diff.message = "отличий от базы: 3";
  diff.facts = UnitFacts{"4400101", "1.05.02", 139, -4};
  diff.compared = true;
  diff.differences = {"SYSPARAM DTMFLenMs: 120 -> 100", "MENU(0) Desc: a -> b", "2000/hello.wav: в устройстве другая запись"};
  {
    // This state ends with the block, so what is checked next has come from the file.
    FleetState state = FleetState::Load(inventory);
    EXPECT_EQ(state.Record("diff", diff), "");
  }
  std::optional<UnitRecord> last = FleetState::Load(inventory).Last("shop");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->command, "diff");
  EXPECT_EQ(last->status, "done");
  // Three differences were given, so the drift is 3.
  EXPECT_EQ(last->drift, 3);
  EXPECT_EQ(last->differences, diff.differences);
  ASSERT_TRUE(last->facts);
  EXPECT_EQ(last->facts->clockSkew, -4);

  // A backup that could not reach the unit keeps what the last contact found.
  FleetState state = FleetState::Load(inventory);
  UnitOutcome failed;
  failed.unit = "shop";
  failed.status = UnitStatus::Failed;
  failed.message = "Нет ответа от устройства";
  // Note is used twice and one Save then writes both outcomes, whereas Record above needed no
  // Save. The diff is noted last, so its differences are the ones expected.
  state.Note("backup", failed);
  diff.differences = {"SYSPARAM DTMFLenMs: 120 -> 100"};
  state.Note("diff", diff);
  state.Save();
  last = FleetState::Load(inventory).Last("shop");
  EXPECT_EQ(last->differences, diff.differences);
  EXPECT_EQ(last->facts->firmware, "1.05.02");
  // The new list replaces the old one. This entry was only in the first diff, so no trace of it
  // may stay in the file.
  EXPECT_EQ(test::ReadWhole(FleetState::FileFor(inventory)).find("MENU(0) Desc"), std::string::npos);
  EXPECT_FALSE(FleetState::Load(inventory).Last("other"));
}

TEST(FleetStatus, ImageVersionAndAges) {
  // A version is one digit, two digits and two digits, with no further digit touching either end:
  // "v11.06.00" and "1.06.001" give nothing. The search goes on past a near miss, so "1.6.0 then
  // 3.00.01" yields 3.00.01. The first literal is split because the E of ELF would otherwise be
  // read as part of the hex escape.
  const std::pair<const char*, const char*> images[] = {
      {"\x7f" "ELF..ZR44 firmware 1.06.00 build 7", "1.06.00"}, {"v11.06.00", ""}, {"1.06.001", ""},
      {"2.10.03", "2.10.03"}, {"1.6.0 then 3.00.01", "3.00.01"}, {"", ""}};
  for (const auto& [image, version] : images) EXPECT_EQ(FirmwareImageVersion(image), version) << image;

  std::tm noon{};
  // tm_year counts from 1900 and tm_mon from zero, so 126 and 11 stand for December 2026.
  noon.tm_year = 126;
  noon.tm_mon = 11;
  noon.tm_mday = 15;
  noon.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving time applies.
  noon.tm_isdst = -1;
  const std::time_t now = std::mktime(&noon);
  // The age is given in one unit, chosen by size: 12 minutes from 11:48 to noon, 23 hours from
  // 13:00 the day before, 3 days for 72 hours. A time that cannot be read gives a question mark.
  const std::pair<const char*, const char*> ages[] = {{"2026-12-15 11:48:00", "12 мин"},
                                                      {"2026-12-15 12:00:00", "0 мин"},
                                                      {"2026-12-14 13:00:00", "23 ч"},
                                                      {"2026-12-12 12:00:00", "3 дн"},
                                                      {"yesterday", "?"}};
  for (const auto& [time, age] : ages) EXPECT_EQ(AgeText(time, now), age) << time;
}

}  // namespace
}  // namespace zr
