/*
 * Holds the simulated unit's lasting state: its base of objects, an index of tables by code, and
 * its stored files. Serve runs a Session on the calling thread, and that session works on this
 * state; the mutex guards it against other threads. Files live on disk as KEY/NAME under the
 * storage folder, so AdoptStoredFiles can rebuild the file list from the folders alone.
 */
#include "sim_unit.h"

#include <fstream>
#include <functional>

#include "sim_session.h"

namespace zr::sim {

namespace fs = std::filesystem;


SimUnit::SimUnit(int configId, fs::path storage, Faults faults)
    : replyDelayMs(faults.replyDelayMs), configId_(configId), storage_(std::move(storage)), faults_(std::move(faults)) {
  const DeviceTypeInfo* known = FindDeviceType(configId);
  const DeviceTypeInfo& type = known ? *known : DefaultDeviceType();
  RefusalsOf([&] { Adopt(BuildBase("unit.zrc", type)); });
  capacity_ = faults_.capacityBytes > 0 ? faults_.capacityBytes : type.messageBytes;
  ZR_TABLE& info = *base_->deviceInfo;
  info.FindField("ModelCode")->SetValue("44");
  info.FindField("SerialNum")->SetValue("4403127");
  info.FindField("SoftVer")->SetValue("1.05.02");
  fs::create_directories(storage_);
}

SimUnit::~SimUnit() = default;

// tables_ holds raw pointers into the base, so the index is rebuilt whenever base_ is replaced.
void SimUnit::Adopt(std::unique_ptr<ZR_BASE> base) {
  base_ = std::move(base);
  tables_.clear();
  tables_.emplace(base_->deviceInfo->value, base_->deviceInfo.get());
  tables_.emplace(base_->clock->value, base_->clock.get());
  // The first in the tree's order of each code, of the tables that hold values.
  std::function<void(ZR_TABLE&)> index = [&](ZR_TABLE& table) {
    for (const auto& field : table.fields) {
      ZR_TABLE* sub = AsTable(*field);
      if (!sub) continue;
      // A table whose first field is itself a table only groups others and is not indexed. emplace
      // keeps an existing entry, so the first table with a code wins, device information and clock
      // before the rest.
      if (sub->FieldCount() > 0 && !AsTable(*sub->FieldAt(0))) tables_.emplace(sub->value, sub);
      index(*sub);
    }
  };
  index(*base_);
}

void SimUnit::AdoptFirmwareVersion() {
  // The image is read before the mutex is taken; an image without a version leaves SoftVer as it
  // was.
  std::ifstream in(firmware(), std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string version = FirmwareImageVersion(image);
  std::lock_guard guard(mutex_);
  if (!version.empty()) base_->deviceInfo->FindField("SoftVer")->SetValue(version);
}

void SimUnit::AdoptStoredFiles() {
  std::lock_guard guard(mutex_);
  std::error_code ec;
  for (const auto& folder : fs::directory_iterator(storage_, ec)) {
    // Dot folders such as .incoming and .firmware are not object codes.
    if (!folder.is_directory() || folder.path().filename().string().front() == '.') continue;
    for (const auto& file : fs::directory_iterator(folder.path(), ec)) {
      files_[folder.path().filename().string()] = {file.path().filename().string(), file.path()};
    }
  }
}

void SimUnit::ClearEverything() {
  std::lock_guard guard(mutex_);
  RefusalsOf([&] {
    auto fresh = BuildBase("unit.zrc", base_->Type());
    // The device information moves over, so the unit keeps its model, serial number and version.
    // This comes before Adopt, which indexes that table.
    fresh->deviceInfo = std::move(base_->deviceInfo);
    Adopt(std::move(fresh));
  });
  std::error_code ec;
  for (auto& [key, file] : files_) fs::remove(file.path, ec);
  files_.clear();
  if (onChange) onChange();
}

void SimUnit::PutFile(const std::string& key, const std::string& name, const std::string& bytes) {
  std::lock_guard guard(mutex_);
  const fs::path folder = storage_ / key;
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
  files_[key] = {name, folder / name};
}

void SimUnit::Serve(Transport& line, const std::atomic<bool>& stop) {
  Silence silence;
  const ReportsTo quiet(silence);
  Session(*this, line, stop).Run();
}

}  // namespace zr::sim
