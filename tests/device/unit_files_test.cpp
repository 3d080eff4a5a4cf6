// The unit's file item in a value list or a " getp " answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <functional>
#include <memory>
#include <tuple>

#include "audio/sound_check.h"
#include "device/unit_files.h"
#include "fake_folder.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

TEST(UnitFileItem, ReadsTheNameAndSizeOfTheFirstItem) {
  struct Case {
    const char* values;
    bool present;
    const char* name;
    uint64_t size;
  };
  const Case cases[] = {
      {"{2005:hello.zrm:3998} ", true, "hello.zrm", 3998},
      {"'Иванов' 215 {60210:greet.zrm:12} 0 ", true, "greet.zrm", 12},  // a mailbox's list
      {"{2005:noise.zrm}", true, "noise.zrm", 0},                      // no size given
      {"{} ", false, "", 0},
      {"", false, "", 0},
      {"{2005:cut", false, "", 0},  // the line lost the closing brace
  };
  for (const Case& c : cases) {
    const std::optional<UnitFile> file = UnitFileItem(c.values);
    ASSERT_EQ(file.has_value(), c.present) << c.values;
    if (!file) continue;
    EXPECT_EQ(file->name, c.name) << c.values;
    EXPECT_EQ(file->size, c.size) << c.values;
  }
  EXPECT_EQ(UnitFileText(UnitFile{"a.zrm", 10}), "a.zrm, 10 байт");
  EXPECT_EQ(UnitFileText(std::nullopt), "нет файла");
}


// The message folder as the check sees it: every file of every sub-folder, sorted, each
// with its own size on the unit, also when many sub-folders are read at once.
TEST(DiskMessageFolder, ListsEveryFileWithItsOwnSizeOnTheUnit) {
  test::TempDir dir;
  const std::filesystem::path messages = dir.path() / "base.messages";
  std::vector<MessageFolderView::File> expected;
  for (int n = 0; n < 300; ++n) {
    const std::string folder = std::to_string(2000 + n);
    std::filesystem::create_directories(messages / folder);
    test::WriteBytes(messages / folder / "m.wav", test::Wav16(8000, 1, std::vector<int16_t>(static_cast<size_t>(80 * (n + 1)), 100)));
    expected.push_back({folder, "m.wav"});
  }
  test::WriteBytes(messages / "2007" / "notes.txt", "not a sound");  // listed; the unit cannot take it
  expected.push_back({"2007", "notes.txt"});
  test::WriteBytes(messages / "stray.wav", "");  // beside the sub-folders: no table's
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return std::tie(a.folder, a.name) < std::tie(b.folder, b.name); });

  const DiskMessageFolder folder(messages);
  const std::vector<MessageFolderView::File> files = folder.Files();
  ASSERT_EQ(files.size(), expected.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].folder, expected[i].folder);
    EXPECT_EQ(files[i].name, expected[i].name);
    // As read when listing, and as a folder that was not listed reads it alone.
    const std::optional<uint64_t> bytes = folder.UnitBytes(files[i]);
    EXPECT_EQ(bytes, DiskMessageFolder(messages).UnitBytes(files[i])) << files[i].folder << "/" << files[i].name;
    if (files[i].name == "m.wav") {
      ASSERT_TRUE(bytes.has_value());
      EXPECT_EQ(*bytes, InspectSound(messages / files[i].folder / "m.wav").UnitBytes());
    } else {
      EXPECT_FALSE(bytes.has_value());
    }
  }
  // Sizes grow with the folder's number: no file took another's.
  EXPECT_LT(*folder.UnitBytes({"2000", "m.wav"}), *folder.UnitBytes({"2299", "m.wav"}));
  EXPECT_FALSE(folder.UnitBytes({"2001", "gone.wav"}).has_value());
}

