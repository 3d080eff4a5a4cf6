/*
 * Runs a modal dialog that follows the unit's clock and writes a new time once it is confirmed.
 * The pickers, the computer button and the timer hand their events to logic_, and Show() copies
 * its state back into the widgets. Execute() lends the console and the clock table to Tick() for
 * as long as the dialog is open. ReadClock and SetClock go through worker_; a read's answer comes
 * back in the second callback given to Post().
 */
#include "clock_window.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "link_worker.h"
#include "section_typing.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

ClockTime Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(), now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

}  // namespace

Tfrm_clock::Tfrm_clock(LinkWorker& worker, QWidget* parent) : QDialog(parent), worker_(worker) {
  setWindowTitle(Tr("Время и дата"));
  dtDate = new QDateEdit(this);
  dtDate->setDateRange(QDate(2000, 1, 1), QDate(2100, 12, 31));
  dtDate->setDisplayFormat("dd.MM.yyyy");
  dtTime = new QTimeEdit(this);
  dtTime->setDisplayFormat("HH:mm:ss");
  TypeFromFirstSection(dtDate);
  TypeFromFirstSection(dtTime);
  btn_PC = new QPushButton(Tr("По компьютеру"), this);
  btn_Ok = new QPushButton("OK", this);
  btn_Cancel = new QPushButton(Tr("Отмена"), this);
  // Default here and focused by Execute(), so Enter right after opening leaves the unit's time
  // alone.
  btn_Cancel->setDefault(true);
  tmr_Clock = new QTimer(this);
  tmr_Clock->setInterval(1000);
  connect(tmr_Clock, &QTimer::timeout, this, [this] { Tick(); });
  // setDate() in Show() emits dateChanged too. Without updating_, a date just read from the unit
  // would reach logic_ as one typed by hand; the time picker below needs the same test.
  connect(dtDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (updating_) return;
    logic_.EditDate(d.year(), d.month(), d.day());
    Show();
  });
  connect(dtTime, &QTimeEdit::timeChanged, this, [this](const QTime& t) {
    if (updating_) return;
    logic_.EditTime(t.hour(), t.minute(), t.second());
    Show();
  });
  connect(btn_PC, &QPushButton::clicked, this, [this] {
    logic_.FromComputer(Now());
    Show();
  });
  // Ok() comes before accept(), because accept() ends exec() and Execute() then asks
  // logic_.Closing() for the time to write.
  connect(btn_Ok, &QPushButton::clicked, this, [this] {
    tmr_Clock->stop();
    logic_.Ok();
    accept();
  });
  connect(btn_Cancel, &QPushButton::clicked, this, [this] {
    tmr_Clock->stop();
    logic_.Cancel();
    reject();
  });
  auto* form = new QFormLayout();
  form->addRow(Tr("Текущая дата "), dtDate);
  form->addRow(Tr("Текущее время "), dtTime);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(btn_PC);
  buttons->addStretch();
  buttons->addWidget(btn_Ok);
  buttons->addWidget(btn_Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

void Tfrm_clock::Execute(Console& console, ZR_TABLE& clock) {
  console_ = &console;
  clock_ = &clock;
  logic_.Open(Now());
  Show();
  btn_Cancel->setFocus();
  tmr_Clock->start();
  exec();
  tmr_Clock->stop();
  // The close box writes nothing.
  if (result() != QDialog::Accepted) logic_.Cancel();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Also when nothing is written: a read still on the worker ends before the dialog goes.
  const auto time = logic_.Closing();
  // The task holds references to this call's arguments and to the local `time`, so Run() has to
  // finish it before returning.
  worker_.Run([&] {
    if (time) SetClock(console, clock, *time);
  });
  QApplication::restoreOverrideCursor();
  console_ = nullptr;
  clock_ = nullptr;
}

// One read at a time: if the unit takes 3 seconds to answer, the ticks in between are dropped
// instead of queueing up. Once neither date nor time follows the unit, no read is posted.
void Tfrm_clock::Tick() {
  if (reading_ || !console_ || (!logic_.followDate && !logic_.followTime)) return;
  reading_ = true;
  // Shared by both callbacks, since this call returns before either needs it. The pointers travel
  // as local copies because Execute() clears the members.
  auto unit = std::make_shared<std::optional<ClockTime>>();
  Console* console = console_;
  ZR_TABLE* clock = clock_;
  worker_.Post([unit, console, clock] { *unit = ReadClock(*console, *clock); },
               [this, unit] {
                 // Cleared before the visibility test; otherwise a dialog closed during a read
                 // would post no reads when opened again.
                 reading_ = false;
                 if (!isVisible()) return;  // closed meanwhile: the answer is not wanted
                 logic_.Tick(*unit, Now());
                 Show();
               });
}

void Tfrm_clock::Show() {
  updating_ = true;
  dtDate->setDate(QDate(logic_.date.year, logic_.date.month, logic_.date.day));
  dtTime->setTime(QTime(logic_.time.hour, logic_.time.minute, logic_.time.second));
  updating_ = false;
  dtDate->setEnabled(logic_.pickersEnabled);
  dtTime->setEnabled(logic_.pickersEnabled);
  btn_Ok->setEnabled(logic_.okEnabled);
}

}  // namespace zr::ui
