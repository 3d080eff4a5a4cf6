// Clearing every setting of the unit through its start-up repairs menu.
#pragma once

#include "power_cycle.h"
#include "i18n/tr.h"

namespace zr {

// The dialogue after the user confirmed: "Далее", the power cycle, "R", "RESET\r" and the
// staged progress (10, 20, 35, 65, 85, 100). "Отмена" works until "RESET\r" is sent.
// The port is closed at the end.
void ResetDevice(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort);

inline constexpr const char* kResetQuestion = TrLater("Все настройки устройства будут сброшены. Продолжить?");

}  // namespace zr
