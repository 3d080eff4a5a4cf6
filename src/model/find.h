// Finding a text anywhere in a base: in the tables' labels and in their fields'
// captions, keys, stored and shown values, without regard to letter case.
#pragma once

#include <string_view>
#include <vector>

#include "table.h"

namespace zr {

struct Found {
  ZR_TABLE* table;
  ZR_RECORD* field;  // none when the table's label matched
};

// The matches below `root` in tree order, at most `limit`; nothing for an empty text.
std::vector<Found> FindInBase(ZR_TABLE& root, std::string_view text, size_t limit = 1000);

}  // namespace zr
