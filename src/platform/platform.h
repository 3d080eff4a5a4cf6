// The few things the core asks of the system that POSIX and Windows do differently.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zr {

// fopen by a path (the wide name on Windows); nullptr with errno set when it fails.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The size of the regular file `file` reads; nullopt for a pipe, a device or a terminal.
std::optional<uint64_t> RegularFileSize(std::FILE* file);

// A stream whose every write goes to `write` unbuffered; nullptr where the system has no
// such streams (Windows: what is written then goes out as it is).
std::FILE* FilteredStream(long (*write)(const char* data, size_t size));

// Whether `file` is a terminal (a console on Windows).
bool IsTerminal(std::FILE* file);

// Turns the echo of what is typed at the terminal off (for a password) or on again; false
// when standard input is no terminal.
bool EchoInput(bool on);

// `when` in the local time zone.
std::tm LocalTime(std::time_t when);

long ProcessId();
// This machine's name, as other machines on a shared folder would not have it.
std::string MachineName();
// True only when no process `pid` runs (a process we may not see counts as running).
bool ProcessGone(long pid);

// One entry of a folder: its name in UTF-8, and whether it is a folder or a regular file
// (a symbolic link as what it leads to).
struct FolderEntry {
  std::string name;
  bool folder = false;
  bool regular = false;
};
// The entries of `folder` but "." and "..", in the folder's order; empty when it cannot be
// read. Cheaper than a directory_iterator where thousands of small folders are read.
std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder);

// What tells that a file or folder is the one seen before: its size, its times of change
// and its identity; and when it last changed, on the system's clock (file times come in
// coarse steps: what was read of a file is kept only once that is long enough ago that a
// change after the look cannot hide in the same step).
struct FileStamp {
  uint64_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;
  uint64_t id = 0;
  std::chrono::system_clock::time_point lastChange;
  bool operator==(const FileStamp& other) const {
    return size == other.size && modified == other.modified && changed == other.changed && id == other.id;
  }
};
// nullopt when there is nothing at `path` or it cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// A new folder `prefix` + six random characters under `root`, made for this program
// alone; throws std::runtime_error when it cannot be made.
std::filesystem::path MakeUniqueFolder(const std::filesystem::path& root, const std::string& prefix);

// Where this user's program data lives: $XDG_DATA_HOME or ~/.local/share; %LOCALAPPDATA%
// on Windows (the current folder when it names none).
std::filesystem::path UserDataHome();

// A descriptor open for reading `path` (binary, not inherited by programs started later);
// -1 with errno set when it cannot be opened.
int OpenForReading(const std::filesystem::path& path);

// The folder this program's file is in (the current folder when the system cannot say).
std::filesystem::path ProgramFolder();

// `path` as a library that opens files by a char* name takes it: the UTF-8 text on POSIX;
// on Windows, where such a name is in the system's code page, its short name or its
// spelling in that code page; nullopt when neither names it.
std::optional<std::string> NarrowPathName(const std::filesystem::path& path);

// The user's locale as the system keeps it apart from the environment ("ru-RU" on a
// Russian Windows); empty on POSIX systems, where the environment says it.
std::string UserLocaleName();

// While it lives, this thread reads and prints numbers as C does ("1.5"), whatever the
// user's locale: for a library that prints or parses numbers with the C library (the
// window sets the user's locale, where a decimal comma would break them).
class ClassicNumbersHere {
 public:
  ClassicNumbersHere();
  ~ClassicNumbersHere();
  ClassicNumbersHere(const ClassicNumbersHere&) = delete;
  ClassicNumbersHere& operator=(const ClassicNumbersHere&) = delete;

 private:
  void* previous_ = nullptr;
  void* classic_ = nullptr;
  int previousMode_ = 0;
};

// Runs `command` through the system's shell (/bin/sh -c; cmd /c on Windows) with
// `environment` added to this program's and `input` on its standard input; what it prints
// goes to this program's standard error. Its exit status, or -1 with `error` saying why it
// did not run.
int RunShellCommand(const std::string& command, const std::vector<std::pair<std::string, std::string>>& environment,
                    const std::string& input, std::string& error);

// The program's arguments in UTF-8 (on Windows read from the wide command line, since
// argv has the narrow code page), and the console set to show UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace zr
