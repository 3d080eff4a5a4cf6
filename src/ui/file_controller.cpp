/*
 * Carries out the commands on base files: creating, opening, saving, comparing, reporting, and
 * working with stored snapshots. Commands that replace the open base go through AskToSave first,
 * then put the window into the Busy state, do the work and set the state that fits the result.
 * Saving comes down to SaveTo, which shows the error itself and returns false, so its callers only
 * choose the next state. Snapshots are first written out as files in the temporary folder and then
 * take the same path as other files, through OpenFile or CompareWith. The open base and its file
 * name belong to the window's session, which the methods share.
 */
#include "file_controller.h"
#include "platform/path_text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <atomic>

#include "command_action.h"
#include "icons.h"
#include "main_window.h"
#include "device/unit_files.h"
#include "model/base.h"
#include "report/report_file.h"
#include "storage/message_folder.h"
#include "i18n/tr.h"

namespace zr::ui {

// The window is the QObject parent and so deletes the controller, which is why a plain reference
// to the window can be kept.
FileController::FileController(MainWindow& window) : QObject(&window), window_(window) {
  newBase = CommandAction(&window, Tr("&Создать..."), Tr("Создать базу настроек"));
  open = CommandAction(&window, Tr("&Открыть..."), Tr("Открыть базу настроек"));
  save = CommandAction(&window, Tr("Сохра&нить"), Tr("Сохранить базу настроек"));
  saveAs = CommandAction(&window, Tr("Сохранить &как ..."), Tr("Сохранить под другим именем"));
  exit = CommandAction(&window, Tr("&Выход"), Tr("Выход из программы"));
  report = CommandAction(&window, Tr("Отчёт..."), Tr("Сохранить настройки как документ для заказчика: PDF или HTML"));
  compare = CommandAction(&window, Tr("Сравнить с файлом..."), Tr("Показать, чем база отличается от другого файла"));
  newBase->setShortcut(QKeySequence("Ctrl+N"));
  open->setShortcut(QKeySequence("Ctrl+O"));
  save->setShortcut(QKeySequence("Ctrl+S"));
  saveAs->setShortcut(QKeySequence("Ctrl+Shift+S"));
  exit->setShortcut(QKeySequence("Ctrl+Q"));
  newBase->setIcon(ToolIcon(Glyph::New));
  open->setIcon(ToolIcon(Glyph::Open));
  save->setIcon(ToolIcon(Glyph::Save));
  window.On({newBase}, [this] { New(); });
  window.On({open}, [this] { Open(); });
  // An untitled base is saved under a name first, whichever way the user asks.
  window.On({save}, [this] { window_.session().untitled ? SaveAs() : Save(); });
  window.On({saveAs}, [this] { SaveAs(); });
  window.On({exit}, [this] { window_.close(); });
  window.On({compare}, [this] { CompareWithFile(); });
  window.On({report}, [this] { SaveReport(); });
}

// The submenus in `more` come after the report and before the recent files. `recent` is created
// here, so FillRecentMenu depends on this call.
void FileController::AddMenu(const std::vector<QMenu*>& more) {
  QMenu* file = window_.menuBar()->addMenu(Tr("&Файл"));
  file->addActions({newBase, open, save, saveAs});
  file->addSeparator();
  file->addAction(compare);
  file->addAction(report);
  for (QMenu* menu : more) file->addMenu(menu);
  file->addSeparator();
  recent = file->addMenu(Tr("&Последние файлы"));
  // Filled each time the menu is about to open, so files added or removed since the last time need
  // no separate update.
  connect(recent, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  file->addSeparator();
  file->addAction(exit);
}

// New, open and exit need only that nothing is running; comparing and reporting also need an open
// base, and saving needs changes to save.
void FileController::Enable(bool busy, bool isOpen, bool modified) {
  for (QAction* a : {newBase, open, exit}) a->setEnabled(!busy);
  compare->setEnabled(isOpen && !busy);
  report->setEnabled(isOpen && !busy);
  saveAs->setEnabled(isOpen);
  save->setEnabled(modified);
}

// True means the caller may go on and replace or close the open base; false means it must stop.
// The question comes up only in the Modified state.
bool FileController::AskToSave() {
  if (window_.state() != MainState::Modified) return true;
  // Enter and Escape keep the work: "Да" has the focus, Escape cancels.
  switch (window_.windows().frm_msg_warn_query->Ask(Tr("База настроек не сохранена. Сохранить?"), mrYes, mrCancel)) {
    case mrYes:
      // Only a base that really was saved may be left: a cancelled save dialog or a
      // failed save cancels the command.
      return window_.session().untitled ? SaveAs() : Save();
    case mrNo:
      DiscardUntitledSounds();
      return true;
    default: return false;
  }
}

void FileController::DiscardUntitledSounds() {
  // Sounds imported into a new base live in the program's temporary folder; a base given
  // up takes them along. A base with a file of its own keeps its folder.
  const session::OpenSession& session = window_.session();
  const std::filesystem::path& folder = session.open.messageFolder;
  // Three cases leave the folder alone: a base with its own file, no folder at all, and a folder
  // that does not overlap the program's temporary one.
  if (!session.untitled || folder.empty() || !FoldersOverlap(folder, window_.temp().path())) return;
  std::error_code ec;
  // The contents go but the folder itself stays. With the error code passed in, a folder that
  // cannot be opened gives an empty loop, and an entry that cannot be removed does not stop the
  // rest.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
}

// The recent list and the clean mark are touched only after the session has saved, so a
// StorageError leaves both as they were. The window's state is left to the caller.
bool FileController::SaveTo(const std::string& file) {
  window_.undoHistory().CloseStep();
  try {
    window_.session().SaveAs(PathOf(file), "zrconfig");
    memory_.AddRecentFile(QString::fromStdString(file));
    // Undoing back to here leaves nothing to save.
    window_.undoHistory().stack->setClean();
    return true;
  } catch (const StorageError& error) {
    window_.dialogs().ShowError(error.what());
    return false;
  }
}

void FileController::New() {
  if (!AskToSave()) return;
  const auto file = window_.dialogs().SaveFileName((memory_.LastFolder() + "/").toStdString());
  if (!file) return;
  window_.SetMainState(MainState::Busy, window_.connected());
  OpenBase fresh;
  fresh.base = BuildBase(*file, window_.deviceType());
  // The new base has to be in the session before SaveTo runs, because SaveTo writes whatever base
  // the session holds.
  window_.ReplaceBase(std::move(fresh), {}, true);
  // A base that could not be saved is not offered for editing.
  const bool saved = SaveTo(*file);
  window_.SetMainState(saved ? MainState::Saved : MainState::NoBase, window_.connected());
}

void FileController::Open() {
  if (!AskToSave()) return;
  const auto file = window_.dialogs().OpenFileName();
  if (file) OpenFile(*file);
}

// Does not ask about unsaved changes: the callers here run AskToSave first. With `untitled` the
// file is treated as having no lasting place, so it stays out of the recent list and the base
// comes up as Modified.
void FileController::OpenFile(const std::string& file, bool untitled) {
  // Kept because Busy replaces it on the next step. If the load fails while a Modified base is
  // open, that base is Modified again afterwards and can still be saved.
  const MainState before = window_.state();
  session::OpenSession& session = window_.session();
  window_.SetMainState(MainState::Busy, window_.connected());
  // Loaded aside: a refused file leaves the open base as it was.
  const session::OpenSession::Opened opened = session.Open(PathOf(file), untitled, window_.connected());
  if (opened.loaded) {
    if (!untitled) memory_.AddRecentFile(QString::fromStdString(file));
    window_.ShowChangedBase(opened.report);
    // Values the load reset (it said which) differ from the file: the base is not saved.
    window_.SetMainState(session.open.resetValues.empty() && !untitled ? MainState::Saved : MainState::Modified,
                         window_.connected());
  } else {
    // A file that exists but cannot be loaded keeps its place in the recent list; one that is gone
    // is dropped from it.
    if (!std::filesystem::exists(PathOf(file))) memory_.RemoveRecentFile(QString::fromStdString(file));
    window_.dialogs().ShowError(opened.report);
    window_.SetMainState(session.open.base ? before : MainState::NoBase, window_.connected());
    window_.zr_treeviewChange();
  }
}

// No AskToSave here, since the open base stays open and the other file is only loaded beside it.
void FileController::CompareWithFile() {
  const auto file = window_.dialogs().OpenFileName();
  if (!file) return;
  const QString name = QFileInfo(QString::fromStdString(*file)).fileName();
  CompareWith(*file, Tr("Сравнение с ") + name, Tr("В файле"));
}

// Needs an open base, which is dereferenced below; the menu action is disabled without one and
// CompareWithSnapshot checks for itself.
void FileController::CompareWith(const std::string& file, const QString& title, const QString& column) {
  LoadedBase other = LoadBase(PathOf(file));
  // A load may give a report and still yield a base. The report is shown either way, and the
  // comparison stops only when there is no base.
  if (!other.report.empty()) window_.dialogs().ShowError(other.report);
  if (!other.open.base) return;
  const QString name = QFileInfo(QString::fromStdString(file)).fileName();
  ZR_BASE& base = *window_.session().open.base;
  if (other.open.base->Type().configId != base.Type().configId) {
    window_.dialogs().ShowError(Tr("Файл ") + name.toStdString() + Tr(" сделан для другого типа устройства: сравнивать нечего."));
    return;
  }
  CompareWindow::Side side;
  side.title = title;
  side.column = column;
  // The loaded base is handed over to the compare window, while the open one is passed by
  // reference and remains the session's.
  window_.frm_compare->Show(base, std::move(other.open.base), std::move(side));
}

void FileController::FillRecentMenu() {
  recent->clear();
  const QStringList files = memory_.RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString file = files[i];
    // The number is the access key for the first nine entries: the first file reads "&1" and its
    // path, and opens with the key 1.
    QAction* entry = recent->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
    entry->setEnabled(window_.state() != MainState::Busy);
    // The lambda copies the path, because the list it came from is gone by the time the entry is
    // chosen.
    connect(entry, &QAction::triggered, this, [this, file] {
      if (AskToSave()) OpenFile(QDir::toNativeSeparators(file).toStdString());
    });
  }
  if (files.isEmpty()) recent->addAction(Tr("(пусто)"))->setEnabled(false);
}

// Only the last suffix is replaced: for a saved base office.v2.zrc and the ending "-отчёт.pdf",
// the result is office.v2-отчёт.pdf in the same folder.
std::string NameBesideBase(const session::OpenSession& session, const QString& ending) {
  // A new base has no folder of its own yet.
  const QFileInfo base(QString::fromStdString(TextOf(session.open.fileName)));
  const QString folder = session.untitled ? ProgramSettings().LastFolder() : base.absolutePath();
  return (folder + "/" + base.completeBaseName() + ending).toStdString();
}

void FileController::SaveReport() {
  const session::OpenSession& session = window_.session();
  const std::optional<std::string> file = window_.dialogs().ReportFileName(NameBesideBase(session, Tr("-отчёт") + QString(".pdf")));
  if (!file) return;
  const QString suffix = QFileInfo(QString::fromStdString(*file)).suffix().toLower();
  // The suffix alone decides, whatever its case: plan.HTM becomes HTML, while plan.txt or a name
  // without a suffix becomes a PDF under the name as chosen.
  const ReportFormat format = suffix == "html" || suffix == "htm" ? ReportFormat::Html : ReportFormat::Pdf;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string error =
      WriteReport(*session.open.base, TextOf(session.open.fileName.filename()),
                  DiskMessageFolder(session.open.messageFolder, window_.session().folderMemory), session.open.scenarios, PathOf(*file), format);
  QApplication::restoreOverrideCursor();
  // An empty text means the report was written. The status bar message then stays for 10000 ms,
  // ten seconds.
  if (!error.empty()) {
    window_.dialogs().ShowError(error);
  } else {
    window_.statusBar()->showMessage(Tr("Отчёт сохранён: ") + QString::fromStdString(*file), 10000);
  }
}

// Meant for a base with a file of its own; the save action and AskToSave send an untitled one to
// SaveAs. Declining to overwrite returns false before the state is touched, and AskToSave passes
// that on to cancel its command.
bool FileController::Save() {
  session::OpenSession& session = window_.session();
  // Another program saved the file since: its changes are not overwritten unasked.
  if (session.ChangedElsewhere() &&
      window_.windows().frm_msg_warn_query->Ask(QString::fromStdString(
          Format(Tr("Файл %1 изменён другой программой после того, как был открыт или сохранён здесь. Сохранить "
                    "поверх его изменений?"),
                 {TextOf(session.open.fileName)}))) != mrYes) {
    return false;
  }
  window_.SetMainState(MainState::Busy, window_.connected());
  const bool saved = SaveTo(TextOf(session.open.fileName));
  window_.SetMainState(saved ? MainState::Saved : MainState::Modified, window_.connected());
  return saved;
}

bool FileController::SaveAs() {
  const session::OpenSession& session = window_.session();
  // An untitled base lives in the program's temporary folder: the dialog starts where
  // the user last was instead.
  const std::string preset =
      session.untitled
          ? (memory_.LastFolder() + "/" + QString::fromStdString(TextOf(session.open.fileName.filename()))).toStdString()
          : TextOf(session.open.fileName);
  const auto file = window_.dialogs().SaveFileName(preset);
  // A cancelled dialog counts as not saved, so a command waiting on AskToSave stops too.
  if (!file) return false;
  window_.SetMainState(MainState::Busy, window_.connected());
  const bool saved = SaveTo(*file);
  window_.SetMainState(saved ? MainState::Saved : MainState::Modified, window_.connected());
  return saved;
}

std::optional<std::string> FileController::RestoreSnapshot(const Snapshot& snapshot) {
  static std::atomic<int> restored{0};
  // Each call gets its own folder, snapshot-1, then snapshot-2 and so on, so restoring the same
  // snapshot again does not write over a file restored earlier in this run, which may still be
  // open.
  const std::filesystem::path folder = window_.temp().path() / ("snapshot-" + std::to_string(++restored));
  const std::filesystem::path file = folder / (snapshot.serial + "-" + snapshot.id + ".zrc");
  try {
    std::filesystem::create_directories(folder);
    UnitHistory(UnitHistory::DefaultRoot()).Restore(snapshot, file);
  } catch (const std::exception& error) {
    // The error is shown here, so callers simply do nothing when no file name comes back.
    window_.dialogs().ShowError(error.what());
    return std::nullopt;
  }
  return TextOf(file);
}

void FileController::OpenSnapshot(const Snapshot& snapshot) {
  if (!AskToSave()) return;
  // Opened as untitled, since the file lies in the temporary folder: saving then asks for a name
  // instead of writing back there.
  if (const auto file = RestoreSnapshot(snapshot)) OpenFile(*file, true);
}

void FileController::CompareWithSnapshot(const Snapshot& snapshot) {
  // Checked before restoring, because CompareWith relies on an open base and the restored file
  // would serve no purpose without one.
  if (!window_.session().open.base) return;
  if (const auto file = RestoreSnapshot(snapshot)) {
    CompareWith(*file, QString::fromStdString(Tr("Сравнение со снимком ") + snapshot.time + " (" + OperationText(snapshot.operation) + ")"),
                Tr("В снимке"));
  }
}

}  // namespace zr::ui
