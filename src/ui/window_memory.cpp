/*
 * Stores the recent files, last folder and window layout through QSettings and keeps no copy, so
 * each getter reads the store anew. The file list is changed by reading it, editing it and writing
 * it back whole. Adding a file also makes its folder the last one.
 */
#include "window_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zr::ui {

namespace {

QSettings Settings() { return QSettings("MERO", "ZRconfig"); }

}  // namespace

QStringList WindowMemory::RecentFiles() const { return Settings().value("RecentFiles").toStringList(); }

void WindowMemory::AddRecentFile(const QString& file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  QStringList files = RecentFiles();
  // Removed before it is prepended, so a known file moves to the front: with A, B, C, adding C
  // gives C, A, B.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  Settings().setValue("RecentFiles", files);
  SetLastFolderOf(path);
}

void WindowMemory::RemoveRecentFile(const QString& file) {
  QStringList files = RecentFiles();
  files.removeAll(QFileInfo(file).absoluteFilePath());
  Settings().setValue("RecentFiles", files);
}

QString WindowMemory::LastFolder() const {
  const QString folder = Settings().value("LastFolder").toString();
  // A remembered folder that is gone falls through to documents, then home.
  if (!folder.isEmpty() && QDir(folder).exists()) return folder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void WindowMemory::SetLastFolderOf(const QString& file) {
  Settings().setValue("LastFolder", QFileInfo(file).absolutePath());
}

QByteArray WindowMemory::Geometry() const { return Settings().value("WindowGeometry").toByteArray(); }

QByteArray WindowMemory::Divider() const { return Settings().value("WindowDivider").toByteArray(); }

void WindowMemory::SetGeometry(const QByteArray& geometry, const QByteArray& divider) {
  QSettings settings = Settings();
  settings.setValue("WindowGeometry", geometry);
  settings.setValue("WindowDivider", divider);
}

}  // namespace zr::ui