// What a check read of the folder is kept for the next one while nothing changed; a
// second check sees every change since: a file rewritten in place at the same size, one
// added, one removed.
TEST(DiskMessageFolder, ASecondCheckSeesEveryChangeSinceTheFirst) {
  test::TempDir dir;
  const std::filesystem::path messages = dir.path() / "base.messages";
  const std::vector<int16_t> samples(8000, 100);
  std::filesystem::create_directories(messages / "2000");
  std::filesystem::create_directories(messages / "2001");
  test::WriteBytes(messages / "2000" / "m.wav", test::Wav16(8000, 1, samples));
  test::WriteBytes(messages / "2001" / "m.wav", test::Wav16(8000, 1, samples));
  // What is read is kept only once older than the file clock's coarse steps could hide a
  // change in: the checks look from three seconds on.
  FolderMemory memory([] { return std::chrono::system_clock::now() + std::chrono::seconds(3); });
  const auto first = DiskMessageFolder(messages, memory).Files();
  ASSERT_EQ(first.size(), 2u);
  const std::optional<uint64_t> before = DiskMessageFolder(messages, memory).UnitBytes({"2000", "m.wav"});
  ASSERT_TRUE(before.has_value());

  test::WriteBytes(messages / "2000" / "m.wav", test::Wav16(16000, 1, samples));  // same size, half the sound
  ASSERT_EQ(std::filesystem::file_size(messages / "2000" / "m.wav"), std::filesystem::file_size(messages / "2001" / "m.wav"));
  test::WriteBytes(messages / "2001" / "new.wav", test::Wav16(8000, 1, samples));
  std::filesystem::remove(messages / "2001" / "m.wav");

  const DiskMessageFolder folder(messages, memory);
  const auto second = folder.Files();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].folder + "/" + second[0].name, "2000/m.wav");
  EXPECT_EQ(second[1].folder + "/" + second[1].name, "2001/new.wav");
  const std::optional<uint64_t> after = folder.UnitBytes({"2000", "m.wav"});
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(*after, InspectSound(messages / "2000" / "m.wav").UnitBytes());
  EXPECT_LT(*after, *before);
  EXPECT_FALSE(folder.UnitBytes({"2001", "m.wav"}).has_value());
}

// What the check relies on of a message folder, against each view of one: the folder on
// the disk, and the one in memory that the model's tests stand in for it with. Every file
// once, by folder and name; each sound's size on the unit; none for a file the converter
// refuses or one that is not there.
struct FolderFile {
  std::string folder, name, bytes;
};

struct FolderKind {
  const char* name;
  std::function<std::unique_ptr<MessageFolderView>(const test::TempDir&, const std::vector<FolderFile>&)> make;
};

void PrintTo(const FolderKind& kind, std::ostream* out) { *out << kind.name; }

// The unit's size of a file as the converter takes it, or none.
std::optional<uint64_t> SizeOnUnit(const test::TempDir& dir, const FolderFile& file) {
  const std::filesystem::path path = dir / "scratch" / file.name;
  std::filesystem::create_directories(path.parent_path());
  test::WriteBytes(path, file.bytes);
  const SoundInfo info = InspectSound(path);
  return info.code == kSoundOk ? std::optional<uint64_t>(info.UnitBytes()) : std::nullopt;
}

const FolderKind kFolderKinds[] = {
    {"on_the_disk",
     [](const test::TempDir& dir, const std::vector<FolderFile>& files) -> std::unique_ptr<MessageFolderView> {
       for (const FolderFile& file : files) {
         std::filesystem::create_directories(dir / "m.messages" / file.folder);
         test::WriteBytes(dir / "m.messages" / file.folder / file.name, file.bytes);
       }
       return std::make_unique<DiskMessageFolder>(dir / "m.messages");
     }},
    {"in_memory",
     [](const test::TempDir& dir, const std::vector<FolderFile>& files) -> std::unique_ptr<MessageFolderView> {
       auto folder = std::make_unique<FakeFolder>();
       for (const FolderFile& file : files) folder->Add(file.folder, file.name, SizeOnUnit(dir, file));
       return folder;
     }},
};

class MessageFolderContract : public ::testing::TestWithParam<FolderKind> {};

TEST_P(MessageFolderContract, ListsEachFileOnceInOrderWithItsSizeOnTheUnit) {
  test::TempDir dir;
  const std::string one = test::Wav16(8000, 1, std::vector<int16_t>(8000, 300));
  const std::string two = test::Wav16(8000, 1, std::vector<int16_t>(16000, 300));
  const std::vector<FolderFile> files = {
      {"2007", "b.wav", one}, {"2001", "z.wav", two}, {"2001", "a.wav", one}, {"60510", "greet.wav", two},
      {"2002", "noise.wav", "not a sound"}};
  const std::unique_ptr<MessageFolderView> folder = GetParam().make(dir, files);
  std::vector<std::string> listed;
  for (const MessageFolderView::File& file : folder->Files()) listed.push_back(file.folder + "/" + file.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"2001/a.wav", "2001/z.wav", "2002/noise.wav", "2007/b.wav", "60510/greet.wav"}));
  EXPECT_EQ(folder->UnitBytes({"2001", "a.wav"}), SizeOnUnit(dir, files[2]));
  EXPECT_EQ(folder->UnitBytes({"2001", "z.wav"}), SizeOnUnit(dir, files[1]));
  EXPECT_LT(*folder->UnitBytes({"2001", "a.wav"}), *folder->UnitBytes({"2001", "z.wav"}));
  EXPECT_EQ(folder->UnitBytes({"2002", "noise.wav"}), std::nullopt);
  EXPECT_EQ(folder->UnitBytes({"2003", "missing.wav"}), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Every, MessageFolderContract, ::testing::ValuesIn(kFolderKinds),
                         [](const ::testing::TestParamInfo<FolderKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr
