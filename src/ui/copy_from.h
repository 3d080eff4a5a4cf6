// "Копировать из:": a list of the tables of the same kind in the editor's header; choosing
// one asks, then gives every field of the shown table the chosen table's value.
#pragma once

#include <QWidget>

#include <functional>
#include <set>
#include <string>

#include "model/table.h"

class QAbstractItemModel;
class QComboBox;
class QStringListModel;
class QLabel;

namespace zr::ui {

// The source's label with its first word put in the genitive ("расписание 3" ->
// "расписания 3"): `replaced` characters give way to `genitive`.
QString CopySourceName(const QString& label, int replaced, const QString& genitive);
// The target's label up to its first ":" (the blank before it kept).
QString CopyTargetName(const QString& label);

class CopyFrom : public QWidget {
 public:
  explicit CopyFrom(QWidget* parent);

  // The first word of the kind's labels and its genitive; fields that are not copied.
  void SetKind(int replaced, QString genitive, std::set<std::string> kept = {});
  // Lists `tables` with nothing chosen: by `labels` when they are the container's shared
  // labels of exactly these tables, else by labels of its own.
  void Show(ZR_TABLE& target, const std::vector<ZR_TABLE*>& tables, QAbstractItemModel* labels = nullptr);

  QLabel* label;
  QComboBox* list;
  // The yes/no question; true for "Да".
  std::function<bool(const QString& question)> ask;
  // After a copy: the editor shows the table again.
  std::function<void()> copied;

 private:
  void Chosen(int index);

  int replaced_ = 0;
  QString genitive_;
  std::set<std::string> kept_;
  ZR_TABLE* target_ = nullptr;
  std::vector<ZR_TABLE*> tables_;
  QStringListModel* own_;
};

}  // namespace zr::ui
