/*
 * Runs a dialogue on the link's worker while a modal window stands for it on screen. Execute sets
 * the window up, schedules the dialogue and blocks in exec(); the dialogue reports back through
 * the ServiceView methods, which bring their work to the GUI thread. The buttons only set a flag
 * or call the functions handed to Execute. The function given to Post along with the dialogue
 * clears running_ and closes the window, and Execute then returns.
 */
#include "service_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui_thread.h"
#include "service/power_cycle.h"
#include "link_worker.h"
#include "i18n/tr.h"

namespace zr::ui {

Tfrm_service::Tfrm_service(LinkWorker& worker, QWidget* parent) : QDialog(parent), worker_(worker) {
  setFixedSize(345, 169);
  st_ULProgram = new QLabel(this);
  st_ULProgram->setWordWrap(true);
  st_ULProgram->setMinimumSize(281, 49);
  st_ULProgram->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pb_ULProgram = new QProgressBar(this);
  pb_ULProgram->setRange(0, 100);
  bt_ULProgramNext = new QPushButton(Tr("Далее"), this);
  bt_ULProgramCancel = new QPushButton(Tr("Отмена"), this);
  bt_PowerCycle = new QPushButton(Tr("Выкл./вкл. симулятор"), this);
  bt_PowerCycle->setToolTip(Tr("Выключить и снова включить симулятор устройства"));
  for (QPushButton* b : {bt_ULProgramNext, bt_ULProgramCancel, bt_PowerCycle}) b->setAutoDefault(false);
  connect(bt_ULProgramNext, &QPushButton::clicked, this, [this] { next = true; });
  connect(bt_ULProgramCancel, &QPushButton::clicked, this, [this] {
    if (cancel_) cancel_();
  });
  connect(bt_PowerCycle, &QPushButton::clicked, this, [this] {
    if (powerCycle_) powerCycle_();
  });
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(bt_PowerCycle);
  buttons->addStretch();
  buttons->addWidget(bt_ULProgramNext);
  buttons->addWidget(bt_ULProgramCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(st_ULProgram, 1);
  layout->addWidget(pb_ULProgram);
  layout->addLayout(buttons);
}

void Tfrm_service::Execute(const QString& caption, std::function<void()> dialogue, std::function<void()> cancel,
                           std::function<void()> powerCycle) {
  setWindowTitle(caption);
  cancel_ = std::move(cancel);
  powerCycle_ = std::move(powerCycle);
  pb_ULProgram->hide();
  st_ULProgram->setText(Tr(kPowerOnInstruction));
  bt_ULProgramNext->setEnabled(false);
  bt_ULProgramCancel->setEnabled(false);
  bt_PowerCycle->setVisible(static_cast<bool>(powerCycle_));
  // Set before exec() so that Esc and the window's close button, which both end in reject(), do
  // nothing until the dialogue is over.
  running_ = true;
  // The timer has to be started first, since exec() blocks; it fires inside exec()'s own event
  // loop.
  QTimer::singleShot(500, this, [this, dialogue = std::move(dialogue)] {
    worker_.Post(dialogue, [this] {
      running_ = false;
      accept();
    });
  });
  exec();
  // The caller's functions are dropped here, so a later click cannot reach what they captured.
  cancel_ = nullptr;
  powerCycle_ = nullptr;
}

void Tfrm_service::reject() {
  // Only the dialogue ends the window: it closes the port on its way out.
  if (!running_) QDialog::reject();
}

void Tfrm_service::SetStatus(const std::string& text) {
  OnGui(this, [this, text] { st_ULProgram->setText(QString::fromStdString(text)); });
}

void Tfrm_service::SetProgress(int percent) {
  OnGui(this, [this, percent] {
    // A negative percent hides the bar: -1 hides it, 40 shows it at 40.
    pb_ULProgram->setVisible(percent >= 0);
    if (percent >= 0) pb_ULProgram->setValue(percent);
  });
}

void Tfrm_service::EnableNext(bool enabled) {
  OnGui(this, [this, enabled] { bt_ULProgramNext->setEnabled(enabled); });
}

void Tfrm_service::EnableCancel(bool enabled) {
  OnGui(this, [this, enabled] { bt_ULProgramCancel->setEnabled(enabled); });
}

void Tfrm_service::Information(const std::string& text) {
  // Capturing by reference is right only because the call waits: `text` must live until the box is
  // closed. The setters above copy their arguments instead.
  OnGuiAndWait([&] { QMessageBox::information(this, windowTitle(), QString::fromStdString(text)); });
}

void Tfrm_service::Error(const std::string& text) {
  OnGuiAndWait([&] { QMessageBox::critical(this, Tr("Ошибка"), QString::fromStdString(text)); });
}

}  // namespace zr::ui
