// The read-only grids of the program's windows: whole rows selected, no editing.
#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

namespace zr::ui {

// `headers` empty: no header row. The last column takes the rest of the width.
QTableWidget* ReadOnlyGrid(QWidget* parent, const QStringList& headers, const std::vector<int>& widths,
                           int rowHeight);

}  // namespace zr::ui
