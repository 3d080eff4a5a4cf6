// Moving voice messages: a WAV file converted and sent after " ul ", a unit file
// received after " dl " and converted back.
#pragma once

#include <filesystem>
#include <string>

#include "console.h"
#include "unit_files.h"
#include "ymodem.h"

namespace zr {

class ZR_TABLE;

// The unit's name for a WAV file: no folder and no last extension, at most 12
// characters, blanks, control characters and "?" made "_".
std::string UnitFileName(const std::filesystem::path& wav);

// The converted file is left in `tempFolder`. A unit that holds a file for the object
// may refuse another with ERR 15 instead of replacing it: given `refusedAsHeld`, that
// answer is no error but sets it (and the outcome is Done), so that the caller can
// delete the old file first. `sent`: the name and size the unit holds the file under.
Outcome UploadFile(Console& console, const ZR_TABLE& table, const std::string& suffix,
               const std::filesystem::path& wav, const std::filesystem::path& tempFolder,
               const TransferProgress& progress = {}, bool* refusedAsHeld = nullptr, UnitFile* sent = nullptr);

// The WAV file made (empty when the unit has none) in `wavName`. Where `keptFolder`
// already holds a WAV of that name whose unit form is the file received (a studio
// recording the unit holds as sent), nothing is made: `wavName` names the kept one.
Outcome DownloadFile(Console& console, const ZR_TABLE& table, const std::string& suffix,
                 const std::filesystem::path& localFolder, const std::filesystem::path& tempFolder,
                 std::string& wavName, const TransferProgress& progress = {},
                 const std::filesystem::path& keptFolder = {});

}  // namespace zr
