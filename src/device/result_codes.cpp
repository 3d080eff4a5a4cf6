#include "result_codes.h"

namespace zr {

std::string ErrorMessage(int code, Direction direction) {
  const bool read = direction == Direction::Read;
  switch (code) {
    case 1: return read ? "Тайм-аут при чтении" : "Тайм-аут при записи";
    case 2: return "Неверный код объекта";
    case 3: return "Неверное значение поля";
    case 11: return "Тайм-аут при загрузке файла";
    case 12: return "Ошибка CRC при загрузке файла";
    case 13: return "Ошибка блока при загрузке файла";
    case 14: return "Слишком много сбоев при загрузке файла";
    case 15: return "Файл с таким именем уже существует";
    case 16: return "Файл не найден";
    case kCancelledByPeer:
    case kStopped: return kStoppedMessage;
    case kNoResponse: return kNoResponseMessage;
    case kBusy: return kBusyMessage;
    case kUnsafeFileName: return "Недопустимое имя файла";
    case kWrongPassword: return "Неверный пароль";
    case kNoFile: return read ? "Не удалось записать файл сообщения" : "Нет файла сообщения или он не читается";
    case kConversionFailed: return read ? "Не удалось сохранить файл сообщения в WAV"
                                        : "Файл не удалось преобразовать в формат устройства (нужен WAV PCM)";
    // A number the unit has not been known to send: say whose it is, and keep it for support.
    default: return "Неизвестная ошибка устройства (код " + std::to_string(code) + ")";
  }
}

}  // namespace zr
