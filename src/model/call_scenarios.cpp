/*
 * Runs the test calls of a base, judges their ends, lists what they leave untried, and keeps them
 * as numbered keys in one section of an ini file. RunScenarios passes each call to WalkCall, and
 * its results are what CountWrong, ExpectedEndText and UnreachedByScenarios work on. The walks in
 * those results point into the base's fields, so they are to be used while the base still holds
 * those fields. Reading leaves out entries it cannot use and says why; writing numbers the calls
 * afresh from 0 and blanks entries left over from a longer list.
 */
#include "call_scenarios.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "i18n/tr.h"

namespace zr {

namespace {

// Blanks and letter case do not make two ends differ.
std::string Normal(const std::string& text) {
  // A run of blanks becomes one space, and blanks at either end go: "  меню   5 " gives "меню 5".
  // Only A to Z are lowered; other bytes pass as they are, so Cyrillic letters have to agree in
  // case.
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Indexed(const char* key, size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

}  // namespace

std::string ExpectedEndText(const CallScenario& scenario, const ScenarioResult& result) {
  // A call that failed shows the stored text, since its walk ended somewhere else and has no
  // wording for the expected end.
  return result.passed ? result.walk.end : scenario.expectedEnd;
}

int CountWrong(const std::vector<ScenarioResult>& results) {
  return static_cast<int>(std::count_if(results.begin(), results.end(), [](const ScenarioResult& r) { return !r.passed; }));
}

std::string ErrorsAndWrongCalls(int errors, int wrongCalls) {
  // With both counts 0 the text stays empty, and the comma is added only when both parts are
  // there.
  std::string text = errors ? Plural(errors, TrLater("ошибка"), TrLater("ошибки"), TrLater("ошибок")) : "";
  if (wrongCalls) {
    text += (errors ? ", " : "") + Plural(wrongCalls, TrLater("неверный пробный звонок"), TrLater("неверных пробных звонка"),
                                           TrLater("неверных пробных звонков"));
  }
  return text;
}

bool EndMatches(const CallWalk& walk, const std::string& expected) {
  const std::string want = Normal(expected);
  // An empty expectation matches nothing, not even a walk whose end is empty. Either wording is
  // accepted, so a call stored with its shown end still passes under that language.
  return !want.empty() && (want == Normal(walk.endRussian) || want == Normal(walk.end));
}

std::vector<ScenarioResult> RunScenarios(ZR_BASE& base, const std::vector<CallScenario>& scenarios,
                                         const MessageFolderView* folder) {
  std::vector<ScenarioResult> results;
  for (const CallScenario& scenario : scenarios) {
    // The braces fill the walk only; `passed` stays false until the end has been compared.
    ScenarioResult result{WalkCall(base, scenario.port, scenario.at, scenario.events, folder)};
    result.passed = EndMatches(result.walk, scenario.expectedEnd);
    results.push_back(std::move(result));
  }
  return results;
}

// Sets what the call flow from every port could do in its menus against what the walks really met,
// and lists the difference.
std::vector<std::string> UnreachedByScenarios(ZR_BASE& base, const std::vector<ScenarioResult>& results) {
  std::set<int> entered;
  std::map<int, std::set<std::string>> met;  // menu -> event keys met there
  for (const ScenarioResult& result : results) {
    for (const CallStep& step : result.walk.steps) {
      if (step.kind == StepKind::Menu && step.menu >= 0) entered.insert(step.menu);
      // When the menu defers to its profile the field is the profile's, but it was looked up by
      // the same key, so the key still names the event. Events without a field, such as a busy
      // line, are left out.
      if (step.kind == StepKind::Event && step.menu >= 0 && step.field) met[step.menu].insert(step.field->key);
    }
  }
  // The keys that do something in a menu under some profile it is met in.
  std::map<int, std::set<std::string>> live;
  for (const MenuVisit& visit : TraceCallFlow(base).visits) {
    ZR_TABLE* menu = EntryOf(base, "MENUS", visit.menu);
    ZR_TABLE* profile = EntryOf(base, "PROFILES", visit.profile);
    // The entry is made even if no key is added, so a menu whose events are all ignored is still
    // reported when no call enters it.
    std::set<std::string>& keys = live[visit.menu];
    for (const std::string& key : MenuEventKeys()) {
      // A menu can be met under several profiles; a key counts as live if it does something under
      // at least one of them.
      const ZR_RECORD* field = menu && profile ? EventActionField(*menu, *profile, key) : nullptr;
      if (field && field->type->name != "ACTION_IGNORE") keys.insert(key);
    }
  }
  std::vector<std::string> unreached;
  for (const auto& [menu, keys] : live) {
    const std::string label = EntryOf(base, "MENUS", menu)->GetDescription();
    if (!entered.count(menu)) {
      // For a menu never entered its label alone is listed, since all its events are missing
      // anyway.
      unreached.push_back(label);
      continue;
    }
    std::string missed;
    // CallEventOfLetter knows each of these letters, so its result can be used without a test.
    for (const char letter : std::string_view("T1234567890*#F")) {  // in the order of MenuEventKeys
      const std::string key = EventKey(*CallEventOfLetter(letter));
      if (!keys.count(key) || met[menu].count(key)) continue;
      missed += (missed.empty() ? "" : ", ") + std::string(1, letter);
    }
    if (!missed.empty()) unreached.push_back(label + ": " + missed);
  }
  return unreached;
}

std::vector<CallScenario> ReadScenarios(const IniAccess& file, std::vector<std::string>& problems) {
  std::vector<CallScenario> scenarios;
  // A count that is not a number gives 0, so the file is then read as having no calls.
  const int count = std::atoi(file.ReadString(kScenarioSection, "Count", "0").c_str());
  if (count > static_cast<int>(kMostScenarios)) {
    problems.push_back(Format(Tr("В базе %1 пробных звонков: читаются первые %2"),
                              {std::to_string(count), std::to_string(kMostScenarios)}));
  }
  for (int i = 0; i < count && i < static_cast<int>(kMostScenarios); ++i) {
    const size_t n = static_cast<size_t>(i);
    CallScenario scenario;
    scenario.name = file.ReadString(kScenarioSection, Indexed("Name", n), "");
    scenario.port = std::atoi(file.ReadString(kScenarioSection, Indexed("Port", n), "0").c_str());
    scenario.expectedEnd = file.ReadString(kScenarioSection, Indexed("End", n), "");
    const std::string at = file.ReadString(kScenarioSection, Indexed("At", n), "");
    // The year 2000 is used only for a moment written with dots and no year; the form
    // WriteScenarios stores has its own.
    const std::optional<CallMoment> moment = ParseCallMoment(at, 2000);
    std::string error;
    const std::optional<std::vector<CallEvent>> events =
        ParseCallEvents(file.ReadString(kScenarioSection, Indexed("Keys", n), ""), error);
    // A missing or unreadable port gives 0 and is refused here. An empty list of keys is accepted:
    // such a call tests where the port leads before any key.
    if (!moment || !events || scenario.port < 1 || scenario.expectedEnd.empty()) {
      problems.push_back(Format(Tr("Пробный звонок %1 («%2») не прочитан: %3"),
                                {std::to_string(i), scenario.name,
                                 !moment ? Tr("время «") + at + Tr("» не в виде ГГГГ-ММ-ДД ЧЧ:ММ")
                                 : !events ? error
                                           : Tr("нет порта или ожидаемого конца")}));
      // Later calls move up in the list, so their numbers after the next write can differ from
      // those named in the problems.
      continue;
    }
    scenario.at = *moment;
    scenario.events = *events;
    scenarios.push_back(std::move(scenario));
  }
  return scenarios;
}

void WriteScenarios(IniAccess& file, const std::vector<CallScenario>& scenarios) {
  // The file's own count may say anything: only calls it can hold are emptied, and only
  // where the file has them.
  const size_t before = std::min<size_t>(
      static_cast<size_t>(std::max(0, std::atoi(file.ReadString(kScenarioSection, "Count", "0").c_str()))), kMostScenarios);
  if (scenarios.empty() && before == 0) return;  // a base without them gets no section
  // The new count comes first; entries blanked below lie at or past it, so ReadScenarios does not
  // get to them.
  file.Write(kScenarioSection, "Count", std::to_string(scenarios.size()));
  for (size_t i = 0; i < std::max(before, scenarios.size()); ++i) {
    const bool kept = i < scenarios.size();
    // If the file had 5 calls and 3 remain, entries 3 and 4 are blanked, each only if its name key
    // exists. Without this test a count larger than the entries would create empty keys.
    if (!kept && !file.Read(kScenarioSection, Indexed("Name", i))) continue;
    file.Write(kScenarioSection, Indexed("Name", i), kept ? scenarios[i].name : "");
    file.Write(kScenarioSection, Indexed("Port", i), kept ? std::to_string(scenarios[i].port) : "");
    file.Write(kScenarioSection, Indexed("At", i), kept ? CallMomentText(scenarios[i].at) : "");
    file.Write(kScenarioSection, Indexed("Keys", i), kept ? CallEventsText(scenarios[i].events) : "");
    file.Write(kScenarioSection, Indexed("End", i), kept ? scenarios[i].expectedEnd : "");
  }
}

}  // namespace zr
