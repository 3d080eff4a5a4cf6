/*
 * Loads the inventory and its state from one path, then narrows the units by --only; exitCode is
 * written only on failure, so callers test the optional first.
 */
#include "fleet_args.h"

#include <cstdio>

#include "platform/path_text.h"
#include "i18n/tr.h"
#include "storage/file_io.h"

namespace zr::cli {

std::optional<FleetInput> LoadFleet(const Args& args, int& exitCode) {
  const std::string file = args.positional.at(0);
  try {
    FleetInput input{Inventory::Load(PathOf(file)), FleetState::Load(PathOf(file)), {}};
    // Checked before --only, so an empty inventory gets the hint to add units, not a selection
    // error.
    if (input.inventory.units().empty()) {
      std::fprintf(stderr, Tr("zrtool: в перечне %s нет устройств (zrtool fleet add)\n"), file.c_str());
      exitCode = kUsage;
      return std::nullopt;
    }
    std::string error;
    auto units = input.inventory.Select(args.Get("--only"), error);
    if (!units) {
      exitCode = UsageError(error);
      return std::nullopt;
    }
    input.units = std::move(*units);
    return input;
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    exitCode = kUsage;
    return std::nullopt;
  }
}

}  // namespace zr::cli
