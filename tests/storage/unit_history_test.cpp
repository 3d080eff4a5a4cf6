// The history of units: the content hash, snapshots kept whole and given back byte for
// byte, shared message files stored once, the limit, and a snapshot killed half-way.
#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "run_tool.h"
#include "storage/file_io.h"
#include "storage/sha256.h"
#include "storage/file_lock.h"
#include "storage/unit_history.h"
#include "temp_dir.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

TEST(Sha256Test, KnownDigestsWhateverTheChunks) {
  const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
    for (size_t chunk : {1u, 63u, 64u, 65u}) {
      Sha256 hash;
      for (size_t at = 0; at < c.input.size(); at += chunk) hash.Add(std::string_view(c.input).substr(at, chunk));
      EXPECT_EQ(hash.HexDigest(), c.digest) << c.input.size() << " bytes in chunks of " << chunk;
    }
  }
}

class UnitHistoryTest : public ::testing::Test {
 protected:
  void Put(const std::string& relative, const std::string& bytes) {
    fs::create_directories((messages / relative).parent_path());
    test::WriteBytes(messages / relative, bytes);
  }
  size_t StoredFiles() const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / ".files")) ++count;
    return count;
  }
  // Every stored file older than the clean-up's grace time.
  void AgeStore() const {
    for (const auto& entry : fs::directory_iterator(root / ".files")) {
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
  }

  test::TempDir dir;
  fs::path root = dir / "history";
  fs::path messages = dir / "site.messages";
  UnitHistory history{root};
};

TEST_F(UnitHistoryTest, ASnapshotGivesBackTheBaseAndMessagesByteForByte) {
  Put("2000/hello.wav", "RIFF-hello");
  Put("2001/menu.wav", std::string(70000, '\x7f'));
  Put("60010/greet.wav", "RIFF-greet");
  const std::string base = "[DEVICEINFO]\r\nConfigID=29\r\n";
  const Snapshot kept = history.Keep("4403127", "write", base, {"MENU(0)", "MSG(2000)"}, messages, 50);

  const std::vector<Snapshot> listed = history.List("4403127");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, kept.id);
  EXPECT_EQ(listed[0].operation, "write");
  EXPECT_EQ(listed[0].tables, (std::vector<std::string>{"MENU(0)", "MSG(2000)"}));
  EXPECT_EQ(listed[0].messages.size(), 3u);
  EXPECT_EQ(history.Units(), std::vector<std::string>{"4403127"});
  EXPECT_EQ(history.Find("", kept.id)->serial, "4403127");

  const fs::path restored = dir / "back" / "site.zrc";
  fs::create_directories(restored.parent_path());
  history.Restore(listed[0], restored);
  EXPECT_EQ(test::ReadWhole(restored), base);
  for (const char* file : {"2000/hello.wav", "2001/menu.wav", "60010/greet.wav"}) {
    EXPECT_EQ(test::ReadWhole(dir / "back" / "site.messages" / file), test::ReadWhole(messages / file)) << file;
  }
  // A file that is there already stays as it was.
  EXPECT_THROW(history.Restore(listed[0], restored), StorageError);
  EXPECT_EQ(test::ReadWhole(restored), base);
}

TEST_F(UnitHistoryTest, SharedMessagesAreStoredOnceAndTheOldestGoPastTheLimit) {
  Put("2000/a.wav", "same everywhere");
  Put("2001/b.wav", "same everywhere");  // the same content under another name
  Put("2002/c.wav", "first only");
  std::vector<std::string> ids;
  ids.push_back(history.Keep("1", "read", "base 1", {}, messages, 3).id);
  EXPECT_EQ(StoredFiles(), 2u);
  fs::remove(messages / "2002/c.wav");
  for (int i = 2; i <= 3; ++i) ids.push_back(history.Keep("1", "write", "base " + std::to_string(i), {}, messages, 3).id);
  EXPECT_EQ(StoredFiles(), 2u);  // three snapshots, still one copy of each content

  AgeStore();
  ids.push_back(history.Keep("1", "write", "base 4", {}, messages, 3).id);
  const std::vector<Snapshot> listed = history.List("1");
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed.front().id, ids[3]);
  EXPECT_EQ(listed.back().id, ids[1]);
  EXPECT_FALSE(history.Find("1", ids[0]));
  EXPECT_EQ(StoredFiles(), 1u);  // "first only" went with the snapshot that held it

  history.Remove(listed.front());
  EXPECT_EQ(history.List("1").size(), 2u);
  EXPECT_EQ(StoredFiles(), 1u);  // still named by the others
}

TEST_F(UnitHistoryTest, ASnapshotKilledHalfWayLeavesNoPartOfItself) {
  for (int i = 0; i < 40; ++i) Put("20" + std::to_string(10 + i) + "/m.wav", std::string(200000, static_cast<char>(i)));
  int killed = 0;
  for (int delayMs = 0; delayMs < 60; delayMs += 3) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        history.Keep("77", "write", "base " + std::to_string(delayMs), {"MENU(1)"}, messages, 50);
      } catch (...) {
        _exit(3);
      }
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killed;
  }
  EXPECT_GT(killed, 0);
  // Every snapshot listed is whole: it gives back every file it names.
  const std::vector<Snapshot> listed = history.List("77");
  EXPECT_LT(listed.size(), 20u);
  for (const Snapshot& snapshot : listed) {
    ASSERT_EQ(snapshot.messages.size(), 40u) << snapshot.id;
    const fs::path file = dir / snapshot.id / "x.zrc";
    fs::create_directories(file.parent_path());
    ASSERT_NO_THROW(history.Restore(snapshot, file)) << snapshot.id;
    EXPECT_EQ(test::ReadWhole(dir / snapshot.id / "x.messages/2049/m.wav"), std::string(200000, '\x27'));
  }
  // A later snapshot is not disturbed by what the killed ones left.
  const Snapshot after = history.Keep("77", "read", "after", {}, messages, 50);
  EXPECT_EQ(history.List("77").front().id, after.id);
}

