// The main window's file commands: New, Open, Save, Save as, and closing with the
// unsaved-changes question.
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSplitter>
#include <QApplication>
#include <QStatusBar>
#include <QTreeWidget>

#include "main_window.h"
#include "device/unit_files.h"
#include "model/base.h"
#include "report/report_file.h"
#include "storage/message_folder.h"
#include "i18n/tr.h"

namespace zr::ui {

bool MainWindow::AskToSave() {
  if (state_ != MainState::Modified) return true;
  // Enter and Escape keep the work: "Да" has the focus, Escape cancels.
  switch (windows_->frm_msg_warn_query->Ask(Tr("База настроек не сохранена. Сохранить?"), mrYes, mrCancel)) {
    case mrYes:
      // Only a base that really was saved may be left: a cancelled save dialog or a
      // failed save cancels the command.
      return session_.untitled ? SaveAs() : Save();
    case mrNo:
      DiscardUntitledSounds();
      return true;
    default: return false;
  }
}

void MainWindow::DiscardUntitledSounds() {
  // Sounds imported into a new base live in the program's temporary folder; a base given
  // up takes them along. A base with a file of its own keeps its folder.
  const std::filesystem::path& folder = session_.open.messageFolder;
  if (!session_.untitled || folder.empty() || !FoldersOverlap(folder, temp_.path())) return;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
}

bool MainWindow::SaveTo(const std::string& file) {
  history_->CloseStep();
  try {
    session_.SaveAs(file, "zrconfig");
    memory_.AddRecentFile(QString::fromStdString(file));
    // Undoing back to here leaves nothing to save.
    history_->stack->setClean();
    return true;
  } catch (const StorageError& error) {
    dialogs_.ShowError(error.what());
    return false;
  }
}

void MainWindow::New() {
  if (!AskToSave()) return;
  const auto file = dialogs_.SaveFileName((memory_.LastFolder() + "/").toStdString());
  if (!file) return;
  SetMainState(MainState::Busy, connected_);
  OpenBase fresh;
  fresh.base = BuildBase(*file, deviceType());
  ReplaceBase(std::move(fresh), {}, true);
  // A base that could not be saved is not offered for editing.
  const bool saved = SaveTo(*file);
  SetMainState(saved ? MainState::Saved : MainState::NoBase, connected_);
}

void MainWindow::Open() {
  if (!AskToSave()) return;
  const auto file = dialogs_.OpenFileName();
  if (file) OpenFile(*file);
}

void MainWindow::OpenFile(const std::string& file, bool untitled) {
  const MainState before = state_;
  SetMainState(MainState::Busy, connected_);
  // Loaded aside: a refused file leaves the open base as it was.
  const session::OpenSession::Opened opened = session_.Open(file, untitled, connected_);
  if (opened.loaded) {
    if (!untitled) memory_.AddRecentFile(QString::fromStdString(file));
    ShowChangedBase(opened.report);
    // Values the load reset (it said which) differ from the file: the base is not saved.
    SetMainState(session_.open.resetValues.empty() && !untitled ? MainState::Saved : MainState::Modified, connected_);
  } else {
    if (!std::filesystem::exists(file)) memory_.RemoveRecentFile(QString::fromStdString(file));
    dialogs_.ShowError(opened.report);
    SetMainState(session_.open.base ? before : MainState::NoBase, connected_);
    zr_treeviewChange();
  }
}

void MainWindow::CompareWithFile() {
  const auto file = dialogs_.OpenFileName();
  if (!file) return;
  const QString name = QFileInfo(QString::fromStdString(*file)).fileName();
  CompareWith(*file, Tr("Сравнение с ") + name, Tr("В файле"));
}

void MainWindow::CompareWith(const std::string& file, const QString& title, const QString& column) {
  LoadedBase other = LoadBase(file);
  if (!other.report.empty()) dialogs_.ShowError(other.report);
  if (!other.open.base) return;
  const QString name = QFileInfo(QString::fromStdString(file)).fileName();
  if (other.open.base->Type().configId != session_.open.base->Type().configId) {
    dialogs_.ShowError(Tr("Файл ") + name.toStdString() + Tr(" сделан для другого типа устройства: сравнивать нечего."));
    return;
  }
  frm_compare->Forget();
  compared_ = std::move(other.open.base);
  CompareWindow::Side side;
  side.title = title;
  side.column = column;
  frm_compare->Show(*session_.open.base, *compared_, std::move(side));
}

void MainWindow::FillRecentMenu() {
  mn_Recent->clear();
  const QStringList files = memory_.RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString file = files[i];
    QAction* entry = mn_Recent->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
    entry->setEnabled(state_ != MainState::Busy);
    connect(entry, &QAction::triggered, this, [this, file] {
      if (AskToSave()) OpenFile(file.toStdString());
    });
  }
  if (files.isEmpty()) mn_Recent->addAction(Tr("(пусто)"))->setEnabled(false);
}

