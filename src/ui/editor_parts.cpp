/*
 * Builds the recurring pieces of the schedule editors and ties them to table fields. Layout and
 * binding are separate steps: FormPage, ActionPage, TableList and TimerRows create controls once,
 * while BindTableList and BindActions are given a binder and fields for the table being shown.
 * Rows and fields are matched by position, so captions and keys must be listed in the same order.
 * List models come from outside and are shared, so they are attached here but not owned.
 */
#include "editor_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include "copy_from.h"
#include "i18n/tr.h"

namespace zr::ui {

CopyFrom* AddCopyFrom(TZR_EDITOR* editor, QHBoxLayout* header, const EditorContext& context, int replaced,
                      const QString& genitive, std::set<std::string> kept) {
  auto* copy = new CopyFrom(editor);
  copy->setObjectName(kCopyFromName);
  copy->SetKind(replaced, genitive, std::move(kept));
  copy->ask = context.ask;
  // Runs after a copy: showing the same table again rebinds the controls, so they take up the
  // copied values. An editor without a table is left alone.
  copy->copied = [editor] {
    if (editor->table()) editor->ShowTable(*editor->table());
  };
  header->addWidget(copy);
  return copy;
}

QFormLayout* FormPage(QTabWidget* pages, const char* caption, QWidget** page) {
  auto* widget = new QWidget(pages);
  pages->addTab(widget, QString::fromUtf8(caption));
  if (page) *page = widget;
  return new QFormLayout(widget);
}

QComboBox* TableList(QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setMaxVisibleItems(20);
  list->setMinimumWidth(220);
  return list;
}

void BindTableList(Binder& binder, QComboBox* list, TableLabels* labels, ZR_RECORD* field, CommitOn commit) {
  // Setting a model resets a combo box's selection, so it is done only when the model differs, and
  // before the binder ties the list to the field.
  if (list->model() != labels) list->setModel(labels);
  binder.Choice(list, field, 0, commit);
}

std::vector<ZR_TABLE*> Entries(const ZR_TABLE& container) {
  std::vector<ZR_TABLE*> tables;
  for (const auto& field : container.fields) {
    // Fields that are not tables are skipped, so a position in the result can differ from the
    // position in fields.
    if (ZR_TABLE* table = AsTable(*field)) tables.push_back(table);
  }
  return tables;
}

std::string Indexed(const char* key, int i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

std::vector<ActionRow> ActionPage(QTabWidget* pages, const char* caption, const std::vector<QString>& captions) {
  auto* scroll = new QScrollArea(pages);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* grid = new QGridLayout(page);
  // Column 2 holds the parameter edits; they take the spare width.
  grid->setColumnStretch(2, 1);
  std::vector<ActionRow> rows;
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    auto* label = new QLabel(captions[i], page);
    ActionRow row{new QComboBox(page), new QLineEdit(page), new QToolButton(page)};
    row.kinds->setMaxVisibleItems(20);
    row.kinds->setMinimumWidth(200);
    NameBy(label, row.kinds);
    row.parameter->setAccessibleName(captions[i] + Tr(": параметр"));
    grid->addWidget(label, i, 0);
    grid->addWidget(row.kinds, i, 1);
    grid->addWidget(row.parameter, i, 2);
    grid->addWidget(row.button, i, 3);
    rows.push_back(row);
  }
  // The empty row after the last one absorbs spare height and keeps the action rows together at
  // the top.
  grid->setRowStretch(static_cast<int>(captions.size()), 1);
  scroll->setWidget(page);
  pages->addTab(scroll, QString::fromUtf8(caption));
  return rows;
}

void BindActions(Binder& binder, const EditorContext& context, const std::vector<ActionRow>& rows, ZR_TABLE& table,
                 const std::vector<std::string>& keys) {
  // Stops at the shorter of the two lists; surplus rows stay unbound.
  for (size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
    // The result is used unchecked: each key must name a field of this table, and that field's
    // type must be a ZR_ACTION.
    ZR_RECORD* field = table.FindField(keys[i]);
    const auto& action = static_cast<const ZR_ACTION&>(*field->type);
    QAbstractItemModel* kinds = context.kinds(*action.kinds);
    if (rows[i].kinds->model() != kinds) rows[i].kinds->setModel(kinds);
    binder.Action(rows[i].kinds, rows[i].parameter, rows[i].button, field);
  }
}

std::vector<QString> EventCaptions() {
  std::vector<QString> captions{Tr("таймаут")};
  // The remainder puts zero last, as on a phone keypad: 1 to 9 give "ввод 1" to "ввод 9", and 10
  // gives "ввод 0". With the timeout before and three captions after, the list has 14 entries.
  for (int i = 1; i <= 10; ++i) captions.push_back(Tr("ввод ") + QString::number(i % 10));
  captions.insert(captions.end(), {Tr("ввод *"), Tr("ввод #"), Tr("факс")});
  return captions;
}

std::vector<QLineEdit*> TimerRows(QFormLayout* form) {
  std::vector<QLineEdit*> edits;
  // The captions stand in the order of kTimerKeys, so edit i belongs to key i; keep both lists in
  // step.
  for (const char* caption : {Tr("Время ожидания набора первой цифры, с"), Tr("Время ожидания набора остальных цифр, с"),
                              Tr("Время ожидания ответа при переводе вызова, с")}) {
    auto* edit = Labelled(form, QString::fromUtf8(caption), new QLineEdit(form->parentWidget()));
    edit->setMaximumWidth(80);
    edits.push_back(edit);
  }
  return edits;
}

}  // namespace zr::ui
