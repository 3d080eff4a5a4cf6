/*
 * Keeps one long-lived editor per panel kind in a widget stack and binds the selected table to the
 * matching one. The constructor completes the shared context with lookups into label and
 * action-kind lists owned here, then builds the editors on it. Show releases the previous editor,
 * looks up the next by the table's editorPanel and hands it the table; shown_ stays null while the
 * empty panel is up. FocusField and CommitFocused work through the binder of the shown editor.
 */
#include "editor_area.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

#include "ed_exttable.h"
#include "ed_schedule.h"
#include "ed_sound.h"
#include "ed_sysparam.h"
#include "ed_timetable.h"
#include "ed_unit.h"

namespace zr::ui {

EditorArea::EditorArea(QWidget* parent, EditorContext context) : QStackedWidget(parent), context_(std::move(context)) {
  // The list is made on the first request and refreshed on each one, so the pointer handed out for
  // a container name stays the same while its texts change.
  context_.labels = [this](const ZR_TABLE& container) {
    std::unique_ptr<TableLabels>& labels = labels_[container.name];
    if (!labels) labels = std::make_unique<TableLabels>();
    labels->Refresh(container);
    return labels.get();
  };
  // Refreshes a list that some editor has already asked for; a container without one is skipped,
  // since its list is filled when first requested.
  context_.relabel = [this](const ZR_TABLE& container) {
    auto it = labels_.find(container.name);
    if (it != labels_.end()) it->second->Refresh(container);
  };
  context_.kinds = [this](const ZR_ACTIONS& kinds) {
    std::vector<ListItem> items;
    kinds.FillList(items);
    QStringList captions;
    for (const ListItem& item : items) captions.push_back(QString::fromStdString(item.text));
    // The joined captions are the key, so two action lists with equal captions in the same order
    // share one model.
    std::unique_ptr<QStringListModel>& model = kinds_[captions.join('\n')];
    if (!model) model = std::make_unique<QStringListModel>(captions);
    return static_cast<QAbstractItemModel*>(model.get());
  };
  auto* empty = new Ted_empty(this, context_);
  // Every slot starts as the empty panel. EditorPanel::Empty has no put of its own and relies on
  // this.
  editors_.fill(empty);
  auto put = [this](EditorPanel panel, TZR_EDITOR* editor) { editors_[static_cast<size_t>(panel)] = editor; };
  put(EditorPanel::Base, new Ted_base(this, context_));
  put(EditorPanel::Sysparam, new Ted_sysparam(this, context_));
  put(EditorPanel::Exttable, new Ted_exttable(this, context_));
  put(EditorPanel::Timetable, new Ted_timetable(this, context_));
  put(EditorPanel::Profile, new Ted_profile(this, context_));
  put(EditorPanel::Menu, new Ted_menu(this, context_));
  put(EditorPanel::Msgtable, new Ted_msgtable(this, context_));
  put(EditorPanel::Mailbox, new Ted_mailbox(this, context_));
  put(EditorPanel::DeviceInfo, new Ted_deviceinfo(this, context_));
  put(EditorPanel::Clock, new Ted_clock(this, context_));
  for (TZR_EDITOR* editor : editors_) {
    // The empty editor may stand in several slots; the check adds it to the stack once.
    if (indexOf(editor) < 0) addWidget(editor);
  }
  setCurrentWidget(empty);
}

void EditorArea::Release() {
  if (shown_) shown_->ReleaseTable();
  shown_ = nullptr;
}

void EditorArea::Show(ZR_TABLE* table) {
  // Unbinding comes first, because the next table may use the same editor and the old one may be
  // about to go.
  Release();
  if (!table) {
    setCurrentWidget(editor(EditorPanel::Empty));
    editor(EditorPanel::Empty)->caption->clear();
    return;
  }
  shown_ = editor(table->editorPanel);
  setCurrentWidget(shown_);
  shown_->ShowTable(*table);
}

void EditorArea::FocusField(const ZR_RECORD* field) {
  QWidget* control = shown_ ? shown_->binder.ControlOf(field) : nullptr;
  if (!control) return;
  // The pages and scroll boxes on the way show it.
  for (QWidget* child = control; child && child != shown_; child = child->parentWidget()) {
    QWidget* up = child->parentWidget();
    QWidget* upper = up ? up->parentWidget() : nullptr;
    // A tab's page sits in the tab widget's own stack; the tab bar chooses it.
    if (auto* tabs = qobject_cast<QTabWidget*>(upper); tabs && tabs->indexOf(child) >= 0) tabs->setCurrentWidget(child);
    // A scroll area's content sits in its viewport, so the area is the content's grandparent;
    // hence the look two levels up.
    if (auto* scroll = qobject_cast<QScrollArea*>(upper)) scroll->ensureWidgetVisible(control);
  }
  control->setFocus(Qt::OtherFocusReason);
}

// With no editor shown there is nothing to hand over, which counts as success.
bool EditorArea::CommitFocused() { return !shown_ || shown_->binder.CommitFocused(); }

}  // namespace zr::ui
