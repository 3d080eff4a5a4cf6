/*
 * Lays out one timetable on three pages and ties the controls to the table's fields through the
 * binder. The constructor builds the controls once; ShowTable binds them to a table and then works
 * out the day-off ticks and whether the year-end split is offered. Ticking a day off or splitting
 * a holiday changes the table through the model's functions, after which the affected controls are
 * shown again from their fields. Weekday fields count from 1 and holiday fields from 0, while the
 * control arrays count from 0.
 */
#include "ed_timetable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "copy_from.h"
#include "editor_parts.h"
#include "model/base.h"
#include "model/call_rules.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

// Monday first: index n goes with day n + 1 in the field keys, so Sunday, at index 6, uses
// DayStart[7] and DayEnd[7].
constexpr const char* kDays[] = {TrLater("Понедельник"), TrLater("Вторник"), TrLater("Среда"), TrLater("Четверг"), TrLater("Пятница"), TrLater("Суббота"), TrLater("Воскресенье")};

// One year for both ends of a holiday also makes two pickers comparable by day and month alone,
// which ShowSplit relies on.
QDateEdit* DayAndMonth(QWidget* parent) {
  auto* picker = new QDateEdit(parent);
  picker->setDisplayFormat("dd.MM");
  // Day and month only, read in the leap year 2000 so that 29 February exists.
  picker->setDateRange(QDate(2000, 1, 1), QDate(2000, 12, 31));
  return picker;
}

}  // namespace

Ted_timetable::Ted_timetable(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  copyFrom = AddCopyFrom(this, header, context, 10, Tr("расписания"));

  pages = new QTabWidget(middle);
  (new QVBoxLayout(middle))->addWidget(pages);

  auto* main = new QWidget(pages);
  auto* mainForm = new QFormLayout(main);
  ed_desc = Labelled(mainForm, {}, new QLineEdit(main));
  const char* profiles[] = {Tr("Дневной профиль"), Tr("Ночной профиль"), Tr("Профиль выходного дня")};
  for (int i = 0; i < 3; ++i) cb_profiles[i] = Labelled(mainForm, profiles[i], TableList(main));
  pages->addTab(main, Tr("Основные"));

  auto* hours = new QWidget(pages);
  auto* hoursLayout = new QHBoxLayout(hours);
  const char* panels[] = {Tr("Время начала рабочего дня"), Tr("Время конца рабочего дня")};
  for (int side = 0; side < 2; ++side) {
    auto* panel = new QGroupBox(panels[side], hours);
    auto* form = new QFormLayout(panel);
    for (int n = 0; n < 7; ++n) {
      auto* picker = Labelled(form, Tr(kDays[n]), new QTimeEdit(panel));
      picker->setDisplayFormat("HH:mm");
      (side == 0 ? dt_start : dt_end)[n] = picker;
      // Typed hours of 00:00 to 00:00 are a day off too (the binder has taken them by now).
      connect(picker, &QTimeEdit::editingFinished, this, [this] { ShowDaysOff(); });
    }
    hoursLayout->addWidget(panel, 0, Qt::AlignTop);
  }
  // Built after the hour pickers, because each tick takes its minimum height from dt_start[n].
  auto* offPanel = new QGroupBox(Tr("Выходной"), hours);
  offPanel->setToolTip(Tr("Весь день действует ночной профиль (начало и конец рабочего дня 00:00)"));
  auto* offLayout = new QFormLayout(offPanel);
  for (int n = 0; n < 7; ++n) {
    ch_dayOff[n] = new QCheckBox(Tr("выходной"), offPanel);
    // Row by row beside the day's pickers.
    ch_dayOff[n]->setMinimumHeight(dt_start[n]->sizeHint().height());
    ch_dayOff[n]->setAccessibleName(QString(Tr("Выходной: ")) + Tr(kDays[n]));
    SetHint(ch_dayOff[n], Tr("Весь день действует ночной профиль (начало и конец рабочего дня 00:00)"));
    offLayout->addRow(ch_dayOff[n]);
    // Connected to clicked, which setChecked does not emit, so ShowDaysOff can refresh the ticks
    // without writing to the table.
    connect(ch_dayOff[n], &QCheckBox::clicked, this, [this, n](bool off) { SetDayOff(n, off); });
  }
  hoursLayout->addWidget(offPanel, 0, Qt::AlignTop);
  pages->addTab(hours, Tr("Режим работы"));

  auto* holidays = new QWidget(pages);
  auto* grid = new QGridLayout(holidays);
  // The menu column says what it chooses; the others say it in each row.
  auto* menuCaption = new QLabel(Tr("Стартовое меню"), holidays);
  grid->addWidget(menuCaption, 0, 5);
  for (int h = 0; h < 10; ++h) {
    ch_holiday[h] = new QCheckBox(QString(Tr("Праздник[%1]")).arg(h), holidays);
    auto* from = new QLabel(Tr("с"), holidays);
    dt_from[h] = DayAndMonth(holidays);
    NameBy(from, dt_from[h]);
    auto* to = new QLabel(Tr("по"), holidays);
    dt_to[h] = DayAndMonth(holidays);
    NameBy(to, dt_to[h]);
    // Ten rows of "с" and "по": each date is named with its holiday.
    dt_from[h]->setAccessibleName(ch_holiday[h]->text() + " " + Tr("с"));
    dt_to[h]->setAccessibleName(ch_holiday[h]->text() + " " + Tr("по"));
    cb_menu[h] = TableList(holidays);
    cb_menu[h]->setAccessibleName(QString(Tr("Меню праздника[%1]")).arg(h));
    int column = 0;
    // The list order is the column order, 0 to 5, which puts cb_menu under its caption. That
    // caption has row 0, so holiday 9 sits in row 10, just above the split button.
    for (QWidget* widget : std::initializer_list<QWidget*>{ch_holiday[h], from, dt_from[h], to, dt_to[h], cb_menu[h]}) {
      grid->addWidget(widget, h + 1, column++);
    }
    connect(ch_holiday[h], &QCheckBox::toggled, this, [this] { ShowSplit(); });
    connect(dt_from[h], &QDateEdit::dateChanged, this, [this] { ShowSplit(); });
    connect(dt_to[h], &QDateEdit::dateChanged, this, [this] { ShowSplit(); });
  }
  bt_splitYearEnd = new QPushButton(Tr("Разделить через Новый год"), holidays);
  SetHint(bt_splitYearEnd, Tr("Праздник, который кончается раньше, чем начинается (31.12–08.01), ввести двумя: до 31.12 и "
                              "с 01.01 — так его понимает любое устройство"));
  connect(bt_splitYearEnd, &QPushButton::clicked, this, [this] { SplitHolidays(); });
  grid->addWidget(bt_splitYearEnd, 11, 0, 1, 6, Qt::AlignLeft);
  grid->setRowStretch(12, 1);
  pages->addTab(holidays, Tr("Праздники"));
}

