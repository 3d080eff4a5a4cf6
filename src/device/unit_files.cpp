#include "unit_files.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "audio/sound_check.h"
#include "message_transfer.h"
#include "model/base.h"
#include "storage/message_folder.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace fs = std::filesystem;

std::optional<UnitFile> UnitFileItem(std::string_view values) {
  const size_t open = values.find('{');
  const size_t close = open == std::string_view::npos ? open : values.find('}', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view item = values.substr(open + 1, close - open - 1);
  const size_t first = item.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = item.find(':', first + 1);
  UnitFile file;
  file.name = std::string(item.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
  if (second != std::string_view::npos) {
    for (char c : item.substr(second + 1)) {
      if (c < '0' || c > '9') break;
      file.size = file.size * 10 + static_cast<uint64_t>(c - '0');
    }
  }
  return file;
}

std::string UnitFileText(const std::optional<UnitFile>& file) {
  return file ? file->name + ", " + std::to_string(file->size) + Tr(" байт") : Tr("нет файла");
}

Outcome UploadedFileHeld(Console& console, const ZR_TABLE& table, const std::string& suffix, const fs::path& wav,
                         bool& same, std::optional<UnitFile>* held) {
  std::string item;
  const Outcome outcome = console.GetFileName(table, suffix, item);
  if (outcome != Outcome::Done) return outcome;
  const std::optional<UnitFile> file = UnitFileItem(item);
  const std::optional<uint64_t> size = UnitSize(wav);
  same = file && size && file->name == UnitFileName(wav) + ".zrm" && (file->size == *size || file->size == ArrivesAs(*size));
  if (held) *held = file;
  return outcome;
}

bool FilesFit(uint64_t need, uint64_t free, uint64_t replaced, std::string& message) {
  if (need <= free + replaced) return true;
  const uint64_t missing = need - replaced;
  message = Tr("Недостаточно места на устройстве: нужно ") + std::to_string(missing / kUnitBytesPerMinute) + Tr(" мин. ") +
            std::to_string(missing % kUnitBytesPerMinute / kUnitBytesPerSecond) + Tr(" с, свободно ") +
            std::to_string(free / kUnitBytesPerMinute) + Tr(" мин.");
  return false;
}

namespace {

// The base's side of one table: its file as the unit would hold it after a write, or
// why no write could put it there.
struct LocalSide {
  std::optional<UnitFile> file;
  std::string text;
};

LocalSide Local(const ZR_TABLE& table, const ZR_RECORD& field, const fs::path& messageFolder) {
  const std::string name = field.GetValue();
  if (name == "-") return {std::nullopt, UnitFileText(std::nullopt)};
  const fs::path wav = messageFolder / SoundFolderName(table) / PathOf(name);
  std::error_code ec;
  if (!fs::is_regular_file(wav, ec)) return {std::nullopt, name + Tr(": нет файла")};
  std::string reason;
  const std::optional<uint64_t> size = UnitSize(wav, &reason);
  if (!size) return {std::nullopt, name + ": " + reason};
  UnitFile file{UnitFileName(wav) + ".zrm", *size};
  return {file, name + " (" + UnitFileText(file) + ")"};
}

}  // namespace

std::vector<FileDifference> CompareMessageFiles(ZR_BASE& base, const std::vector<RunEntry>& entries,
                                                const std::vector<std::string>& values,
                                                const fs::path& messageFolder) {
  std::vector<FileDifference> differences;
  for (size_t i = 0; i < entries.size() && i < values.size(); ++i) {
    if (values[i].empty() || !(IsMessageTable(entries[i].table) || IsMailbox(entries[i].table))) continue;
    ZR_TABLE* table = base.FindTable(entries[i].table->name);
    ZR_RECORD* field = table ? table->FindField(SoundFieldKey(*table)) : nullptr;
    if (!field) continue;
    const LocalSide here = Local(*table, *field, messageFolder);
    const std::optional<UnitFile> unit = UnitFileItem(values[i]);
    // A file the base names but could not send differs, whatever the unit has. The
    // receiving side of a transfer keeps whole 16-bit words (an odd file arrives a byte
    // shorter), and the encoder codes every sample but the last: a file written holds a
    // byte less on the unit when it is odd, and a file read converts back to one or two
    // bytes less than the unit's. Within that it is the same file.
    const bool same = here.file ? unit && here.file->name == unit->name && unit->size + 1 >= here.file->size &&
                                      unit->size <= here.file->size + 2
                                : field->GetValue() == "-" && !unit;
    if (!same) differences.push_back({table, field, here.text, UnitFileText(unit)});
  }
  return differences;
}

namespace {

std::optional<uint64_t> UnitBytesOf(const fs::path& file) {
  const SoundInfo info = InspectSound(file);
  if (info.code != kSoundOk) return std::nullopt;
  return info.UnitBytes();
}

// Far more than a base's 500 messages; past it the memory starts again.
constexpr size_t kMostKept = 20000;

}  // namespace

template <typename Facts, typename Read>
Facts FolderMemory::Recall(Memory<Facts>& memory, const fs::path& path, Read read) {
  const std::string key = TextOf(path);
  // The stamp before the read: a change while reading shows in the next stamp.
  const std::optional<FileStamp> stamp = StampOf(path);
  if (stamp) {
    std::lock_guard guard(mutex_);
    if (const auto kept = memory.find(key); kept != memory.end() && kept->second.stamp == *stamp) {
      return kept->second.facts;
    }
  }
  Facts facts = read(path);
  if (stamp && now_() - stamp->lastChange > std::chrono::seconds(2)) {
    std::lock_guard guard(mutex_);
    if (memory.size() >= kMostKept) memory.clear();
    memory.insert_or_assign(key, Kept<Facts>{*stamp, facts});
  }
  return facts;
}

std::vector<FolderEntry> FolderMemory::List(const fs::path& folder) { return Recall(folders_, folder, ListFolder); }
std::optional<uint64_t> FolderMemory::UnitBytes(const fs::path& file) { return Recall(files_, file, UnitBytesOf); }

std::vector<MessageFolderView::File> DiskMessageFolder::Files() const {
  std::vector<std::string> subs;
  for (const FolderEntry& entry : memory_.List(folder_)) {
    if (entry.folder) subs.push_back(entry.name);
  }
  // A full base has 500 sub-folders of a file each: looking at them and the files is the
  // check's time, and it spreads over the cores.
  using Found = std::vector<std::pair<File, std::optional<uint64_t>>>;
  auto visit = [this, &subs](size_t first, size_t step) {
    Found found;
    for (size_t i = first; i < subs.size(); i += step) {
      const fs::path sub = folder_ / PathOf(subs[i]);
      for (const FolderEntry& entry : memory_.List(sub)) {
        if (entry.regular) found.push_back({{subs[i], entry.name}, memory_.UnitBytes(sub / PathOf(entry.name))});
      }
    }
    return found;
  };
  const size_t workers = std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), subs.size() / 64), 1, 8);
  std::vector<std::future<Found>> others;
  for (size_t w = 1; w < workers; ++w) others.push_back(std::async(std::launch::async, visit, w, workers));
  std::vector<Found> parts{visit(0, workers)};
  for (auto& other : others) parts.push_back(other.get());

  std::vector<File> files;
  inspected_.clear();
  for (Found& part : parts) {
    for (auto& [file, bytes] : part) {
      inspected_[{file.folder, file.name}] = bytes;
      files.push_back(std::move(file));
    }
  }
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return std::tie(a.folder, a.name) < std::tie(b.folder, b.name); });
  return files;
}

std::optional<uint64_t> DiskMessageFolder::UnitBytes(const File& file) const {
  if (const auto known = inspected_.find({file.folder, file.name}); known != inspected_.end()) return known->second;
  return memory_.UnitBytes(folder_ / PathOf(file.folder) / PathOf(file.name));
}

WriteCheck CheckBeforeWrite(ZR_BASE& base, const std::vector<CallScenario>& scenarios, const fs::path& messageFolder) {
  const DiskMessageFolder folder(messageFolder);
  WriteCheck check;
  check.findings = CheckBase(base, folder);
  check.calls = RunScenarios(base, scenarios, &folder);
  check.errors = CountErrors(check.findings);
  check.wrongCalls = CountWrong(check.calls);
  return check;
}

}  // namespace zr
