#include "base_file.h"

#include "ini_file.h"
#include "message_folder.h"
#include "model/report.h"
#include "model/text.h"

namespace zr {
namespace {

// Remembers the last place the load walk read, so a refusal can name it.
class TrackingIni : public IniAccess {
 public:
  explicit TrackingIni(const IniFile& file) : file_(file) {}
  std::optional<std::string> Read(const std::string& section, const std::string& key) const override {
    lastSection = section;
    lastKey = key;
    return file_.Read(section, key);
  }
  void Write(const std::string&, const std::string&, const std::string&) override {}

  mutable std::string lastSection;
  mutable std::string lastKey;

 private:
  const IniFile& file_;
};

IniFile ReadIni(const std::filesystem::path& file) {
  IniFile ini;
  if (auto bytes = ReadFileBytes(file)) ini.Parse(Cp1251ToUtf8(*bytes));
  return ini;
}

// The device type the file was written for, or none.
const DeviceTypeInfo* FileDeviceType(const IniFile& ini) {
  const std::string text = ini.ReadString("DEVICEINFO", "ConfigID", "?");
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return nullptr;
  }
  const int code = std::stoi(text);
  for (int i = 0; i < DeviceTypeCount(); ++i) {
    if (DeviceTypes()[i].configId == code) return &DeviceTypes()[i];
  }
  return nullptr;
}

}  // namespace

bool LoadBase(OpenBase& open, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Report("Файл не найден: " + file.string());
    return false;
  }
  IniFile ini;
  try {
    ini = ReadIni(file);
  } catch (const StorageError& error) {
    Report(error.what());
    return false;
  }
  const DeviceTypeInfo* type = FileDeviceType(ini);
  if (!type) {
    Report(kUnknownConfiguration);
    return false;
  }
  // The new base is built aside; the open one is replaced only when all of it loaded.
  auto base = BuildBase(file.string(), *type);
  TrackingIni tracking(ini);
  try {
    base->LoadFromIni(tracking);
  } catch (const std::exception& error) {
    Report(file.string() + ": [" + tracking.lastSection + "] " + tracking.lastKey + ": " + error.what());
    return false;
  }
  SelectDeviceType(type->configId);
  open.base = std::move(base);
  open.fileName = file;
  open.messageFolder = MessageFolderFor(file);
  return true;
}

void SaveBase(OpenBase& open, const std::filesystem::path& file) {
  const std::filesystem::path folder = MessageFolderFor(file);
  if (!open.messageFolder.empty() && !SameFolder(open.messageFolder, folder) &&
      FoldersOverlap(open.messageFolder, folder)) {
    // Emptying one would destroy the messages of the other.
    throw StorageError("Папка сообщений " + folder.string() + " не может лежать внутри " +
                       open.messageFolder.string() + " или содержать её");
  }
  IniFile ini = ReadIni(file);
  open.base->SaveToIni(ini);
  open.base->deviceInfo->SaveToIni(ini);
  auto bytes = Utf8ToCp1251(ini.Serialize());
  if (!bytes) throw StorageError("Недопустимый символ в файле: " + file.string());
  WriteFileAtomically(file, *bytes);
  const std::filesystem::path old = open.messageFolder;
  open.fileName = file;
  open.messageFolder = folder;
  open.base->SetFileName(file.string());
  MoveMessageFolder(old, folder);
}

}  // namespace zr