// Two programs keeping snapshots of one unit take turns: while one holds the unit's
// history, another's snapshot waits, then is refused with who holds it; keeping snapshots
// from many threads at once loses none past the limit and names none twice.
TEST_F(UnitHistoryTest, SnapshotsOfOneUnitAreKeptOneAtATime) {
  fs::create_directories(root);
  {
    const FileLock held(root / "5", "zrtool fleet backup", "busy", std::chrono::milliseconds(0));
    try {
      history.Keep("5", "read", "base", {}, messages, 50);
      ADD_FAILURE() << "kept while another held the history";
    } catch (const BusyError& error) {
      EXPECT_EQ(std::string(error.what()), "история устройства 5 занята: zrtool fleet backup, PID " + std::to_string(::getpid()));
    }
  }
  std::vector<std::thread> keepers;
  std::vector<std::string> ids(8);
  for (int i = 0; i < 8; ++i) {
    keepers.emplace_back([&, i] {
      UnitHistory other(root);
      ids[i] = other.Keep("5", "read", "base " + std::to_string(i), {}, messages, 5).id;
    });
  }
  for (std::thread& keeper : keepers) keeper.join();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 8u);
  EXPECT_EQ(history.List("5").size(), 5u);
}

TEST_F(UnitHistoryTest, NamesFromOutsideCannotLeaveTheirFolders) {
  EXPECT_THROW(history.Keep("../x", "read", "b", {}, messages, 50), StorageError);
  EXPECT_TRUE(history.List("..").empty());
  Put("2000/a.wav", "x");
  Snapshot kept = history.Keep("5", "read", "b", {}, messages, 50);
  // A manifest edited by hand to name a path outside the message folder.
  test::WriteBytes(kept.folder / "snapshot.txt",
                   "time=t\noperation=read\nmessage=../../evil " + kept.messages[0].second + "\n");
  const std::optional<Snapshot> edited = history.Find("5", kept.id);
  ASSERT_TRUE(edited);
  EXPECT_THROW(history.Restore(*edited, dir / "r.zrc"), StorageError);
  EXPECT_FALSE(fs::exists(dir / "evil"));
  EXPECT_FALSE(fs::exists(dir / "r.zrc"));
  // A stored file changed on the disk is named, and nothing of the restore stays.
  Put("2001/b.wav", "y");
  kept = history.Keep("5", "write", "b", {}, messages, 50);
  test::WriteBytes(root / ".files" / kept.messages[1].second, "changed");
  EXPECT_THROW(history.Restore(kept, dir / "s.zrc"), StorageError);
  EXPECT_FALSE(fs::exists(dir / "s.zrc"));
  EXPECT_FALSE(fs::exists(dir / "s.messages"));
}

// What a damaged history holds is refused by name, read only as far as a message file
// can go, and never creates folders or files outside what the user named.
TEST_F(UnitHistoryTest, ADamagedSnapshotIsRefusedAndLeavesNothing) {
  Put("2000/a.wav", "x");
  Put("2001/b.wav", "y");
  const std::string base = "[DEVICEINFO]\r\nConfigID=29\r\n";
  struct Case {
    const char* name;
    std::function<void(const Snapshot&)> damage;
    const char* said;
  };
  const Case cases[] = {
      {"base cut", [&](const Snapshot& s) { test::WriteBytes(s.folder / "base.zrc", base.substr(0, 10)); },
       "base.zrc утерян или изменён"},
      {"manifest cut before its message lines",
       [&](const Snapshot& s) {
         const std::string text = test::ReadWhole(s.folder / "snapshot.txt");
         test::WriteBytes(s.folder / "snapshot.txt", text.substr(0, text.find("message=")));
       },
       "описание оборвано или изменено"},
      {"store entry a link to a device",
       [&](const Snapshot& s) {
         const fs::path stored = root / ".files" / s.messages[0].second;
         fs::remove(stored);
         fs::create_symlink("/dev/zero", stored);
       },
       "файл 2000/a.wav утерян или изменён"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    const Snapshot kept = history.Keep("7", "read", base, {}, messages, 50);
    c.damage(kept);
    const std::optional<Snapshot> found = history.Find("7", kept.id);
    ASSERT_TRUE(found);
    try {
      history.Restore(*found, dir / "r.zrc");
      ADD_FAILURE() << "restored";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(dir / "r.zrc"));
    EXPECT_FALSE(fs::exists(dir / "r.messages"));
  }
  // A target in a folder that is not there is refused, the folder not made.
  const Snapshot kept = history.Keep("7", "read", base, {}, messages, 50);
  EXPECT_THROW(history.Restore(kept, dir / "no" / "such" / "r.zrc"), StorageError);
  EXPECT_FALSE(fs::exists(dir / "no"));
  // The history is its owner's alone, whatever the umask.
  EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace zr
