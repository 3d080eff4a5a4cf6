// Tick marks of the tree: a user's toggle pushes its mark down to the visible
// sub-tables and up to the ancestors, which become mixed where their children differ.
#pragma once

#include <cstdint>

namespace zr {

class ZR_TABLE;

// mkClear becomes mkTicked; any other mark becomes mkClear. Pushed down and up.
void ToggleMark(ZR_TABLE& table);

// Sets a mark on the table and every visible sub-table below it, then pushes it up.
void SetMarkDown(ZR_TABLE& table, uint8_t mark);

// For each ancestor: the table's mark when every child shows it, else mkMixed.
void PushMarkUp(ZR_TABLE& table);

}  // namespace zr
