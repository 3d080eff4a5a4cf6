// The message folder of a base: F with its extension replaced by ".messages", holding
// one sub-folder of sound files per object code (SoundFolderName).
#pragma once

#include <filesystem>
#include <string>

#include "model/schema.h"  // SoundFolderName, SoundFieldKey

namespace zr {

std::filesystem::path MessageFolderFor(const std::filesystem::path& baseFile);

// True when both paths name the same folder, however they are spelled.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// True when one folder lies inside the other (or they are the same).
bool FoldersOverlap(const std::filesystem::path& a, const std::filesystem::path& b);

// Makes `to` hold exactly what `from` holds: creates `to` (one level), empties it and
// copies `from` into it. Nothing happens when they are the same folder. Throws
// StorageError "Невозможно создать папку: ..." when `to` cannot be created; a file
// that cannot be copied or deleted is skipped. An empty `from` only creates `to`.
// A file name for a prompt spoken from `text`: its first words in lower case joined by "-"
// ("добро-пожаловать.wav"), what a name cannot hold left out, at most 40 characters
// before ".wav"; "-2", "-3"... when `folder` has that name already; "текст.wav" for a
// text with no letter or digit.
std::string SpokenFileName(std::string_view text, const std::filesystem::path& folder);

void MoveMessageFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zr
