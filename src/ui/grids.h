// The read-only grids of the program's windows: whole rows selected, no editing.
#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

namespace zr::ui {

// `headers` empty: no header row. The last column takes the rest of the width.
QTableWidget* ReadOnlyGrid(QWidget* parent, const QStringList& headers, const std::vector<int>& widths,
                           int rowHeight);

// Makes the grid show exactly these rows; each cell's full text is its tip, for the
// texts longer than their column.
void FillGrid(QTableWidget* grid, const std::vector<QStringList>& rows);

}  // namespace zr::ui
