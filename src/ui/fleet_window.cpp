/*
 * Runs backup, compare and write jobs over several units while the dialog stays usable. Load takes
 * an inventory with its recorded state, Fill turns both into table rows, and Start hands the
 * chosen rows to a QThread that calls RunFleet. What the workers report comes back through OnGui
 * to Progress, Ended and Finished, which update the bars, the counters and state_. runner_ doubles
 * as the busy flag: while it is set, Load and Start refuse and Enable greys the job buttons.
 * Finished closes a run by waiting for the thread, dropping it and filling the table again.
 */
#include "fleet_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include "platform/path_text.h"
#include "binder.h"
#include "device/qt/serial_port.h"
#include "fleet/fleet_status.h"
#include "fleet/unit_jobs.h"
#include "grids.h"
#include "gui_thread.h"
#include "i18n/tr.h"
#include "storage/file_io.h"

namespace zr::ui {

namespace {

// The order must match the titles and widths given to ReadOnlyGrid and the cells built in Fill:
// nine of each, from kName at 0 to kProgress at 8.
enum Column { kName, kPort, kResult, kBackup, kDrift, kFirmware, kFree, kClock, kProgress };

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// A hook may be left empty, since each is tested before it is called. The final Enable greys the
// job buttons, as no inventory is loaded yet.
FleetWindow::FleetWindow(QWidget* parent, Hooks hooks) : QDialog(parent), hooks_(std::move(hooks)) {
  setWindowTitle(Tr("Устройства"));
  lb_file = new QLabel(Tr("Перечень не открыт: откройте его кнопкой «Перечень...»"), this);
  lb_file->setAccessibleName(Tr("Перечень устройств"));
  bt_open = new QPushButton(Tr("Перечень..."), this);
  SetHint(bt_open, Tr("Открыть перечень устройств (zrtool fleet add вносит в него устройства)"));
  grd = ReadOnlyGrid(this,
                     {Tr("Устройство"), Tr("Порт"), Tr("Последняя связь"), Tr("Последний снимок"), Tr("Отличия от базы"),
                      Tr("Версия ПО"), Tr("Свободно"), Tr("Часы"), Tr("Ход")},
                     {90, 90, 250, 135, 120, 80, 80, 60, 100}, 22);
  grd->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grd->setAccessibleName(Tr("Устройства"));
  grd->setAccessibleDescription(Tr("Выберите строки: действия выполняются для выбранных устройств"));
  auto* jobsLabel = new QLabel(Tr("Одновременно:"), this);
  ed_jobs = new QSpinBox(this);
  ed_jobs->setRange(1, 64);
  ed_jobs->setValue(4);
  NameBy(jobsLabel, ed_jobs);
  SetHint(ed_jobs, Tr("Сколько устройств обслуживать одновременно, каждое по своей линии"));
  bt_backup = new QPushButton(Tr("Снимок"), this);
  SetHint(bt_backup, Tr("Прочитать из выбранных устройств всё, со сверкой, в их историю"));
  bt_diff = new QPushButton(Tr("Сравнить с базой"), this);
  SetHint(bt_diff, Tr("Прочитать выбранные устройства и сравнить с их базами: значения и записи"));
  bt_write = new QPushButton(Tr("Записать базу"), this);
  SetHint(bt_write, Tr("Записать в выбранные устройства их базы со сверкой"));
  bt_stop = new QPushButton(Tr("Стоп"), this);
  SetHint(bt_stop, Tr("Остановить все устройства; не начатые не начнутся"));
  bt_history = new QPushButton(Tr("История устройства..."), this);
  SetHint(bt_history, Tr("Снимки выбранного устройства"));
  lst_differences = new QListWidget(this);
  lst_differences->setAccessibleName(Tr("Выбранное устройство"));
  lst_differences->setAccessibleDescription(
      Tr("Чем кончилась последняя связь с выбранным устройством и чем оно отличалось от своей базы"));
  lb_summary = new QLabel(this);
  lb_summary->setAccessibleName(Tr("Итог"));

  auto* top = new QHBoxLayout;
  top->addWidget(lb_file, 1);
  top->addWidget(bt_open);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(jobsLabel);
  buttons->addWidget(ed_jobs);
  for (QPushButton* b : {bt_backup, bt_diff, bt_write, bt_stop, bt_history}) {
    // Buttons in a QDialog are auto-default, so without this Enter pressed in another widget could
    // start one of these jobs.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grd, 3);
  layout->addLayout(buttons);
  layout->addWidget(lst_differences, 1);
  layout->addWidget(lb_summary);
  resize(1100, 560);

  connect(bt_open, &QPushButton::clicked, this, [this] {
    const QString file = hooks_.chooseInventory ? hooks_.chooseInventory() : QString();
    if (!file.isEmpty()) Load(file);
  });
  connect(bt_backup, &QPushButton::clicked, this, [this] { Start(Action::Backup); });
  connect(bt_diff, &QPushButton::clicked, this, [this] { Start(Action::Diff); });
  connect(bt_write, &QPushButton::clicked, this, [this] { Start(Action::Write); });
  connect(bt_stop, &QPushButton::clicked, this, [this] { Stop(); });
  connect(bt_history, &QPushButton::clicked, this, [this] {
    const std::vector<FleetUnit> units = Chosen();
    if (units.empty() || !hooks_.history) return;
    // Enable allows this button for exactly one selected row, so the front unit is the selected
    // one. A unit without a recorded contact passes nullopt to KnownSerial.
    const auto last = state_ ? state_->Last(units.front().name) : std::nullopt;
    hooks_.history(KnownSerial(units.front(), last));
  });
  connect(grd, &QTableWidget::itemSelectionChanged, this, [this] {
    ShowDifferences();
    Enable();
  });
  Enable();
}

// The thread's function uses this window and RunFleet holds a pointer to stop_, so the run must
// end before the members go. Destroying a QThread that still runs would also abort the program.
FleetWindow::~FleetWindow() {
  if (runner_) {
    stop_ = true;
    runner_->wait();
    HandOff();
  }
}

void FleetWindow::Show() {
  const QString file = hooks_.lastInventory ? hooks_.lastInventory() : QString();
  // An inventory already loaded is kept, so showing the window again does not reread the file.
  if (!file.isEmpty() && !inventory_) Load(file);
  show();
  raise();
}

// Both parts are read into locals first. If the state throws after the inventory was read, neither
// member has changed and the table still matches them. A run in progress refuses the load, because
// Ended records into state_.
bool FleetWindow::Load(const QString& file) {
  if (running()) return false;
  try {
    Inventory inventory = Inventory::Load(PathOf(file.toStdString()));
    FleetState state = FleetState::Load(PathOf(file.toStdString()));
    inventory_ = std::move(inventory);
    state_ = std::move(state);
  } catch (const StorageError& error) {
    if (hooks_.error) hooks_.error(error.what());
    return false;
  }
  if (hooks_.keepInventory) hooks_.keepInventory(file);
  lb_file->setText(file);
  Fill();
  Enable();
  return true;
}

// Needs inventory_ and state_ to be set. Chosen uses a row number as an index into units(), so the
// rows must stay in the inventory's order.
void FleetWindow::Fill() {
  const std::vector<UnitStatusRow> rows =
      StatusRows(inventory_->units(), *state_, UnitHistory(UnitHistory::DefaultRoot()), std::time(nullptr));
  std::vector<QStringList> cells;
  for (const UnitStatusRow& r : rows) {
    cells.push_back({Q(r.unit.name), Q(r.unit.port), Q(r.ResultText()), Q(r.backupAge), Q(r.DriftText()),
                     Q(r.FirmwareText()), Q(r.FreeText()), Q(r.SkewText()), QString()});
  }
  FillGrid(grd, cells);
  for (int row = 0; row < grd->rowCount(); ++row) {
    // A row that still has its bar keeps it with its value, so the refill at the end of a run does
    // not set it back to 0.
    if (grd->cellWidget(row, kProgress)) continue;
    auto* bar = new QProgressBar(grd);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setAccessibleName(Format(Tr("Ход: %1"), {rows[row].unit.name}).c_str());
    grd->setCellWidget(row, kProgress, bar);
  }
}

void FleetWindow::Enable() {
  const bool loaded = inventory_ && !inventory_->units().empty();
  const bool chosen = loaded && !grd->selectionModel()->selectedRows().isEmpty();
  for (QPushButton* b : {bt_backup, bt_diff, bt_write}) b->setEnabled(chosen && !running());
  bt_history->setEnabled(grd->selectionModel()->selectedRows().size() == 1);
  bt_stop->setEnabled(running());
  bt_open->setEnabled(!running());
  ed_jobs->setEnabled(!running());
}

// Returns copies, so a run works on its own list of units whatever is selected later. The second
// bound keeps the index inside units() should the grid have more rows than the inventory.
std::vector<FleetUnit> FleetWindow::Chosen() const {
  std::vector<FleetUnit> units;
  if (!inventory_) return units;
  for (int row = 0; row < grd->rowCount() && row < static_cast<int>(inventory_->units().size()); ++row) {
    if (grd->selectionModel()->isRowSelected(row, {})) units.push_back(inventory_->units()[row]);
  }
  return units;
}

// Finds the row by the text of its name cell. For -1 cellWidget gives null, so Progress and Ended
// then leave the bars alone.
int FleetWindow::RowOf(const std::string& unit) const {
  for (int row = 0; row < grd->rowCount(); ++row) {
    if (grd->item(row, kName) && grd->item(row, kName)->text().toStdString() == unit) return row;
  }
  return -1;
}

void FleetWindow::ShowDifferences() {
  lst_differences->clear();
  const std::vector<FleetUnit> units = Chosen();
  // The list is already cleared here, so it stays empty when no unit or several are selected.
  if (units.size() != 1 || !state_) return;
  const auto last = state_->Last(units.front().name);
  if (!last) return;
  if (!last->message.empty()) lst_differences->addItem(Q(last->time + " " + last->command + ": " + last->message));
  for (const std::string& line : last->differences) lst_differences->addItem(Q(line));
}

bool FleetWindow::Start(Action action) {
  const std::vector<FleetUnit> units = Chosen();
  if (running() || units.empty()) return false;
  // The context holds its own copy of the inventory and is shared with the job, which keeps it
  // alive for as long as the workers need it.
  auto context = std::make_shared<FleetContext>(*inventory_);
  if (action == Action::Write) {
    const QString question = Q(Format(Tr("Записать в устройства (%1) их базы? Файлы сообщений в них будут заменены, а "
                                         "лишние удалены."),
                                      {std::to_string(units.size())}));
    if (hooks_.confirm && !hooks_.confirm(question)) return false;
    // The blockers of all chosen units are gathered first, so the user answers one question for
    // the whole run instead of one per unit.
    std::string blockers;
    for (const FleetUnit& unit : units) {
      LoadedBase loaded = LoadBase(inventory_->BasePath(unit));
      if (!loaded.open.base) continue;  // the unit's row will say why
      const std::string blocker = WriteBlocker(loaded.open);
      if (!blocker.empty()) blockers += unit.name + ": " + blocker + "\n";
    }
    if (!blockers.empty() && hooks_.confirm && !hooks_.confirm(Q(blockers + Tr("Записать всё равно?")))) return false;
    context->replaceFiles = context->deleteFiles = true;
    context->force = true;  // asked above
  }
  context->makeOpener = [] { return std::make_unique<SerialPortOpener>(); };
  context->historyRoot = UnitHistory::DefaultRoot();
  // Called during the jobs, so the bar is reached through OnGui; the inner lambda copies the name
  // and the percentage because it may run after this call has returned.
  context->progress = [this](const std::string& unit, int percent) {
    OnGui(this, [this, unit, percent] { Progress(unit, percent); });
  };
  command_ = action == Action::Backup ? "backup" : action == Action::Diff ? "diff" : "write";
  // Cleared before the thread starts; a Stop from the previous run would otherwise end this one at
  // once.
  stop_ = false;
  done_ = failed_ = 0;
  chosen_ = static_cast<int>(units.size());
  for (const FleetUnit& unit : units) {
    const int row = RowOf(unit.name);
    if (auto* bar = qobject_cast<QProgressBar*>(grd->cellWidget(row, kProgress))) bar->setValue(0);
    grd->item(row, kResult)->setText(Q(Tr("ждёт")));
  }
  FleetOptions options;
  options.jobs = ed_jobs->value();
  options.interrupt = &stop_;
  options.startThread = StartQtThread;
  // The job takes a copy of the command, so the workers do not read command_, which Ended uses
  // when it records an outcome.
  const std::string command = command_;
  const auto job = [context, command](const FleetUnit& unit, UnitControl& control) {
    if (command == "backup") return BackupUnit(*context, unit, control);
    if (command == "diff") return DiffUnit(*context, unit, control);
    return WriteUnit(*context, unit, control);
  };
  // Finished is handed over after RunFleet has returned, from the thread that is still ending;
  // that is why Finished waits for it.
  runner_.reset(QThread::create([this, units, options, job] {
    RunFleet(units, options, job, [this](const UnitOutcome& outcome) { OnGui(this, [this, outcome] { Ended(outcome); }); });
    OnGui(this, [this] { Finished(); });
  }));
  runner_->start();
  lb_summary->setText(Q(Format(Tr("Выполняется: устройств %1"), {std::to_string(units.size())})));
  // Must follow the setting of runner_, because Enable asks running() which buttons to grey.
  Enable();
  return true;
}

// Only raises the flag that RunFleet was given. The window stays busy until Finished has run.
void FleetWindow::Stop() { stop_ = true; }

void FleetWindow::Progress(const std::string& unit, int percent) {
  if (auto* bar = qobject_cast<QProgressBar*>(grd->cellWidget(RowOf(unit), kProgress))) bar->setValue(percent);
}

// Every status other than Done counts as failed. Units that never report an outcome are in neither
// counter, which is how Finished finds those not started.
void FleetWindow::Ended(const UnitOutcome& outcome) {
  (outcome.status == UnitStatus::Done ? done_ : failed_)++;
  if (const std::string error = state_->Record(command_, outcome); !error.empty() && hooks_.error) hooks_.error(error);
  const int row = RowOf(outcome.unit);
  if (auto* bar = qobject_cast<QProgressBar*>(grd->cellWidget(row, kProgress))) {
    // A finished unit shows 100 even if its last progress report was lower; a failed one keeps the
    // point it reached.
    bar->setValue(outcome.status == UnitStatus::Done ? 100 : bar->value());
  }
}

void FleetWindow::Finished() {
  // The thread may still be returning from its function here, and a QThread must not be deleted
  // while it runs, so the wait comes before the reset.
  runner_->wait();
  HandOff();
  runner_.reset();
  Fill();
  ShowDifferences();
  std::string summary = Format(Tr("Готово: %1, не удалось: %2"), {std::to_string(done_), std::to_string(failed_)});
  // With 5 units chosen, 3 done and 1 failed, 5 - 3 - 1 = 1 was not started; at 0 this part is
  // left out.
  if (const int waiting = chosen_ - done_ - failed_; waiting > 0) {
    summary += Format(Tr(", не начато: %1"), {std::to_string(waiting)});
  }
  lb_summary->setText(Q(summary));
  Enable();
}

}  // namespace zr::ui
