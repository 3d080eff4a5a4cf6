// The binding layer of the table editors. A binding ties one control to one field of
// the shown table: the control shows the field's stored value, and on leaving hands its
// value back to the field, which takes it or refuses it with its own message. Either way
// the control is rewritten from what the field holds, and a refused control gets the
// focus back. Key filters, hints, accessible names and the "*#" button are done here
// once, so that an editor is a layout plus a list of bindings.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/action.h"
#include "model/table.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace zr::ui {

// Edit flags.
enum EditFlag : unsigned {
  kPlainEdit = 0,
  // Entering the edit while it shows "-" (an empty code) empties it for typing.
  kEmptyMark = 1,
  // A file name: typing never changes it, only the editor's buttons do.
  kNoTyping = 2,
};

// When a list or picker hands its value to the field.
enum class CommitOn { Leave, Change };

// Opens the special-combination editor for an edit and its field; true on OK, with the
// edit holding the new text.
using SpecialEditor = std::function<bool(ZR_TYPE& type, QLineEdit* edit)>;
// Opens the go-to-menu picker for a go-to-menu action; true on OK, with the action
// holding the new argument.
using MenuPicker = std::function<bool(ZR_ACTION& action, QLineEdit* edit)>;

// The caption a user reads beside a control names it: the label becomes the control's
// buddy, and the control's accessible name is the label's text.
void NameBy(QLabel* label, QWidget* control);
// The hint of a control: its tool tip and its accessible description.
void SetHint(QWidget* control, const std::string& hint);

// The field of `table` an editor binds to a control. An unknown key is a fault of the
// editor, refused at once (std::logic_error naming the table and the key) rather than
// left to fail when the control is used.
ZR_RECORD* BoundField(ZR_TABLE& table, const std::string& key);

class Binder : public QObject {
 public:
  explicit Binder(SpecialEditor special);

  // Forgets every binding (before rebinding, and when the editor is hidden).
  void Clear();

  void Edit(QLineEdit* edit, ZR_RECORD* field, unsigned flags = kPlainEdit);
  void Check(QCheckBox* box, ZR_RECORD* field);
  // Item i of the group (its id) stands for the value i.
  void Radio(QButtonGroup* group, ZR_RECORD* field);
  // Item i of the list stands for the value i + offset.
  void Choice(QComboBox* list, ZR_RECORD* field, int offset = 0, CommitOn commit = CommitOn::Leave);
  // "ddMM" (day and month, shown in the year 2000) or "ddMMyy".
  void Date(QDateEdit* picker, ZR_RECORD* field, const QString& format, CommitOn commit = CommitOn::Leave);
  // "hhmm" into `field`, and "ss" into `seconds` when there is one.
  void Time(QTimeEdit* picker, ZR_RECORD* field, ZR_RECORD* seconds = nullptr, CommitOn commit = CommitOn::Leave);
  // The "*#" button beside a bound edit.
  void Special(QAbstractButton* button, QLineEdit* edit);
  // An action row: the list of kinds (filled by the caller in the action list's order),
  // the parameter edit and its button. Choosing a kind is taken at once and lays the row
  // out again: no parameter hides the edit and the button; a go-to-menu parameter is
  // chosen with the picker ("..." or a double click), never typed; any other is typed
  // through its type, with "*#" where it admits special entries.
  void Action(QComboBox* kinds, QLineEdit* parameter, QAbstractButton* button, ZR_RECORD* field);

  // Binds the controls below `root` named by field code: edits "ed_NN", radio groups
  // "rg_NN" (a group box holding a QButtonGroup), "*#" buttons "bt_NN" beside "ed_NN",
  // and sets labels "lb_NN" and the group boxes' titles to the field's description.
  void BindByCode(QWidget* root, ZR_TABLE& table);

  // Hands a bound control's value to its field; false when the field refused it.
  bool Commit(QWidget* control);
  // Commits the bound control that has the focus, if any.
  bool CommitFocused();
  // Rewrites a bound control from its field.
  void Show(QWidget* control);
  // The fields whose control (other than the one being typed in) does not show what the
  // field holds, as "KEY: shown 'TEXT', holds 'TEXT'"; each such control is rewritten
  // from its field.
  std::vector<std::string> ShownDifferently();
  // The control bound to `field` (an action's kind list), or none.
  QWidget* ControlOf(const ZR_RECORD* field) const;

  // Called after every commit, taken or refused (the editor's caption may change).
  std::function<void()> committed;
  MenuPicker pickMenu;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Kind { Edit, Check, Radio, Choice, Date, Time, ActionKind, ActionParameter };
  struct Binding {
    Kind kind;
    QObject* control;  // the edit, box, group, list or picker
    ZR_RECORD* field;
    ZR_RECORD* seconds = nullptr;
    unsigned flags = 0;
    int offset = 0;
    CommitOn commit = CommitOn::Leave;
    QString format = {};
    QLineEdit* parameter = nullptr;  // of an action row
    QAbstractButton* button = nullptr;
  };

  Binding* Find(const QObject* object);
  void Add(Binding binding, const std::vector<QWidget*>& widgets);
  std::string TextOf(const Binding& binding) const;
  void ShowBinding(Binding& binding);
  bool CommitBinding(Binding& binding, QWidget* focus);
  bool FilterKey(const Binding& binding, QObject* watched, const QString& text);
  void ChangedByUser();
  void SpecialClicked();
  void LayOutAction(const Binding& kind);
  void PickMenu(QLineEdit* parameter);
  static bool ToMenu(const ZR_RECORD& field) { return field.type->GetName() == "ACTION_TO_MENU"; }

  SpecialEditor special_;
  std::vector<Binding> bindings_;
  std::unordered_map<const QObject*, size_t> index_;  // control or member widget -> binding
  std::unordered_map<const QObject*, QLineEdit*> specials_;  // "*#" button -> its edit
  bool committing_ = false;
};

}  // namespace zr::ui
