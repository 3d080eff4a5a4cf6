/*
 * Holds two small editors for the unit's own tables. The device information is only displayed:
 * each ShowTable copies the field texts into disabled edits. The clock is editable, its two
 * pickers being bound to the date, time and seconds fields. The clock's buttons get captions,
 * hints and places here but no handlers, so whoever holds the editor has to connect them.
 */
#include "ed_unit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "editor_parts.h"
#include "model/schema.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

// Disabled as well as read-only, since a read-only edit would still take the focus.
QLineEdit* ReadOnly(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  edit->setEnabled(false);
  return edit;
}

}  // namespace

Ted_deviceinfo::Ted_deviceinfo(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  auto* form = new QFormLayout(middle);
  ed_model = Labelled(form, QString::fromUtf8(Tr("Код модели устройства ")), ReadOnly(middle));
  ed_soft = Labelled(form, QString::fromUtf8(Tr("Версия ПО")), ReadOnly(middle));
  ed_config = Labelled(form, QString::fromUtf8(Tr("Код конфигурации")), ReadOnly(middle));
  ed_free = Labelled(form, QString::fromUtf8(Tr("Объем свободного места в памяти, мин")), ReadOnly(middle));
}

void Ted_deviceinfo::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  const std::pair<QLineEdit*, const char*> shown[] = {
      {ed_model, "ModelCode"}, {ed_soft, "SoftVer"}, {ed_config, "ConfigID"}, {ed_free, "FreeSpaceBytes"}};
  // A missing field clears the text and hint, so nothing of a table shown earlier remains.
  for (const auto& [edit, key] : shown) {
    const ZR_RECORD* field = table.FindField(key);
    edit->setText(field ? QString::fromStdString(field->GetDisplayText()) : QString());
    SetHint(edit, field ? field->GetDescription() : std::string());
  }
  // Must follow the loop, whose text for ed_free it replaces with minutes; the byte count moves to
  // the hint. A table of another class keeps the plain field text.
  if (const auto* info = dynamic_cast<const ZR_TABLE_DEVICEINFO*>(&table)) {
    const ZR_RECORD* bytes = table.FindField("FreeSpaceBytes");
    ed_free->setText(QString::number(info->FreeMinutes()));
    SetHint(ed_free, bytes->GetDescription() + "; " + bytes->GetDisplayText() + Tr(" байт"));
  }
}

Ted_clock::Ted_clock(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  auto* form = new QFormLayout(middle);
  dt_date = Labelled(form, QString::fromUtf8(Tr("Текущая дата ")), new QDateEdit(middle));
  dt_date->setDisplayFormat("dd.MM.yyyy");
  // The unit keeps two digits of the year.
  dt_date->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
  dt_date->setCalendarPopup(true);
  dt_time = Labelled(form, QString::fromUtf8(Tr("Текущее время ")), new QTimeEdit(middle));
  dt_time->setDisplayFormat("HH:mm:ss");
  bt_read = new QPushButton(Tr("Прочитать из устройства"), bottom);
  bt_write = new QPushButton(Tr("Записать в устройство"), bottom);
  bt_now = new QPushButton(Tr("Установить время компьютера"), bottom);
  SetHint(bt_read, Tr("Прочитать часы устройства в эту таблицу"));
  SetHint(bt_write, Tr("Установить часы устройства по этой таблице"));
  SetHint(bt_now, Tr("Поставить в таблицу дату и время компьютера и записать их в устройство"));
  auto* buttons = new QHBoxLayout(bottom);
  buttons->addWidget(bt_now);
  buttons->addStretch();
  buttons->addWidget(bt_read);
  buttons->addWidget(bt_write);
}

void Ted_clock::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  // 5 March 2024 is "050324" in this format; the picker's range of 2000 to 2099 leaves one century
  // for the two digits.
  binder.Date(dt_date, BoundField(table, "Date"), "ddMMyy", CommitOn::Change);
  // One picker serves two fields, as the seconds are stored apart from the time.
  binder.Time(dt_time, BoundField(table, "Time"), BoundField(table, "Seconds"), CommitOn::Change);
}

}  // namespace zr::ui
