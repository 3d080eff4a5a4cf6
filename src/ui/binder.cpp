/*
 * Ties Qt controls to the fields of a table: a control shows its field's value, and what the user
 * enters goes back to the field, which may refuse it. The bindings sit in one list, and an index
 * from object to list position lets a signal, an event or a command find its binding again.
 * Changes arrive by a user signal or by the focus leaving the control, and both end in
 * CommitBinding, which hands the text to the field and then shows the control afresh from what the
 * field holds. Key presses are judged by the field's type before the control sees them.
 */
#include "binder.h"
#include "i18n/tr.h"

#include <QApplication>

#include <stdexcept>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QTimer>

#include <map>

#include "model/refusal.h"
#include "section_typing.h"

namespace zr::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A key that types a character, rather than moving, deleting or a shortcut.
bool Types(const QString& text) {
  // Keys such as the arrows carry no text; Backspace, Ctrl+A and Delete carry control codes (0x08,
  // 0x01, 0x7F). All of them must reach the control, so they do not count as typing.
  if (text.isEmpty()) return false;
  const char32_t first = text.toUcs4().value(0);
  return first >= 0x20 && first != 0x7F;
}

// "ddmm" reads in the leap year 2000, so that 29 February can be shown and stored.
QDate StoredDate(const std::string& text, const QString& format) {
  if (format == "ddMM") return QDate::fromString(Q(text) + "2000", "ddMMyyyy");
  // Any other format stores a two-digit year, which is put into the 2000s: "131226" becomes "1312"
  // + "20" + "26", read as 13 December 2026.
  return QDate::fromString(Q(text).left(4) + "20" + Q(text).mid(4, 2), "ddMMyyyy");
}

// Whether a key the type did not take is a character it never takes, in a text that it
// refuses as a value; not one that is only out of place or past the typing limit.
bool RefusesCharacter(ZR_TYPE& type, char32_t ch, const std::string& text) {
  // Asked against an empty text, so that neither the position nor the length of what is already
  // typed can be the reason for the refusal.
  if (type.AcceptKey(ch, "")) return false;
  try {
    return !type.IsValid(text);
  } catch (const ValueError&) {
    // A type may refuse a text by throwing instead of returning false; both count as refused.
    return true;
  }
}

}  // namespace

// The accessible name is the caption without its shortcut mark and outer spaces: "&Name " is read
// out as "Name". Call it again after changing the label's text, since the name is a copy.
void NameBy(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  control->setAccessibleName(label->text().remove('&').trimmed());
}

// The tooltip and the screen reader's description are kept the same; an empty hint clears both.
void SetHint(QWidget* control, const std::string& hint) {
  control->setToolTip(Q(hint));
  control->setAccessibleDescription(Q(hint));
}

Binder::Binder(SpecialEditor special) : special_(std::move(special)) {}

// Signal connections and event filters stay on the controls. The handlers look their binding up on
// each call and do nothing when there is none, so a cleared control is inert until it is bound
// again.
void Binder::Clear() {
  bindings_.clear();
  index_.clear();
  specials_.clear();
}

// The index holds positions, so it stays right as the list grows. Do not keep the returned pointer
// across a Clear.
Binder::Binding* Binder::Find(const QObject* object) {
  auto it = index_.find(object);
  return it == index_.end() ? nullptr : &bindings_[it->second];
}

// A missing key is a mistake in the editor's code, not in the user's data, so it throws with the
// table and key named instead of returning null.
ZR_RECORD* BoundField(ZR_TABLE& table, const std::string& key) {
  ZR_RECORD* field = table.FindField(key);
  if (!field) throw std::logic_error("an editor binds " + table.name + "." + key + ", which the table does not have");
  return field;
}

