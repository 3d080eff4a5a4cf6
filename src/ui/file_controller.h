// The file commands as a controller of the window: New, Open, Save, Save as, the recent
// files, comparing with a file, the report, a snapshot of the unit's history opened or
// compared, and the unsaved-changes question before any of them and at closing.
#pragma once

#include <QObject>

#include <optional>
#include <string>
#include <vector>

#include "program_settings.h"
#include "session/open_session.h"
#include "storage/unit_history.h"

class QAction;
class QMenu;
class QString;

namespace zr::ui {

class MainWindow;

// "BASE" + `ending` beside the open base, or in the folder last used for an untitled one:
// the name a save dialog proposes for what is made of the base.
std::string NameBesideBase(const session::OpenSession& session, const QString& ending);

class FileController : public QObject {
 public:
  explicit FileController(MainWindow& window);

  // "&Файл", the window's first menu, with `more` (submenus of other controllers) after the report.
  void AddMenu(const std::vector<QMenu*>& more);
  // The commands' rows of the window's enable matrix.
  void Enable(bool busy, bool open, bool modified);

  // True when the work may be left: it was saved, or the user gives it up (then a new
  // base's sounds go with it). False when the user cancels or a save failed.
  bool AskToSave();
  // Opens `file` (asked to save first); a refused file keeps the open base. An untitled
  // one opens unsaved, as a new base does, and is not a recent file.
  void OpenFile(const std::string& file, bool untitled = false);
  // The snapshot opened as an untitled base, or compared with the open one.
  void OpenSnapshot(const Snapshot& snapshot);
  void CompareWithSnapshot(const Snapshot& snapshot);

  QAction* newBase;
  QAction* open;
  QAction* save;
  QAction* saveAs;
  QAction* compare;
  QAction* report;
  QAction* exit;
  QMenu* recent = nullptr;

 private:
  void New();
  void Open();
  // True when the base was saved.
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::string& file);
  void DiscardUntitledSounds();
  // Lists how the open base differs from a file the user chooses.
  void CompareWithFile();
  // Lists how the open base differs from `file`, titled `title`; `column` heads the
  // file's values.
  void CompareWith(const std::string& file, const QString& title, const QString& column);
  void FillRecentMenu();
  // "Отчёт...": PDF, or HTML when the name ends so.
  void SaveReport();
  // The snapshot written into a fresh folder of the temporary folder; its ".zrc" file,
  // or none with the reason said.
  std::optional<std::string> RestoreSnapshot(const Snapshot& snapshot);

  MainWindow& window_;
  ProgramSettings memory_;
};

}  // namespace zr::ui
