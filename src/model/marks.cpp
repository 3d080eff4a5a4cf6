/*
 * Sets a mark recursively downwards, then works out the ancestors from the changed table's own
 * mark, refreshing the tree node of each table it touches.
 */
#include "marks.h"

#include "table.h"

namespace zr {
namespace {

void MarkSubtree(ZR_TABLE& table, uint8_t mark) {
  table.mark = mark;
  table.RefreshNode();
  for (ZR_TABLE* child : table.TreeChildren()) MarkSubtree(*child, mark);
}

}  // namespace

void ToggleMark(ZR_TABLE& table) {
  SetMarkDown(table, table.mark == mkClear ? mkTicked : mkClear);
}

void SetMarkDown(ZR_TABLE& table, uint8_t mark) {
  MarkSubtree(table, mark);
  PushMarkUp(table);
}

void PushMarkUp(ZR_TABLE& table) {
  const uint8_t mark = table.mark;
  for (ZR_TABLE* ancestor = table.Parent(); ancestor; ancestor = ancestor->Parent()) {
    bool same = true;
    for (const auto& field : ancestor->fields) {
      const ZR_TABLE* child = AsTable(*field);
      // Hidden children do not count. A ticked table beside a clear sibling makes the parent
      // mixed, and that parent, if visible, then makes the one above it mixed.
      if (child && child->IsSubTable() && child->visible && child->mark != mark) {
        same = false;
        break;
      }
    }
    ancestor->mark = same ? mark : static_cast<uint8_t>(mkMixed);
    ancestor->RefreshNode();
  }
}

}  // namespace zr
