// "Сравнение": the values in which the open base differs from another base (a file, or
// what was read from the unit), by table in file order, as people read them; against a
// unit also the message files. A double click goes to the field; "Принять" takes the
// other side's values for the chosen rows, as one step to undo.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "device/unit_files.h"
#include "model/compare.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zr::ui {

class CompareWindow : public QDialog {
 public:
  // What the other side is.
  struct Side {
    QString title;   // the window's
    QString column;  // the other side's values
    FileNames names = FileNames::Compared;
    std::vector<FileDifference> files;  // listed with the values, never taken
    QString note;                       // what was not compared
  };

  CompareWindow(QWidget* parent, std::function<void(ZR_TABLE&, ZR_RECORD*)> go);
  // Compares `base` with `other`, which the window keeps until Forget.
  void Show(ZR_BASE& base, std::unique_ptr<ZR_BASE> other, Side side);
  // The open base is going away: the other side goes with it.
  void Forget();
  void Refresh();
  // The other side's values for the selected rows.
  void Accept();

  // One line of the list: a value (`other` set) or a message file.
  struct Row {
    ZR_TABLE* table;
    ZR_RECORD* field;
    ZR_RECORD* other;
    std::string here, there;
  };
  const std::vector<Row>& rows() const { return rows_; }

  QTableWidget* grd;
  QPushButton* bt_accept;
  QPushButton* bt_close;
  QLabel* count;

 private:
  std::function<void(ZR_TABLE&, ZR_RECORD*)> go_;
  ZR_BASE* base_ = nullptr;
  std::unique_ptr<ZR_BASE> other_;
  Side side_;
  std::vector<Row> rows_;
};

}  // namespace zr::ui