void Ted_timetable::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  auto* base = dynamic_cast<ZR_BASE*>(table.Root());
  // A table whose root is not a ZR_BASE gets the inherited part and nothing more, since the
  // profile and menu lists come from the base's own containers.
  if (!base) return;
  const ZR_TABLE& profiles = *base->TopTable("PROFILES");
  const ZR_TABLE& menus = *base->TopTable("MENUS");
  TableLabels* profileLabels = context_.labels(profiles);
  TableLabels* menuLabels = context_.labels(menus);

  binder.Edit(ed_desc, BoundField(table, "Desc"));
  const char* profileKeys[] = {"DayProfile", "NightProfile", "HolidayProfile"};
  for (int i = 0; i < 3; ++i) {
    BindTableList(binder, cb_profiles[i], profileLabels, BoundField(table, profileKeys[i]), CommitOn::Leave);
  }
  for (int n = 0; n < 7; ++n) {
    binder.Time(dt_start[n], BoundField(table, Indexed("DayStart", n + 1)));
    binder.Time(dt_end[n], BoundField(table, Indexed("DayEnd", n + 1)));
  }
  for (int h = 0; h < 10; ++h) {
    binder.Check(ch_holiday[h], BoundField(table, Indexed("UseHoliday", h)));
    // The picker shows dd.MM, but the format given to the binder has no dot: 8 January is 0801.
    binder.Date(dt_from[h], BoundField(table, Indexed("HolidayStart", h)), "ddMM");
    binder.Date(dt_to[h], BoundField(table, Indexed("HolidayEnd", h)), "ddMM");
    BindTableList(binder, cb_menu[h], menuLabels, BoundField(table, Indexed("HolidayMenu", h)), CommitOn::Leave);
  }
  // Last, because ShowSplit reads the holiday controls that the binds above have filled.
  ShowDaysOff();
  ShowSplit();
  copyFrom->Show(table, Entries(*table.Parent()), context_.labels(*table.Parent()));
}

// Both dates carry the year 2000, so 31.12 to 08.01 compares as ending before it starts and
// enables the button, while equal dates do not. Holidays not ticked are left out.
void Ted_timetable::ShowSplit() {
  bool backwards = false;
  for (int h = 0; h < 10; ++h) backwards = backwards || (ch_holiday[h]->isChecked() && dt_to[h]->date() < dt_from[h]->date());
  bt_splitYearEnd->setEnabled(backwards);
}

// Works from the fields, not the controls, so a value still being typed is committed first; if its
// field refuses it, nothing is split. A holiday that cannot be split is reported and the loop goes
// on to the next one.
void Ted_timetable::SplitHolidays() {
  ZR_TABLE* table = this->table();
  if (!table || !binder.CommitFocused()) return;
  for (int h = 0; h < 10; ++h) {
    if (table->FindField(Indexed("UseHoliday", h))->GetValue() != "1" || !HolidayBackwards(*table, h)) continue;
    if (!zr::SplitAcrossYearEnd(*table, h)) {
      context_.showError(Format(Tr("Праздник %1 не разделён: все праздники заняты, освободите один для его части с 01.01"),
                                {std::to_string(h)}));
    }
  }
  // The second part may land in a different row from h, so the ten rows are shown again.
  for (int h = 0; h < 10; ++h) {
    for (QWidget* control : std::initializer_list<QWidget*>{ch_holiday[h], dt_from[h], dt_to[h], cb_menu[h]}) binder.Show(control);
  }
  ShowSplit();
}

// The model changes the table, then the two pickers are shown again from their fields. The zr::
// prefix is needed because this method's own name hides the function in zr.
void Ted_timetable::SetDayOff(int n, bool off) {
  ZR_TABLE* table = this->table();
  if (!table) return;
  zr::SetDayOff(*table, n + 1, off);
  binder.Show(dt_start[n]);
  binder.Show(dt_end[n]);
  ShowDaysOff();
}

// Takes the state from the table rather than the pickers. Without a table the loop does not run
// and the controls stay as they are.
void Ted_timetable::ShowDaysOff() {
  ZR_TABLE* table = this->table();
  for (int n = 0; table && n < 7; ++n) {
    const bool off = DayOff(*table, n + 1);
    ch_dayOff[n]->setChecked(off);
    dt_start[n]->setEnabled(!off);
    dt_end[n]->setEnabled(!off);
  }
}

}  // namespace zr::ui
