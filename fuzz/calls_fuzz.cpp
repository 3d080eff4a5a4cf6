// Arbitrary text as a base's test calls section: what is read has the bounds a base
// keeps, and a save writes it so that it reads back as the same calls, with nothing left
// over from the calls the file held before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/call_scenarios.h"
#include "storage/ini_file.h"

namespace {

bool SameCalls(const std::vector<zr::CallScenario>& a, const std::vector<zr::CallScenario>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].port != b[i].port || a[i].expectedEnd != b[i].expectedEnd ||
        a[i].events != b[i].events || zr::CallMomentText(a[i].at) != zr::CallMomentText(b[i].at)) {
      return false;
    }
  }
  return true;
}

std::vector<zr::CallScenario> ReadBack(const std::string& text) {
  zr::IniFile file;
  file.Parse(text);
  std::vector<std::string> problems;
  std::vector<zr::CallScenario> calls = zr::ReadScenarios(file, problems);
  if (!problems.empty()) __builtin_trap();  // our own writing is never refused
  return calls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zr::IniFile file;
  file.Parse(std::string("[") + zr::kScenarioSection + "]\r\n" + std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> problems;
  const std::vector<zr::CallScenario> calls = zr::ReadScenarios(file, problems);
  if (calls.size() > zr::kMostScenarios) __builtin_trap();
  for (const zr::CallScenario& call : calls) {
    if (call.events.size() > zr::kMostCallEvents || call.port < 1 || call.expectedEnd.empty()) __builtin_trap();
    // A moment and keys print as text that reads as the same.
    const std::optional<zr::CallMoment> at = zr::ParseCallMoment(zr::CallMomentText(call.at), 1999);
    if (!at || zr::CallMomentText(*at) != zr::CallMomentText(call.at)) __builtin_trap();
    std::string error;
    const auto events = zr::ParseCallEvents(zr::CallEventsText(call.events), error);
    if (!events || *events != call.events) __builtin_trap();
  }
  // Into a new file, and over the file they came from (whatever else it held).
  zr::IniFile fresh;
  zr::WriteScenarios(fresh, calls);
  if (!SameCalls(ReadBack(fresh.Serialize()), calls)) __builtin_trap();
  zr::WriteScenarios(file, calls);
  if (!SameCalls(ReadBack(file.Serialize()), calls)) __builtin_trap();
  return 0;
}
