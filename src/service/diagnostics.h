// The unit's call-processing log: records in braces from its information menu, shown
// as table rows through a port filter, and saved as text.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/connection.h"
#include "model/device_type.h"
#include "i18n/tr.h"

namespace zr {

struct LogRow {
  std::string port;  // port + 1, "*" for a system record, "???" when not understood
  std::string kind;  // "<<<", ">>>", "INF" or "???"
  std::string time;
  std::string message;
};

class LogTable {
 public:
  // "Системные" and one check box per line port, all ticked.
  explicit LogTable(int portCount) : ports(static_cast<size_t>(portCount)) {
    for (auto& port : ports) port = true;
  }

  // Splits one record's content and keeps it when the filter lets it through.
  void AddLogRecord(const std::string& content);
  // Takes every complete "{...}" out of `buffer`, drops what lies between records and
  // leaves an incomplete record (up to kLongestRecord bytes) for the next arrival.
  void ExtractRecords(std::string& buffer);
  // "%s | %s | %s  | %s\r\n" per row, Windows-1251, written atomically. Throws
  // StorageError.
  void Save(const std::filesystem::path& file) const;

  // The filter may be changed from another thread while records arrive.
  std::atomic<bool> system{true};
  std::vector<std::atomic<bool>> ports;
  std::vector<LogRow> rows;
  // Told of every row as it is added.
  std::function<void(const LogRow&)> onRow;
  // Told once the unit has entered its log and records may come.
  std::function<void()> onStreaming;
};

// Longer than any record the unit sends (they are under 200 bytes).
inline constexpr size_t kLongestRecord = 4096;

enum CaptureResult : int { kCaptureStopped = 0, kCaptureClosed = 1, kCaptureNoPort = 2, kCaptureNoDialogue = 3 };

inline constexpr const char* kNoDialogueMessage = TrLater("Ошибка связи с устройством. Проверьте подключение.");

// Opens the port, enters the information menu, streams records into `table` until
// `pause` or `close` is set, leaves the menu ("3\r", "6\r") and closes the port.
int CaptureLog(Connection& connection, LogTable& table, int configId, const std::string& configuredPort,
               const std::atomic<bool>& pause, const std::atomic<bool>& close);

}  // namespace zr
