// The desktop's list of recently used files ("recently-used.xbel" in the user's data
// folder), which file managers and launchers show: a base the program opened or saved
// appears there as it does in the program's own list.
#pragma once

#include <QDateTime>
#include <QString>

namespace zr::ui {

// The list's file: XDG_DATA_HOME (or ~/.local/share)/recently-used.xbel.
QString DesktopRecentFile();

// Lists the base `file` (an absolute path) as used by this program at `now`, or updates its
// entry. Everything else in the list is kept as it was. False, the list untouched, when it
// cannot be read (not a bookmark list) or written.
bool AddDesktopRecent(const QString& file, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace zr::ui
