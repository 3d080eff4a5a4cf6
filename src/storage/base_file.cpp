#include "base_file.h"

#include <set>
#include <vector>

#include "ini_file.h"
#include "message_folder.h"
#include "model/refusal.h"
#include "model/text.h"
#include "i18n/tr.h"
#include "platform/path_text.h"

namespace zr {
namespace {

using Place = std::pair<std::string, std::string>;

// Remembers the last place the load walk read, so a refusal can name it; places refused
// already read as missing, so that the next walk gets past them.
class TrackingIni : public IniAccess {
 public:
  TrackingIni(const IniFile& file, const std::set<Place>& refused) : file_(file), refused_(refused) {}
  std::optional<std::string> Read(const std::string& section, const std::string& key) const override {
    lastSection = section;
    lastKey = key;
    if (!refused_.empty() && refused_.count({section, key})) return std::nullopt;
    return file_.Read(section, key);
  }
  void Write(const std::string&, const std::string&, const std::string&) override {}

  mutable std::string lastSection;
  mutable std::string lastKey;

 private:
  const IniFile& file_;
  const std::set<Place>& refused_;
};

// Values a field does not refuse outright but replaces with its default report that
// and go on; this collects them with the place and the text the file had.
class ResetCollector : public Reporter {
 public:
  ResetCollector(const TrackingIni& tracking, const IniFile& ini) : tracking_(tracking), ini_(ini) {}
  void Report(const std::string& message) override {
    const std::string text = ini_.Read(tracking_.lastSection, tracking_.lastKey).value_or("");
    resets.push_back("[" + tracking_.lastSection + "] " + tracking_.lastKey + "=" + text + ": " + message);
  }
  std::vector<std::string> resets;

 private:
  const TrackingIni& tracking_;
  const IniFile& ini_;
  const ReportsTo installed_{*this};
};

// More refusals than this say the file is not what it claims to be; listing them all
// would help nobody.
constexpr size_t kMostRefusalsListed = 50;

IniFile ReadIni(const std::filesystem::path& file) {
  IniFile ini;
  // A base of the largest type is under 2 MB: a file far past that is no base, and
  // taking it apart would cost many times its size in memory.
  if (auto bytes = ReadFileBytes(file, kLargestBaseFile)) ini.Parse(Cp1251ToUtf8(*bytes));
  return ini;
}

// The device type the file was written for, or none.
const DeviceTypeInfo* FileDeviceType(const IniFile& ini) {
  const std::string text = ini.ReadString("DEVICEINFO", "ConfigID", "?");
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return nullptr;
  }
  return FindDeviceType(std::stoi(text));
}

}  // namespace

LoadedBase LoadBase(const std::filesystem::path& file) {
  LoadedBase loaded;
  if (const std::string problem = RegularFileProblem(file); !problem.empty()) {
    loaded.report = problem;
    return loaded;
  }
  IniFile ini;
  try {
    ini = ReadIni(file);
  } catch (const StorageError& error) {
    loaded.report = error.what();
    return loaded;
  }
  const DeviceTypeInfo* type = FileDeviceType(ini);
  if (!type) {
    loaded.report = Tr(kUnknownConfiguration);
    return loaded;
  }
  // The new base is built aside; the open one is replaced only when all of it loaded.
  // A refused value ends the walk; it is walked again past that place, so that the user
  // learns of every refused value at once, not one per attempt.
  std::set<Place> refused;
  std::string refusals;
  std::unique_ptr<ZR_BASE> base;
  std::vector<std::string> resets;
  for (;;) {
    base = BuildBase(TextOf(file), *type);
    TrackingIni tracking(ini, refused);
    ResetCollector collector(tracking, ini);
    try {
      base->LoadFromIni(tracking);
      resets = std::move(collector.resets);
      break;
    } catch (const std::exception& error) {
      refusals += (refusals.empty() ? "" : "\n") + TextOf(file) + ": [" + tracking.lastSection + "] " +
                  tracking.lastKey + ": " + error.what();
      if (!refused.insert({tracking.lastSection, tracking.lastKey}).second || refused.size() >= kMostRefusalsListed) {
        break;
      }
    }
  }
  if (!refusals.empty()) {
    loaded.report = std::move(refusals);
    return loaded;
  }
  OpenBase& open = loaded.open;
  open.base = std::move(base);
  open.fileName = file;
  open.messageFolder = MessageFolderFor(file);
  open.resetValues = std::move(resets);
  if (!open.resetValues.empty()) {
    loaded.report = TextOf(file) + Tr(": значения, которые база не принимает, заменены значениями по умолчанию:");
    for (const std::string& reset : open.resetValues) loaded.report += "\n" + reset;
  }
  std::vector<std::string> problems;
  open.scenarios = ReadScenarios(ini, problems);
  for (const std::string& problem : problems) loaded.report += (loaded.report.empty() ? "" : "\n") + problem;
  return loaded;
}

bool LoadBase(OpenBase& open, const std::filesystem::path& file) {
  LoadedBase loaded = LoadBase(file);
  if (!loaded.report.empty()) Report(loaded.report);
  if (!loaded.open.base) return false;
  open = std::move(loaded.open);
  return true;
}

std::string BaseFileBytes(ZR_BASE& base, IniFile ini, const std::filesystem::path& file) {
  base.SaveToIni(ini);
  base.deviceInfo->SaveToIni(ini);
  // The file is read back as the type its ConfigID names: the base's own, whatever a
  // connected unit of another type reported (the user may have kept the base's type).
  ini.Write("DEVICEINFO", "ConfigID", std::to_string(base.Type().configId));
  auto bytes = Utf8ToCp1251(ini.Serialize());
  if (!bytes) throw StorageError(Tr("Недопустимый символ в файле: ") + TextOf(file));
  return *bytes;
}

void SaveBase(OpenBase& open, const std::filesystem::path& file) {
  const std::filesystem::path folder = MessageFolderFor(file);
  if (!open.messageFolder.empty() && !SameFolder(open.messageFolder, folder) &&
      FoldersOverlap(open.messageFolder, folder)) {
    // Emptying one would destroy the messages of the other.
    throw StorageError(Tr("Папка сообщений ") + TextOf(folder) + Tr(" не может лежать внутри ") +
                       TextOf(open.messageFolder) + Tr(" или содержать её"));
  }
  IniFile ini = ReadIni(file);
  WriteScenarios(ini, open.scenarios);
  WriteFileAtomically(file, BaseFileBytes(*open.base, std::move(ini), file));
  const std::filesystem::path old = open.messageFolder;
  open.fileName = file;
  open.messageFolder = folder;
  open.base->SetFileName(TextOf(file));
  MoveMessageFolder(old, folder);
}

}  // namespace zr
