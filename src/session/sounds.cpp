/*
 * Copies a ready sound into a table's folder and reports refusals and failed writes in the
 * returned PlacedSound.
 */
#include "sounds.h"

#include "i18n/tr.h"
#include "model/field_types.h"
#include "model/schema.h"
#include "platform/path_text.h"
#include "storage/file_io.h"

namespace zr::session {

namespace fs = std::filesystem;

PlacedSound PlaceSound(const ZR_TABLE& table, const fs::path& messageFolder, const fs::path& ready,
                       const std::string& name, const std::function<bool(const fs::path&)>& replace) {
  PlacedSound placed;
  if (!IsPlainFileName(name)) {
    placed.error = Format(Tr("%1: такое имя файла устройство не примет (переименуйте файл)"), {name});
    return placed;
  }
  placed.target = messageFolder / SoundFolderName(table) / PathOf(name);
  // Read whole before the target is touched, so `ready` may itself be the target: the bytes then
  // match and nothing is written.
  const std::optional<std::string> bytes = ReadFileBytes(ready);
  if (!bytes) {
    placed.error = Format(Tr("не удалось прочитать %1"), {TextOf(ready)});
    return placed;
  }
  std::error_code ec;
  const std::optional<std::string> held = fs::exists(placed.target, ec) ? ReadFileBytes(placed.target) : std::nullopt;
  // Neither `declined` nor `error` is set here, so placed() is true and `replace` is not asked.
  if (held && *held == *bytes) return placed;
  if (held && !replace(placed.target)) {
    placed.declined = true;
    return placed;
  }
  try {
    fs::create_directories(placed.target.parent_path());
    // A throw from either call becomes `error`, which makes placed() false.
    WriteFileAtomically(placed.target, *bytes);
  } catch (const std::exception& error) {
    placed.error = error.what();
  }
  return placed;
}

}  // namespace zr::session