void MainWindow::SaveReport() {
  // "BASE-отчёт.pdf" beside the base; a new base has no folder of its own yet.
  const QFileInfo base(QString::fromStdString(session_.open.fileName.string()));
  const QString name = base.completeBaseName() + Tr("-отчёт") + ".pdf";
  const QString folder = session_.untitled ? memory_.LastFolder() : base.absolutePath();
  const std::optional<std::string> file = dialogs_.ReportFileName((folder + "/" + name).toStdString());
  if (!file) return;
  const QString suffix = QFileInfo(QString::fromStdString(*file)).suffix().toLower();
  const ReportFormat format = suffix == "html" || suffix == "htm" ? ReportFormat::Html : ReportFormat::Pdf;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string error = WriteReport(*session_.open.base, session_.open.fileName.filename().string(),
                                        DiskMessageFolder(session_.open.messageFolder, session_.folderMemory), session_.open.scenarios, *file, format);
  QApplication::restoreOverrideCursor();
  if (!error.empty()) {
    dialogs_.ShowError(error);
  } else {
    statusBar()->showMessage(Tr("Отчёт сохранён: ") + QString::fromStdString(*file), 10000);
  }
}

void MainWindow::UpdateTitle() {
  if (!session_.open.base) {
    setWindowTitle("ZRConfig");
    return;
  }
  // "[*]" is where Qt shows the modified mark.
  setWindowTitle(QFileInfo(QString::fromStdString(session_.open.fileName.string())).fileName() + "[*] — ZRConfig");
  setWindowModified(state_ == MainState::Modified);
}

bool MainWindow::Save() {
  // Another program saved the file since: its changes are not overwritten unasked.
  if (session_.ChangedElsewhere() &&
      windows_->frm_msg_warn_query->Ask(QString::fromStdString(
          Format(Tr("Файл %1 изменён другой программой после того, как был открыт или сохранён здесь. Сохранить "
                    "поверх его изменений?"),
                 {session_.open.fileName.string()}))) != mrYes) {
    return false;
  }
  SetMainState(MainState::Busy, connected_);
  const bool saved = SaveTo(session_.open.fileName.string());
  SetMainState(saved ? MainState::Saved : MainState::Modified, connected_);
  return saved;
}

bool MainWindow::SaveAs() {
  // An untitled base lives in the program's temporary folder: the dialog starts where
  // the user last was instead.
  const std::string preset =
      session_.untitled ? (memory_.LastFolder() + "/" + QString::fromStdString(session_.open.fileName.filename().string())).toStdString()
                : session_.open.fileName.string();
  const auto file = dialogs_.SaveFileName(preset);
  if (!file) return false;
  SetMainState(MainState::Busy, connected_);
  const bool saved = SaveTo(*file);
  SetMainState(saved ? MainState::Saved : MainState::Modified, connected_);
  return saved;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (state_ == MainState::Busy || !pnl_editor->CommitFocused() || !AskToSave()) {
    event->ignore();
    return;
  }
  if (connected_) Disconnect();
  memory_.SetGeometry(saveGeometry(), splitter->saveState());
  event->accept();
}

}  // namespace zr::ui
