// Backups kept in a git repository: one folder a unit (its base as NAME/NAME.zrc, its
// messages under NAME/messages/), so that a change of a unit reads as a diff of its files.
// Pushing it elsewhere stays git's own job.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zr {

class Inventory;

// Puts a unit's backup into the repository's working tree (made, with the repository,
// when missing): FOLDER/NAME/NAME.zrc and FOLDER/NAME/messages/, files the unit no longer
// holds removed. A repository is shared and pushed: the base goes in without its
// passwords (WithoutPasswords); the unit history keeps them. Throws StorageError.
void PlaceUnitBackup(const std::filesystem::path& repository, const std::string& unit, const std::string& baseBytes,
                     const std::filesystem::path& messageFolder);

// The bytes of a ".zrc" file with the values of its passwords and access codes
// (IsSecretKey) left empty.
std::string WithoutPasswords(const std::string& baseBytes);

// Commits the changes of the units' own paths (NAME/NAME.zrc, NAME/messages/) with
// `message`, nothing else of the working tree; the commit's id, or "" when nothing
// changed. Throws StorageError.
std::string CommitBackups(const std::filesystem::path& repository, const std::vector<std::string>& units,
                          const std::string& message);

// Why `repository` may not take the backups of `inventory`'s units, or "": a bare
// repository, a folder that is there and is no repository, or one whose tree holds a file
// that carries secrets (the inventory, its state, password files, and the units' bases
// but their own copies there, which keep no passwords).
std::string BackupRepositoryProblem(const std::filesystem::path& repository, const Inventory& inventory);

}  // namespace zr
