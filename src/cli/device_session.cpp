/*
 * Takes a device command from its parsed arguments to a logged-in unit. Load settles what needs no
 * port, namely the base and the answer to errors; Connect then builds the connection, opens the
 * port and logs in with that base. Connect uses the prompter and base that Load leaves behind, so
 * Load must have succeeded first. In both, an empty optional means success and a value is the exit
 * code to return.
 */
#include "device_session.h"

#include <cstdio>
#include <cstdlib>

#include "interrupt.h"
#include "i18n/tr.h"
#include "platform/path_text.h"

namespace zr::cli {

const std::vector<std::string> kLinkOptions = {"--port",     "--ca",       "--password", "--password-env", "--base",
                                               "--type",     "--on-error", "--object",   "--window"};

void ApplyPortOptions(const Args& args, SerialPortOpener& opener) {
  opener.SetEndpointOptions(EndpointOptions{args.Get("--ca")});
}

bool WindowOption(const Args& args, std::optional<int>& window) {
  if (!args.Has("--window")) return true;
  // More than a unit's input buffer could hold would only be lost and read again.
  constexpr int kMostInFlight = 64;
  const std::optional<int> n = WholeNumber(args.Get("--window"));
  // Text that is not a whole number is refused like one out of range: 1 and 64 pass, 0 and 65 do
  // not. Without the option, window stays empty.
  if (!n || *n < 1 || *n > kMostInFlight) {
    UsageError(Format(Tr("--window принимает число таблиц от 1 до %1"), {std::to_string(kMostInFlight)}));
    return false;
  }
  window = *n;
  return true;
}

namespace {

// Without --on-error the choice is stop. An unknown word prints its own message, so the caller
// only returns kUsage.
std::optional<Choice> OnErrorOption(const Args& args) {
  const std::string choice = args.Get("--on-error", "stop");
  if (choice == "stop") return Choice::Stop;
  if (choice == "retry") return Choice::Repeat;
  if (choice == "skip") return Choice::Skip;
  std::fprintf(stderr, Tr("zrtool: --on-error принимает stop, retry или skip\n"));
  return std::nullopt;
}

}  // namespace

std::optional<int> DeviceSession::Start(const Args& args) {
  if (auto failed = Load(args)) return failed;
  return Connect(args);
}

std::optional<int> DeviceSession::Load(const Args& args) {
  if (!args.Has("--port")) return UsageError(Format(Tr("нужен %1"), {"--port"}));
  const auto onError = OnErrorOption(args);
  if (!onError) return kUsage;
  if (args.Has("--base")) {
    // SavesAsLoaded runs only once the base has loaded; failing either refuses the command before
    // a port is touched.
    if (!LoadBase(open, PathOf(args.Get("--base"))) || !SavesAsLoaded(open)) return kRefused;
  } else {
    const DeviceTypeInfo* type = TypeOption(args);
    if (!type) return kUsage;
    open.base = NewBase(*type);
  }
  prompter = std::make_unique<TerminalPrompter>(*onError);
  return std::nullopt;
}

std::optional<int> DeviceSession::Connect(const Args& args) {
  std::optional<int> window;
  if (!WindowOption(args, window)) return kUsage;
  ApplyPortOptions(args, opener);
  connection = std::make_unique<Connection>(discovery, opener, *prompter);
  connection->console().SetWindow(window);
  // Registered before the port is opened, so the login can be interrupted too.
  StopOnInterrupt(&connection->link());
  if (!connection->OpenNamed(args.Get("--port"))) return kUsage;  // an I/O error: the port named cannot be used
  // --password (or the variable --password-env names, which no process list shows) stands
  // for the base's own for this connection only.
  if (args.Has("--password-env")) {
    const char* password = std::getenv(args.Get("--password-env").c_str());
    // An empty variable counts as not set. --password-env is looked at first and wins when
    // --password is given as well.
    if (!password || !*password) return UsageError(Format(Tr("переменная %1 не задана"), {args.Get("--password-env")}));
    if (!connection->Connect(*open.base, password)) return kRefused;
  } else if (args.Has("--password")) {
    if (!connection->Connect(*open.base, args.Get("--password"))) return kRefused;
  } else if (!connection->Connect(*open.base)) {
    return kRefused;
  }
  return std::nullopt;
}

bool DeviceSession::Save(const std::string& file) { return SaveReporting(open, file); }

}  // namespace zr::cli