// The control is indexed apart from the widgets because a radio group is no widget: its signals
// come from the group, its key and focus events from the buttons, and both must lead to one
// binding. The value is shown last, once the binding can be found.
void Binder::Add(Binding binding, const std::vector<QWidget*>& widgets) {
  if (!binding.field) throw std::logic_error("an editor binds a control to no field");
  const size_t at = bindings_.size();
  bindings_.push_back(std::move(binding));
  Binding& added = bindings_.back();
  index_[added.control] = at;
  for (QWidget* widget : widgets) {
    // A caption the editor left empty is the field's own; once filled it names the control,
    // so that showing the next table does not search the labels again.
    const QWidget* parent = widget->parentWidget();
    if (parent && widget->accessibleName().isEmpty()) {
      for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget && label->text().isEmpty()) {
          label->setText(Q(added.field->caption));
          NameBy(label, widget);
        }
      }
    }
    index_[widget] = at;
    widget->installEventFilter(this);
    SetHint(widget, added.field->GetDescription());
    // A picker's typing happens in its own line edit.
    if (added.kind == Kind::Date || added.kind == Kind::Time) {
      if (auto* inner = widget->findChild<QLineEdit*>()) index_[inner] = at;
    }
  }
  ShowBinding(added);
}

void Binder::Edit(QLineEdit* edit, ZR_RECORD* field, unsigned flags) {
  // Written on every bind, so that a line edit reused for another field gets its typing back.
  edit->setReadOnly(flags & kNoTyping);
  Add({.kind = Kind::Edit, .control = edit, .field = field, .flags = flags}, {edit});
}

// The clicked signal comes from the user only, not from setChecked, so showing a value does not
// commit it. The unique connection lets the same box be bound again for each table without
// committing twice per click.
void Binder::Check(QCheckBox* box, ZR_RECORD* field) {
  connect(box, &QCheckBox::clicked, this, &Binder::ChangedByUser, Qt::UniqueConnection);
  Add({.kind = Kind::Check, .control = box, .field = field}, {box});
}

void Binder::Radio(QButtonGroup* group, ZR_RECORD* field) {
  connect(group, &QButtonGroup::idClicked, this, &Binder::ChangedByUser, Qt::UniqueConnection);
  std::vector<QWidget*> buttons;
  for (QAbstractButton* button : group->buttons()) buttons.push_back(button);
  Add({.kind = Kind::Radio, .control = group, .field = field}, buttons);
}

// The field's value is the list index plus `offset`: with offset 1 the first entry stores "1".
// With CommitOn::Leave no signal is connected and the choice is stored when the focus leaves.
void Binder::Choice(QComboBox* list, ZR_RECORD* field, int offset, CommitOn commit) {
  if (commit == CommitOn::Change) {
    connect(list, &QComboBox::activated, this, &Binder::ChangedByUser, Qt::UniqueConnection);
  }
  Add({.kind = Kind::Choice, .control = list, .field = field, .offset = offset, .commit = commit}, {list});
}

void Binder::Date(QDateEdit* picker, ZR_RECORD* field, const QString& format, CommitOn commit) {
  if (commit == CommitOn::Change) {
    // Unlike clicked or activated, dateChanged also fires when the program sets the date;
    // ShowBinding blocks the picker's signals so that showing a value is not taken for the user's
    // change.
    connect(picker, &QDateEdit::dateChanged, this, &Binder::ChangedByUser, Qt::UniqueConnection);
  }
  TypeFromFirstSection(picker);
  Add({.kind = Kind::Date, .control = picker, .field = field, .commit = commit, .format = format}, {picker});
}

// `seconds` may be null; the picker's seconds are then shown as 00 and not stored.
void Binder::Time(QTimeEdit* picker, ZR_RECORD* field, ZR_RECORD* seconds, CommitOn commit) {
  if (commit == CommitOn::Change) {
    connect(picker, &QTimeEdit::timeChanged, this, &Binder::ChangedByUser, Qt::UniqueConnection);
  }
  TypeFromFirstSection(picker);
  Add({.kind = Kind::Time, .control = picker, .field = field, .seconds = seconds, .commit = commit}, {picker});
}

// Only links the button to the line edit. The edit needs a binding of its own, or a click does
// nothing.
void Binder::Special(QAbstractButton* button, QLineEdit* edit) {
  specials_[button] = edit;
  SetHint(button, Tr("Редактор спец. комбинаций"));
  button->setAccessibleName(Tr("Редактор спец. комбинаций"));
  connect(button, &QAbstractButton::clicked, this, &Binder::SpecialClicked, Qt::UniqueConnection);
}

