// Loading a new firmware image through the unit's boot loader.
#pragma once

#include <filesystem>

#include "power_cycle.h"

namespace zr {

// The dialogue after the image was chosen (the caller checked that it exists): "Далее",
// the power cycle, the boot loader's prompts, the image by YModem, the result message.
// The port is closed at the end whatever happened.
// Why an image cannot be loaded (missing, not a file, empty, unreadable), or "" when it
// can. Checked before the user is asked to switch the unit off and on.
std::string FirmwareImageProblem(const std::filesystem::path& image);

// True when the file's name fits the device type's firmware pattern ("Caption|zr44e*.bin",
// letter case aside).
bool MatchesFirmwarePattern(const std::filesystem::path& image, const std::string& filter);

// The question for an image whose name does not fit.
std::string FirmwareNameQuestion(const std::filesystem::path& image, const std::string& filter);

void UpdateFirmware(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort,
                    const std::filesystem::path& image);

}  // namespace zr
