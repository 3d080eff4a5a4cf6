/*
 * Searches the tree of tables depth first and collects matches up to a limit.
 */
#include "find.h"

#include "text.h"

namespace zr {

namespace {

// Only the haystack is folded here; the needle must come folded already, as FindInBase passes it.
bool Holds(std::string_view haystack, const std::string& needle) {
  return Folded(haystack).find(needle) != std::string::npos;
}

void Walk(ZR_TABLE& table, const std::string& needle, size_t limit, std::vector<Found>& found) {
  for (ZR_TABLE* child : table.TreeChildren()) {
    if (found.size() >= limit) return;
    if (Holds(child->GetDescription(), needle)) found.push_back({child, nullptr});
    for (const auto& field : child->fields) {
      if (found.size() >= limit) return;
      if (AsTable(*field)) continue;
      // One hit per field, however many of its texts match.
      if (Holds(field->caption, needle) || Holds(field->key, needle) || Holds(field->GetValue(), needle) ||
          Holds(field->GetDisplayText(), needle)) {
        found.push_back({child, field.get()});
      }
    }
    Walk(*child, needle, limit, found);
  }
}

}  // namespace

std::vector<Found> FindInBase(ZR_TABLE& root, std::string_view text, size_t limit) {
  std::vector<Found> found;
  if (text.empty()) return found;
  // The root's own label and fields are not searched, as Walk starts at its children.
  Walk(root, Folded(text), limit, found);
  return found;
}

}  // namespace zr
