/*
 * Builds the read-only tables and fills them with text; a grid starts without rows, and FillGrid
 * can be called again on it for new contents.
 */
#include "grids.h"

#include <QHeaderView>

namespace zr::ui {

QTableWidget* ReadOnlyGrid(QWidget* parent, const QStringList& headers, const std::vector<int>& widths,
                           int rowHeight) {
  // The number of columns comes from the widths, so it holds for a grid without headers too.
  auto* grid = new QTableWidget(0, static_cast<int>(widths.size()), parent);
  if (headers.isEmpty()) {
    grid->horizontalHeader()->hide();
  } else {
    grid->setHorizontalHeaderLabels(headers);
  }
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  for (size_t column = 0; column < widths.size(); ++column) grid->setColumnWidth(static_cast<int>(column), widths[column]);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

void FillGrid(QTableWidget* grid, const std::vector<QStringList>& rows) {
  // Surplus rows go here together with their items.
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < grid->columnCount() && c < rows[r].size(); ++c) {
      auto* item = grid->item(r, c);
      // Existing items are reused on a refill; a new one belongs to the grid once set.
      if (!item) grid->setItem(r, c, item = new QTableWidgetItem);
      item->setText(rows[r][c]);
      item->setToolTip(rows[r][c]);
    }
  }
}

}  // namespace zr::ui
