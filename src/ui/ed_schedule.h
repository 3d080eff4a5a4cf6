// A profile (what a port does in a part of the day) and a voice menu (what a caller
// hears and what each key does). Their lists of tables take a choice at once.
#pragma once

#include <vector>

#include "editor_parts.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace zr::ui {

class CopyFrom;

class Ted_profile : public TZR_EDITOR {
 public:
  Ted_profile(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QTabWidget* pages;
  CopyFrom* copyFrom;
  QLineEdit* ed_desc;
  QComboBox* cb_topMenu;
  QComboBox* cb_language;
  QLineEdit* ed_rings;
  QLineEdit* ed_operator;
  std::vector<ActionRow> events;   // "Действия по умолчанию"
  std::vector<ActionRow> commands; // "Действия по команде УАТС"
  std::vector<QLineEdit*> timers;
  std::vector<QLabel*> errorLabels;
  std::vector<QComboBox*> errorMenus;
};

class Ted_menu : public TZR_EDITOR {
 public:
  Ted_menu(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QTabWidget* pages;
  CopyFrom* copyFrom;
  QLineEdit* ed_desc;
  std::vector<QComboBox*> messages;  // one per language
  std::vector<ActionRow> events;
  QGroupBox* rg_timers;
  std::vector<QLineEdit*> timers;
  QGroupBox* rg_menus;
  std::vector<QLabel*> errorLabels;
  std::vector<QComboBox*> errorMenus;
};

}  // namespace zr::ui
