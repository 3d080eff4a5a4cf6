// The go-to-menu picker: the menu to go to, and whether to switch the profile and the
// language on the way, as the seven digits of the action's argument.
#pragma once

#include <QDialog>

#include "model/action.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zr::ui {

class Tfrm_gotomenu : public QDialog {
 public:
  explicit Tfrm_gotomenu(QWidget* parent = nullptr);
  // Loads the action's argument, and on OK stores the new one in the action and puts
  // its text into the caller. Digits that are not digits are refused with a ValueError.
  bool Edit(ZR_ACTION& action, QLineEdit* caller);
  // The argument as the dialog shows it now.
  std::string Digits() const;

  QComboBox* cb_menu;
  QCheckBox* chb_profile;
  QComboBox* cb_profile;
  QCheckBox* chb_lang;
  QComboBox* cb_lang;

 private:
  void Load(const ZR_ACTION& action);
  // The switch digits as loaded: a switch left on keeps its own digit.
  char profileSwitch_ = '0';
  char langSwitch_ = '0';
};

}  // namespace zr::ui
