// What zrtool's device commands share: the base (from --base or new), the serial port
// named by --port, the link logged in, and the answers the terminal gives.
#pragma once

#include <memory>
#include <optional>

#include "cli.h"
#include "device/connection.h"
#include "storage/base_file.h"
#include "system_ports.h"
#include "terminal_prompter.h"

namespace zr::cli {

extern const std::vector<std::string> kLinkOptions;

// What the port options other than --port say (--ca: the authority of a TLS server).
void ApplyPortOptions(const Args& args, SerialPortOpener& opener);
// --window N: the reads in flight at once (1: one at a time); none given, the line's round
// trip decides. False after a usage error.
bool WindowOption(const Args& args, std::optional<int>& window);

struct DeviceSession {
  // Loads or builds the base, opens --port and logs in; an exit code when that failed.
  std::optional<int> Start(const Args& args);
  // The two halves of Start: the base and the answers, then the port and the login.
  std::optional<int> Load(const Args& args);
  std::optional<int> Connect(const Args& args);
  // Saves the base atomically; false (with a message) when it could not be saved.
  bool Save(const std::string& file);

  QtApplication qt;
  OpenBase open;
  SerialPortDiscovery discovery;
  SerialPortOpener opener;
  std::unique_ptr<TerminalPrompter> prompter;
  std::unique_ptr<Connection> connection;
};

}  // namespace zr::cli
