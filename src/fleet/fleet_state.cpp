#include "fleet_state.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <sstream>

#include "platform/path_text.h"
#include "inventory.h"
#include "i18n/tr.h"
#include "storage/file_io.h"
#include "storage/file_lock.h"
#include "model/text.h"
#include "platform/platform.h"
#include "storage/sha256.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kLargestState = 4 * 1024 * 1024;
// The most characters of a message or a difference a record keeps.
constexpr size_t kMostRecordText = 500;

// The first line holds a check of the rest: a state cut short or changed by hand in a way
// that breaks it is said to be damaged, never read as "no unit is waiting". A state of an
// earlier version, without the line, is read as it is.
constexpr std::string_view kCheck = "; check=";

// The state's text without its check line; throws StorageError when the check fails.
std::string CheckedText(const fs::path& file, const std::string& bytes) {
  if (bytes.rfind(kCheck, 0) != 0) return bytes;
  const size_t end = std::min(bytes.find('\n'), bytes.size());
  const std::string_view all(bytes);
  const std::string_view said = all.substr(kCheck.size(), end - kCheck.size());
  const std::string_view body = all.substr(std::min(end + 1, all.size()));
  if (said != Sha256Hex(body)) {
    throw StorageError(Format(Tr("%1 повреждено: его проверка не сходится (удалите файл или верните его из копии)"),
                              {file.string()}));
  }
  return std::string(body);
}

// Reads the state in `file` into `ini`.
void ReadState(const fs::path& file, IniFile& ini) {
  const std::optional<std::string> bytes = ReadFileBytes(file, kLargestState);
  if (bytes) ini.Parse(CheckedText(file, WithoutByteOrderMarks(*bytes)));
}

std::string Section(const std::string& unit) { return kUnitSectionPrefix + unit; }

// Missing text, empty text, text that does not begin with a number and a number too large for 64
// bits all give nullopt, so a value damaged by hand reads as unknown instead of throwing.
std::optional<int64_t> Number(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  try {
    return std::stoll(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::tm LocalNow() {
  static std::mutex zone;
  std::lock_guard lock(zone);
  const std::time_t now = std::time(nullptr);
  return LocalTime(now);
}

std::string NowText() {
  const std::tm local = LocalNow();
  char text[32];
  // Fixed width, 19 characters: AgeText parses this form back and ResultText cuts it at 16 to drop
  // the seconds.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

fs::path FleetState::FileFor(const fs::path& inventoryFile) { return fs::path(inventoryFile) += ".state"; }

FleetState FleetState::Load(const fs::path& inventoryFile) {
  FleetState state;
  state.file_ = FileFor(inventoryFile);
  ReadState(state.file_, state.ini_);
  return state;
}

std::optional<UnitRecord> FleetState::Last(const std::string& unit) const {
  const std::string section = Section(unit);
  if (!ini_.HasSection(section)) return std::nullopt;
  const auto read = [&](const char* key) { return ini_.Read(section, key).value_or(""); };
  UnitRecord record{read("time"), read("command"), read("status"), read("message"), std::nullopt, std::nullopt, {}};
  // An empty serial stands for no facts at all, whatever the other keys hold.
  if (!read("serial").empty()) {
    UnitFacts facts{read("serial"), read("firmware"), Number(read("freeMinutes")).value_or(0),
                    Number(read("clockSkew"))};
    record.facts = facts;
  }
  if (const auto drift = Number(read("drift"))) record.drift = static_cast<int>(*drift);
  // The count may exceed the lines kept: a drift of 350 reads difference1 to difference200, a
  // drift of 3 reads three. The keys count from 1.
  for (size_t i = 0; i < std::min<size_t>(record.drift.value_or(0), kMaxKeptDifferences); ++i) {
    record.differences.push_back(read(("difference" + std::to_string(i + 1)).c_str()));
  }
  return record;
}

void FleetState::Note(const std::string& command, const UnitOutcome& outcome) {
  const std::string section = Section(outcome.unit);
  ini_.Write(section, "time", NowText());
  ini_.Write(section, "command", command);
  ini_.Write(section, "status", UnitStatusKey(outcome.status));
  // A record stays a few lines, whatever a unit or a server made of its message.
  ini_.Write(section, "message", QuotedText(outcome.message, kMostRecordText));
  if (outcome.facts) {
    ini_.Write(section, "serial", outcome.facts->serial);
    ini_.Write(section, "firmware", outcome.facts->firmware);
    ini_.Write(section, "freeMinutes", std::to_string(outcome.facts->freeMinutes));
    ini_.Write(section, "clockSkew", outcome.facts->clockSkew ? std::to_string(*outcome.facts->clockSkew) : "");
  }
  if (!outcome.compared) return;
  // The differences of the comparison before are replaced, those past the new count too.
  const size_t before = std::min<size_t>(Number(ini_.Read(section, "drift")).value_or(0), kMaxKeptDifferences);
  ini_.Write(section, "drift", std::to_string(outcome.differences.size()));
  for (size_t i = 0; i < std::max(before, std::min(outcome.differences.size(), kMaxKeptDifferences)); ++i) {
    ini_.Write(section, "difference" + std::to_string(i + 1),
               i < outcome.differences.size() ? QuotedText(outcome.differences[i], kMostRecordText) : "");
  }
}

void FleetState::Update(const std::function<void(FleetState&)>& change) {
  const FileLock lock(file_, "zrtool fleet", Tr("состояние перечня занято"));
  FleetState fresh;
  fresh.file_ = file_;
  ReadState(file_, fresh.ini_);
  change(fresh);
  fresh.Save();
  ini_ = std::move(fresh.ini_);
}

std::string FleetState::Record(const std::string& command, const UnitOutcome& outcome) {
  try {
    Update([&](FleetState& state) { state.Note(command, outcome); });
  } catch (const StorageError& error) {
    return error.what();
  }
  return "";
}

std::vector<std::string> FleetState::Pending() const {
  std::vector<std::string> units;
  std::stringstream in(ini_.Read("write", "pending").value_or(""));
  std::string unit;
  while (std::getline(in, unit, ',')) {
    if (!unit.empty()) units.push_back(unit);
  }
  return units;
}

void FleetState::SetPending(const std::vector<std::string>& units) {
  std::string text;
  // The comma can separate names because UnitNameProblem refuses it inside one.
  for (const std::string& unit : units) text += (text.empty() ? "" : ",") + unit;
  ini_.Write("write", "pending", text);
}

void FleetState::Save() {
  std::string body = ini_.Serialize();
  body.erase(std::remove(body.begin(), body.end(), '\r'), body.end());
  WriteFileAtomically(file_, std::string(kCheck) + Sha256Hex(body) + "\n" + body);
}

}  // namespace zr
