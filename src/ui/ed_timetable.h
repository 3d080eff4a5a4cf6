// One timetable: its profiles by day, night and holiday, the working hours of each day
// of the week, and ten holidays with their start menus.
#pragma once

#include "editors.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace zr::ui {

class CopyFrom;

class Ted_timetable : public TZR_EDITOR {
 public:
  Ted_timetable(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QTabWidget* pages;
  CopyFrom* copyFrom;
  QLineEdit* ed_desc;
  QComboBox* cb_profiles[3];  // day, night, holiday
  QTimeEdit* dt_start[7];     // the n-th shows day n + 1
  QTimeEdit* dt_end[7];
  // "выходной": no working hours that day (start and end 00:00), so the night profile
  // holds all day.
  QCheckBox* ch_dayOff[7];
  QCheckBox* ch_holiday[10];
  QDateEdit* dt_from[10];
  QDateEdit* dt_to[10];
  QComboBox* cb_menu[10];
  // Enters each holiday in use that runs across the year's end as two.
  QPushButton* bt_splitYearEnd;

 private:
  void SplitHolidays();
  // The split is offered while a holiday in use ends before it starts.
  void ShowSplit();
  void SetDayOff(int n, bool off);
  // The ticks as the fields stand; a day off's pickers are disabled.
  void ShowDaysOff();
};

}  // namespace zr::ui
