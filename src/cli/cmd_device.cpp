// Commands that talk to a unit: ports, info, upload, download.
#include <cstdio>
#include <functional>
#include <filesystem>

#include "audio/sound_check.h"
#include "storage/temp_folder.h"
#include "cli.h"
#include "platform/path_text.h"
#include "device/endpoint.h"
#include "device/port_doctor.h"
#include "device/message_transfer.h"
#include "device/unit_files.h"
#include "device_session.h"
#include "progress_out.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

namespace fs = std::filesystem;

// The table and suffix of an object code with its file suffix ("2003", "60310").
ZR_TABLE* FileObject(ZR_BASE& base, const std::string& key, std::string& suffix) {
  // Depth-first search in field order; the first match wins. The lambda is held in a std::function
  // so that it can call itself through the captured reference, which is valid only inside this
  // call.
  std::function<ZR_TABLE*(ZR_TABLE&, const std::string&)> find = [&](ZR_TABLE& t, const std::string& code) -> ZR_TABLE* {
    for (const auto& field : t.fields) {
      ZR_TABLE* sub = AsTable(*field);
      if (!sub) continue;
      // A match is a table that carries the code, has no child tables in the tree, and whose first
      // field is a plain one. FieldCount is tested before FieldAt(0), so an empty table is not
      // indexed.
      if (sub->value == code && !sub->TreeChildren().size() && sub->FieldCount() > 0 && !AsTable(*sub->FieldAt(0))) {
        return sub;
      }
      if (ZR_TABLE* found = find(*sub, code)) return found;
    }
    return nullptr;
  };
  // The whole key is tried first, as a message table: it needs a Desc field and a name that begins
  // with "MsgTable" (rfind from position 0 tests the prefix). Such a table has no suffix.
  ZR_TABLE* table = find(base, key);
  if (table && table->FindField("Desc") && table->name.rfind("MsgTable", 0) == 0) {
    suffix.clear();
    return table;
  }
  // Otherwise a trailing "10" is split off: "60310" becomes table code "603" and suffix "10", and
  // the table must have a Greet field. The size test keeps a bare "10" from searching for an empty
  // code.
  if (key.size() > 2 && key.compare(key.size() - 2, 2, "10") == 0) {
    table = find(base, key.substr(0, key.size() - 2));
    if (table && table->FindField("Greet")) {
      suffix = "10";
      return table;
    }
  }
  std::fprintf(stderr, Tr("zrtool: %s — не таблица сообщения (2000..2499) и не приветствие ящика (600..649 и 10)\n"),
               key.c_str());
  return nullptr;
}

// Logs in and finds the message table or mailbox of --object; an exit code when either
// failed.
std::optional<int> StartOnFileObject(const Args& args, DeviceSession& s, ZR_TABLE*& table, std::string& suffix) {
  if (auto failed = s.Start(args)) return failed;
  // Start has to succeed first, because the search goes through the session's own base.
  table = FileObject(*s.open.base, args.Get("--object"), suffix);
  if (!table) return kUsage;
  return std::nullopt;
}

// The carriage return rewrites the same line with no newline, so callers must call EndProgressLine
// before they print anything else.
void ShowProgress(const std::string& text) { std::fprintf(ProgressOut(), "\r%s", text.c_str()); }

// A serial server's endpoint: whether it answers, in how long, and for RFC 2217 that it
// took the unit's line settings. False when it cannot be used.
bool CheckEndpoint(const std::string& name, const EndpointOptions& options) {
  // A name that cannot be parsed and a server that cannot be opened both leave their text in
  // `error` and end in the same output line. The endpoint is opened only when parsing succeeded,
  // so a non-null line also means `endpoint` holds a value.
  std::string error;
  const std::optional<Endpoint> endpoint = ParseEndpoint(name, error);
  const std::unique_ptr<Transport> line = endpoint ? OpenEndpoint(*endpoint, error, options) : nullptr;
  if (!line) {
    std::printf("%s\t%s\n", name.c_str(), error.c_str());
    return false;
  }
  std::printf(Tr("%s\tотвечает, время отклика %lld мс%s\n"), name.c_str(), static_cast<long long>(line->RoundTrip().count()),
              endpoint->kind == EndpointKind::Rfc2217 ? Tr("; настройки линии приняты: 38400 бод, 8N2, без управления потоком")
                                                      : "");
  return true;
}

}  // namespace

// Without --check this lists the system's ports. With it, each named port is tried, or each listed
// one when no name is given.
int CmdPorts(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--ca"}, {"--check"});
  if (!args) return kUsage;
  // Named ports are checked even when the system does not list them (a typed path).
  if (!args->positional.empty() && !args->Has("--check")) return UsageError(Tr("пути портов — только с --check"));
  QtApplication qt;
  SerialPortDiscovery discovery;
  const std::vector<PortInfo> ports = discovery.Ports();
  if (!args->Has("--check")) {
    for (const PortInfo& port : ports) {
      std::printf("%s\t%s\t%s%s\n", port.name.c_str(), port.serialNumber.c_str(), port.description.c_str(),
                  IsUnitAdapter(port) ? "\tunit adapter" : "");
    }
    return kOk;
  }
  std::vector<std::string> names = args->positional;
  if (names.empty()) {
    for (const PortInfo& port : ports) names.push_back(port.name);
  }
  int exitCode = kOk;
  for (const std::string& name : names) {
    // Network endpoints are tested by opening them; local ports are diagnosed against the list
    // read above. A failure only sets the exit code and the loop goes on, so each name gets its
    // line.
    if (IsEndpointName(name)) {
      if (!CheckEndpoint(name, EndpointOptions{args->Get("--ca")})) exitCode = kRefused;
      continue;
    }
    const PortDiagnosis diagnosis = DiagnosePort(name, ports);
    std::printf("%s\t%s\n", name.c_str(), diagnosis.problem == PortProblem::None ? Tr("можно открыть") : diagnosis.text.c_str());
    if (diagnosis.problem != PortProblem::None) exitCode = kRefused;
  }
  return exitCode;
}

