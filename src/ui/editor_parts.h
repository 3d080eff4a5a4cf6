// Pieces the schedule editors (timetable, profile, menu) are laid out from: captioned
// rows, lists of tables, action rows, and the pages the profile and the menu share.
#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QString>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "editors.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace zr::ui {

// A row of `form`: the caption names the control. An empty caption is the bound field's:
// the binder fills it in.
template <typename Control>
Control* Labelled(QFormLayout* form, const QString& caption, Control* control) {
  auto* label = new QLabel(caption, form->parentWidget());
  NameBy(label, control);
  form->addRow(label, control);
  return control;
}

class CopyFrom;

// "Копировать из:" in the editor's header; after a copy the editor shows its table again.
// It is the editor's child of this object name.
inline constexpr const char* kCopyFromName = "copyFrom";
CopyFrom* AddCopyFrom(TZR_EDITOR* editor, QHBoxLayout* header, const EditorContext& context, int replaced,
                      const QString& genitive, std::set<std::string> kept = {});

// A tab of `pages` laid out as a form; `page` gets the tab's widget when asked for.
QFormLayout* FormPage(QTabWidget* pages, const char* caption, QWidget** page = nullptr);

// A drop-down list of a container's tables.
QComboBox* TableList(QWidget* parent);
// Shows `labels` in `list` (shared, so set once) and binds it to `field`.
void BindTableList(Binder& binder, QComboBox* list, TableLabels* labels, ZR_RECORD* field, CommitOn commit);

// The tables of a container, in index order.
std::vector<ZR_TABLE*> Entries(const ZR_TABLE& container);

// "Key[i]".
std::string Indexed(const char* key, int i);

struct ActionRow {
  QComboBox* kinds;
  QLineEdit* parameter;
  QToolButton* button;
};

// A page of action rows, one per caption.
std::vector<ActionRow> ActionPage(QTabWidget* pages, const char* caption, const std::vector<QString>& rows);
// Binds the rows to the fields `keys`, in order.
void BindActions(Binder& binder, const EditorContext& context, const std::vector<ActionRow>& rows, ZR_TABLE& table,
                 const std::vector<std::string>& keys);

// The captions of the caller events of a profile's or menu's actions (MenuEventKeys).
std::vector<QString> EventCaptions();

// The three timers in seconds, as edits named by their captions.
std::vector<QLineEdit*> TimerRows(QFormLayout* form);
inline const std::vector<std::string> kTimerKeys = {"Wait1stDigit", "WaitInterDigit", "WaitForAnswer"};

}  // namespace zr::ui
