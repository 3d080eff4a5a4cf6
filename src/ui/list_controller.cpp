/*
 * Moves lists between the open base and CSV files. One table of entries drives both menus: the
 * constructor makes an export and an import action for each row, and each action hands its row's
 * kind to Export or Import. The two commands look up the session when they run, so they work on
 * whatever base is open then. A storage error or a refused list ends in a message box, success in
 * a line on the status bar.
 */
#include "list_controller.h"

#include <QMenu>
#include <QStatusBar>

#include "command_action.h"
#include "file_controller.h"
#include "i18n/tr.h"
#include "main_window.h"
#include "message_boxes.h"
#include "platform/path_text.h"
#include "storage/file_io.h"

namespace zr::ui {

namespace {

// The menus' entries, a list each, and the container its values are in.
struct Entry {
  session::ListKind kind;
  const char* caption;
  const char* hint;
  // Looked up with FindTable after an import, to bring the changed table into view.
  const char* table;
};
// The texts pass through Tr when the menus are built, not here: this array is initialized before
// main has set the language.
const Entry kEntries[] = {
    {session::ListKind::Mailboxes, TrLater("Почтовые ящики..."), TrLater("Номер, владелец, пароль и приветствие каждого ящика"),
     "MAILBOXES"},
    {session::ListKind::NumberGroups, TrLater("Группы номеров..."), TrLater("Группы разрешённых номеров"), "EXTTABLE"},
    {session::ListKind::MenuKeys, TrLater("Клавиши меню..."), TrLater("Действия клавиш каждого меню, словами"), "MENUS"},
};

}  // namespace

ListController::ListController(MainWindow& window) : QObject(&window), window_(window) {
  exportMenu = new QMenu(Tr("&Экспорт"), &window);
  importMenu = new QMenu(Tr("&Импорт"), &window);
  for (const Entry& entry : kEntries) {
    QAction* out = CommandAction(&window, Tr(entry.caption), Tr(entry.hint));
    QAction* in = CommandAction(&window, Tr(entry.caption), Tr(entry.hint));
    exportMenu->addAction(out);
    importMenu->addAction(in);
    window.On({out}, [this, kind = entry.kind] { Export(kind); });
    window.On({in}, [this, kind = entry.kind] { Import(kind); });
  }
}

// Export and Import dereference the open base, so they rely on both menus being off while none is
// open.
void ListController::Enable(bool busy, bool open) {
  exportMenu->setEnabled(open && !busy);
  importMenu->setEnabled(open && !busy);
}

void ListController::Export(session::ListKind kind) {
  session::OpenSession& session = window_.session();
  session::ExportOptions options;
  // A password leaves the base only when the user says so.
  if (kind == session::ListKind::Mailboxes) {
    const int answer = window_.windows().frm_msg_warn_query->Ask(Tr("Выгрузить и пароли ящиков?"), mrNo, mrNo);
    if (answer == mrCancel) return;  // "Отмена": no list at all
    options.passwords = answer == mrYes;
  }
  // The enum's value is the index into the names, so their order has to follow ListKind's.
  const QString ending = QString::fromStdString("-" + session::ListKindNames()[static_cast<size_t>(kind)] + ".csv");
  const std::optional<std::string> file = window_.dialogs().ListFileName(true, NameBesideBase(session, ending));
  if (!file) return;
  try {
    WriteFileAtomically(PathOf(*file), session::ExportList(*session.open.base, kind, options));
  } catch (const StorageError& error) {
    window_.dialogs().ShowError(error.what());
    return;
  }
  window_.statusBar()->showMessage(Tr("Список сохранён: ") + QString::fromStdString(*file), 10000);
}

void ListController::Import(session::ListKind kind) {
  const std::optional<std::string> file = window_.dialogs().ListFileName(false, "");
  if (!file) return;
  std::optional<std::string> csv;
  try {
    // One byte past the limit is asked for, so a file that is too long can be told from one of
    // exactly the largest size.
    csv = ReadFileBytes(PathOf(*file), session::kLargestList + 1);
  } catch (const StorageError& error) {
    window_.dialogs().ShowError(error.what());
    return;
  }
  // No value means the file is not there; one that exists but cannot be read has thrown above.
  if (!csv) return window_.dialogs().ShowError(Tr("Нет файла ") + *file);
  session::OpenSession& session = window_.session();
  // Every change of the import is one undo step: the window gathers what one command did.
  const session::ImportResult result = session::ImportList(*session.open.base, session.open.messageFolder, kind, *csv);
  if (!result.done()) {
    std::string text = Tr("Список не внесён: ничего не изменено.");
    for (const std::string& refusal : result.refused) text += "\n" + refusal;
    return window_.dialogs().ShowError(text);
  }
  for (const Entry& entry : kEntries) {
    if (entry.kind != kind) continue;
    // The history's show hook selects the table and refreshes the editor, which may still hold the
    // values from before the import.
    if (ZR_TABLE* table = session.open.base->FindTable(entry.table)) window_.undoHistory().show(*table);
  }
  window_.statusBar()->showMessage(QString::fromStdString(Format(Tr("Внесено строк: %1"), {std::to_string(result.rows)})), 10000);
}

}  // namespace zr::ui
