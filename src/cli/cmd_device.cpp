// Commands that talk to a unit: ports, info, upload, download.
#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <filesystem>

#include "cli.h"
#include "device/message_transfer.h"
#include "device/qt/serial_port.h"
#include "storage/base_file.h"
#include "terminal_prompter.h"

namespace zr::cli {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLinkOptions = {"--port", "--password", "--base", "--type", "--on-error", "--object"};

std::optional<Choice> OnErrorOption(const Args& args) {
  const std::string choice = args.Get("--on-error", "stop");
  if (choice == "stop") return Choice::Stop;
  if (choice == "retry") return Choice::Repeat;
  if (choice == "skip") return Choice::Skip;
  std::fprintf(stderr, "zrtool: --on-error takes stop, retry or skip\n");
  return std::nullopt;
}

// QSerialPort wants an application object in the thread that uses it.
struct QtApplication {
  QtApplication() : app(argc, argv) {}
  int argc = 1;
  char name[8] = "zrtool";
  char* argv[2] = {name, nullptr};
  QCoreApplication app;
};

// What a device command works with: the base (from --base or new), the port, the link.
struct Session {
  QtApplication qt;
  OpenBase open;
  SerialPortDiscovery discovery;
  SerialPortOpener opener;
  std::unique_ptr<TerminalPrompter> prompter;
  std::unique_ptr<Connection> connection;
};

// Loads or builds the base, opens --port and logs in; an exit code when that failed.
std::optional<int> Start(const Args& args, Session& s) {
  if (!args.Has("--port")) return Usage("--port is needed");
  const auto onError = OnErrorOption(args);
  if (!onError) return kUsage;
  if (args.Has("--base")) {
    if (!LoadBase(s.open, args.Get("--base"))) return kRefused;
  } else {
    if (!SelectTypeOption(args)) return kUsage;
    s.open.base = NewBase();
  }
  if (args.Has("--password")) {
    s.open.base->TopTable("SYSPARAM")->FindField("Password[1]")->type->value = args.Get("--password");
  }
  s.prompter = std::make_unique<TerminalPrompter>(*onError);
  s.connection = std::make_unique<Connection>(s.discovery, s.opener, *s.prompter);
  if (!s.connection->OpenNamed(args.Get("--port")) || !s.connection->Connect(*s.open.base)) return kRefused;
  return std::nullopt;
}

// The table and suffix of an object code with its file suffix ("2003", "60310").
ZR_TABLE* FileObject(ZR_BASE& base, const std::string& key, std::string& suffix) {
  std::function<ZR_TABLE*(ZR_TABLE&, const std::string&)> find = [&](ZR_TABLE& t, const std::string& code) -> ZR_TABLE* {
    for (const auto& field : t.fields) {
      ZR_TABLE* sub = AsTable(*field);
      if (!sub) continue;
      if (sub->value == code && !sub->TreeChildren().size() && sub->FieldCount() > 0 && !AsTable(*sub->FieldAt(0))) {
        return sub;
      }
      if (ZR_TABLE* found = find(*sub, code)) return found;
    }
    return nullptr;
  };
  ZR_TABLE* table = find(base, key);
  if (table && table->FindField("Desc") && table->name.rfind("MsgTable", 0) == 0) {
    suffix.clear();
    return table;
  }
  if (key.size() > 2 && key.compare(key.size() - 2, 2, "10") == 0) {
    table = find(base, key.substr(0, key.size() - 2));
    if (table && table->FindField("Greet")) {
      suffix = "10";
      return table;
    }
  }
  std::fprintf(stderr, "zrtool: %s is no message table (2000..2499) or mailbox greeting (600..649 + 10)\n",
               key.c_str());
  return nullptr;
}

void ShowProgress(const std::string& text) {
  std::printf("\r%s", text.c_str());
  std::fflush(stdout);
}

}  // namespace

int CmdPorts(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {});
  if (!args || !args->positional.empty()) return Usage();
  QtApplication qt;
  SerialPortDiscovery discovery;
  for (const PortInfo& port : discovery.Ports()) {
    std::printf("%s\t%s\t%s%s\n", port.name.c_str(), port.serialNumber.c_str(), port.description.c_str(),
                IsUnitAdapter(port) ? "\tunit adapter" : "");
  }
  return kOk;
}

int CmdInfo(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, kLinkOptions, {});
  if (!args || !args->positional.empty()) return Usage();
  Session s;
  if (auto failed = Start(*args, s)) return *failed;
  const ZR_TABLE& info = *s.open.base->deviceInfo;
  for (const auto& field : info.fields) {
    std::printf("%s: %s\n", field->key.c_str(), field->GetDisplayText().c_str());
  }
  const long long freeBytes = std::atoll(info.FindField("FreeSpaceBytes")->GetValue().c_str());
  std::printf("FreeMinutes: %lld\n", freeBytes / 240000);
  s.connection->DisconnectDevice();
  return kOk;
}

int CmdUpload(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, kLinkOptions, {});
  if (!args || args->positional.size() != 1 || !args->Has("--object")) return Usage();
  const fs::path wav = args->positional[0];
  if (!fs::is_regular_file(wav)) {
    std::fprintf(stderr, "zrtool: no such file %s\n", wav.c_str());
    return kUsage;
  }
  Session s;
  if (auto failed = Start(*args, s)) return *failed;
  std::string suffix;
  ZR_TABLE* table = FileObject(*s.open.base, args->Get("--object"), suffix);
  if (!table) return kUsage;
  TempFolder temp;
  const int outcome = UploadFile(s.connection->console(), *table, suffix, wav, temp.path(), ShowProgress);
  std::printf("\n");
  s.connection->DisconnectDevice();
  return outcome == kOutcomeDone ? kOk : kRefused;
}

int CmdDownload(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, kLinkOptions, {});
  if (!args || args->positional.size() != 1 || !args->Has("--object")) return Usage();
  Session s;
  if (auto failed = Start(*args, s)) return *failed;
  std::string suffix;
  ZR_TABLE* table = FileObject(*s.open.base, args->Get("--object"), suffix);
  if (!table) return kUsage;
  TempFolder temp;
  std::string wavName;
  const int outcome =
      DownloadFile(s.connection->console(), *table, suffix, args->positional[0], temp.path(), wavName, ShowProgress);
  std::printf("\n");
  s.connection->DisconnectDevice();
  if (outcome != kOutcomeDone) return kRefused;
  if (wavName.empty()) {
    std::printf("the unit has no file for %s\n", args->Get("--object").c_str());
  } else {
    std::printf("%s\n", (fs::path(args->positional[0]) / wavName).c_str());
  }
  return kOk;
}

}  // namespace zr::cli
