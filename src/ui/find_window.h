// "Найти": one box that searches the whole base while you type (table labels, field
// captions, keys, stored and shown values) and lists table, field and value; a double
// click goes to the field in its editor.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "model/find.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zr::ui {

class FindWindow : public QDialog {
 public:
  FindWindow(QWidget* parent, std::function<ZR_TABLE*()> base, std::function<void(const Found&)> go);
  // Searches again (the base may have changed).
  void Search();

  QLineEdit* ed_find;
  QTableWidget* grd;
  QLabel* count;

 private:
  std::function<ZR_TABLE*()> base_;
  std::function<void(const Found&)> go_;
  std::vector<Found> found_;
};

}  // namespace zr::ui
