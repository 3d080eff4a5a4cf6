// What reading and atomic saving ask of the system, one file for each system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "file_io.h"

namespace zr::file_system {

// "PATH (the system's reason)", from errno.
std::string Describe(const std::filesystem::path& path);
StorageError WriteError(const std::filesystem::path& path);

// The user may not write the file.
bool ReadOnly(const std::filesystem::path& path);

// A new file beside `target` for writing, named "." + the target's name + "." and six
// characters; nullptr when it cannot be made.
std::FILE* CreateTemporary(const std::filesystem::path& target, std::string& name);

// Flushes `file` to the disk with the mode and owner of the file it replaces, closes it
// and puts it in the place of `target`; false when any of it failed (the temporary stays).
bool ReplaceWithTemporary(std::FILE* file, const std::string& temporary, const std::filesystem::path& target);

void RemoveFile(const std::string& name);

// The lock file of a shared file, opened for reading and writing (made when missing);
// -1 when it cannot be.
intptr_t OpenLockFile(const std::filesystem::path& path);
// An exclusive lock on it without waiting; false while another process holds it.
bool TryLockFile(intptr_t handle);
// Who holds it, as the holder wrote it (at most a line).
std::string LockHolder(intptr_t handle);
// Writes who holds it; an empty `holder` leaves the file empty (said before letting go).
void SetLockHolder(intptr_t handle, const std::string& holder);
// Lets go of the lock and closes the file.
void CloseLockFile(intptr_t handle);

}  // namespace zr::file_system
