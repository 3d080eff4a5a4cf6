/*
 * Finds out why a port cannot be used by going through the steps of opening it and stopping at the
 * first that fails: the path exists, it is a character device, it opens, it answers as a terminal,
 * and nobody else claims it. A claim is looked up first in lock files, then among the open
 * descriptors listed in /proc. The texts for missing and busy ports come from MissingPort and
 * BusyPort; the others are built here.
 */
#include "port_doctor.h"
#include "i18n/tr.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zr {

namespace fs = std::filesystem;

namespace {

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// "NAME (PID)" for each other process that has `path` open, as far as /proc lets us see.
std::string Holders(const std::string& path) {
  std::error_code ec;
  // The links under /proc name the real device, so a path that is itself a symlink has to be
  // resolved before the comparison.
  const fs::path device = fs::canonical(path, ec);
  if (ec) return "";
  std::string holders;
  const pid_t self = ::getpid();
  for (const auto& process : fs::directory_iterator("/proc", ec)) {
    const std::string pid = process.path().filename().string();
    // This process is skipped because DiagnosePort may still have the port open while the search
    // runs.
    if (pid.find_first_not_of("0123456789") != std::string::npos || std::stol(pid) == self) continue;
    std::error_code denied;
    // A process whose descriptors may not be read yields an empty range here and is passed over.
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", denied)) {
      std::error_code link;
      if (fs::read_symlink(fd.path(), link) != device || link) continue;
      std::ifstream comm(process.path() / "comm");
      std::string name;
      std::getline(comm, name);
      holders += (holders.empty() ? "" : ", ") + Trim(name) + " (" + pid + ")";
      break;
    }
  }
  return holders;
}

// The process a lock file of the usual kind names ("/var/lock/LCK..ttyUSB0"), if alive.
std::string LockHolder(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  for (const char* folder : {"/var/lock", "/run/lock", "/tmp"}) {
    std::ifstream lock(std::string(folder) + "/LCK.." + name);
    long pid = 0;
    // Signal 0 delivers nothing and only tests that the process can be signalled. The check for a
    // positive number comes first because kill() takes zero and negative values as process groups.
    if (!(lock >> pid) || pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) != 0) continue;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string command;
    std::getline(comm, command);
    return Trim(command) + " (" + std::to_string(pid) + ")";
  }
  return "";
}

PortDiagnosis Busy(const std::string& path) {
  std::string who = LockHolder(path);
  if (who.empty()) who = Holders(path);
  return BusyPort(path, who);
}

}  // namespace

PortDiagnosis DiagnosePort(const std::string& path, const std::vector<PortInfo>& present) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return MissingPort(path, present);
  if (!S_ISCHR(st.st_mode)) {
    return {PortProblem::NotSerial, path + Tr(" — не последовательный порт (") +
                                        (S_ISDIR(st.st_mode) ? Tr("папка") : S_ISREG(st.st_mode) ? Tr("обычный файл") : Tr("не устройство")) +
                                        Tr("). Выберите порт устройства, например /dev/ttyUSB0.")};
  }
  // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the port from
  // becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, since the group lookup below may change errno.
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      const group* owner = ::getgrgid(st.st_gid);
      const std::string name = owner ? owner->gr_name : std::to_string(st.st_gid);
      return {PortProblem::Denied, Tr("Нет прав на порт ") + path + Tr(": он доступен группе ") + name +
                                       Tr(". Добавьте себя в неё — sudo usermod -aG ") + name +
                                       Tr(" $USER — и войдите в систему заново.")};
    }
    if (error == EBUSY) return Busy(path);
    return {PortProblem::Other, Tr("Порт ") + path + Tr(" не открывается: ") + std::strerror(error)};
  }
  PortDiagnosis diagnosis;
  termios modes{};
  int exclusive = 0;
  // A character device need not be a terminal: /dev/null passes the S_ISCHR test and opens, but
  // fails here.
  if (::tcgetattr(fd, &modes) != 0) {
    diagnosis = {PortProblem::NotSerial, path + Tr(" — не последовательный порт: ") + std::strerror(errno) +
                                             Tr(". Выберите порт устройства, например /dev/ttyUSB0.")};
  } else if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) {
    // Another program opened it for itself alone (only root gets past that).
    diagnosis = Busy(path);
  } else if (std::string who = LockHolder(path); !who.empty()) {
    // A lock file is only a convention and does not stop the open, so it is checked even after the
    // open succeeded.
    diagnosis = Busy(path);
  }
  ::close(fd);
  // With no branch taken this is still the default: PortProblem::None and an empty text.
  return diagnosis;
}

}  // namespace zr
