// zrtool call: a test call walked through a base, step by step with the reason of each
// turn; the calls kept with the base as scenarios, saved, forgotten and run together.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "cli.h"
#include "json_out.h"
#include "platform/path_text.h"
#include "device/unit_files.h"
#include "model/call_scenarios.h"
#include "i18n/tr.h"
#include "platform/platform.h"

namespace zr::cli {

namespace {

// The kind's word in the --json steps, fixed English whatever language the run speaks. The switch
// has no default, so a compiler that checks enum coverage can point at a kind added later; until
// it is listed here, such a kind comes out as an empty string.
const char* StepKindName(StepKind kind) {
  switch (kind) {
    case StepKind::Route: return "route";
    case StepKind::Profile: return "profile";
    case StepKind::Menu: return "menu";
    case StepKind::Play: return "play";
    case StepKind::Wait: return "wait";
    case StepKind::Event: return "event";
    case StepKind::Turn: return "turn";
    case StepKind::End: return "end";
    case StepKind::Unused: return "unused";
  }
  return "";
}

// Local wall-clock time cut to the minute. std::tm counts years from 1900 and months from 0, so
// 124 and 2 become 2024 and 3.
CallMoment Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::tm local = LocalTime(now);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

// Steps are numbered from 1, and a step without a reason gets no second line. The end is printed
// even for a walk with no steps.
void PrintWalk(const CallWalk& walk) {
  int n = 0;
  for (const CallStep& step : walk.steps) {
    std::printf("%3d. %s\n", ++n, step.text.c_str());
    if (!step.reason.empty()) std::printf(Tr("       почему: %s\n"), step.reason.c_str());
  }
  std::printf(Tr("Конец: %s\n"), walk.end.c_str());
}

// A step need not point at a table or a field: a null pointer becomes an empty string, so each
// step object has the same keys. The pointers are followed here, so what they point to must still
// be alive.
Json WalkJson(const CallWalk& walk) {
  Json steps = Json::array();
  for (const CallStep& step : walk.steps) {
    steps.push_back({{"kind", StepKindName(step.kind)},
                     {"text", step.text},
                     {"reason", step.reason},
                     {"table", step.table ? step.table->name : std::string()},
                     {"field", step.field ? step.field->key : std::string()},
                     {"menu", step.menu}});
  }
  return steps;
}

// The scenarios of a base run, with what no scenario reaches; 1 when one ends elsewhere.
int RunAll(OpenBase& open, bool json) {
  const DiskMessageFolder folder(open.messageFolder);
  const std::vector<ScenarioResult> results = RunScenarios(*open.base, open.scenarios, &folder);
  const std::vector<std::string> unreached = UnreachedByScenarios(*open.base, results);
  const int failed = CountWrong(results);
  Json scenarios = Json::array();
  for (size_t i = 0; i < results.size(); ++i) {
    // Scenario and result are paired by index, so this relies on RunScenarios giving one result
    // per scenario in the order of open.scenarios.
    const CallScenario& s = open.scenarios[i];
    const ScenarioResult& r = results[i];
    if (json) {
      scenarios.push_back({{"name", s.name},
                           {"port", s.port},
                           {"at", CallMomentText(s.at)},
                           {"keys", CallEventsText(s.events)},
                           {"expected", s.expectedEnd},
                           {"end", r.walk.end},
                           {"passed", r.passed}});
    } else if (r.passed) {
      std::printf(Tr("верно   %s: %s\n"), s.name.c_str(), r.walk.end.c_str());
    } else {
      std::printf(Tr("НЕВЕРНО %s: ожидался конец «%s», а звонок кончился так: «%s»\n"), s.name.c_str(), s.expectedEnd.c_str(),
                  r.walk.end.c_str());
    }
  }
  if (json) {
    PrintJson({{"scenarios", scenarios}, {"unreached", unreached}});
  } else {
    if (results.empty()) std::printf(Tr("В базе нет пробных звонков (zrtool call ... --save ИМЯ)\n"));
    if (!unreached.empty()) std::printf(Tr("Ни один пробный звонок не доходит до:\n"));
    for (const std::string& line : unreached) std::printf("  %s\n", line.c_str());
  }
  // The count goes to standard error, so standard output under --json stays one JSON document.
  // Places no scenario reaches are only listed; they do not change the exit code.
  if (failed > 0) {
    std::fprintf(stderr, "zrtool: %s\n",
                 Format(Tr("пробные звонки кончились не так, как ожидалось: %1 из %2"),
                        {std::to_string(failed), std::to_string(results.size())})
                     .c_str());
  }
  return failed > 0 ? kRefused : kOk;
}

}  // namespace

// The base is loaded once, then one of three things happens: --all runs the kept scenarios,
// --forget drops one, otherwise a single call is walked and, with --save, kept. They are tested in
// that order, so --all wins over the other two.
int CmdCall(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--at", "--keys", "--save", "--expect", "--forget"}, {"--json", "--all"}, 1, 1);
  if (!args) return kUsage;
  // Keeping or forgetting a call changes the base.
  std::optional<FileLock> lock;
  // The lock comes before LoadFile, so what is read is still what the file holds when it is saved;
  // it is held until the function returns. A plain test call changes nothing and takes no lock.
  if (args->Has("--save") || args->Has("--forget")) {
    lock = LockBase(args->positional[0]);
    if (!lock) return kUsage;
  }
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  const bool json = args->Has("--json");
  if (args->Has("--all")) return RunAll(open, json);
  if (args->Has("--forget")) {
    const std::string name = args->Get("--forget");
    const size_t before = open.scenarios.size();
    // The size before and after tells whether the name was there; when nothing was removed the
    // command refuses and the file is not rewritten.
    std::erase_if(open.scenarios, [&](const CallScenario& s) { return s.name == name; });
    if (open.scenarios.size() == before) {
      std::fprintf(stderr, Tr("zrtool: в базе нет пробного звонка «%s»\n"), name.c_str());
      return kRefused;
    }
    // SaveReporting runs only when SavesAsLoaded agrees.
    return SavesAsLoaded(open) && SaveReporting(open, TextOf(open.fileName)) ? kOk : kRefused;
  }
  if (!args->Has("--port")) return UsageError(Tr("нужен --port N (или --all)"));
  const int ports = open.base->Type().portCount;
  const std::string portText = args->Get("--port");
  // Exactly one digit from 1 to 9 is taken: "3" gives 3, while "12", "0", "+3" or an empty text
  // give -1, which the range check below refuses together with a port the unit type lacks.
  const int port = portText.size() == 1 && portText[0] >= '1' && portText[0] <= '9' ? portText[0] - '0' : -1;
  if (port < 1 || port > ports) return UsageError(Tr("--port: номер порта от 1 до ") + std::to_string(ports));
  const CallMoment now = Now();
  CallMoment at = now;
  if (args->Has("--at")) {
    // The current year is passed for the form that has only day and month.
    const std::optional<CallMoment> moment = ParseCallMoment(args->Get("--at"), now.year);
    if (!moment) {
      return UsageError(Format(Tr("--at «%1»: нужно «ГГГГ-ММ-ДД ЧЧ:ММ» или «ДД.ММ ЧЧ:ММ» с существующей датой"),
                               {args->Get("--at")}));
    }
    at = *moment;
  }
  std::string error;
  const std::optional<std::vector<CallEvent>> events = ParseCallEvents(args->Get("--keys"), error);
  if (!events) return UsageError("--keys: " + error);
  const DiskMessageFolder folder(open.messageFolder);
  const CallWalk walk = WalkCall(*open.base, port, at, *events, &folder);
  if (args->Has("--save")) {
    // Without --expect the end just reached becomes the expected one, so a later --all shows when
    // a change to the base sends the call elsewhere. It is taken from endRussian, not from the end
    // that is printed.
    CallScenario scenario{args->Get("--save"), port, at, *events, args->Get("--expect", walk.endRussian)};
    if (scenario.name.empty()) return UsageError(Tr("--save: нужно имя пробного звонка"));
    // Saving under a name already kept replaces that scenario. The erase has to come before the
    // push_back, because its lambda reads scenario.name and the push_back moves the scenario away.
    std::erase_if(open.scenarios, [&](const CallScenario& s) { return s.name == scenario.name; });
    open.scenarios.push_back(std::move(scenario));
    // Saving precedes the printing, so a failed save ends the command without showing the walk.
    if (!SavesAsLoaded(open) || !SaveReporting(open, TextOf(open.fileName))) return kRefused;
  }
  if (json) {
    PrintJson({{"port", port},
               {"at", CallMomentText(at)},
               {"keys", CallEventsText(*events)},
               {"steps", WalkJson(walk)},
               {"end", walk.end},
               {"ended", walk.ended}});
  } else {
    std::printf(Tr("Порт %d, %s\n"), port, CallMomentText(at).c_str());
    PrintWalk(walk);
  }
  return kOk;
}

}  // namespace zr::cli
