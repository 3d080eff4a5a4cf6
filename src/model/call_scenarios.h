// Test calls kept with a base: a port, a moment and keys, with the end the call must
// reach. They guard a write: a base whose calls end elsewhere is not what was meant.
#pragma once

#include <string>
#include <vector>

#include "call_walk.h"
#include "ini_access.h"

namespace zr {

struct CallScenario {
  std::string name;
  int port = 1;
  CallMoment at;
  std::vector<CallEvent> events;
  std::string expectedEnd;  // as the walk names its end, in Russian or as shown
};

struct ScenarioResult {
  CallWalk walk;
  bool passed = false;
};

// Each scenario walked over the base.
std::vector<ScenarioResult> RunScenarios(ZR_BASE& base, const std::vector<CallScenario>& scenarios,
                                         const MessageFolderView* folder = nullptr);
// The end a scenario expects, as a person reads it: the base keeps it in its own language,
// so a call that ends there shows the walk's end in the program's language instead.
std::string ExpectedEndText(const CallScenario& scenario, const ScenarioResult& result);
// How many ended elsewhere than expected.
int CountWrong(const std::vector<ScenarioResult>& results);
// What stops a write, as both front ends ask about it: "2 ошибки, 1 неверный пробный
// звонок"; either part left out when it is none.
std::string ErrorsAndWrongCalls(int errors, int wrongCalls);

// The walk's end is the expected one.
bool EndMatches(const CallWalk& walk, const std::string& expected);

// What no scenario reaches of the menus the call flow reaches: menus not entered, and the
// events of entered menus that no scenario met ("меню 3: 1, 2, #").
std::vector<std::string> UnreachedByScenarios(ZR_BASE& base, const std::vector<ScenarioResult>& results);

// The ".zrc" section that holds them: the unit never receives it, and a save keeps it.
inline constexpr const char* kScenarioSection = "CALLTESTS";
// The most calls a base keeps; a file that claims more is read that far, and says so.
inline constexpr size_t kMostScenarios = 1000;
// Read from / written to that section; lines that do not make a scenario are reported in
// `problems` and left out.
std::vector<CallScenario> ReadScenarios(const IniAccess& file, std::vector<std::string>& problems);
void WriteScenarios(IniAccess& file, const std::vector<CallScenario>& scenarios);

}  // namespace zr
