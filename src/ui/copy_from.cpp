/*
 * Offers a list of tables and copies the chosen one's values into the shown table after a
 * question. The owner first describes the kind with SetKind(), then calls Show() for each table;
 * Chosen() does the copy. tables_ and the labels in the list run in parallel, so an index in the
 * list picks the source directly. Both the target and the sources are borrowed and must live as
 * long as the list offers them.
 */
#include "copy_from.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringListModel>

#include "binder.h"
#include "i18n/tr.h"

namespace zr::ui {

// With `replaced` 10 and "расписания", "расписание 3" keeps its tail " 3" and gives "расписания
// 3". With 0 the label stays whole.
QString CopySourceName(const QString& label, int replaced, const QString& genitive) {
  return replaced > 0 ? genitive + label.mid(replaced) : label;
}

// "ящик 5 : 101" gives "ящик 5 "; a label without a colon is returned unchanged.
QString CopyTargetName(const QString& label) {
  const int colon = label.indexOf(':');
  return colon < 0 ? label : label.left(colon);
}

CopyFrom::CopyFrom(QWidget* parent) : QWidget(parent) {
  label = new QLabel(Tr("Копировать из:"), this);
  own_ = new QStringListModel(this);
  list = new QComboBox(this);
  list->setMinimumWidth(180);
  list->setMaxVisibleItems(20);
  NameBy(label, list);
  SetHint(list, Tr("Скопировать все значения из другой таблицы"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(list);
  connect(list, &QComboBox::activated, this, &CopyFrom::Chosen);
}

void CopyFrom::SetKind(int replaced, QString genitive, std::set<std::string> kept) {
  replaced_ = replaced;
  genitive_ = std::move(genitive);
  kept_ = std::move(kept);
}

void CopyFrom::Show(ZR_TABLE& target, const std::vector<ZR_TABLE*>& tables, QAbstractItemModel* labels) {
  target_ = &target;
  tables_ = tables;
  const QSignalBlocker quiet(list);
  if (!labels) {
    QStringList own;
    for (const ZR_TABLE* table : tables) own.push_back(QString::fromStdString(table->GetDescription()));
    own_->setStringList(own);
    labels = own_;
  }
  // The model is set and connected just when it changes, so showing another table with the same
  // labels adds no further connection.
  if (list->model() != labels) {
    list->setModel(labels);
    // Nothing is chosen until the user chooses: a list whose shared labels are refreshed
    // takes its first entry, as if a source were chosen.
    connect(labels, &QAbstractItemModel::modelReset, list, [this] {
      const QSignalBlocker quietAgain(list);
      list->setCurrentIndex(-1);
    });
  }
  list->setCurrentIndex(-1);
}

// The list goes back to no choice at the end, so the same source can be chosen again.
void CopyFrom::Chosen(int index) {
  if (!target_ || index < 0 || index >= static_cast<int>(tables_.size())) return;
  const ZR_TABLE& source = *tables_[index];
  const QString question = Tr("Копировать данные из ") +
                           CopySourceName(QString::fromStdString(source.GetDescription()), replaced_, genitive_) +
                           Tr(" в ") + CopyTargetName(QString::fromStdString(target_->GetDescription())) + "?";
  // Without an `ask` callback nothing is copied.
  if (ask && ask(question)) {
    // A field that refuses its value says so and keeps its own; the others are copied.
    for (int i = 0; i < target_->FieldCount() && i < source.FieldCount(); ++i) {
      ZR_RECORD* field = target_->FieldAt(i);
      // Fields are paired by position, not by key, so source and target must have the same field
      // layout; the loop stops at the shorter one. Keys in kept_ retain the target's value.
      if (!kept_.count(field->key)) field->SetValue(source.FieldAt(i)->GetValue());
    }
  }
  // Runs after a "no" as well, so the callback must not assume that values changed.
  if (copied) copied();
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(-1);
}

}  // namespace zr::ui
