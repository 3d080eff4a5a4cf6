/*
 * Gathers field changes into one ChangeStep until control returns to the event loop, then pushes
 * it on a QUndoStack as a StepCommand. FieldChanged and Also open the step through Begin; its zero
 * timer ends it in CloseStep, and Undo and Redo call that first, so the newest change is taken
 * back first. During a replay replaying_ is true and FieldChanged returns at once, so undoing
 * records no step.
 */
#include "undo_history.h"

#include <QTimer>

namespace zr::ui {

namespace {

class StepCommand : public QUndoCommand {
 public:
  StepCommand(std::unique_ptr<ChangeStep> step, bool& replaying, const std::function<void(ZR_TABLE&)>& show)
      : step_(std::move(step)), replaying_(replaying), show_(show) {
    setText(QString::fromStdString(step_->Name()));
  }
  void undo() override { Replay(false); }
  void redo() override {
    // Pushing runs redo once: the change is made already.
    if (first_) {
      first_ = false;
      return;
    }
    Replay(true);
  }

 private:
  void Replay(bool forward) {
    replaying_ = true;
    forward ? step_->Redo() : step_->Undo();
    replaying_ = false;
    if (ZR_TABLE* table = step_->Table(); table && show_) show_(*table);
  }

  std::unique_ptr<ChangeStep> step_;
  bool& replaying_;
  // A reference, so a show set after the push is still the one called.
  const std::function<void(ZR_TABLE&)>& show_;
  bool first_ = true;
};

}  // namespace

UndoHistory::UndoHistory(QObject* parent) : QObject(parent), stack(new QUndoStack(this)) {}

void UndoHistory::FieldChanged(ZR_RECORD& field, const std::string& before, uint8_t markBefore) {
  if (replaying_) return;
  Begin();
  gathering_->Add(field, before, markBefore);
}

void UndoHistory::Begin() {
  if (gathering_) return;
  gathering_ = std::make_unique<ChangeStep>();
  QTimer::singleShot(0, this, [this] { CloseStep(); });
}

void UndoHistory::Also(std::function<void(bool forward)> effect) {
  Begin();
  gathering_->Also(std::move(effect));
}

void UndoHistory::CloseStep() {
  if (!gathering_) return;
  std::unique_ptr<ChangeStep> step = std::move(gathering_);
  if (!step->empty()) stack->push(new StepCommand(std::move(step), replaying_, show));
}

void UndoHistory::Forget() {
  // An open step goes too, or its timer would push it onto the emptied stack.
  gathering_.reset();
  stack->clear();
  stack->setClean();
}

void UndoHistory::Undo() {
  CloseStep();
  stack->undo();
}

void UndoHistory::Redo() {
  CloseStep();
  stack->redo();
}

}  // namespace zr::ui
