/*
 * Runs one read or write on the link's worker and shows its course in a modal window. Execute
 * lends the window a run, Start copies the check boxes into its request and posts it to the
 * worker, and the run answers through the RunView methods. Statuses, progress, panels and the
 * selection gather in shown_ under a lock until Flush puts them on screen; rows, states and device
 * news go to the GUI thread as calls of their own. Apply sets state_ and the buttons together, on
 * the GUI thread.
 */
#include "operations_window.h"

#include <utility>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "grids.h"
#include "gui_thread.h"
#include "link_worker.h"
#include "i18n/tr.h"
#include "session/unit_runs.h"

namespace zr::ui {

Tfrm_read::Tfrm_read(LinkWorker& worker, QWidget* parent) : QDialog(parent), worker_(worker) {
  resize(700, 460);
  grd = ReadOnlyGrid(this, {"", Tr("Объект"), Tr("Статус")}, {30, 300, 300}, std::max(15, fontMetrics().height() + 2));

  bt_Read = new QPushButton(Tr("Старт чтения"), this);
  bt_Write = new QPushButton(Tr("Старт записи"), this);
  bt_Stop = new QPushButton(Tr("Стоп"), this);
  bt_Close = new QPushButton(Tr("Закрыть"), this);
  bt_Ready = new QPushButton(Tr("Готово"), this);
  cb_isLoadMsg = new QCheckBox(Tr("загружать файлы сообщений"), this);
  cb_isLoadMsg->setChecked(true);
  cb_verify = new QCheckBox(Tr("проверить после записи"), this);
  cb_verify->setChecked(true);
  cb_verify->setToolTip(Tr("Прочитать записанное обратно и сверить; при чтении читать дважды"));
  cb_verify->setAccessibleDescription(cb_verify->toolTip());
  cb_allFiles = new QCheckBox(Tr("все файлы"), this);
  cb_allFiles->setToolTip(Tr("Отправить и файлы, которые устройство держит теми же, что в последнем снимке"));
  cb_allFiles->setAccessibleDescription(cb_allFiles->toolTip());
  // Otherwise Enter in the dialog could press one of these and start a run unasked.
  for (QPushButton* b : {bt_Read, bt_Write, bt_Stop, bt_Close, bt_Ready}) b->setAutoDefault(false);
  connect(bt_Read, &QPushButton::clicked, this, [this] { Start(); });
  connect(bt_Write, &QPushButton::clicked, this, [this] { Start(); });
  connect(bt_Stop, &QPushButton::clicked, this, [this] {
    if (run_) run_->Stop();
  });
  connect(bt_Close, &QPushButton::clicked, this, &QDialog::reject);
  connect(bt_Ready, &QPushButton::clicked, this, [this] {
    // TakeRead comes first, so that onReady finds the data already applied; accept() then makes
    // Execute return true.
    if (run_) session::TakeRead(*run_);
    if (run_ && onReady) onReady();
    accept();
  });

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  const int widths[3] = {70, 350, 50};
  for (int i = 0; i < 3; ++i) {
    panels[i] = new QLabel(this);
    panels[i]->setMinimumWidth(widths[i]);
    status->addWidget(panels[i], i == 1 ? 1 : 0);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(cb_isLoadMsg);
  buttons->addWidget(cb_verify);
  buttons->addWidget(cb_allFiles);
  buttons->addStretch();
  for (QPushButton* b : {bt_Read, bt_Write, bt_Stop, bt_Ready, bt_Close}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grd, 1);
  layout->addLayout(buttons);
  layout->addWidget(status);
}

bool Tfrm_read::Execute(OperationsRun& run, const std::string& port, const QString& title, const QString& start) {
  // The run is borrowed until the window closes; the handlers test run_ because it is null at
  // other times.
  run_ = &run;
  // Chosen for one write at a time.
  cb_allFiles->setChecked(false);
  bt_Read->setText(start.isEmpty() ? Tr("Старт чтения") : start);
  const bool read = run.request.mode == RunMode::Read;
  if (!title.isEmpty()) {
    setWindowTitle(title);
  } else {
    setWindowTitle(read ? Tr("Чтение настроек из устройства") : Tr("Запись настроек в устройство"));
  }
  run.Show(port);
  const bool ready = exec() == QDialog::Accepted;
  run_ = nullptr;
  return ready;
}

void Tfrm_read::Start() {
  if (!run_ || state_ == RunState::Busy) return;
  // The request is filled before the run is posted, so the worker has no need to read a widget.
  run_->request.loadMessages = cb_isLoadMsg->isChecked() && !run_->request.messageFolder.empty();
  run_->request.verify = cb_verify->isChecked();
  run_->request.sendSame = cb_allFiles->isChecked();
  Apply(RunState::Busy);  // at once, so a second click cannot start a second run
  // The worker gets the run itself, not the window's run_ member; reject() keeps the window open,
  // and so Execute waiting, while the run is busy.
  OperationsRun* run = run_;
  worker_.Post([run] { run->Start(); });
}

void Tfrm_read::reject() {
  // The window cannot go while a run uses it.
  if (state_ != RunState::Busy) QDialog::reject();
}

void Tfrm_read::ShowRows(const std::vector<std::string>& texts) {
  // The texts are copied because the caller's list may be gone when the GUI gets to this. Each row
  // also gets an empty status item, which Flush needs to write into.
  OnGui(this, [this, texts] {
    grd->setRowCount(static_cast<int>(texts.size()));
    for (int row = 0; row < grd->rowCount(); ++row) {
      grd->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
      grd->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(texts[static_cast<size_t>(row)])));
      grd->setItem(row, 2, new QTableWidgetItem());
    }
  });
}

