// "Проверка базы": what the consistency check finds in the open base, errors first; a
// double click goes to the table and field.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "model/consistency.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zr::ui {

class CheckWindow : public QDialog {
 public:
  // `check` runs the check on the open base.
  CheckWindow(QWidget* parent, std::function<std::vector<Finding>()> check, std::function<void(ZR_TABLE&, ZR_RECORD*)> go);
  // Checks again and shows the window.
  void Show();
  void Refresh();
  // The base is going away.
  void Forget();
  const std::vector<Finding>& findings() const { return findings_; }

  QTableWidget* grd;
  QLabel* count;
  QPushButton* bt_again;

 private:
  std::function<std::vector<Finding>()> check_;
  std::function<void(ZR_TABLE&, ZR_RECORD*)> go_;
  std::vector<Finding> findings_;
};

}  // namespace zr::ui