void Binder::Action(QComboBox* kinds, QLineEdit* parameter, QAbstractButton* button, ZR_RECORD* field) {
  connect(kinds, &QComboBox::activated, this, &Binder::ChangedByUser, Qt::UniqueConnection);
  specials_[button] = parameter;
  connect(button, &QAbstractButton::clicked, this, &Binder::SpecialClicked, Qt::UniqueConnection);
  // Two bindings share the field, and the parameter has to come first. Adding the kind shows it at
  // once, which lays out the parameter and gives it the hint of the action's kind; added
  // afterwards, the parameter would get the field's general description over that hint.
  Add({.kind = Kind::ActionParameter, .control = parameter, .field = field}, {parameter});
  Add({.kind = Kind::ActionKind,
       .control = kinds,
       .field = field,
       .commit = CommitOn::Change,
       .parameter = parameter,
       .button = button},
      {kinds});
}

// Fits the parameter and its button to the kind now held by the field, so it runs after the field
// has changed. The field's type must be a ZR_ACTION, as the cast is not checked.
void Binder::LayOutAction(const Binding& kind) {
  auto& action = static_cast<ZR_ACTION&>(*kind.field->type);
  QLineEdit* parameter = kind.parameter;
  QAbstractButton* button = kind.button;
  SetHint(static_cast<QWidget*>(kind.control), action.GetDescription());
  const bool none = !action.argument;
  parameter->setEnabled(!none);
  parameter->setVisible(!none);
  if (none) {
    // Emptied as well as hidden, so that the text of the previous kind does not come back with the
    // next one.
    parameter->clear();
    SetHint(parameter, "");
    button->setEnabled(false);
    button->hide();
    return;
  }
  const bool menu = ToMenu(*kind.field);
  parameter->setText(QString::fromStdString(action.GetActionText()));
  parameter->setReadOnly(menu);
  // Three layouts follow: a menu target is read-only with a "..." button, an argument that admits
  // any entry can be typed or built with "*#", and any other argument is typed with no button.
  const bool special = menu || action.argument->entries.admitsAny();
  button->setEnabled(special);
  button->setVisible(special);
  button->setText(menu ? "..." : "*#");
  const std::string buttonHint = menu ? Tr("Выбрать меню") : Tr("Редактор спец. комбинаций");
  SetHint(button, buttonHint);
  button->setAccessibleName(QString::fromStdString(buttonHint));
  SetHint(parameter, menu ? Tr("Двойной щелчок - выбрать меню") : action.GetKindHint());
}

void Binder::PickMenu(QLineEdit* parameter) {
  Binding* binding = Find(parameter);
  if (!binding || !pickMenu || !ToMenu(*binding->field)) return;
  auto& action = static_cast<ZR_ACTION&>(*binding->field->type);
  binding->field->Track([&] { return pickMenu(action, parameter); });
  // Showing the kind's binding refreshes the parameter too, through LayOutAction, so the parameter
  // needs no call of its own.
  for (Binding& kind : bindings_) {
    if (kind.kind == Kind::ActionKind && kind.parameter == parameter) ShowBinding(kind);
  }
  if (committed) committed();
}

void Binder::BindByCode(QWidget* root, ZR_TABLE& table) {
  std::map<std::string, ZR_RECORD*> byCode;
  for (const auto& field : table.fields) byCode[field->fieldCode] = field.get();
  // The object name carries the control's kind and the field code: "ed_12" is the line edit of the
  // field with code 12. Names with anything before or after this pattern are left alone.
  static const QRegularExpression named("^(ed|rg|bt|lb)_(\\d+)$");
  std::vector<std::pair<QAbstractButton*, QString>> buttons;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    const QRegularExpressionMatch match = named.match(widget->objectName());
    if (!match.hasMatch()) continue;
    const auto found = byCode.find(match.captured(2).toStdString());
    // A form may have controls for codes this table lacks; they are disabled and left unbound.
    // Setting it both ways enables them again when a later table has the code.
    widget->setEnabled(found != byCode.end());
    if (found == byCode.end()) continue;
    ZR_RECORD* field = found->second;
    const QString kind = match.captured(1);
    if (kind == "lb") {
      auto* label = static_cast<QLabel*>(widget);
      label->setText(Q(field->caption));
      // Add fills in only empty captions, while this text is replaced on every call, so the name
      // of the control has to be renewed here.
      if (label->buddy()) NameBy(label, label->buddy());
    } else if (kind == "ed") {
      Edit(static_cast<QLineEdit*>(widget), field, field->key == "AdminModeCode" ? kEmptyMark : kPlainEdit);
    } else if (kind == "rg") {
      auto* box = static_cast<QGroupBox*>(widget);
      box->setTitle(Q(field->caption));
      box->setAccessibleName(box->title().trimmed());
      if (auto* group = box->findChild<QButtonGroup*>()) Radio(group, field);
    } else {
      buttons.push_back({static_cast<QAbstractButton*>(widget), "ed_" + match.captured(2)});
    }
  }
  for (const auto& [button, editName] : buttons) {
    if (auto* edit = root->findChild<QLineEdit*>(editName)) Special(button, edit);
  }
}

