#include "diagnostics.h"

#include "device/console.h"
#include "model/text.h"
#include "storage/file_io.h"

namespace zr {

namespace {

std::string KindText(char letter) {
  switch (letter) {
    case 'C': return "<<<";
    case 'E': return ">>>";
    case 'I': return "INF";
    default: return "";
  }
}

}  // namespace

void LogTable::AddLogRecord(const std::string& content) {
  LogRow row;
  int port = -1;
  row.kind = content.empty() ? "" : KindText(content[0]);
  if (row.kind.empty()) {
    row = {"???", "???", "???", content};
  } else {
    std::string rest = content.size() > 2 ? content.substr(2) : std::string();
    const size_t space = rest.find(' ');
    if (space != std::string::npos) {
      const std::string field = rest.substr(0, space);
      const bool number = !field.empty() && field.find_first_not_of("-0123456789") == std::string::npos &&
                          field.find('-', 1) == std::string::npos && field != "-";
      port = number && field.size() < 9 ? std::stoi(field) : -1;
      rest.erase(0, space + 1);
    }
    row.port = port < 0 ? "*" : std::to_string(port + 1);
    row.time = rest.substr(0, std::min<size_t>(17, rest.size()));
    row.message = rest.size() > 17 ? rest.substr(17) : std::string();
  }
  // Records the filter has no box for (a port beyond the count, an unknown kind) are
  // shown: dropping them would hide what the unit said.
  if (row.kind != "???") {
    if (port < 0 && !system) return;
    if (port >= 0 && static_cast<size_t>(port) < ports.size() && !ports[port]) return;
  }
  rows.push_back(std::move(row));
  if (onRow) onRow(rows.back());
}

void LogTable::ExtractRecords(std::string& buffer) {
  for (size_t close; (close = buffer.find('}')) != std::string::npos;) {
    const size_t open = buffer.find('{');
    if (open == std::string::npos) {
      buffer.erase(0, close + 1);
    } else if (open < close) {
      AddLogRecord(FromWire(std::string_view(buffer).substr(open + 1, close - open - 1)));
      buffer.erase(0, close + 1);
    } else {
      buffer.erase(0, open);
    }
  }
  // What waits for the next arrival is one unfinished record at most: text before its
  // brace belongs to no record, and a record longer than any the unit sends is noise.
  // Kept, either would grow without end on a line that never closes a brace.
  const size_t open = buffer.find('{');
  if (open == std::string::npos || buffer.size() - open > kLongestRecord) {
    buffer.clear();
  } else {
    buffer.erase(0, open);
  }
}

void LogTable::Save(const std::filesystem::path& file) const {
  std::string text;
  for (const LogRow& row : rows) {
    text += row.port + " | " + row.kind + " | " + row.time + "  | " + row.message + "\r\n";
  }
#ifdef _WIN32
  WriteFileAtomically(file, Utf8ToCp1251(text).value_or(text));
#else
  // Text files here are UTF-8: a saved log opens as it was shown.
  WriteFileAtomically(file, text);
#endif
}

int CaptureLog(Connection& connection, LogTable& table, int configId, const std::string& configuredPort,
               const std::atomic<bool>& pause, const std::atomic<bool>& close) {
  // The caller tells the user when the port cannot be had.
  const auto name = SelectPortName(configId, configuredPort, connection.discovery());
  if (!name || !connection.OpenNamed(*name, "")) {
    connection.ClosePort();
    return kCaptureNoPort;
  }
  Link& link = connection.link();
  link.ClearStop();
  link.SetTimeout(1000);
  link.PurgeRead();
  LinkResult login = LinkResult::NoResponse;
  for (int attempt = 0; attempt < 3 && login == LinkResult::NoResponse; ++attempt) login = connection.console().SendLogin("info");
  auto fail = [&] {
    connection.ClosePort();
    return kCaptureNoDialogue;
  };
  if (login != LinkResult::Done) return fail();
  link.PurgeRead();
  link.Write("1\r");
  if (link.WaitForText("Your choice: ", 1000) != LinkResult::Done) return fail();
  link.ClearBuffer();
  if (table.onStreaming) table.onStreaming();
  while (!pause.load() && !close.load()) {
    link.WaitUntil(
        [&](const std::string&) {
          table.ExtractRecords(link.buffer());
          return false;
        },
        50);
  }
  link.PurgeRead();
  link.Write("3\r");
  if (link.WaitForText("Your choice: ", 1000) != LinkResult::Done) return fail();
  link.PurgeRead();
  link.Write("6\r");
  if (link.WaitForText("6\r", 1000) != LinkResult::Done) return fail();
  connection.ClosePort();
  return close.load() ? kCaptureClosed : kCaptureStopped;
}

}  // namespace zr
