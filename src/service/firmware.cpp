/*
 * Loads a firmware image through the boot loader, and separately judges whether a chosen file can
 * be loaded. Dialogue waits for the power cycle, answers the loader's prompts in order, then hands
 * the link to SendFile. It may return at any step, because RunServicePanel closes the port after
 * it. The file and name checks need no connection and UpdateFirmware does not call them, so the
 * caller has to run them first.
 */
#include "firmware.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "device/ymodem.h"
#include "i18n/tr.h"
#include "platform/path_text.h"

namespace zr {

namespace {

constexpr const char* kCancelled = TrLater("Загрузка отменена.");
constexpr const char* kNoAnswer = TrLater("Нет ответа от устройства.");

void Dialogue(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort,
              const std::filesystem::path& image) {
  const PowerCycle cycle = AwaitPowerCycle(
      connection, view, configId, configuredPort,
      Tr("Выключите устройство из сети, а через несколько секунд снова включите. Загрузка начнется автоматически."));
  if (cycle == PowerCycle::Cancelled) return view.Information(Tr(kCancelled));
  if (cycle == PowerCycle::Failed) return;
  Link& link = connection.link();
  if (link.WaitForText(IsUsbType(configId) ? "2\r\n" : "Press L to load new program", 0) != LinkResult::Done) {
    return view.Information(Tr(kCancelled));
  }
  struct Step {
    const char* send;
    const char* await;
  };
  // Each step sends its key, then waits up to 3 seconds for the reply. The last one sends nothing:
  // "C" is how a YModem receiver asks the sender to begin.
  for (const Step& step : {Step{"L", "Load new program(Y/N)?"}, Step{"Y", "Start YModem upload"}, Step{"", "C"}}) {
    if (*step.send) link.Write(step.send);
    const LinkResult result = link.WaitForText(step.await, 3000);
    if (result == LinkResult::Stopped) return view.Information(Tr(kCancelled));
    if (result != LinkResult::Done) return view.Error(Tr(kNoAnswer));
  }
  const std::string name = TextOf(image.filename());
  view.SetStatus(Tr("Файл: ") + name);
  view.SetProgress(0);
  // What the prompts left behind is dropped, so that SendFile does not take old bytes for answers
  // to its own blocks.
  link.PurgeRead();
  link.ClearBuffer();
  const LinkResult result = SendFile(link, image, [&](const std::string& text) {
    const int percent = ProgressPercent(text);
    // A negative percent means the text carries no progress, so the bar and the status keep their
    // last values.
    if (percent < 0) return;
    view.SetProgress(percent);
    view.SetStatus(text);
  });
  if (result == LinkResult::Done) return view.Information(Tr("Прошивка загружена успешно. Устройство перезапущено."));
  // A stop during the transfer is shown as an error, unlike a stop at the prompts, because the
  // load has begun and must be repeated.
  if (result == LinkResult::Stopped) return view.Error(Tr("Загрузка прервана. Необходимо повторить загрузку."));
  view.Error(Tr("Ошибка при загрузке прошивки. Необходимо повторить загрузку."));
}

}  // namespace

std::string FirmwareImageProblem(const std::filesystem::path& image) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(image, ec)) return Tr("Файл не найден: ") + TextOf(image);
  const auto size = std::filesystem::file_size(image, ec);
  if (ec) return Tr("Не удалось прочитать файл: ") + TextOf(image) + " (" + ec.message() + ")";
  // Type and size can be known for a file that may not be opened, so one byte is really read. An
  // empty file skips the read, which would fail at its end, and gets its own message below.
  std::ifstream in(image, std::ios::binary);
  char first = 0;
  if (!in || (size > 0 && !in.get(first))) {
    return Tr("Не удалось прочитать файл: ") + TextOf(image) + " (" + std::strerror(errno) + ")";
  }
  if (size == 0) return Tr("Файл прошивки пуст: ") + TextOf(image);
  return "";
}

namespace {

std::string PatternOf(const std::string& filter) {
  // "Caption|zr44e*.bin" gives "zr44e*.bin"; a filter without a bar is taken whole as the pattern.
  const size_t bar = filter.find('|');
  return bar == std::string::npos ? filter : filter.substr(bar + 1);
}

// A file-name pattern of "*" and "?", letters in either case (as the system's file dialogs
// take it; the image may come from a file system that ignores case).
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // The star tries taking nothing first, then one character more each time. For "a*.bin" and
    // "ab.bin" it succeeds at skip 1, which leaves ".bin" on both sides. The end of the name is
    // included, so a trailing star matches anything.
    for (size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  // The casts are needed because tolower is undefined for negative values, which bytes outside
  // ASCII have where char is signed.
  const bool same = pattern.front() == '?' || std::tolower(static_cast<unsigned char>(pattern.front())) ==
                                                  std::tolower(static_cast<unsigned char>(name.front()));
  return same && Matches(pattern.substr(1), name.substr(1));
}

}  // namespace

bool MatchesFirmwarePattern(const std::filesystem::path& image, const std::string& filter) {
  return Matches(PatternOf(filter), TextOf(image.filename()));
}

std::string FirmwareNameQuestion(const std::filesystem::path& image, const std::string& filter) {
  return Tr("Имя файла ") + TextOf(image.filename()) + Tr(" не похоже на прошивку этого типа устройства (") +
         PatternOf(filter) + Tr("). Всё равно загрузить?");
}

void UpdateFirmware(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort,
                    const std::filesystem::path& image) {
  RunServicePanel(connection, view, [&] { Dialogue(connection, view, configId, configuredPort, image); });
}

}  // namespace zr
