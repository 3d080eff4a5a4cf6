// The main window's history of units: a snapshot after each complete read and write,
// and the snapshots opened as an untitled base or compared with the open one.
#include <atomic>

#include "session/history.h"
#include "main_window.h"
#include "i18n/tr.h"

namespace zr::ui {

// Uses run_ as the run just executed left it, so Run calls this after ExecuteRun and before run_
// is replaced. A StorageError ends in an error box: the read or write itself stands, and only its
// snapshot is missing.
void MainWindow::KeepInHistory() {
  UnitHistory history(UnitHistory::DefaultRoot());
  try {
    KeepSnapshot(history, *run_, *session_.open.base, session_.open.messageFolder, memory_.HistoryLimit());
  } catch (const StorageError& error) {
    dialogs_.ShowError(std::string(Tr("История устройства не сохранена: ")) + error.what());
  }
  if (frm_history->isVisible()) frm_history->Refresh();
}

// Gives each restore a folder of its own: the first call writes into "snapshot-1", the next into
// "snapshot-2". Restoring one snapshot twice therefore cannot overwrite the file behind a base
// already open. An empty result means that the error has been shown, and callers just stop.
std::optional<std::string> MainWindow::RestoreSnapshot(const Snapshot& snapshot) {
  static std::atomic<int> restored{0};
  const std::filesystem::path folder = temp_.path() / ("snapshot-" + std::to_string(++restored));
  const std::filesystem::path file = folder / (snapshot.serial + "-" + snapshot.id + ".zrc");
  try {
    std::filesystem::create_directories(folder);
    UnitHistory(UnitHistory::DefaultRoot()).Restore(snapshot, file);
  } catch (const std::exception& error) {
    dialogs_.ShowError(error.what());
    return std::nullopt;
  }
  return file.string();
}

void MainWindow::OpenSnapshot(const Snapshot& snapshot) {
  if (!AskToSave()) return;
  // Passing true for untitled keeps the temporary path out of the recent files and leaves the base
  // Modified, so that saving asks for a file name.
  if (const auto file = RestoreSnapshot(snapshot)) OpenFile(*file, true);
}

void MainWindow::CompareWithSnapshot(const Snapshot& snapshot) {
  if (!session_.open.base) return;
  if (const auto file = RestoreSnapshot(snapshot)) {
    CompareWith(*file, QString::fromStdString(Tr("Сравнение со снимком ") + snapshot.time + " (" + OperationText(snapshot.operation) + ")"),
                Tr("В снимке"));
  }
}

}  // namespace zr::ui
