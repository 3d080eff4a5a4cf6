/*
 * Holds what one user action changed and replays it in either direction. Add folds repeated
 * changes, so a field or a table has one entry with its first earlier state and its latest later
 * one. Apply writes the fields, then the tables' marks, then runs the extra effects with the
 * direction.
 */
#include "change_step.h"

#include "marks.h"
#include "record.h"
#include "table.h"
#include "i18n/tr.h"

namespace zr {

void ChangeStep::Add(ZR_RECORD& field, const std::string& before, uint8_t markBefore) {
  const std::string after = field.GetValue();
  bool known = false;
  for (FieldChange& change : fields_) {
    if (change.field == &field) {
      change.after = after;  // the first "before" stays
      known = true;
    }
  }
  if (!known) fields_.push_back({&field, before, after});
  // A field outside a table keeps its text change but has no mark to store.
  ZR_TABLE* table = field.table;
  if (!table) return;
  for (MarkChange& mark : marks_) {
    if (mark.table == table) {
      mark.after = table->mark;
      return;
    }
  }
  marks_.push_back({table, markBefore, table->mark});
}

void ChangeStep::Apply(bool forward) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    // Undo runs from the last field added to the first, redo from the first to the last.
    const FieldChange& change = fields_[forward ? i : fields_.size() - 1 - i];
    change.field->type->SetValue(forward ? change.after : change.before);
  }
  for (const MarkChange& mark : marks_) {
    mark.table->mark = forward ? mark.after : mark.before;
    PushMarkUp(*mark.table);
    mark.table->RefreshNode();
  }
  for (const auto& effect : effects_) effect(forward);
}

std::string ChangeStep::Name() const {
  if (fields_.empty()) return {};
  const ZR_TABLE* table = fields_.front().field->table;
  const std::string label = table ? table->GetDescription() : std::string();
  if (fields_.size() == 1) return label + ": " + fields_.front().field->caption;
  return marks_.size() > 1 ? Tr("изменения в ") + std::to_string(marks_.size()) + Tr(" таблицах") : label;
}

ZR_TABLE* ChangeStep::Table() const { return fields_.empty() ? nullptr : fields_.front().field->table; }

}  // namespace zr
