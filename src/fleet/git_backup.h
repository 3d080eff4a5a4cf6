// Backups kept in a git repository: one folder a unit (its base as NAME/NAME.zrc, its
// messages under NAME/messages/), so that a change of a unit reads as a diff of its files.
// Pushing it elsewhere stays git's own job.
#pragma once

#include <filesystem>
#include <string>

namespace zr {

// Puts a unit's backup into the repository's working tree (made, with the repository,
// when missing): FOLDER/NAME/NAME.zrc and FOLDER/NAME/messages/, files the unit no longer
// holds removed. A repository is shared and pushed: the base goes in without its
// passwords (WithoutPasswords); the unit history keeps them. Throws StorageError.
void PlaceUnitBackup(const std::filesystem::path& repository, const std::string& unit, const std::string& baseBytes,
                     const std::filesystem::path& messageFolder);

// The bytes of a ".zrc" file with the values of its passwords and access codes
// (IsSecretKey) left empty.
std::string WithoutPasswords(const std::string& baseBytes);

// Commits every change of the working tree with `message`; the commit's id, or "" when
// nothing changed. Throws StorageError.
std::string CommitBackups(const std::filesystem::path& repository, const std::string& message);

}  // namespace zr
