// What every zrtool fleet command begins with: the inventory named first, and the units
// --only picks from it.
#pragma once

#include <optional>
#include <vector>

#include "cli.h"
#include "fleet/fleet_state.h"
#include "fleet/inventory.h"

namespace zr::cli {

struct FleetInput {
  Inventory inventory;
  FleetState state;
  std::vector<FleetUnit> units;  // chosen by --only, in inventory order
};

// Loads the inventory and its state; nullopt with the exit code (and why on stderr) when
// either cannot be read or --only names an unknown unit or tag.
std::optional<FleetInput> LoadFleet(const Args& args, int& exitCode);

}  // namespace zr::cli
