/*
 * Builds and binds the editors of a profile and of a menu. The constructors make the pages once,
 * and ShowTable binds the same widgets to whichever table is shown. Actions, timers and error
 * menus are vectors paired with key lists by index, so the order of rows in a constructor must
 * match the order of keys in ShowTable. Both editors offer lists of menus taken from the base's
 * MENUS table, and both can copy from another table of the same container.
 */
#include "ed_schedule.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "copy_from.h"
#include "model/base.h"
#include "model/call_flow.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

const std::vector<std::string>& kProfileErrorMenus = ProfileErrorMenuKeys();
// A menu has the first kMenuErrorMenuCount of the profile's error menus. This copies from the line
// above, so it must stay below it: statics of one file are initialised in the order they are
// written.
const std::vector<std::string> kMenuErrorMenus(kProfileErrorMenus.begin(), kProfileErrorMenus.begin() + kMenuErrorMenuCount);

// Error menu lists; their captions come from the fields when first bound.
void ErrorMenuRows(QFormLayout* form, size_t count, std::vector<QLabel*>& labels, std::vector<QComboBox*>& lists) {
  for (size_t i = 0; i < count; ++i) {
    labels.push_back(new QLabel(form->parentWidget()));
    labels.back()->setWordWrap(true);
    lists.push_back(TableList(form->parentWidget()));
    form->addRow(labels.back(), lists.back());
  }
}

// The i-th edit gets the i-th timer key, so the edits must come in the order of kTimerKeys.
void BindTimers(Binder& binder, const std::vector<QLineEdit*>& edits, ZR_TABLE& table) {
  for (size_t i = 0; i < edits.size(); ++i) binder.Edit(edits[i], BoundField(table, kTimerKeys[i]));
}

// `keys` must be at least as long as `lists`, and the table must have each of the keys, because
// the field found is used at once for its caption.
void BindErrorMenus(Binder& binder, const std::vector<QLabel*>& labels, const std::vector<QComboBox*>& lists,
                    TableLabels* menus, ZR_TABLE& table, const std::vector<std::string>& keys) {
  for (size_t i = 0; i < lists.size(); ++i) {
    ZR_RECORD* field = table.FindField(keys[i]);
    labels[i]->setText(QString::fromStdString(field->caption));
    // This follows setText, so that the list is named by a label that already has its caption.
    NameBy(labels[i], lists[i]);
    BindTableList(binder, lists[i], menus, field, CommitOn::Change);
  }
}

}  // namespace

Ted_profile::Ted_profile(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  copyFrom = AddCopyFrom(this, header, context, 7, Tr("профиля"));
  pages = new QTabWidget(middle);
  (new QVBoxLayout(middle))->addWidget(pages);

  QWidget* main;
  QFormLayout* form = FormPage(pages, Tr("Основные"), &main);
  ed_desc = Labelled(form, {}, new QLineEdit(main));
  cb_topMenu = Labelled(form, {}, TableList(main));
  cb_language = Labelled(form, {}, new QComboBox(main));
  cb_language->addItems({Tr("Язык 1"), Tr("Язык 2"), Tr("Язык 3")});
  ed_rings = Labelled(form, {}, new QLineEdit(main));
  ed_rings->setMaximumWidth(80);
  ed_operator = Labelled(form, {}, new QLineEdit(main));

  // These rows are bound to MenuEventKeys in ShowTable, so the captions must keep the order of
  // those keys.
  events = ActionPage(pages, Tr("Действия по умолчанию"), EventCaptions());
  std::vector<QString> pbx;
  // Ten rows for the commands 0 to 9. ShowTable builds the matching keys with the same numbers.
  for (int c = 0; c < 10; ++c) pbx.push_back(Tr("УАТС ") + QString::number(c));
  commands = ActionPage(pages, Tr("Действия по команде УАТС"), pbx);
  timers = TimerRows(FormPage(pages, Tr("Таймеры")));
  ErrorMenuRows(FormPage(pages, Tr("Обработка ошибок")), kProfileErrorMenus.size(), errorLabels, errorMenus);
}