void Tfrm_read::Note(const std::function<void(Shown&)>& change) {
  bool post = false;
  {
    std::lock_guard held(shownLock_);
    change(shown_);
    // exchange gives the old flag, so only the first change since the last Flush posts one.
    // Progress of 10, 11 and 12 percent noted before the GUI's turn costs one Flush, which shows
    // 12%.
    post = !std::exchange(shown_.posted, true);
  }
  // One Flush at a time in the GUI's queue: a run faster than the screen never builds a
  // backlog of old rows for the window to work through.
  if (post) OnGui(this, [this] { Flush(); });
}

void Tfrm_read::Flush() {
  Shown taken;
  {
    std::lock_guard held(shownLock_);
    // The swap also clears posted, so a change noted from here on posts a new Flush. The widgets
    // are updated after the lock is released and do not hold up the run.
    std::swap(taken, shown_);
  }
  for (const auto& [row, status] : taken.statuses) {
    if (QTableWidgetItem* item = grd->item(row, 2)) item->setText(QString::fromStdString(status));
  }
  // The panel's value is its index, so RunPanel has to stay within 0 to 2, in the order of the
  // labels.
  for (const auto& [panel, text] : taken.panels) panels[static_cast<int>(panel)]->setText(QString::fromStdString(text));
  if (taken.selected >= 0) {
    grd->selectRow(taken.selected);
    if (QTableWidgetItem* item = grd->item(taken.selected, 0)) grd->scrollToItem(item);
  }
}

void Tfrm_read::SelectRow(int row) {
  Note([row](Shown& shown) { shown.selected = row; });
}

void Tfrm_read::SetStatus(int row, const std::string& status) {
  Note([row, &status](Shown& shown) { shown.statuses[row] = status; });
}

void Tfrm_read::SetPanel(RunPanel panel, const std::string& text) {
  Note([panel, &text](Shown& shown) { shown.panels[panel] = text; });
}

void Tfrm_read::SetState(RunState state) {
  OnGui(this, [this, state] {
    Flush();  // the rows and panels as the run left them, before its state
    // Taken before Apply overwrites state_: only a step out of Busy counts as an end.
    const bool ended = state_ == RunState::Busy && state != RunState::Busy;
    Apply(state);
    if (ended && onEnded) onEnded();
    // A comparison shows its differences as soon as something was read; when nothing
    // was, the window stays with what went wrong.
    if (ended && isVisible() && run_ && run_->request.comparing && (state == RunState::ReadComplete || state == RunState::ReadPartly)) {
      // Execute returns false after this, and neither TakeRead nor onReady is called; they belong
      // to bt_Ready.
      done(QDialog::Rejected);
    }
  });
}

void Tfrm_read::SetProgress(int row, int percent) {
  // The status cell shows how far the file is; "OK" or an error replaces it at the end.
  Note([row, percent](Shown& shown) { shown.statuses[row] = std::to_string(percent) + "%"; });
}

void Tfrm_read::DeviceInfoChanged() {
  OnGui(this, [this] {
    if (onDeviceInfo) onDeviceInfo();
  });
}

void Tfrm_read::Apply(RunState state) {
  state_ = state;
  const bool read = !run_ || run_->request.mode == RunMode::Read;
  // A partly done read counts as idle, so it can be started again or closed. After a complete run
  // bt_Ready takes the place of bt_Close, though Escape still leaves without applying anything.
  const bool idle = state == RunState::Idle || state == RunState::ReadPartly;
  bt_Read->setVisible(read);
  bt_Write->setVisible(!read);
  cb_isLoadMsg->setVisible(read && !(run_ && run_->request.messageFolder.empty()));
  bt_Read->setEnabled(idle || state == RunState::WriteComplete);
  bt_Write->setEnabled(idle || state == RunState::ReadComplete);
  cb_isLoadMsg->setEnabled(idle);
  cb_allFiles->setVisible(!read);
  cb_allFiles->setEnabled(state != RunState::Busy);
  cb_verify->setText(read ? Tr("проверить чтение") : Tr("проверить после записи"));
  bt_Stop->setEnabled(state == RunState::Busy);
  const bool complete = state == RunState::ReadComplete || state == RunState::WriteComplete;
  cb_verify->setEnabled(state != RunState::Busy);
  bt_Ready->setVisible(complete);
  bt_Ready->setEnabled(complete);
  bt_Close->setVisible(!complete);
  bt_Close->setEnabled(state != RunState::Busy);
  if (state == RunState::Busy) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

}  // namespace zr::ui
