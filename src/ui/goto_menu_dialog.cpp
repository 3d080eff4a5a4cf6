/*
 * Edits a seven-character argument through a modal dialog. Edit has Load split the argument over
 * the widgets, runs the dialog and, on OK, stores what Digits builds back from them. Characters
 * 0-1 are the menu index, 2 the profile switch, 3-4 the profile index, 5 the language switch and 6
 * the language from 1 to 3. Load and Digits must agree on this layout.
 */
#include "goto_menu_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "model/refusal.h"
#include "i18n/tr.h"
#include "ok_cancel.h"

namespace zr::ui {

namespace {

void Fill(QComboBox* box, const ZR_TABLE* root, const char* listName) {
  box->clear();
  const ZR_RECORD* field = root ? root->FindField(listName) : nullptr;
  const ZR_TABLE* list = field ? AsTable(*field) : nullptr;
  if (!list) return;
  std::vector<ListItem> items;
  list->FillList(items);
  for (const ListItem& item : items) box->addItem(QString::fromStdString(item.text));
}

int Number(const std::string& digits) {
  for (char c : digits) {
    if (c < '0' || c > '9') throw ValueError(NotAnIntegerMessage(digits));
  }
  return std::stoi(digits);
}

std::string TwoDigits(int n) { return std::string{char('0' + n / 10 % 10), char('0' + n % 10)}; }

}  // namespace

Tfrm_gotomenu::Tfrm_gotomenu(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Перейти к другому меню"));
  cb_menu = new QComboBox(this);
  chb_profile = new QCheckBox(Tr("сменить профиль на "), this);
  cb_profile = new QComboBox(this);
  chb_lang = new QCheckBox(Tr("сменить язык на"), this);
  cb_lang = new QComboBox(this);
  cb_lang->addItems({Tr("Язык 1"), Tr("Язык 2"), Tr("Язык 3")});
  connect(chb_profile, &QCheckBox::toggled, cb_profile, &QWidget::setEnabled);
  connect(chb_lang, &QCheckBox::toggled, cb_lang, &QWidget::setEnabled);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(Tr("перейти к меню"), this), 0, 0);
  layout->addWidget(cb_menu, 0, 1);
  layout->addWidget(chb_profile, 1, 0);
  layout->addWidget(cb_profile, 1, 1);
  layout->addWidget(chb_lang, 2, 0);
  layout->addWidget(cb_lang, 2, 1);
  layout->addWidget(OkCancel(this, Tr("Отмена")), 3, 0, 1, 2);
  setMinimumWidth(420);
}

void Tfrm_gotomenu::Load(const ZR_ACTION& action) {
  std::string a = action.argument ? action.argument->GetValue() : std::string();
  // A short or missing argument is filled with zeros and a long one is cut, so each substr below
  // is in range: "05" becomes "0500000".
  a.resize(7, '0');
  const ZR_TABLE* root = action.record && action.record->table ? action.record->table->Root() : nullptr;
  const int menu = Number(a.substr(0, 2));
  const int profile = Number(a.substr(3, 2));
  const int language = Number(a.substr(6, 1));
  // The result is dropped: the call only refuses a switch character that is not a digit, before
  // any widget is changed.
  Number(a.substr(2, 1) + a.substr(5, 1));
  Fill(cb_menu, root, "MENUS");
  Fill(cb_profile, root, "PROFILES");
  cb_menu->setCurrentIndex(menu < cb_menu->count() ? menu : -1);
  cb_profile->setCurrentIndex(profile < cb_profile->count() ? profile : -1);
  // Language 2 selects index 1, and Digits adds the 1 back. A value outside 1 to 3 selects
  // nothing, which Digits writes as 1.
  cb_lang->setCurrentIndex(language >= 1 && language <= 3 ? language - 1 : -1);
  profileSwitch_ = a[2];
  langSwitch_ = a[5];
  chb_profile->setChecked(a[2] != '0');
  chb_lang->setChecked(a[5] != '0');
  // The toggled signal comes only with a change, so a box that was already unchecked would not
  // disable its list.
  cb_profile->setEnabled(chb_profile->isChecked());
  cb_lang->setEnabled(chb_lang->isChecked());
}

// Menu index 4, a profile switch newly turned on, profile index 12, the language switch off and
// the third language give "0411203".
std::string Tfrm_gotomenu::Digits() const {
  auto on = [](const QCheckBox* box, char loaded) { return box->isChecked() ? (loaded != '0' ? loaded : '1') : '0'; };
  return TwoDigits(std::max(cb_menu->currentIndex(), 0)) + on(chb_profile, profileSwitch_) +
         TwoDigits(std::max(cb_profile->currentIndex(), 0)) + on(chb_lang, langSwitch_) +
         char('0' + std::max(cb_lang->currentIndex(), 0) + 1);
}

bool Tfrm_gotomenu::Edit(ZR_ACTION& action, QLineEdit* caller) {
  Load(action);
  if (exec() != QDialog::Accepted) return false;
  action.SetValueText(Digits());
  if (caller) {
    caller->setText(QString::fromStdString(action.GetActionText()));
    caller->setFocus();
  }
  return true;
}

}  // namespace zr::ui
