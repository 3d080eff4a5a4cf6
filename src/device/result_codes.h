// Result codes of the device link, and the unit's error numbers in words.
#pragma once

#include <string>
#include "i18n/tr.h"

namespace zr {

enum LinkResult : int {
  kDone = 0,
  kNoHeader = 11,         // no header block after 10 requests
  kTooManyFailures = 14,  // a block failed too often
  kFileExists = 15,       // the unit's "ERR 15": it keeps the object's file and takes no other
  kCancelledByPeer = 17,  // CAN from the other side
  kNoResponse = 100,
  kStopped = 101,
  kWrongPassword = 102,
  kNoFile = 103,
  kConversionFailed = 104,
  kBusy = 105,
  kUnsafeFileName = 106,  // the unit named a file with a folder part or control characters
};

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
inline constexpr const char* kUnitSilentMessage =
    TrLater("Устройство перестало отвечать: три таблицы подряд без ответа. Проверьте связь с устройством.");

// The message for a unit error number or a local code, by the operation's direction.
std::string ErrorMessage(int code, Direction direction);

}  // namespace zr
