// What a team's shared files hold, from whoever wrote them: an inventory, its state and a
// base's kept calls. Each is read or refused in words, never crashes or grows without
// bound; kept calls written back read back the same, and an inventory saved reads back
// with the same units.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fleet/fleet_state.h"
#include "fleet/inventory.h"
#include "model/call_scenarios.h"
#include "storage/file_io.h"
#include "storage/ini_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() / ("zr-fleet-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

void Inventories(const std::string& bytes) {
  const fs::path file = Folder() / "fleet.ini";
  zr::WriteFileAtomically(file, bytes);
  zr::Inventory inventory;
  try {
    inventory = zr::Inventory::Load(file);
  } catch (const zr::StorageError&) {
    return;  // refused, naming the record
  }
  for (const zr::FleetUnit& unit : inventory.units()) {
    if (!zr::UnitNameProblem(unit.name).empty()) __builtin_trap();
  }
  // Written back as a person's file and read again: the same units, in the same order.
  inventory.Save();
  const zr::Inventory reread = zr::Inventory::Load(file);
  if (reread.units().size() != inventory.units().size()) __builtin_trap();
  for (size_t i = 0; i < reread.units().size(); ++i) {
    if (reread.units()[i].name != inventory.units()[i].name) __builtin_trap();
  }
  try {
    zr::FleetState::Load(file);  // the state beside it, written by the same hand
  } catch (const zr::StorageError&) {
  }
}

void States(const std::string& bytes) {
  const fs::path inventory = Folder() / "state.ini";
  zr::WriteFileAtomically(zr::FleetState::FileFor(inventory), bytes);
  try {
    const zr::FleetState state = zr::FleetState::Load(inventory);
    if (state.Pending().size() > bytes.size()) __builtin_trap();
    for (const std::string& unit : state.Pending()) {
      if (const auto last = state.Last(unit); last && last->differences.size() > zr::kMaxKeptDifferences) __builtin_trap();
    }
  } catch (const zr::StorageError&) {
  }
}

void KeptCalls(const std::string& bytes) {
  zr::IniFile ini;
  try {
    ini.Parse(bytes);
  } catch (const std::exception&) {
    return;
  }
  std::vector<std::string> problems;
  const std::vector<zr::CallScenario> calls = zr::ReadScenarios(ini, problems);
  if (calls.size() > zr::kMostScenarios) __builtin_trap();
  zr::IniFile written;
  zr::WriteScenarios(written, calls);
  std::vector<std::string> none;
  const std::vector<zr::CallScenario> again = zr::ReadScenarios(written, none);
  if (again.size() != calls.size()) __builtin_trap();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (again[i].name != calls[i].name || again[i].port != calls[i].port || again[i].events != calls[i].events ||
        again[i].expectedEnd != calls[i].expectedEnd) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    switch (data[0] % 3) {
      case 0: Inventories(bytes); break;
      case 1: States(bytes); break;
      default: KeptCalls(bytes); break;
    }
  } catch (const zr::StorageError&) {
    // a file the system would not write: nothing of the input's
  }
  return 0;
}
