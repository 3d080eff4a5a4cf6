// Which message files a backup may take from the unit's last snapshot: each is fetched in
// full on one day of the week (once that day) and whenever a week has passed since it last
// was; a newer
// write, --full or a snapshot without the unit's file names take none.
#include <gtest/gtest.h>

#include <map>

#include "session/history.h"
#include "storage/file_io.h"
#include "storage/temp_folder.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

TEST(KnownFiles, EachFileIsFetchedOnItsOwnDayOfTheWeekAndAfterAWeekAlways) {
  TempFolder temp;
  UnitHistory history(temp.path() / "history");
  const fs::path messages = temp.path() / "messages";
  std::vector<FetchedFile> fetched;
  for (int n = 0; n < 14; ++n) {
    const std::string folder = std::to_string(2000 + n);
    fs::create_directories(messages / folder);
    WriteFileAtomically(messages / folder / "m.wav", "RIFF" + std::to_string(n));
    fetched.push_back({"MsgTable(" + std::to_string(n) + ")", folder + "/m.wav", "M.ZRM", 100u + n, "2027-01-05"});
  }
  history.Keep("4403127", "read", "[DEVICEINFO]\r\n", {}, messages, 10, fetched);

  // A second backup on the day of the fetch takes every file, whichever day of the week it is.
  EXPECT_EQ(KnownFiles(history, "4403127", "2027-01-05").size(), fetched.size());

  std::map<std::string, int> fetchedDays;  // days of the week each file is fetched on
  for (int day = 6; day <= 11; ++day) {
    const std::string today = "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    const std::map<std::string, KnownFile> known = KnownFiles(history, "4403127", today);
    for (const FetchedFile& file : fetched) {
      const auto taken = known.find(file.table);
      if (taken == known.end()) {
        ++fetchedDays[file.table];
        continue;
      }
      EXPECT_EQ(taken->second.unitName, "M.ZRM");
      EXPECT_EQ(taken->second.unitSize, file.unitSize);
      EXPECT_EQ(taken->second.day, "2027-01-05");
      EXPECT_EQ(ReadFileBytes(taken->second.wav).value_or(""), ReadFileBytes(messages / file.message).value_or("-"));
    }
  }
  // Each on its own day; those whose day is the fetch's own wait for the week's end. They
  // are the files a unit fetched days before would fetch on that day.
  UnitHistory earlier(temp.path() / "earlier");
  std::vector<FetchedFile> daysBefore = fetched;
  for (FetchedFile& file : daysBefore) file.day = "2027-01-01";
  earlier.Keep("4403127", "read", "[DEVICEINFO]\r\n", {}, messages, 10, daysBefore);
  const std::map<std::string, KnownFile> notOnTheFifth = KnownFiles(earlier, "4403127", "2027-01-05");
  ASSERT_LT(notOnTheFifth.size(), fetched.size());
  for (const FetchedFile& file : fetched) {
    EXPECT_EQ(fetchedDays[file.table], notOnTheFifth.contains(file.table) ? 1 : 0) << file.table;
  }
  EXPECT_TRUE(KnownFiles(history, "4403127", "2027-01-12").empty());  // a week since the last fetch
  EXPECT_TRUE(KnownFiles(history, "4403127", "2027-01-06", true).empty());  // --full
  EXPECT_TRUE(KnownFiles(history, "4400000", "2027-01-06").empty());  // another unit

  // After a write the unit holds what was sent: nothing is taken.
  history.Keep("4403127", "write", "[DEVICEINFO]\r\n", {}, messages, 10);
  EXPECT_TRUE(KnownFiles(history, "4403127", "2027-01-06").empty());
}

}  // namespace
}  // namespace zr
