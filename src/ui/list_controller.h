// "Файл → Экспорт" and "Файл → Импорт": the lists people keep in spreadsheets (mailboxes,
// groups of numbers, menu keys) out of the open base as CSV and into it, all or nothing,
// as one undo step.
#pragma once

#include <QObject>

#include "session/lists.h"

class QMenu;

namespace zr::ui {

class MainWindow;

class ListController : public QObject {
 public:
  explicit ListController(MainWindow& window);

  // The commands' row of the window's enable matrix.
  void Enable(bool busy, bool open);

  QMenu* exportMenu;  // one entry a list
  QMenu* importMenu;

 private:
  void Export(session::ListKind kind);
  void Import(session::ListKind kind);

  MainWindow& window_;
};

}  // namespace zr::ui