// Gives the control's state in the form the field takes. With offset 1, list index 2 gives "3";
// 09:05 gives "0905", its seconds being stored apart. A list or radio group with nothing chosen
// gives an empty text.
std::string Binder::TextOf(const Binding& binding) const {
  switch (binding.kind) {
    case Kind::Edit:
      return static_cast<QLineEdit*>(binding.control)->text().toStdString();
    case Kind::Check:
      return static_cast<QCheckBox*>(binding.control)->isChecked() ? "1" : "0";
    case Kind::Radio: {
      const int id = static_cast<QButtonGroup*>(binding.control)->checkedId();
      return id < 0 ? std::string() : std::to_string(id);
    }
    case Kind::Choice: {
      const int index = static_cast<QComboBox*>(binding.control)->currentIndex();
      return index < 0 ? std::string() : std::to_string(index + binding.offset);
    }
    case Kind::Date:
      return static_cast<QDateEdit*>(binding.control)->date().toString(binding.format).toStdString();
    case Kind::Time:
      return static_cast<QTimeEdit*>(binding.control)->time().toString("HHmm").toStdString();
    case Kind::ActionParameter:
      return static_cast<QLineEdit*>(binding.control)->text().toStdString();
    case Kind::ActionKind:
      return std::to_string(static_cast<QComboBox*>(binding.control)->currentIndex());
  }
  return {};
}

void Binder::ShowBinding(Binding& binding) {
  const QSignalBlocker quiet(binding.control);
  ZR_RECORD& field = *binding.field;
  switch (binding.kind) {
    case Kind::Edit:
      static_cast<QLineEdit*>(binding.control)->setText(Q(field.GetDisplayText()));
      break;
    case Kind::Check:
      static_cast<QCheckBox*>(binding.control)->setChecked(field.GetValueInt() != 0);
      break;
    case Kind::Radio: {
      auto* group = static_cast<QButtonGroup*>(binding.control);
      if (QAbstractButton* button = group->button(field.GetValueInt())) {
        // Blocking the group does not silence the button's own signals.
        const QSignalBlocker quietButton(button);
        button->setChecked(true);
      }
      break;
    }
    case Kind::Choice:
      // The reverse of TextOf: value 3 with offset 1 selects index 2. A value one below the offset
      // gives -1, which selects no entry.
      static_cast<QComboBox*>(binding.control)->setCurrentIndex(field.GetValueInt() - binding.offset);
      break;
    case Kind::Date:
      static_cast<QDateEdit*>(binding.control)->setDate(StoredDate(field.GetValue(), binding.format));
      break;
    case Kind::ActionKind:
      static_cast<QComboBox*>(binding.control)->setCurrentIndex(field.GetValueInt());
      LayOutAction(binding);
      break;
    case Kind::ActionParameter:
      // With no argument there is nothing to show here; LayOutAction empties and hides the edit
      // when the kind is shown.
      if (field.type->Kind() == TypeKind::Action && static_cast<ZR_ACTION&>(*field.type).argument) {
        static_cast<QLineEdit*>(binding.control)
            ->setText(QString::fromStdString(static_cast<ZR_ACTION&>(*field.type).GetActionText()));
      }
      break;
    case Kind::Time: {
      // A one-digit value is padded to fit the format: "0930" with seconds "5" reads as 093005,
      // that is 09:30:05.
      const QString seconds = binding.seconds ? Q(binding.seconds->GetValue()).rightJustified(2, '0') : "00";
      static_cast<QTimeEdit*>(binding.control)->setTime(QTime::fromString(Q(field.GetValue()) + seconds, "HHmmss"));
      break;
    }
  }
}

