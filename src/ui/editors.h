// The editor panels beside the tree. Every panel has the same frame: a header with a
// picture and the table's label, the editor's own middle part, and a bottom strip.
// The container list and the empty panel are here; each table kind gets its own
// editor in time, until then it shows the empty panel.
#pragma once

#include <QWidget>

#include <functional>

#include "model/table.h"

class QLabel;
class QListWidget;

namespace zr::ui {

class TZR_EDITOR : public QWidget {
 public:
  explicit TZR_EDITOR(QWidget* parent);
  // Binds and fills the controls for `table`.
  virtual void ShowTable(ZR_TABLE& table);
  // Before the panel is hidden.
  virtual void ReleaseTable() { table_ = nullptr; }
  ZR_TABLE* table() const { return table_; }

  QLabel* picture;
  QLabel* caption;
  QWidget* middle;
  QWidget* bottom;

 protected:
  ZR_TABLE* table_ = nullptr;
};

// The entries of a container (the base itself, or a list of tables); a double click
// selects the entry's node in the tree.
class Ted_base : public TZR_EDITOR {
 public:
  explicit Ted_base(QWidget* parent);
  void ShowTable(ZR_TABLE& table) override;

  QListWidget* list;
  std::function<void(ZR_TABLE&)> selectTable;
};

class Ted_empty : public TZR_EDITOR {
 public:
  explicit Ted_empty(QWidget* parent) : TZR_EDITOR(parent) {}
};

}  // namespace zr::ui
