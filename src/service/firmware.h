// Loading a new firmware image through the unit's boot loader.
#pragma once

#include <filesystem>

#include "power_cycle.h"

namespace zr {

// The dialogue after the image was chosen (the caller checked that it exists): "Далее",
// the power cycle, the boot loader's prompts, the image by YModem, the result message.
// The port is closed at the end whatever happened.
void UpdateFirmware(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort,
                    const std::filesystem::path& image);

}  // namespace zr
