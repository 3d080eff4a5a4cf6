// What the program remembers of how the user works, beside the settings the unit needs:
// the recent base files, the folder last used in a file dialog, and the main window's
// size, place and divider. Kept under MERO/ZRconfig with the other settings.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zr::ui {

class WindowMemory {
 public:
  static constexpr int kRecentCount = 8;

  // Newest first; a file is listed once.
  QStringList RecentFiles() const;
  void AddRecentFile(const QString& file);
  void RemoveRecentFile(const QString& file);

  // Where file dialogs start: the folder last used, the user's documents folder the first
  // time (never the program's temporary folder).
  QString LastFolder() const;
  void SetLastFolderOf(const QString& file);

  QByteArray Geometry() const;
  QByteArray Divider() const;
  void SetGeometry(const QByteArray& geometry, const QByteArray& divider);
};

}  // namespace zr::ui
