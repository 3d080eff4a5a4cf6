// The main window's file commands: New, Open, Save, Save as, and closing with the
// unsaved-changes question.
#include <QCloseEvent>
#include <QTreeWidget>

#include "main_window.h"
#include "model/base.h"

namespace zr::ui {

bool MainWindow::AskToSave() {
  if (state_ != MainState::Modified) return true;
  switch (windows_->frm_msg_warn_query->Ask("База настроек не сохранена. Сохранить?")) {
    case mrYes:
      // Only a base that really was saved may be left: a cancelled save dialog or a
      // failed save cancels the command.
      return untitled_ ? SaveAs() : Save();
    case mrNo: return true;
    default: return false;
  }
}

bool MainWindow::SaveTo(const std::string& file) {
  try {
    SaveBase(open_, file);
    return true;
  } catch (const StorageError& error) {
    dialogs_.ShowError(error.what());
    return false;
  }
}

void MainWindow::New() {
  if (!AskToSave()) return;
  const auto file = dialogs_.SaveFileName("");
  if (!file) return;
  HideEditor();
  zr_treeview->clear();
  nodes_.clear();
  SetMainState(MainState::Busy, connected_);
  open_ = OpenBase{};
  open_.base = BuildBase(*file);
  const bool saved = SaveTo(*file);
  untitled_ = !saved;
  if (saved) {
    BuildTree();
    ExpandRoot();
    SetMainState(MainState::Saved, connected_);
  } else {
    SetMainState(MainState::NoBase, connected_);
  }
}

void MainWindow::Open() {
  if (!AskToSave()) return;
  const auto file = dialogs_.OpenFileName();
  if (!file) return;
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  if (LoadBase(open_, *file)) {
    untitled_ = false;
    BuildTree();
    ExpandRoot();
    SetMainState(MainState::Saved, connected_);
  } else {
    // A refused file changes nothing: the open base stays as it was.
    SetMainState(open_.base ? before : MainState::NoBase, connected_);
  }
}

bool MainWindow::Save() {
  SetMainState(MainState::Busy, connected_);
  const bool saved = SaveTo(open_.fileName.string());
  if (saved) untitled_ = false;
  SetMainState(saved ? MainState::Saved : MainState::Modified, connected_);
  return saved;
}

bool MainWindow::SaveAs() {
  const auto file = dialogs_.SaveFileName(open_.fileName.string());
  if (!file) return false;
  SetMainState(MainState::Busy, connected_);
  const bool saved = SaveTo(*file);
  if (saved) untitled_ = false;
  SetMainState(saved ? MainState::Saved : MainState::Modified, connected_);
  return saved;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (state_ == MainState::Busy || !AskToSave()) {
    event->ignore();
    return;
  }
  if (connected_) Disconnect();
  event->accept();
}

}  // namespace zr::ui
