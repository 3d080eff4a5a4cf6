/*
 * Does the program's system work through POSIX and Linux calls: files and folders, terminal,
 * locale, processes. The functions stand alone and mostly report failure in the return value,
 * while MakeUniqueFolder throws. Three of them change something outside themselves: EchoInput
 * alters the terminal until it is called again, ClassicNumbersHere swaps the thread's locale for
 * its lifetime, and RunShellCommand ignores SIGPIPE in the whole process while it feeds the
 * command.
 */
#include "platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <stdlib.h>
#include <unistd.h>

extern char** environ;

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace zr {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::optional<uint64_t> RegularFileSize(std::FILE* file) {
  struct stat info {};
  if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

// The caller's function travels as the stream's cookie; the lambda captures nothing, so it
// converts to the plain function pointer fopencookie needs.
std::FILE* FilteredStream(long (*write)(const char* data, size_t size)) {
  using Write = long (*)(const char*, size_t);
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* data, size_t size) -> ssize_t {
    return reinterpret_cast<Write>(cookie)(data, size);
  };
  std::FILE* file = ::fopencookie(reinterpret_cast<void*>(write), "w", functions);
  if (file) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

bool IsTerminal(std::FILE* file) { return ::isatty(fileno(file)) != 0; }

bool EchoInput(bool on) {
  // The current modes are read first so that only the echo bit changes. Reading them fails when
  // standard input is no terminal.
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return false;
  if (on) {
    modes.c_lflag |= ECHO;
  } else {
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  }
  return ::tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  return local;
}

long ProcessId() { return static_cast<long>(::getpid()); }

std::string MachineName() {
  char name[256] = {};
  // One byte is held back, so the zeroed buffer stays terminated even if the name is cut.
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

ClassicNumbersHere::ClassicNumbersHere() {
  locale_t base = ::duplocale(LC_GLOBAL_LOCALE);
  if (!base) return;
  // Only the number category becomes "C"; the rest follows the global locale. On success newlocale
  // takes over `base`, so it is freed only on failure.
  locale_t classic = ::newlocale(LC_NUMERIC_MASK, "C", base);
  if (!classic) {
    ::freelocale(base);
    return;
  }
  classic_ = classic;
  previous_ = ::uselocale(classic);
}

ClassicNumbersHere::~ClassicNumbersHere() {
  // Null when the constructor failed, and then the thread's locale was not changed. Otherwise the
  // previous locale goes back before the other is freed, since a locale in use must not be freed.
  if (!classic_) return;
  ::uselocale(static_cast<locale_t>(previous_));
  ::freelocale(static_cast<locale_t>(classic_));
}

// Signal 0 sends nothing and only checks. A process of another user fails with EPERM, not ESRCH,
// so it counts as running.
bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::filesystem::path MakeUniqueFolder(const std::filesystem::path& root, const std::string& prefix) {
  std::string pattern = (root / (prefix + "XXXXXX")).string();
  // mkdtemp writes the chosen characters over the X's in place, so `pattern` then holds the real
  // name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

std::filesystem::path UserDataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset.
  if (data && *data) return data;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
}

int OpenForReading(const std::filesystem::path& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

int RunShellCommand(const std::string& command, const std::vector<std::pair<std::string, std::string>>& environment,
                    const std::string& input, std::string& error) {
  // Made before the fork: the child of a program with threads may only exec.
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const bool replaced = std::any_of(environment.begin(), environment.end(), [&](const auto& v) {
      // The '=' must follow the name at once, so replacing PATH leaves PATHEXT=... alone.
      return entry.size() > v.first.size() && entry.compare(0, v.first.size(), v.first) == 0 && entry[v.first.size()] == '=';
    });
    if (!replaced) entries.emplace_back(entry);
  }
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  // Pointers into `entries`, taken only once it is complete: a later push_back could move the
  // strings.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  int in[2];
  // Both ends close on exec, but the copy dup2 makes does not. The command so keeps its standard
  // input and holds no write end, which would keep it from seeing the end of input.
  if (pipe2(in, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execve("/bin/sh", const_cast<char* const*>(argv), envp.data());
    // _exit, not exit: the child must not run the parent's exit handlers or flush its copied
    // buffers.
    _exit(127);
  }
  // With the parent's read end gone, writing to a command that has quit fails instead of blocking
  // on a full pipe.
  close(in[0]);
  if (pid < 0) {
    error = std::strerror(errno);
    close(in[1]);
    return -1;
  }
  // A command that reads nothing closes the pipe: that is no fault of ours.
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  // write may take only part of the input, so the loop goes on from `at`; a signal in between only
  // repeats the call.
  for (size_t at = 0; at < input.size();) {
    const ssize_t wrote = write(in[1], input.data() + at, input.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    at += static_cast<size_t>(wrote);
  }
  // Closed before the wait: a command that reads to the end of its input would otherwise never
  // finish.
  close(in[1]);
  sigaction(SIGPIPE, &before, nullptr);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  error = "signal " + std::to_string(WTERMSIG(status));
  return -1;
}

std::optional<std::string> NarrowPathName(const std::filesystem::path& path) { return path.string(); }

std::string UserLocaleName() { return ""; }

std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder) {
  std::vector<FolderEntry> entries;
  // The folder read straight (opendir adds a status and two flag calls a folder).
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return entries;
  // Aligned because the entries are read in place as dirent64.
  alignas(8) char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      // Entries vary in length; stepping on before the `continue` below keeps "." and ".." from
      // looping forever.
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      unsigned char type = entry->d_type;
      // Some file systems give no type, and a link must be followed. fstatat without flags does
      // that; a dangling link ends up neither folder nor regular.
      if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat st {};
        type = DT_UNKNOWN;
        if (::fstatat(fd, entry->d_name, &st, 0) == 0) type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      entries.push_back({std::string(name), type == DT_DIR, type == DT_REG});
    }
  }
  ::close(fd);
  return entries;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  const auto nanoseconds = [](const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  FileStamp stamp;
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.modified = nanoseconds(st.st_mtim);
  stamp.changed = nanoseconds(st.st_ctim);
  // Inode numbers repeat across devices, so the device number is mixed into the high bits.
  stamp.id = static_cast<uint64_t>(st.st_ino) ^ (static_cast<uint64_t>(st.st_dev) << 40);
  // The later of the content and status changes, so a change of either kind counts as recent.
  stamp.lastChange = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(std::max(stamp.modified, stamp.changed))));
  return stamp;
}

}  // namespace zr
