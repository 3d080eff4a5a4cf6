// The simulated unit switched on: its boot loader (firmware), its start-up banner and the
// full reset from its repairs menu.
#include "sim_session.h"

#include <thread>

#include "device/console.h"
#include "device/link.h"
#include "device/ymodem.h"

namespace zr::sim {

namespace fs = std::filesystem;

// The erase ends right after the match, so input that follows it stays buffered for the next
// Expect or for the console. On a timeout nothing is removed.
bool SimUnit::Session::Expect(const std::string& text, int ms) {
  const bool got = link_.WaitUntil([&](const std::string& b) { return b.find(text) != std::string::npos; }, ms) == LinkResult::Done;
  std::string& b = Buffer();
  if (got) b.erase(0, b.find(text) + text.size());
  return got;
}

void SimUnit::Session::Boot() {
  streaming_ = false;
  state_ = State::Password;
  link_.ClearBuffer();
  Send(unit_.configId_ % 10 == 8 ? "2\r\n" : "Boot loader 2.1\r\nPress L to load new program\r\n");
  if (Expect("L", 3000)) {
    Send("\r\nLoad new program(Y/N)?");
    if (Expect("Y", 10000)) {
      Send("\r\nStart YModem upload\r\n");
      const fs::path incoming = unit_.storage_ / ".incoming";
      std::error_code ec;
      fs::create_directories(incoming, ec);
      std::string name;
      // A failed or nameless transfer leaves the earlier image where it was, and the launch below
      // goes on either way.
      if (ReceiveFile(link_, incoming, name, {}) == LinkResult::Done && !name.empty()) {
        fs::remove(unit_.firmware(), ec);
        fs::rename(incoming / name, unit_.firmware(), ec);
        unit_.AdoptFirmwareVersion();
        Send("\r\nProgram loaded\r\n");
      }
    }
  }
  Send("\r\nLaunching program...\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Send("Press R in 3s for repairs menu\r\n");
  if (Expect("R", 3000)) {
    Send("\r\nEnter RESET for full reset, REPAIR for file system repair\r\n");
    if (Expect("RESET\r", 10000)) Reset();
  }
  Send("\r\nPassword: ");
}

void SimUnit::Session::Reset() {
  static const char* kStages[] = {"Clearing timetables...", "Clearing profiles...", "Clearing menus...",
                                  "Clearing mailboxes...",  "Deleting user files...", "All settings have been cleared."};
  for (int stage = 0; stage < 6; ++stage) {
    std::this_thread::sleep_for(std::chrono::milliseconds(unit_.faults_.resetStageMs));
    // The check comes before the clearing and the message, so a stall at stage 4 leaves all data
    // in place and one at stage 5 comes after it is gone. The default of -1 matches no stage.
    // powerCycle_ is only read here, not reset, so that Run still finds it set and boots again.
    if (stage == unit_.faults_.resetStallStage) {
      // A unit that hangs there, until it is switched off.
      while (!stop_.load() && !unit_.powerCycle_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return;
    }
    // Everything goes in this one step; the other stages only wait and report.
    if (stage == 4) unit_.ClearEverything();
    Send(std::string(kStages[stage]) + "\r\n");
  }
}

}  // namespace zr::sim