// Finds controls out of step with their fields by reading each one, showing its field again and
// reading it once more. This also puts the control right, so a second call no longer reports it.
std::vector<std::string> Binder::ShownDifferently() {
  std::vector<std::string> keys;
  for (Binding& binding : bindings_) {
    // The window's focus stays with a control while a box or another window is in front.
    const auto* widget = qobject_cast<const QWidget*>(binding.control);
    const QWidget* focus = widget ? widget->window()->focusWidget() : nullptr;
    // The focused control may hold typing that is not committed yet, and showing the field would
    // wipe it. The ancestor test covers a picker whose inner line edit has the focus.
    if (focus && (widget == focus || widget->isAncestorOf(focus))) continue;
    const std::string shown = TextOf(binding);
    ShowBinding(binding);
    if (const std::string held = TextOf(binding); held != shown) {
      keys.push_back(binding.field->key + ": shown '" + shown + "', holds '" + held + "'");
    }
  }
  return keys;
}

QWidget* Binder::ControlOf(const ZR_RECORD* field) const {
  for (const Binding& binding : bindings_) {
    // An action's parameter shares its field with the list of kinds and stands before it in the
    // list; the list of kinds is the control wanted.
    if (binding.field != field || binding.kind == Kind::ActionParameter) continue;
    if (binding.kind == Kind::Radio) {
      auto* group = static_cast<QButtonGroup*>(binding.control);
      // A group is no widget, so its checked button stands for it, else the first one; null when
      // the group has no buttons.
      return group->checkedButton() ? group->checkedButton() : group->buttons().value(0);
    }
    return static_cast<QWidget*>(binding.control);
  }
  return nullptr;
}

void Binder::Show(QWidget* control) {
  if (Binding* binding = Find(control)) ShowBinding(*binding);
}

// Returns whether the field took the value. Either way the control ends up showing what the field
// holds, and `committed` is called, also after a refusal. `focus` is the widget to return to when
// refused; null leaves the focus alone.
bool Binder::CommitBinding(Binding& bound, QWidget* focus) {
  // A commit that arrives while another is running, as from the event loop of a message box,
  // stores nothing and counts as taken.
  if (committing_) return true;
  committing_ = true;
  // The field's message box runs an event loop; work on a copy of the binding.
  Binding binding = bound;
  bool taken;
  switch (binding.kind) {
    case Kind::ActionKind: {
      const int index = static_cast<QComboBox*>(binding.control)->currentIndex();
      // Choosing the kind already held counts as taken without setting the field again.
      taken = index == binding.field->GetValueInt() || binding.field->SetValueInt(index);
      break;
    }
    case Kind::ActionParameter:
      // A go-to-menu parameter changes through the picker only.
      taken = ToMenu(*binding.field) || binding.field->SetValueText(TextOf(binding));
      break;
    default:
      taken = binding.field->SetValue(TextOf(binding));
  }
  // The seconds go to a field of their own, and only once the hours and minutes were taken.
  if (taken && binding.kind == Kind::Time && binding.seconds) {
    const auto* picker = static_cast<QTimeEdit*>(binding.control);
    taken = binding.seconds->SetValue(picker->time().toString("ss").toStdString());
  }
  // Looked up anew, since the bindings may have been cleared or replaced while a message was open.
  if (Binding* still = Find(binding.control)) ShowBinding(*still);
  committing_ = false;
  // Back into the refused control, its window active again after the message box, with
  // its text selected so that what the user types next replaces it: a correction typed
  // into a control without the focus would never be handed to the field.
  if (!taken && focus) {
    // Put off until the event loop runs again, so that the focus change in progress finishes first
    // and does not undo this one. With `focus` as the context, the call is dropped if that widget
    // is destroyed meanwhile.
    QTimer::singleShot(0, focus, [focus] {
      focus->activateWindow();
      focus->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
    });
  }
  if (committed) committed();
  return taken;
}

// A control without a binding has nothing to refuse and counts as committed.
bool Binder::Commit(QWidget* control) {
  Binding* binding = Find(control);
  return !binding || CommitBinding(*binding, control);
}

// For commands that need the typing in progress stored first: false means that the field refused
// it.
bool Binder::CommitFocused() {
  QWidget* focus = QApplication::focusWidget();
  return !focus || Commit(focus);
}

