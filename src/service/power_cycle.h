// The common start of the firmware update and the full reset: "Далее", the port, and
// the user switching the unit off and on (for a USB unit: its adapter going away and
// coming back).
#pragma once

#include <functional>
#include <string>

#include "device/connection.h"
#include "i18n/tr.h"
#include "model/device_type.h"
#include "service_view.h"

namespace zr {

enum class PowerCycle { Ready, Cancelled, Failed };

inline constexpr const char* kUsbCannotOpenMessage = TrLater("Не удалось открыть USB порт.");
// The first instruction; a terminal, where the command itself was the go-ahead, skips it.
inline constexpr const char* kPowerOnInstruction =
    TrLater("Убедитесь, что устройство подключено к компьютеру и включено в сеть.");

// What the user is told when the unit's port cannot be opened.
inline const char* CannotOpenMessage(int configId) {
  return Tr(IsUsbType(configId) ? kUsbCannotOpenMessage : kCannotOpenMessage);
}

// Shows the service panel as the firmware update and the reset begin (flags cleared
// before the buttons can be pressed, progress hidden, the first instruction), runs
// `dialogue`, and closes the port whatever happened.
void RunServicePanel(Connection& connection, ServiceView& view, const std::function<void()>& dialogue);

// Waits for "Далее" (Cancelled on "Отмена"; the panel cleared both), opens the port, shows `instruction`, and for
// a USB type waits for the adapter to go and come back and opens it again. Failures
// are told to the user (Failed).
PowerCycle AwaitPowerCycle(Connection& connection, ServiceView& view, int configId,
                           const std::string& configuredPort, const std::string& instruction);

}  // namespace zr
