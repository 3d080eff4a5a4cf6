// What points into the open base (an editor, the undo steps, the tree, a tool window)
// registers where it is made how it lets go; whatever replaces or resizes the base tells
// them all in one call, so that a new tool window is never forgotten there.
#pragma once

#include <functional>
#include <vector>

namespace zr::session {

class BaseHolders {
 public:
  void Add(std::function<void()> letGo) { holders_.push_back(std::move(letGo)); }
  // In the order they were added.
  void LetGo() const {
    for (const auto& letGo : holders_) letGo();
  }

 private:
  std::vector<std::function<void()>> holders_;
};

}  // namespace zr::session
