// The navigation tree: the open base with a tick box before every table, and after it
// the tables the program keeps beside the base (device information, clock), which are
// never ticked, saved or run. The tree follows the tables' marks and labels as the model
// announces them, and expands only where the program allows it.
#pragma once

#include <QTreeWidget>

#include <functional>
#include <unordered_map>
#include <vector>

#include "device/run.h"
#include "model/base.h"

namespace zr::ui {

// The mark a node's icon shows, beside the icon, so that it can be read back.
inline constexpr int kShownMarkRole = Qt::UserRole + 1;

class BaseTree : public QTreeWidget, public TableListener {
 public:
  explicit BaseTree(QWidget* parent);

  // The nodes of `base` (none for nullptr), nothing selected; the tree listens to it.
  void Build(ZR_BASE* base);
  // Build with the same nodes open and the same table selected afterwards.
  void RebuildKeepingView();
  // Opens the base's node and selects it.
  void ExpandRoot();
  void SetExpanded(QTreeWidgetItem* item, bool expanded);
  // Selects a table's node, expanding what leads to it.
  void SelectTable(ZR_TABLE& table);

  QTreeWidgetItem* NodeOf(ZR_TABLE* table) const;
  static ZR_TABLE* TableOf(QTreeWidgetItem* item);
  ZR_TABLE* CurrentTable() const { return TableOf(currentItem()); }
  // Toggles the mark of a node's table and pushes it down and up; the tables beside
  // the base have no mark.
  void ToggleNodeMark(QTreeWidgetItem* item);
  // Every ticked or changed leaf table below `node` (every leaf when `all`), depth first
  // in tree order.
  void fillMarkList(QTreeWidgetItem* node, std::vector<RunEntry>& list, bool all = false) const;

  // A table's mark or label changed (the main window learns that the base changed).
  std::function<void(ZR_TABLE&)> refreshed;
  // A field of the base changed (the undo history records it).
  std::function<void(ZR_RECORD&, const std::string& before, uint8_t markBefore)> fieldChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TableRefreshed(ZR_TABLE& table) override;
  void FieldChanged(ZR_RECORD& field, const std::string& before, uint8_t markBefore) override {
    if (fieldChanged) fieldChanged(field, before, markBefore);
  }
  QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, ZR_TABLE& table, bool marked);
  void AddNodes(QTreeWidgetItem* parent, ZR_TABLE& table);
  bool Marked(ZR_TABLE* table) const { return table && base_ && table->Root() == base_; }

  ZR_BASE* base_ = nullptr;
  bool expandAllowed_ = false;
  std::unordered_map<ZR_TABLE*, QTreeWidgetItem*> nodes_;
};

}  // namespace zr::ui