void Ted_profile::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  auto* base = dynamic_cast<ZR_BASE*>(table.Root());
  // The lists of menus come from the base, so a table whose root is not a base gets none of the
  // bindings below.
  if (!base) return;
  TableLabels* menus = context_.labels(*base->TopTable("MENUS"));
  binder.Edit(ed_desc, BoundField(table, "Desc"));
  BindTableList(binder, cb_topMenu, menus, BoundField(table, "TopMenu"), CommitOn::Change);
  binder.Choice(cb_language, BoundField(table, "Language"), 1, CommitOn::Change);
  // The key as the unit's documents spell it; fields are found without regard to case.
  binder.Edit(ed_rings, BoundField(table, "NringsToPickup"));
  binder.Edit(ed_operator, BoundField(table, "OperNum"));
  BindActions(binder, context_, events, table, MenuEventKeys());
  std::vector<std::string> pbx;
  // Row c gets the key with index c, as its caption was made in the constructor.
  for (int c = 0; c < 10; ++c) pbx.push_back(Indexed("PBXCmdActions", c));
  BindActions(binder, context_, commands, table, pbx);
  BindTimers(binder, timers, table);
  // The same key list set the number of rows in the constructor, so each row has its key.
  BindErrorMenus(binder, errorLabels, errorMenus, menus, table, kProfileErrorMenus);
  // The whole container is listed, the shown table included, because the shared labels fit only
  // the full list of its entries.
  copyFrom->Show(table, Entries(*table.Parent()), context_.labels(*table.Parent()));
}

Ted_menu::Ted_menu(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  // With 0 characters replaced, CopySourceName leaves the source's label as it is.
  copyFrom = AddCopyFrom(this, header, context, 0, "");
  pages = new QTabWidget(middle);
  (new QVBoxLayout(middle))->addWidget(pages);

  QWidget* main;
  QFormLayout* form = FormPage(pages, Tr("Основные"), &main);
  ed_desc = Labelled(form, {}, new QLineEdit(main));
  // Three lists for the languages 1 to 3: messages[0] is bound to MsgLng1, messages[2] to MsgLng3.
  for (int l = 1; l <= 3; ++l) messages.push_back(Labelled(form, QString(Tr("Сообщение - язык %1")).arg(l), TableList(main)));

  events = ActionPage(pages, Tr("Действия"), EventCaptions());

  QWidget* timersPage;
  QFormLayout* timersForm = FormPage(pages, Tr("Таймеры"), &timersPage);
  // ShowTable binds this box to the same key, OvrProfileTimers, through the button group it finds
  // inside.
  rg_timers = RadioGroup(timersPage, "rg_timers", "OvrProfileTimers");
  rg_timers->setTitle(Tr("Использовать таймеры"));
  rg_timers->setAccessibleName(rg_timers->title());
  timersForm->addRow(rg_timers);
  // The timer rows go into the same form as the radio box, so the box stays above them on the
  // page.
  timers = TimerRows(timersForm);

  QWidget* menusPage;
  QFormLayout* menusForm = FormPage(pages, Tr("Обработка ошибок"), &menusPage);
  rg_menus = RadioGroup(menusPage, "rg_menus", "OvrProfileMenus");
  rg_menus->setTitle(Tr("Использовать меню обработки ошибок"));
  rg_menus->setAccessibleName(rg_menus->title());
  menusForm->addRow(rg_menus);
  // Sized by the menu's shorter key list, and ShowTable must bind with that same list.
  ErrorMenuRows(menusForm, kMenuErrorMenus.size(), errorLabels, errorMenus);
}

void Ted_menu::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  auto* base = dynamic_cast<ZR_BASE*>(table.Root());
  if (!base) return;
  // Two sets of labels: the messages are chosen from MSGTABLES, the error menus from MENUS.
  TableLabels* messageLabels = context_.labels(*base->TopTable("MSGTABLES"));
  TableLabels* menus = context_.labels(*base->TopTable("MENUS"));
  binder.Edit(ed_desc, BoundField(table, "Desc"));
  for (int l = 0; l < 3; ++l) {
    BindTableList(binder, messages[l], messageLabels, BoundField(table, "MsgLng" + std::to_string(l + 1)),
                  CommitOn::Change);
  }
  BindActions(binder, context_, events, table, MenuEventKeys());
  binder.Radio(rg_timers->findChild<QButtonGroup*>(), BoundField(table, "OvrProfileTimers"));
  // The timers are bound whatever the radio box above says, so their values can be seen and edited
  // in either state.
  BindTimers(binder, timers, table);
  binder.Radio(rg_menus->findChild<QButtonGroup*>(), BoundField(table, "OvrProfileMenus"));
  // Passing the profile's longer list would bind the same rows, since the menu's keys are its
  // beginning and the loop runs over the rows.
  BindErrorMenus(binder, errorLabels, errorMenus, menus, table, kMenuErrorMenus);
  copyFrom->Show(table, Entries(*table.Parent()), context_.labels(*table.Parent()));
}

}  // namespace zr::ui
