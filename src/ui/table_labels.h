// The labels of all tables of a container, in index order, as one list model that every
// list of that container shares (a base has 500 messages and 100 menus: one model each,
// not one copy per list).
#pragma once

#include <QStringListModel>

#include "model/table.h"

namespace zr::ui {

class TableLabels : public QStringListModel {
 public:
  using QStringListModel::QStringListModel;
  // Takes the container's labels now: a changed label changes its row, and the lists
  // showing them keep their choices; they are reset only when the count changes.
  void Refresh(const ZR_TABLE& container);
};

}  // namespace zr::ui
