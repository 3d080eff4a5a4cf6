/*
 * Keeps a fixed table of the unit models with their capacities and answers questions about them
 * from the type code or from a firmware image.
 */
#include "device_type.h"
#include "i18n/tr.h"

#include <array>

namespace zr {
namespace {

const std::array<DeviceTypeInfo, 2> kTypes = {{
    {"ZR4403/4406", 29, 6, 50, 500, 15, 30, 100, 50, 240,
     TrLater("Файл прошивки ZR44xx|zr44e*.bin"), 32 * 1024 * 1024},
    {"ZR4403USB/4406USB", 28, 6, 50, 500, 15, 30, 100, 50, 240,
     TrLater("Файл прошивки ZR44xxUSB|zr44usbe*.bin"), 32 * 1024 * 1024},
}};

}  // namespace

const DeviceTypeInfo* DeviceTypes() { return kTypes.data(); }
int DeviceTypeCount() { return static_cast<int>(kTypes.size()); }

const DeviceTypeInfo* FindDeviceType(int configId) {
  for (const auto& row : kTypes) {
    if (row.configId == configId) return &row;
  }
  return nullptr;
}

const DeviceTypeInfo& DefaultDeviceType() { return kTypes[0]; }

bool IsUsbType(int configId) { return configId % 10 == 8; }

std::string FirmwareImageVersion(std::string_view image) {
  const auto digit = [&](size_t i) { return image[i] >= '0' && image[i] <= '9'; };
  // Adding 7 to i, rather than subtracting it from the size, keeps an image under 7 bytes from
  // wrapping the unsigned arithmetic.
  for (size_t i = 0; i + 7 <= image.size(); ++i) {
    // A digit on either side rules a hit out: in "12.34.56" the part "2.34.56" is passed over.
    if (digit(i) && image[i + 1] == '.' && digit(i + 2) && digit(i + 3) && image[i + 4] == '.' && digit(i + 5) &&
        digit(i + 6) && (i == 0 || !digit(i - 1)) && (i + 7 == image.size() || !digit(i + 7))) {
      return std::string(image.substr(i, 7));
    }
  }
  return "";
}

// Compares the codes without the last digit, which IsUsbType reads: 28 and 29 both give 2.
bool SameLayout(int a, int b) { return a / 10 == b / 10; }

}  // namespace zr
