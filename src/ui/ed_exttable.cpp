/*
 * Shows a table with one row per field, a label and an edit, in a scroll area. ShowTable builds
 * the row widgets only when their number changes and otherwise binds the existing ones to the new
 * table's fields. Both steps find the widgets by object names that end in the field's index.
 */
#include "ed_exttable.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zr::ui {

Ted_exttable::Ted_exttable(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  scroll = new QScrollArea(middle);
  scroll->setFrameShape(QFrame::NoFrame);
  rows = new QWidget;
  scroll->setWidget(rows);
  auto* layout = new QVBoxLayout(middle);
  layout->addWidget(scroll);
}

void Ted_exttable::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  const int count = table.FieldCount();
  const auto edits = rows->findChildren<QLineEdit*>();
  // The rows follow the device type's number of groups; the same rows are rebound.
  if (edits.size() != count) {
    scroll->hide();
    // Only direct children are deleted here. A nested widget goes with its parent, and deleting it
    // again from the list would crash.
    for (QWidget* child : rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    for (int i = 0; i < count; ++i) {
      auto* label = new QLabel(rows);
      label->setObjectName("lb_group" + QString::number(i));
      label->setGeometry(16, 24 * i + 10, 140, 21);
      auto* edit = new QLineEdit(rows);
      edit->setObjectName("ed_group" + QString::number(i));
      edit->setGeometry(160, 24 * i + 10, 280, 21);
    }
    // The scroll area does not resize its widget, so the size is set by hand. Ten rows give 256
    // pixels, and the last row ends at 247.
    rows->setFixedSize(460, 24 * count + 16);
    scroll->show();
  }
  for (int i = 0; i < count; ++i) {
    ZR_RECORD* field = table.FieldAt(i);
    auto* edit = rows->findChild<QLineEdit*>("ed_group" + QString::number(i));
    auto* label = rows->findChild<QLabel*>("lb_group" + QString::number(i));
    label->setText(QString::fromStdString(field->caption));
    NameBy(label, edit);
    binder.Edit(edit, field, kEmptyMark);
  }
}

}  // namespace zr::ui