void Binder::ChangedByUser() {
  QObject* control = sender();
  Binding* binding = Find(control);
  if (!binding) return;
  QWidget* focus = qobject_cast<QWidget*>(control);
  // Only a button group is a sender that is no widget; the button just chosen stands for it.
  if (!focus) focus = static_cast<QButtonGroup*>(control)->checkedButton();
  // Read before the commit, after which `binding` may no longer be valid.
  QLineEdit* parameter = binding->parameter;
  // After a new kind is taken the user goes on to its parameter, unless that kind has none and
  // LayOutAction has hidden it.
  if (CommitBinding(*binding, focus) && parameter && parameter->isVisibleTo(parameter->parentWidget()) &&
      parameter->isEnabled()) {
    parameter->setFocus();
  }
}

void Binder::SpecialClicked() {
  auto it = specials_.find(sender());
  if (it == specials_.end()) return;
  QLineEdit* edit = it->second;
  Binding* binding = Find(edit);
  if (!binding) return;
  if (binding->kind == Kind::ActionParameter && ToMenu(*binding->field)) return PickMenu(edit);
  // Through the type: a code's own editor, or an action's argument.
  const ZR_TYPE* type = binding->field->type.get();
  // The argument is null for a kind without a parameter, which the next check catches.
  if (type->Kind() == TypeKind::Action) type = static_cast<const ZR_ACTION*>(type)->argument.get();
  if (!type || type->editor != EditorDialog::SpecialCombination) return;
  // The edited text takes the same way as typed text, through Commit, so the field can still
  // refuse it.
  if (special_ && special_(*binding->field->type, edit)) Commit(edit);
}

// True swallows the key. One refused character stops the whole text of the key press.
bool Binder::FilterKey(const Binding& binding, QObject* watched, const QString& text) {
  // A list is chosen from, never typed into.
  if (binding.kind == Kind::Choice || binding.kind == Kind::ActionKind) return true;
  if ((binding.kind != Kind::Edit && binding.kind != Kind::ActionParameter) || watched != binding.control) {
    return false;
  }
  // The character replaces the selection, so the type judges the text without it.
  auto* edit = static_cast<QLineEdit*>(binding.control);
  QString current = edit->text();
  // With "23" selected in "1234", the type is asked whether the character may follow "14".
  if (edit->hasSelectedText()) current.remove(edit->selectionStart(), edit->selectedText().size());
  for (char32_t ch : text.toUcs4()) {
    if (binding.field->type->AcceptKey(ch, current.toStdString())) continue;
    // A character no value may hold ("100,101" in a number group) is refused with the
    // field's message: dropped quietly, the rest would be stored as another value.
    if (binding.kind == Kind::Edit) {
      QString typed = edit->text();
      // Builds the text as it would read with the character in: "," typed over the "23" of "1234"
      // gives first "1,234", then "1,4" once the two selected characters behind it are removed.
      typed.insert(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(), QString::fromUcs4(&ch, 1));
      if (edit->hasSelectedText()) typed.remove(edit->selectionStart() + 1, edit->selectedText().size());
      if (RefusesCharacter(*binding.field->type, ch, typed.toStdString())) binding.field->SetValue(typed.toStdString());
    }
    return true;
  }
  return false;
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
  Binding* binding = Find(watched);
  if (!binding) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      // Keys that type nothing pass through, so moving, deleting and shortcuts keep working even
      // in lists and read-only edits.
      return Types(text) && FilterKey(*binding, watched, text);
    }
    case QEvent::MouseButtonDblClick:
      if (binding->kind == Kind::ActionParameter) PickMenu(static_cast<QLineEdit*>(binding->control));
      return false;
    case QEvent::FocusIn:
      if (binding->kind == Kind::Edit && (binding->flags & kEmptyMark)) {
        auto* edit = static_cast<QLineEdit*>(binding->control);
        // A shown "-" is cleared on entry, so that the user's typing does not land beside it.
        if (edit->text() == "-") edit->clear();
      }
      return false;
    case QEvent::FocusOut: {
      // A menu or another window taking the focus is not leaving the control; commands
      // commit the focused control themselves.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
      // Controls with CommitOn::Change have already stored their value through their signal.
      if (binding->commit == CommitOn::Leave) CommitBinding(*binding, static_cast<QWidget*>(watched));
      return false;
    }
    default:
      return false;
  }
}

}  // namespace zr::ui
