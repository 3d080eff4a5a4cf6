// What reading and atomic saving ask of the system, one file for each system.
#pragma once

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

}  // namespace zr::file_system
