// The tables kept beside the base for the unit itself: what it reported about itself
// (read-only), and its clock.
#pragma once

#include "editors.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace zr::ui {

class Ted_deviceinfo : public TZR_EDITOR {
 public:
  Ted_deviceinfo(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QLineEdit* ed_model;
  QLineEdit* ed_soft;
  QLineEdit* ed_config;
  QLineEdit* ed_free;  // minutes, as the device panel shows them; the bytes in the hint
};

class Ted_clock : public TZR_EDITOR {
 public:
  Ted_clock(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QDateEdit* dt_date;
  QTimeEdit* dt_time;
  // The unit's clock into the table, and the table into the unit (while connected).
  QPushButton* bt_read;
  QPushButton* bt_write;
  QPushButton* bt_now;  // the computer's date and time, into the table and the unit
};

}  // namespace zr::ui