// Prints the device table's fields under their keys, then the free minutes, which come from a
// method and not from a field.
int CmdInfo(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, kLinkOptions, {}, 0, 0);
  if (!args) return kUsage;
  DeviceSession s;
  if (auto failed = s.Start(*args)) return *failed;
  const ZR_TABLE_DEVICEINFO& info = *s.open.base->deviceInfo;
  for (const auto& field : info.fields) {
    std::printf("%s: %s\n", field->key.c_str(), field->GetDisplayText().c_str());
  }
  std::printf("FreeMinutes: %lld\n", static_cast<long long>(s.open.base->deviceInfo->FreeMinutes()));
  s.connection->DisconnectDevice();
  return kOk;
}

// The file is looked for before the session starts, so a wrong path costs no login. After that the
// order is: ask what the object holds now, check the room, upload, then ask the unit again what it
// holds.
int CmdUpload(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, kLinkOptions, {}, 1, 1);
  if (!args) return kUsage;
  if (!args->Has("--object")) return UsageError(Format(Tr("нужен %1"), {"--object"}));
  const fs::path wav = PathOf(args->positional[0]);
  if (!fs::is_regular_file(wav)) {
    std::fprintf(stderr, Tr("zrtool: Файл не найден: %s\n"), TextOf(wav).c_str());
    return kUsage;
  }
  DeviceSession s;
  ZR_TABLE* table = nullptr;
  std::string suffix;
  if (auto failed = StartOnFileObject(*args, s, table, suffix)) return *failed;
  Console& console = s.connection->console();
  // The file replaces the object's own, as a write's would; a file the converter refuses
  // is named by the upload itself.
  std::string item;
  Outcome outcome = console.GetFileName(*table, suffix, item);
  const std::optional<uint64_t> need = UnitSize(wav);
  // When UnitSize gives no size the room check is skipped. The size of the file being replaced
  // goes to FilesFit along with the free bytes, 0 when the object has none.
  if (outcome == Outcome::Done && need) {
    const std::optional<UnitFile> replaced = UnitFileItem(item);
    std::string noRoom;
    if (!FilesFit(*need, s.open.base->deviceInfo->FreeBytes(), replaced ? replaced->size : 0, noRoom)) {
      std::fprintf(stderr, "zrtool: %s\n", noRoom.c_str());
      // This path leaves before the shared disconnect below, so it closes the connection itself.
      s.connection->DisconnectDevice();
      return kRefused;
    }
  }
  TempFolder temp;
  // Each step runs only while the outcome is still Done, so a failure falls through to the one
  // place that ends the progress line and disconnects. The temporary folder lives until the
  // function returns.
  if (outcome == Outcome::Done) outcome = UploadFile(console, *table, suffix, wav, temp.path(), ShowProgress);
  EndProgressLine();
  bool same = false;
  std::optional<UnitFile> held;
  // A finished upload is not taken as proof: `same` stays false until the unit's own answer
  // matches the sent file, and `held` keeps that answer for the message.
  if (outcome == Outcome::Done) outcome = UploadedFileHeld(console, *table, suffix, wav, same, &held);
  s.connection->DisconnectDevice();
  if (outcome != Outcome::Done) return kRefused;
  if (!same) {
    const UnitFile sent{UnitFileName(wav) + ".zrm", need.value_or(0)};
    std::fprintf(stderr, Tr("zrtool: устройство хранит %s вместо %s\n"), UnitFileText(held).c_str(),
                 UnitFileText(sent).c_str());
    return kRefused;
  }
  return kOk;
}

// The positional argument is the folder to save into; the file's name comes back in wavName.
int CmdDownload(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, kLinkOptions, {}, 1, 1);
  if (!args) return kUsage;
  if (!args->Has("--object")) return UsageError(Format(Tr("нужен %1"), {"--object"}));
  DeviceSession s;
  ZR_TABLE* table = nullptr;
  std::string suffix;
  if (auto failed = StartOnFileObject(*args, s, table, suffix)) return *failed;
  TempFolder temp;
  std::string wavName;
  const Outcome outcome =
      DownloadFile(s.connection->console(), *table, suffix, PathOf(args->positional[0]), temp.path(), wavName, ShowProgress);
  EndProgressLine();
  s.connection->DisconnectDevice();
  if (outcome != Outcome::Done) return kRefused;
  // Done with an empty name means the unit has no file for the object. That is an answer and not a
  // failure, so the exit code stays kOk.
  if (wavName.empty()) {
    std::printf(Tr("у устройства нет файла для %s\n"), args->Get("--object").c_str());
  } else {
    std::printf("%s\n", TextOf(PathOf(args->positional[0]) / PathOf(wavName)).c_str());
  }
  return kOk;
}

}  // namespace zr::cli
