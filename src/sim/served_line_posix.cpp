/*
 * Opens the line a simulated unit talks over and lets signals steer it. Given a port name,
 * OpenServedLine opens that serial device; given none, it creates a pseudo-terminal and returns
 * the path of its other side as the name to connect to. A failure comes back as text in
 * served.error with no line set. Signal handlers are plain functions, so StopOnSignals hands them
 * their targets through two globals.
 */
#include "served_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "device/fd_transport.h"
#include "i18n/tr.h"

namespace zr::sim {
namespace {

// The master side of a pseudo-terminal, with its other side kept open by us, so that a
// program closing its side is no hang-up.
class PseudoTerminal : public FdTransport {
 public:
  PseudoTerminal(int master, int kept) : FdTransport(master, true), kept_(kept) {}
  ~PseudoTerminal() override { close(kept_); }

 private:
  int kept_;
};

bool MakeRaw(int fd, bool twoStopBits) {
  termios raw{};
  if (tcgetattr(fd, &raw) != 0) return false;
  cfmakeraw(&raw);
  cfsetspeed(&raw, B38400);
  raw.c_cflag |= CLOCAL | CREAD;
  raw.c_cflag &= ~CRTSCTS;
  // Asked for on a real port only: 1 start, 8 data and 2 stop bits make 11 bits a byte.
  if (twoStopBits) raw.c_cflag |= CSTOPB;
  return tcsetattr(fd, TCSANOW, &raw) == 0;
}

std::atomic<bool>* g_stop = nullptr;
std::function<void()> g_powerCycle;

void OnStop(int) { *g_stop = true; }
void OnPowerCycle(int) {
  if (g_powerCycle) g_powerCycle();
}

}  // namespace

ServedLine OpenServedLine(const std::string& port) {
  ServedLine served;
  if (!port.empty()) {
    const int fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || !MakeRaw(fd, true)) {
      // The error text is taken before close, which may overwrite errno.
      served.error = port + ": " + std::strerror(errno);
      if (fd >= 0) close(fd);
      return served;
    }
    served.line = std::make_unique<FdTransport>(fd, true);
    served.name = port;
    return served;
  }
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    served.error = std::string(Tr("псевдотерминал: ")) + std::strerror(errno);
    if (master >= 0) close(master);
    return served;
  }
  served.name = ptsname(master);
  const int kept = open(served.name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (kept < 0) {
    served.error = std::string(Tr("псевдотерминал: ")) + std::strerror(errno);
    close(master);
    return served;
  }
  MakeRaw(kept, false);
  served.line = std::make_unique<PseudoTerminal>(master, kept);
  return served;
}

void StopOnSignals(std::atomic<bool>& stop, std::function<void()> powerCycle) {
  // Both targets are stored before the handlers are installed, because OnStop dereferences g_stop
  // unchecked; `stop` must outlive the handlers.
  g_stop = &stop;
  g_powerCycle = std::move(powerCycle);
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  std::signal(SIGUSR1, OnPowerCycle);
}

}  // namespace zr::sim
