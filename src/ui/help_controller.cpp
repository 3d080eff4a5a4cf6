/*
 * Creates the three help actions, puts them into a menu and shows two windows, one with the guide
 * and one with the shortcuts. Each window is built on its first request, kept as a child of the
 * main window and only shown again later, so its contents stay as first built. AddMenu has to come
 * before the first ShowKeys for the help commands to be listed, since that list is read from the
 * menu bar.
 */
#include "help_controller.h"
#include "platform/path_text.h"
#include "platform/platform.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "command_action.h"
#include "grids.h"
#include "i18n/tr.h"

namespace zr::ui {

// Both hooks must hold a function: they are called without a test.
HelpController::HelpController(QMainWindow* window, Hooks hooks)
    : QObject(window), window_(window), hooks_(std::move(hooks)) {
  guide = CommandAction(window, Tr("Руководство пользователя"), Tr("Открыть руководство пользователя"));
  guide->setShortcut(QKeySequence("F1"));
  keys = CommandAction(window, Tr("Клавиши..."), Tr("Показать клавиши команд"));
  about = CommandAction(window, Tr("О программе..."), "");
  connect(guide, &QAction::triggered, this, [this] { OpenGuide(); });
  connect(keys, &QAction::triggered, this, [this] { ShowKeys(); });
  connect(about, &QAction::triggered, this, [this] { hooks_.about(); });
}

void HelpController::AddMenu() {
  QMenu* help = window_->menuBar()->addMenu(Tr("Спр&авка"));
  help->addActions({guide, keys});
  help->addSeparator();
  help->addAction(about);
}

std::filesystem::path HelpController::GuidePath() {
  // Where the Linux package puts it, where the Windows installer does, and the sources'.
  const std::filesystem::path program = ProgramFolder();
  for (const std::filesystem::path& guide : {program / "../share/doc/zrconfig/README.md", program / "README.txt",
                                             PathOf(ZR_SOURCE_DIR) / "README.md"}) {
    // With an error code, a path that cannot be examined counts as absent and the search goes on,
    // where the other overload would throw.
    std::error_code ec;
    // The first regular file wins, with its ".." folded away: a program folder of /usr/bin gives
    // /usr/share/doc/zrconfig/README.md.
    if (std::filesystem::is_regular_file(guide, ec)) return guide.lexically_normal();
  }
  return {};
}

void HelpController::OpenGuide() {
  // Looked up on every request, so a guide that has since been removed is reported even if its
  // window already exists.
  const std::filesystem::path guide = GuidePath();
  if (guide.empty()) {
    hooks_.error(Tr("Руководство пользователя не найдено: программа установлена без него."));
    return;
  }
  if (!guideWindow) {
    guideWindow = new QDialog(window_);
    guideWindow->setWindowTitle(Tr("Руководство пользователя"));
    auto* text = new QTextBrowser(guideWindow);
    text->setObjectName("guide");
    text->setAccessibleName(Tr("Руководство пользователя"));
    text->setOpenExternalLinks(true);
    // Pictures are found beside the guide, as its links name them.
    text->setSource(QUrl::fromLocalFile(QString::fromStdString(TextOf(guide))), QTextDocument::MarkdownResource);
    (new QVBoxLayout(guideWindow))->addWidget(text);
    guideWindow->resize(820, 640);
  }
  guideWindow->show();
  guideWindow->raise();
  guideWindow->activateWindow();
}

void HelpController::ShowKeys() {
  if (!keysWindow) {
    keysWindow = new QDialog(window_);
    keysWindow->setWindowTitle(Tr("Клавиши"));
    QTableWidget* grid = ReadOnlyGrid(keysWindow, {Tr("Команда"), Tr("Клавиши")}, {300, 160}, 20);
    grid->setObjectName("keys");
    grid->setAccessibleName(Tr("Клавиши"));
    std::vector<QStringList> rows;
    // The menus' commands in their order, then what the tree and the editors take.
    for (QAction* menu : window_->menuBar()->actions()) {
      if (!menu->menu()) continue;
      for (QAction* command : menu->menu()->actions()) {
        // Only a menu's direct entries are looked at; separators and commands without a shortcut
        // drop out here.
        if (command->shortcut().isEmpty()) continue;
        QStringList keys;
        for (const QKeySequence& key : command->shortcuts()) keys << key.toString(QKeySequence::NativeText);
        // The accelerator mark and the dots belong to the menu only: "&Open..." is listed as
        // "Open".
        rows.push_back({command->text().remove('&').remove("..."), keys.join(", ")});
      }
    }
    rows.push_back({Tr("Отметить таблицу в дереве или снять отметку"), Tr("Пробел")});
    rows.push_back({Tr("Раскрыть или свернуть узел дерева"), Tr("← или →")});
    rows.push_back({Tr("Меню таблицы в дереве"), Tr("правая кнопка мыши или клавиша меню")});
    FillGrid(grid, rows);
    (new QVBoxLayout(keysWindow))->addWidget(grid);
    keysWindow->resize(520, 480);
  }
  keysWindow->show();
  keysWindow->raise();
}

}  // namespace zr::ui
