// One step of the window's undo history: the fields a user action changed, with their
// stored texts before and after, and the marks of their tables before and after. The
// step sets them back or again without tracking, so undoing is not itself a change.
#pragma once

#include <functional>

#include <cstdint>
#include <string>
#include <vector>

namespace zr {

class ZR_RECORD;
class ZR_TABLE;

class ChangeStep {
 public:
  // A change just made to `field`: its text and its table's mark before it.
  void Add(ZR_RECORD& field, const std::string& before, uint8_t markBefore);
  // Something the step did beside its fields (files a read replaced), done again by
  // `effect(true)` and undone by `effect(false)`.
  void Also(std::function<void(bool forward)> effect) { effects_.push_back(std::move(effect)); }
  void Undo() const { Apply(false); }
  void Redo() const { Apply(true); }
  bool empty() const { return fields_.empty() && effects_.empty(); }
  // What the step changed, for the menu: "table: field" or the table's label.
  std::string Name() const;
  // The first table the step changed.
  ZR_TABLE* Table() const;

 private:
  struct FieldChange {
    ZR_RECORD* field;
    std::string before, after;
  };
  struct MarkChange {
    ZR_TABLE* table;
    uint8_t before, after;
  };
  void Apply(bool forward) const;

  std::vector<FieldChange> fields_;
  std::vector<MarkChange> marks_;
  std::vector<std::function<void(bool)>> effects_;
};

}  // namespace zr
