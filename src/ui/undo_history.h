// The window's undo history: every change of the base made in the window becomes one
// step (all that one user action changed: a committed control, a copy, a mailbox
// created, the values "Готово" applied), closed when the action returns to the event
// loop. Undo and redo set the values and marks back or again and show the table.
#pragma once

#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>

#include "model/change_step.h"
#include "model/table.h"

namespace zr::ui {

class UndoHistory : public QObject {
 public:
  explicit UndoHistory(QObject* parent);

  // From the base's listener.
  void FieldChanged(ZR_RECORD& field, const std::string& before, uint8_t markBefore);
  // Adds to the step being gathered now (one is begun when none is).
  void Also(std::function<void(bool forward)> effect);
  // Ends the step being gathered now (before undo, save...).
  void CloseStep();
  // A new or other base: nothing to undo, and it is as saved.
  void Forget();
  void Undo();
  void Redo();

  QUndoStack* stack;
  // After an undo or redo: the table to show.
  std::function<void(ZR_TABLE&)> show;

 private:
  // A step to gather into, closed when the events of this moment are done.
  void Begin();

  std::unique_ptr<ChangeStep> gathering_;
  bool replaying_ = false;
};

}  // namespace zr::ui
