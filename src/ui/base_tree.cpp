/*
 * Links tables and tree items both ways: each item carries its table's pointer under Qt::UserRole,
 * and nodes_ leads from the table back to the item. Build makes the items and hooks the tree to
 * the base, after which model changes arrive in TableRefreshed and user input in eventFilter. A
 * click on a tick box changes the model, not the icon, which is redrawn when the table is
 * announced. Expansion goes through SetExpanded, because the constructor's handlers revert a
 * change made any other way.
 */
#include "base_tree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "icons.h"
#include "model/marks.h"

namespace zr::ui {

namespace {

// Room where the tick box would be, so that the labels line up.
QIcon Unmarked() {
  // A QPixmap starts uninitialised, so it has to be filled before use. Its size matches the tree's
  // icon size.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

}  // namespace

BaseTree::BaseTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setExpandsOnDoubleClick(false);
  setIndentation(19);
  setIconSize(QSize(16, 16));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setMinimumHeight(300);
  // Two filters are needed: keys arrive at the tree itself, mouse presses at its viewport.
  installEventFilter(this);
  viewport()->installEventFilter(this);
  // Expansion only where the program allows it (the button, Left/Right, its own steps).
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // Undoing the change emits the opposite signal, but SetExpanded holds the flag up meanwhile,
    // so the two handlers do not call each other endlessly.
    if (!expandAllowed_) SetExpanded(item, false);
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!expandAllowed_) SetExpanded(item, true);
  });
}

ZR_TABLE* BaseTree::TableOf(QTreeWidgetItem* item) {
  return item ? static_cast<ZR_TABLE*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* BaseTree::NodeOf(ZR_TABLE* table) const {
  auto it = nodes_.find(table);
  return it == nodes_.end() ? nullptr : it->second;
}

void BaseTree::Build(ZR_BASE* base) {
  // The previous base may be gone already; its owner unhooks it.
  clear();
  // clear() has deleted the items, so the map must be emptied with it or NodeOf would return
  // dangling pointers.
  nodes_.clear();
  base_ = base;
  if (!base) return;
  // The base must come first: ExpandRoot takes top-level item 0 to be its node.
  QTreeWidgetItem* root = AddNode(nullptr, *base, true);
  AddNodes(root, *base);
  // Their panels show what the unit reported and its clock; no run or file takes them.
  AddNode(nullptr, *base->deviceInfo, false);
  AddNode(nullptr, *base->clock, false);
  base->listener = this;
  setCurrentItem(nullptr);
}

QTreeWidgetItem* BaseTree::AddNode(QTreeWidgetItem* parent, ZR_TABLE& table, bool marked) {
  const QString label = QString::fromStdString(table.GetDescription());
  auto* item = parent ? new QTreeWidgetItem(parent, {label}) : new QTreeWidgetItem(this, {label});
  item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(&table));
  item->setIcon(0, marked ? MarkIcon(table.mark) : Unmarked());
  if (marked) item->setData(0, kShownMarkRole, table.mark);
  nodes_[&table] = item;
  return item;
}

void BaseTree::AddNodes(QTreeWidgetItem* parent, ZR_TABLE& table) {
  for (ZR_TABLE* child : table.TreeChildren()) AddNodes(AddNode(parent, *child, true), *child);
}

void BaseTree::RebuildKeepingView() {
  // Tables are remembered, not items, because Build deletes the items. The pointers serve only as
  // lookup keys afterwards, so a table that has left the tree is simply skipped.
  std::vector<ZR_TABLE*> expanded;
  for (const auto& [table, item] : nodes_) {
    if (item->isExpanded()) expanded.push_back(table);
  }
  ZR_TABLE* current = CurrentTable();
  Build(base_);
  for (ZR_TABLE* table : expanded) {
    if (QTreeWidgetItem* item = NodeOf(table)) SetExpanded(item, true);
  }
  if (QTreeWidgetItem* item = current ? NodeOf(current) : nullptr) setCurrentItem(item);
}

void BaseTree::SetExpanded(QTreeWidgetItem* item, bool expanded) {
  expandAllowed_ = true;
  item->setExpanded(expanded);
  expandAllowed_ = false;
}

void BaseTree::ExpandRoot() {
  QTreeWidgetItem* root = topLevelItem(0);
  if (!root) return;
  SetExpanded(root, true);
  setCurrentItem(root);
}

void BaseTree::SelectTable(ZR_TABLE& table) {
  QTreeWidgetItem* item = NodeOf(&table);
  if (!item) return;
  // Opens the ancestors only; the selected node keeps its own state.
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) SetExpanded(up, true);
  setCurrentItem(item);
}

void BaseTree::TableRefreshed(ZR_TABLE& table) {
  QTreeWidgetItem* item = NodeOf(&table);
  if (!item) return;
  item->setIcon(0, MarkIcon(table.mark));
  item->setData(0, kShownMarkRole, table.mark);
  item->setText(0, QString::fromStdString(table.GetDescription()));
  if (refreshed) refreshed(table);
}

void BaseTree::ToggleNodeMark(QTreeWidgetItem* item) {
  ZR_TABLE* table = TableOf(item);
  // A null item or a table outside the base fails Marked and is left alone.
  if (Marked(table)) ToggleMark(*table);
}

void BaseTree::fillMarkList(QTreeWidgetItem* node, std::vector<RunEntry>& list, bool all) const {
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    ZR_TABLE* table = TableOf(child);
    // A ticked branch is not listed itself, only the leaves found below it. The starting node is
    // not tested either, so a call on a leaf adds nothing.
    if (table && (all || table->mark > mkClear) && child->childCount() == 0) {
      list.push_back({table->GetDescription(), table});
    }
    fillMarkList(child, list, all);
  }
}

bool BaseTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::KeyPress) {
    QTreeWidgetItem* current = currentItem();
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Space:
        if (current) ToggleNodeMark(current);
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right:
        // Both arrows toggle the expansion.
        if (current) SetExpanded(current, !current->isExpanded());
        return true;
      case Qt::Key_Plus:
      case Qt::Key_Minus:
      case Qt::Key_Asterisk:
        return true;  // the tree's own expansion keys
      default:
        break;
    }
  }
  if (watched == viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QTreeWidgetItem* item = itemAt(mouse->pos());
    if (!item) return false;
    // Where the item's own part starts: after its indentation and the expand button.
    int depth = 0;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++depth;
    // With indentation 19 and no horizontal scrolling, a top-level item starts at 19 and its tick
    // box zone ends before 19 + 16 + 6 = 41; one level deeper the zone is 38 to 59.
    const int left = (depth + 1) * indentation() - header()->offset();
    const int x = mouse->pos().x();
    const int iconRight = left + iconSize().width() + 6;
    if (x >= left && x < iconRight && Marked(TableOf(item))) {
      // The second press of a double click arrives as MouseButtonDblClick and is swallowed, so a
      // double click toggles the mark once.
      if (event->type() == QEvent::MouseButtonPress) ToggleNodeMark(item);
      return true;
    }
    // The strip one indentation wide before the item holds the expand button. The event is
    // consumed even for a leaf, so a click there does not select the row.
    if (x < left && x >= left - indentation()) {
      if (event->type() == QEvent::MouseButtonPress && item->childCount() > 0) {
        SetExpanded(item, !item->isExpanded());
      }
      return true;
    }
  }
  return QTreeWidget::eventFilter(watched, event);
}

}  // namespace zr::ui
