// The atomic save keeps what it should: links, owner, mode; refuses read-only files and
// cleans up after interrupted saves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "run_tool.h"
#include "storage/file_io.h"
#include "temp_dir.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// lstat describes the entry at the path itself, so a link would show up as a link and not as its
// target.
struct stat StatOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

// What is read whole is a regular file under its limit: a pipe does not hold the read, a
// device or a folder is said to be none, a file past the limit is refused unread.
TEST(ReadFileBytes, OnlyRegularFilesUnderTheLimit) {
  test::TempDir dir;
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path big = dir / "big";
  test::WriteBytes(big, "x");
  // 17 MiB lies just past the 16 MiB limit given to ReadFileBytes below.
  fs::resize_file(big, 17u * 1024 * 1024);  // sparse: nothing is written
  test::WriteBytes(dir / "small", "abc");
  struct Case {
    fs::path path;
    std::string error;  // empty: read
  };
  const Case cases[] = {
      {pipe, pipe.string() + ": не обычный файл"},
      {"/dev/zero", "/dev/zero: не обычный файл"},
      {dir.path(), dir.path().string() + ": не обычный файл"},
      {big, big.string() + ": больше 16 МБ"},
      {dir / "small", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case can end two ways: bytes returned are right only where `error` is empty, and a
    // throw only where its text matches. A pipe that was read without a throw would fail at the
    // first check.
    try {
      const std::optional<std::string> bytes = ReadFileBytes(c.path, 16u * 1024 * 1024);
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(bytes, std::optional<std::string>("abc"));
    } catch (const StorageError& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
  // A missing file is no error for ReadFileBytes, which returns nullopt; RegularFileProblem puts
  // it into words, and gives an empty string when nothing is wrong.
  EXPECT_EQ(ReadFileBytes(dir / "none"), std::nullopt);
  EXPECT_EQ(RegularFileProblem(dir / "none"), "Файл не найден: " + (dir / "none").string());
  EXPECT_EQ(RegularFileProblem(pipe), pipe.string() + ": не обычный файл");
  EXPECT_EQ(RegularFileProblem(dir / "small"), "");
}

TEST(AtomicSave, ASymbolicLinkIsSavedThroughAndStaysALink) {
  test::TempDir dir;
  fs::create_directories(dir / "real");
  test::WriteBytes(dir / "real" / "base.zrc", "old");
  // The target is relative, so it counts from the link's own folder, not from the working
  // directory of the test.
  fs::create_symlink("real/base.zrc", dir / "link.zrc");
  WriteFileAtomically(dir / "link.zrc", "new");
  // Both checks are needed: renaming a new file over link.zrc would turn the link into a regular
  // file and leave "old" in real/base.zrc.
  EXPECT_TRUE(fs::is_symlink(dir / "link.zrc"));
  EXPECT_EQ(test::ReadWhole(dir / "real" / "base.zrc"), "new");
}

TEST(AtomicSave, ModeOwnerAndGroupAreKept) {
  test::TempDir dir;
  const fs::path file = dir / "base.zrc";
  test::WriteBytes(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    // Giving a file to another user takes root, so an ordinary run can only check that the owner
    // is still itself.
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);  // another user's file
  }
  WriteFileAtomically(file, "new");
  const struct stat st = StatOf(file);
  // st_mode also holds the file type; the mask drops it and keeps the permission, setuid, setgid
  // and sticky bits: 0100640 & 07777 = 0640.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  } else {
    EXPECT_EQ(st.st_uid, ::geteuid());
  }
  EXPECT_EQ(test::ReadWhole(file), "new");
}

TEST(AtomicSave, AReadOnlyFileIsRefusedAndKept) {
  test::TempDir dir;
  const fs::path file = dir / "base.zrc";
  test::WriteBytes(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  try {
    WriteFileAtomically(file, "new");
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const StorageError& error) {
    EXPECT_EQ(std::string(error.what()), "Файл только для чтения: " + file.string());
  }
  EXPECT_EQ(test::ReadWhole(file), "old");
  int entries = 0;
  // The one entry is base.zrc; a temporary left behind by the refused save would make it two.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(AtomicSave, TemporariesOfAnInterruptedSaveGoAtTheNextOne) {
  test::TempDir dir;
  const fs::path file = dir / "base.zrc";
  test::WriteBytes(dir / ".base.zrc.Ab12Cd", "left by a killed save");
  test::WriteBytes(dir / ".base.zrc.Xy34Zw", "a save running now");
  test::WriteBytes(dir / ".other.zrc.Ab12Cd", "another file's");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Age and name decide together: Xy34Zw has the right name but a fresh time, .other.zrc is as old
  // but belongs to another file, so only this one may go.
  fs::last_write_time(dir / ".base.zrc.Ab12Cd", old);
  fs::last_write_time(dir / ".other.zrc.Ab12Cd", old);
  WriteFileAtomically(file, "new");
  EXPECT_FALSE(fs::exists(dir / ".base.zrc.Ab12Cd"));
  EXPECT_TRUE(fs::exists(dir / ".base.zrc.Xy34Zw"));
  EXPECT_TRUE(fs::exists(dir / ".other.zrc.Ab12Cd"));
}

}  // namespace
}  // namespace zr
