// Message files as the unit holds them, set against the base's own: what a comparison
// of a base with a unit lists beside the values.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/call_scenarios.h"
#include "model/consistency.h"
#include "platform/platform.h"
#include "run.h"

namespace zr {

class ZR_RECORD;

struct UnitFile {
  std::string name;
  uint64_t size = 0;
};

// The file named by the first "{KEY:NAME:SIZE}" item of a value list or a " getp "
// answer; nullopt for "{}" or no item.
std::optional<UnitFile> UnitFileItem(std::string_view values);

// "NAME, SIZE байт", or "нет файла".
std::string UnitFileText(const std::optional<UnitFile>& file);

// Whether the unit holds `wav` for the object as an upload sent it: `same` when it names
// the converted file at its size; what it holds in `held` when asked.
Outcome UploadedFileHeld(Console& console, const ZR_TABLE& table, const std::string& suffix,
                         const std::filesystem::path& wav, bool& same, std::optional<UnitFile>* held = nullptr);

// Files of `need` bytes in the unit's format, sent to a unit with `free` bytes free that
// replace `replaced` bytes of its own: whether they fit, and the words when they do not.
bool FilesFit(uint64_t need, uint64_t free, uint64_t replaced, std::string& message);

struct FileDifference {
  ZR_TABLE* table;   // of the base
  ZR_RECORD* field;  // its file field
  std::string here;  // the base's file, and how a write would leave it on the unit
  std::string unit;  // what the unit has
};

// The message tables and mailboxes among `entries` (tables of any base with the same
// names) whose file in `base`, converted as a write would, is not the file the unit
// reported in the value list read for it (`values`, by entry; an empty list was not
// read). A file the base names that is missing, or that the converter refuses, differs.
std::vector<FileDifference> CompareMessageFiles(ZR_BASE& base, const std::vector<RunEntry>& entries,
                                                const std::vector<std::string>& values,
                                                const std::filesystem::path& messageFolder);

// What the checks learnt of message folders and files, kept for the next check while each
// is unchanged: listing 500 folders and reading 500 headers was most of a check's time,
// and a look at a file's stamp is one call where reading its header is four. Whoever
// checks a base again and again keeps one (the window, for its open base); `now` is the
// clock a change's age is told by. Safe to use from several threads at once.
class FolderMemory {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;
  explicit FolderMemory(Now now = [] { return std::chrono::system_clock::now(); }) : now_(std::move(now)) {}
  std::vector<FolderEntry> List(const std::filesystem::path& folder);
  std::optional<uint64_t> UnitBytes(const std::filesystem::path& file);

 private:
  template <typename Facts>
  struct Kept {
    FileStamp stamp;
    Facts facts;
  };
  template <typename Facts>
  using Memory = std::unordered_map<std::string, Kept<Facts>>;
  template <typename Facts, typename Read>
  Facts Recall(Memory<Facts>& memory, const std::filesystem::path& path, Read read);

  Now now_;
  std::mutex mutex_;
  Memory<std::vector<FolderEntry>> folders_;
  Memory<std::optional<uint64_t>> files_;
};

// The message folder on the disk, for the consistency check: sizes on the unit from the
// WAV headers, as the converter reads them, through `memory`.
// Files() reads every file's header as it lists the folder: UnitBytes then answers from
// what it read, as a snapshot of the folder for one check.
class DiskMessageFolder : public MessageFolderView {
 public:
  DiskMessageFolder(std::filesystem::path folder, FolderMemory& memory) : folder_(std::move(folder)), memory_(memory) {}
  // For one check, with a memory of its own.
  explicit DiskMessageFolder(std::filesystem::path folder)
      : folder_(std::move(folder)), own_(std::make_unique<FolderMemory>()), memory_(*own_) {}
  std::vector<File> Files() const override;
  std::optional<uint64_t> UnitBytes(const File& file) const override;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<FolderMemory> own_;
  FolderMemory& memory_;
  mutable std::map<std::pair<std::string, std::string>, std::optional<uint64_t>> inspected_;  // folder, name
};

// What stands before writing a base: the check's findings and the kept test calls' results,
// with the message folder as it is on the disk.
struct WriteCheck {
  std::vector<Finding> findings;
  std::vector<ScenarioResult> calls;
  int errors = 0, wrongCalls = 0;
  bool Fit() const { return errors == 0 && wrongCalls == 0; }
};
WriteCheck CheckBeforeWrite(ZR_BASE& base, const std::vector<CallScenario>& scenarios,
                            const std::filesystem::path& messageFolder);

}  // namespace zr
