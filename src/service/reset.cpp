/*
 * Clears the unit's settings by catching its start-up prompt, entering the repairs menu and
 * following the texts it prints. Until the reset command is sent, a stop ends the dialogue as
 * cancelled; afterwards only a missing stage text ends it early. RunServicePanel surrounds the
 * dialogue and closes the port on each of its returns.
 */
#include "reset.h"
#include "i18n/tr.h"

namespace zr {

namespace {

constexpr const char* kCancelled = TrLater("Операция отменена.");
constexpr const char* kNoAnswer = TrLater("Нет ответа от устройства.");

void Dialogue(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort) {
  const PowerCycle cycle = AwaitPowerCycle(connection, view, configId, configuredPort,
                                           Tr("Выключите устройство из сети, а через несколько секунд снова включите. "
                                           "Сброс настроек будет проведен автоматически после запуска устройства."));
  if (cycle == PowerCycle::Cancelled) return view.Information(Tr(kCancelled));
  if (cycle == PowerCycle::Failed) return;
  Link& link = connection.link();
  if (link.WaitForText("Launching program...", 0) != LinkResult::Done) return view.Information(Tr(kCancelled));
  view.SetStatus(Tr("Идет запуск устройства..."));
  // The start may take two minutes. The prompt itself allows only three seconds, so "R" goes out
  // as soon as it is seen. One result serves both waits, and the checks below cover whichever
  // failed.
  LinkResult result = link.WaitForText("Press R in 3s for repairs menu", 120000);
  if (result == LinkResult::Done) {
    link.Write("R");
    result = link.WaitForText("Enter RESET for full reset, REPAIR for file system repair", 3000);
  }
  if (result == LinkResult::Stopped) return view.Information(Tr(kCancelled));
  if (result != LinkResult::Done) return view.Error(Tr(kNoAnswer));
  // From here on the reset cannot be interrupted.
  view.EnableCancel(false);
  // A stop pressed just before the button was disabled would still be pending and would end the
  // first stage wait, so it is dropped here.
  link.ClearStop();
  link.Write("RESET\r");
  view.SetStatus(Tr("Идет сброс настроек..."));
  view.SetProgress(0);
  struct Stage {
    const char* text;
    int timeoutMs;
    int progress;
  };
  // Each timeout counts for its own stage, 260 seconds in all at worst, and the bar moves only
  // once that stage's text has arrived.
  static constexpr Stage kStages[] = {
      {"Clearing timetables...", 10000, 10}, {"Clearing profiles...", 10000, 20},
      {"Clearing menus...", 20000, 35},      {"Clearing mailboxes...", 40000, 65},
      {"Deleting user files...", 60000, 85}, {"All settings have been cleared.", 120000, 100},
  };
  link.ClearBuffer();
  for (const Stage& stage : kStages) {
    // Each stage is looked for in what came after the one before it.
    const std::string text = stage.text;
    result = link.WaitUntil([&](const std::string& b) { return b.find(text) != std::string::npos; }, stage.timeoutMs);
    if (result != LinkResult::Done) return view.Error(Tr(kNoAnswer));
    // Only the text up to the end of the match goes. What follows may already hold the next
    // stage's line, which clearing the whole buffer would lose.
    link.buffer().erase(0, link.buffer().find(text) + text.size());
    view.SetProgress(stage.progress);
  }
  view.Information(Tr("Настройки сброшены."));
}

}  // namespace

void ResetDevice(Connection& connection, ServiceView& view, int configId, const std::string& configuredPort) {
  RunServicePanel(connection, view, [&] { Dialogue(connection, view, configId, configuredPort); });
}

}  // namespace zr
