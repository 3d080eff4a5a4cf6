// Loading and saving a configuration base: the ".zrc" file and its message folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "file_io.h"
#include "ini_file.h"
#include "model/base.h"
#include "model/call_scenarios.h"
#include "i18n/tr.h"

namespace zr {

// The open base and where it lives.
struct OpenBase {
  std::unique_ptr<ZR_BASE> base;
  std::filesystem::path fileName;
  std::filesystem::path messageFolder;  // empty until the base has one
  // Values of the file that the load replaced with their defaults ("[SECTION] KEY=text:
  // why"): the base in memory is not what the file says, so a save would change it.
  std::vector<std::string> resetValues;
  // The test calls kept with the base; a save writes them into the file.
  std::vector<CallScenario> scenarios;
};

// A base loaded aside, of the file's device type (`open.base->Type()`). `open.base` is
// empty when the load was refused (an unknown configuration, a value a field refuses, an
// unreadable file), and `report` says why. Values that fields replace with their
// defaults are listed in `open.resetValues` and together in `report`; the load itself
// succeeded.
struct LoadedBase {
  OpenBase open;
  std::string report;  // empty when there is nothing to say
};
LoadedBase LoadBase(const std::filesystem::path& file);

// The same, reported at once (Report) and moved into `open` only when it loaded; false
// leaves `open` as it was. For callers that hold nothing that points into `open`.
bool LoadBase(OpenBase& open, const std::filesystem::path& file);
// Larger files are refused with the limit named.
inline constexpr uint64_t kLargestBaseFile = 16 * 1024 * 1024;

// Saves the open base into `file` atomically, keeping what else the file holds, and
// moves the message folder along when the file is new. Throws StorageError.
void SaveBase(OpenBase& open, const std::filesystem::path& file);

// The bytes of a ".zrc" file `file` that holds `base` over what `ini` holds. Throws
// StorageError.
std::string BaseFileBytes(ZR_BASE& base, IniFile ini = {}, const std::filesystem::path& file = "");

inline constexpr const char* kUnknownConfiguration =
    TrLater("Неизвестная конфигурация базы данных. Загрузка невозможна");

}  // namespace zr
