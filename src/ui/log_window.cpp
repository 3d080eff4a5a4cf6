/*
 * Captures the unit's call records on the link's worker and shows them row by row. Execute runs
 * the dialog for one connection, Start posts a capture to the worker, and each row returns to the
 * GUI thread for the grid and for the table that Save writes. Two tables are kept apart: capture_
 * serves a single capture and is freed when it ends, while shown_ gathers the rows of successive
 * captures until cleared. A running capture is steered through pause_, close_ and the filter in
 * capture_, and the posted done callback puts the buttons back.
 */
#include "log_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/path_text.h"
#include "grids.h"
#include "gui_thread.h"
#include "link_worker.h"
#include "model/device_type.h"
#include "service/power_cycle.h"
#include "storage/file_io.h"
#include "i18n/tr.h"

namespace zr::ui {

Tfrm_log::Tfrm_log(LinkWorker& worker, QWidget* parent) : QDialog(parent), worker_(worker) {
  setWindowTitle(Tr("Диагностика"));
  resize(657, 401);
  grd_Log = ReadOnlyGrid(this, {Tr("Порт"), Tr("Тип"), Tr("Время"), Tr("Сообщение")}, {30, 30, 100, 400}, 18);
  // The short columns take the width of their headers and texts; the message the rest.
  QHeaderView* header = grd_Log->horizontalHeader();
  // Fitting a column measures about 50 rows instead of Qt's larger default, which keeps a long log
  // from slowing each added row.
  header->setResizeContentsPrecision(50);
  for (int column = 0; column < 3; ++column) header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
  bt_LogStart = new QPushButton(Tr("Старт"), this);
  bt_LogPause = new QPushButton(Tr("Стоп"), this);
  bt_LogClear = new QPushButton(Tr("Очистить лог"), this);
  bt_LogSave = new QPushButton(Tr("Записать в файл"), this);
  bt_LogClose = new QPushButton(Tr("Закрыть"), this);
  // Buttons in a dialog are auto-default in Qt, so Enter could otherwise press one of them.
  for (QPushButton* b : {bt_LogStart, bt_LogPause, bt_LogClear, bt_LogSave, bt_LogClose}) b->setAutoDefault(false);
  connect(bt_LogStart, &QPushButton::clicked, this, [this] { Start(); });
  // This only asks: the buttons change when the capture has returned and its done callback runs.
  connect(bt_LogPause, &QPushButton::clicked, this, [this] { pause_ = true; });
  connect(bt_LogClear, &QPushButton::clicked, this, [this] { Clear(); });
  connect(bt_LogSave, &QPushButton::clicked, this, [this] { Save(); });
  connect(bt_LogClose, &QPushButton::clicked, this, [this] { Close(); });
  gb_Filter = new QGroupBox(Tr("Фильтр сообщений"), this);
  ch_SysMsgs = new QCheckBox(Tr("Системные"), gb_Filter);
  ch_SysMsgs->setChecked(true);
  connect(ch_SysMsgs, &QCheckBox::toggled, this, [this](bool on) {
    // With no capture running there is nothing to set, since Start reads the box itself.
    if (capture_) capture_->system = on;
  });
  auto* filter = new QVBoxLayout(gb_Filter);
  filter->addWidget(ch_SysMsgs);
  bt_LogClear->setEnabled(false);
  bt_LogSave->setEnabled(false);

  auto* side = new QVBoxLayout();
  for (QPushButton* b : {bt_LogStart, bt_LogPause, bt_LogClear, bt_LogSave, bt_LogClose}) side->addWidget(b);
  side->addWidget(gb_Filter);
  side->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grd_Log, 1);
  layout->addLayout(side);
  saveFileName = [this]() -> std::optional<std::string> {
    QFileDialog dialog(this, Tr("Записать лог в файл"), QString(), Tr("Текстовые файлы (*.txt);;Все файлы (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  };
}

// Works at the end of the row of boxes, so those that remain keep their ticks. Going from 4 ports
// to 6 adds boxes 5 and 6, ticked; going back to 4 deletes just these two.
void Tfrm_log::SetPortCount(int count) {
  while (static_cast<int>(portBoxes.size()) > count) {
    delete portBoxes.back();
    portBoxes.pop_back();
  }
  while (static_cast<int>(portBoxes.size()) < count) {
    auto* box = new QCheckBox(Tr("Порт ") + QString::number(portBoxes.size() + 1), gb_Filter);
    box->setChecked(true);
    const size_t port = portBoxes.size();
    connect(box, &QCheckBox::toggled, this, [this, port](bool on) {
      // Indexes start at 0, so the box labelled 3 sets ports[2].
      if (capture_ && port < capture_->ports.size()) capture_->ports[port] = on;
    });
    gb_Filter->layout()->addWidget(box);
    portBoxes.push_back(box);
  }
}

// The call blocks until the dialog closes, and connection_ is set only that long; without it Start
// does nothing.
void Tfrm_log::Execute(Connection& connection, const std::string& configuredPort, const DeviceTypeInfo& type) {
  connection_ = &connection;
  port_ = configuredPort;
  configId_ = type.configId;
  SetPortCount(type.portCount);
  bt_LogStart->setEnabled(true);
  bt_LogClose->setEnabled(true);
  bt_LogPause->setEnabled(false);
  exec();
  connection_ = nullptr;
}

void Tfrm_log::Start() {
  // A second start would replace capture_ while the worker still uses it.
  if (capturing_ || !connection_) return;
  pause_ = false;
  close_ = false;
  // A table of the worker's own for this capture, with the filter as the boxes show it.
  capture_ = std::make_unique<LogTable>(static_cast<int>(portBoxes.size()));
  capture_->system = ch_SysMsgs->isChecked();
  for (size_t i = 0; i < portBoxes.size(); ++i) capture_->ports[i] = portBoxes[i]->isChecked();
  // Called on the worker's thread. The row is copied into the lambda because the GUI thread may
  // take it after this call has returned.
  capture_->onRow = [this](const LogRow& row) { OnGui(this, [this, row] { AddRow(row); }); };
  capturing_ = true;
  bt_LogStart->setEnabled(false);
  bt_LogPause->setEnabled(true);
  // Shared by the task, which writes it, and the done callback, which reads it afterwards. It
  // starts as "stopped", so a capture that throws shows no second message here: the worker has
  // already reported the exception.
  auto result = std::make_shared<int>(kCaptureStopped);
  Connection* connection = connection_;
  const int configId = configId_;
  worker_.Post(
      [=, this] {
        *result = CaptureLog(*connection, *capture_, configId, port_, pause_, close_);
        // Closed inside the task, because a serial port belongs to the thread that opened it.
        connection->ClosePort();
      },
      [this, result, configId] {
        // The task has ended by now, so the table it wrote to can be freed.
        capturing_ = false;
        capture_.reset();
        bt_LogStart->setEnabled(true);
        bt_LogPause->setEnabled(false);
        switch (*result) {
          case kCaptureClosed: accept(); break;
          case kCaptureNoPort:
            QMessageBox::critical(this, Tr("Ошибка"), QString::fromUtf8(CannotOpenMessage(configId)));
            break;
          case kCaptureNoDialogue: QMessageBox::critical(this, Tr("Ошибка"), Tr(kNoDialogueMessage)); break;
          default: break;
        }
      });
}

void Tfrm_log::Close() {
  if (!capturing_) {
    accept();
  } else {
    close_ = true;  // the capture leaves the menu, then the window closes
  }
}

// Esc and the title bar's close button arrive here. QDialog's own reject would hide the window at
// once, with the capture still running.
void Tfrm_log::reject() { Close(); }

// Adds the row to shown_ and to the grid together, so that the saved text has the rows seen on the
// screen, in the same order.
void Tfrm_log::AddRow(const LogRow& row) {
  shown_.rows.push_back(row);
  const int at = grd_Log->rowCount();
  grd_Log->insertRow(at);
  const std::string cells[4] = {row.port, row.kind, row.time, row.message};
  for (int column = 0; column < 4; ++column) {
    grd_Log->setItem(at, column, new QTableWidgetItem(QString::fromStdString(cells[column])));
  }
  bt_LogClear->setEnabled(true);
  bt_LogSave->setEnabled(true);
}

void Tfrm_log::Clear() {
  if (QMessageBox::question(this, Tr("Предупреждение"), Tr("Все данные будут утеряны. Продолжить?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  // A running capture is not touched: its next row fills both again and turns the two buttons back
  // on.
  shown_.rows.clear();
  grd_Log->setRowCount(0);
  bt_LogClear->setEnabled(false);
  bt_LogSave->setEnabled(false);
}

void Tfrm_log::Save() {
  const auto file = saveFileName();
  if (!file) return;
  try {
    shown_.Save(PathOf(*file));
  } catch (const StorageError& error) {
    QMessageBox::critical(this, Tr("Ошибка"), QString::fromStdString(error.what()));
  }
}

}  // namespace zr::ui
