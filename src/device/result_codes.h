// Result codes of the device link, and the unit's error numbers in words.
#pragma once

#include <string>
#include "i18n/tr.h"

namespace zr {

// What the line, a transfer or a login ended with. Its numbers share one range with the
// unit's own error numbers ("ERR 15"): an object operation's result code is either.
enum class LinkResult : int {
  Done = 0,
  NoHeader = 11,         // no header block after 10 requests
  TooManyFailures = 14,  // a block failed too often
  FileExists = 15,       // the unit's "ERR 15": it keeps the object's file and takes no other
  CancelledByPeer = 17,  // CAN from the other side
  NoResponse = 100,
  Stopped = 101,
  WrongPassword = 102,
  NoFile = 103,
  ConversionFailed = 104,
  Busy = 105,
  UnsafeFileName = 106,  // the unit named a file with a folder part or control characters
  LineDropped = 107,     // the network connection to a serial server closed or broke
  Flooded = 108,         // the other side sent far more than any answer holds
};

// A result as a result code, beside the unit's error numbers.
constexpr int Code(LinkResult result) { return static_cast<int>(result); }

// What an object operation tells its run.
enum class Outcome {
  Done,
  Stopped,
  StopRun,  // "Остановить"
  Repeat,   // "Повторить"
  Skip,     // "Пропустить"
};

enum class Direction { Read, Write };

inline constexpr const char* kStoppedMessage = TrLater("Передача прервана пользователем");
inline constexpr const char* kNoResponseMessage = TrLater("Нет ответа от устройства");
inline constexpr const char* kBusyMessage = TrLater("Устройство занято. Дождитесь освобождения всех линий.");
inline constexpr const char* kNotFoundMessage = TrLater("Устройство не обнаружено");
inline constexpr const char* kCannotOpenMessage = TrLater("Не удалось открыть COM порт.");
inline constexpr const char* kLineDroppedMessage =
    TrLater("Подключение к устройству прервано: сервер закрыл соединение или сеть оборвалась");
inline constexpr const char* kFloodMessage =
    TrLater("Сервер присылает данные без конца: подключение закрыто (проверьте, что порт ведёт к устройству)");
inline constexpr const char* kUnitSilentMessage =
    TrLater("Устройство перестало отвечать: три таблицы подряд без ответа. Проверьте связь с устройством.");

// The message for a unit error number or a local code, by the operation's direction.
std::string ErrorMessage(int code, Direction direction);

}  // namespace zr
