// "Сравнение": the values in which the open base differs from another base (a file),
// by table in file order, as people read them. A double click goes to the field;
// "Принять" takes the other side's values for the chosen rows, as one step to undo.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "model/compare.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zr::ui {

class CompareWindow : public QDialog {
 public:
  CompareWindow(QWidget* parent, std::function<void(ZR_TABLE&, ZR_RECORD*)> go);
  // Compares `base` with `other`, which the caller keeps until Forget.
  void Show(ZR_BASE& base, ZR_BASE& other, const QString& otherName);
  // The bases are going away.
  void Forget();
  void Refresh();
  // The other side's values for the selected rows.
  void Accept();
  const std::vector<Difference>& differences() const { return differences_; }

  QTableWidget* grd;
  QPushButton* bt_accept;
  QLabel* count;

 private:
  std::function<void(ZR_TABLE&, ZR_RECORD*)> go_;
  ZR_BASE* base_ = nullptr;
  ZR_BASE* other_ = nullptr;
  std::vector<Difference> differences_;
};

}  // namespace zr::ui
