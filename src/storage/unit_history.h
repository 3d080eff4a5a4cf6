// The history of every unit: after each complete read and write, a snapshot of the base
// as read or written and of its message files, one folder a snapshot under the unit's
// serial number. Message files are kept once by content (SHA-256), so that a hundred
// snapshots of the same messages cost one copy of them. A snapshot is made aside and
// renamed into place: a crash leaves a whole snapshot or none.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zr {

// A message file of the store larger than this is taken for damage: a recording of all
// the unit's hours at a studio's rate stays under it.
inline constexpr uint64_t kLargestStoredFile = 1024ull * 1024 * 1024;

// A message file a read brought, as the unit named it, and the day it last crossed the
// line whole (a backup may take it from the snapshot on other days).
struct FetchedFile {
  std::string table;     // "MsgTable(3)"
  std::string message;   // "FOLDER/NAME" of the snapshot's copy
  std::string unitName;  // "GREET.ZRM"
  uint64_t unitSize = 0;
  std::string day;       // "2026-12-13"
};

struct Snapshot {
  std::string serial;     // the unit's SerialNum, "unknown" before it was read
  std::string id;         // "20261213-135002-123-write": sorts by time
  std::string time;       // "2026-12-13 13:50:02"
  std::string operation;  // "read" or "write"
  std::vector<std::string> tables;  // the tables the run moved
  // "FOLDER/NAME" and content hash of each message file, by name.
  std::vector<std::pair<std::string, std::string>> messages;
  std::filesystem::path folder;
  std::string baseHash;  // of base.zrc; empty in snapshots older than the hash
  std::vector<FetchedFile> fetched;  // what a read brought of each message; none for a write
  // The manifest's last line holds the hash of the lines before it: false when it is
  // missing or does not match (a cut or altered manifest).
  bool intact = true;
};

// "чтение" or "запись".
std::string OperationText(const std::string& operation);

class UnitHistory {
 public:
  explicit UnitHistory(std::filesystem::path root);
  // $XDG_DATA_HOME/ZRConfig/history, else ~/.local/share/ZRConfig/history.
  static std::filesystem::path DefaultRoot();
  static constexpr int kDefaultLimit = 50;

  // Keeps `baseFile` (the bytes of a ".zrc" file) and the sound files of `messageFolder`
  // (one sub-folder an object, as in a base's message folder; may be empty or missing),
  // then drops the oldest snapshots of the unit past `limit`. Throws StorageError.
  Snapshot Keep(const std::string& serial, const std::string& operation, const std::string& baseFile,
                const std::vector<std::string>& tables, const std::filesystem::path& messageFolder, int limit,
                const std::vector<FetchedFile>& fetched = {});

  // Serial numbers with snapshots.
  std::vector<std::string> Units() const;
  // The unit's snapshots, newest first; unreadable ones are left out.
  std::vector<Snapshot> List(const std::string& serial) const;
  // The snapshot `id` of `serial`, or of any unit when `serial` is empty.
  std::optional<Snapshot> Find(const std::string& serial, const std::string& id) const;

  // Writes the snapshot's base into `file` and its message files into the message folder
  // of `file`. Refuses a file that exists. Throws StorageError.
  void Restore(const Snapshot& snapshot, const std::filesystem::path& file) const;
  // Removes a snapshot and the message files no other snapshot holds.
  void Remove(const Snapshot& snapshot);
  // Where the message file of content `hash` is kept.
  std::filesystem::path StoredFile(const std::string& hash) const { return Store() / hash; }

 private:
  std::filesystem::path Store() const { return root_ / ".files"; }
  // Puts the file into the content store; its hash.
  std::string StoreFile(const std::filesystem::path& file);
  // Drops stored message files that no snapshot names.
  void CollectGarbage() const;

  std::filesystem::path root_;
};

}  // namespace zr
