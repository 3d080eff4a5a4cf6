/*
 * Turns a result code into translated words for the user, with one switch for the unit's own error
 * numbers and the link's results because both share one number range.
 */
#include "result_codes.h"
#include "i18n/tr.h"

namespace zr {

std::string ErrorMessage(int code, Direction direction) {
  // The direction changes the words only for code 1, NoFile and ConversionFailed.
  const bool read = direction == Direction::Read;
  switch (code) {
    case 1: return read ? Tr("Тайм-аут при чтении") : Tr("Тайм-аут при записи");
    case 2: return Tr("Неверный код объекта");
    case 3: return Tr("Неверное значение поля");
    // Codes 11, 14 and 15 are also NoHeader, TooManyFailures and FileExists, so these cases serve
    // both sources; a second label for the same value would not compile.
    case 11: return Tr("Тайм-аут при загрузке файла");
    case 12: return Tr("Ошибка CRC при загрузке файла");
    case 13: return Tr("Ошибка блока при загрузке файла");
    case 14: return Tr("Слишком много сбоев при загрузке файла");
    case 15: return Tr("Файл с таким именем уже существует");
    case 16: return Tr("Файл не найден");
    case Code(LinkResult::CancelledByPeer):
    // The shared constants are only marked by TrLater, so Tr is applied here, at the time of the
    // call.
    case Code(LinkResult::Stopped): return Tr(kStoppedMessage);
    case Code(LinkResult::NoResponse): return Tr(kNoResponseMessage);
    case Code(LinkResult::LineDropped): return Tr(kLineDroppedMessage);
    case Code(LinkResult::Flooded): return Tr(kFloodMessage);
    case Code(LinkResult::Busy): return Tr(kBusyMessage);
    case Code(LinkResult::UnsafeFileName): return Tr("Недопустимое имя файла");
    case Code(LinkResult::WrongPassword): return Tr("Неверный пароль");
    case Code(LinkResult::NoFile): return read ? Tr("Не удалось записать файл сообщения") : Tr("Нет файла сообщения или он не читается");
    case Code(LinkResult::ConversionFailed): return read ? Tr("Не удалось сохранить файл сообщения в WAV")
                                        : Tr("Файл не удалось преобразовать в формат устройства (нужен WAV PCM)");
    // A number the unit has not been known to send: say whose it is, and keep it for support.
    default: return Tr("Неизвестная ошибка устройства (код ") + std::to_string(code) + ")";
  }
}

}  // namespace zr
