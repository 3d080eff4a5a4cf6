#include "grids.h"

#include <QHeaderView>

namespace zr::ui {

QTableWidget* ReadOnlyGrid(QWidget* parent, const QStringList& headers, const std::vector<int>& widths,
                           int rowHeight) {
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

}  // namespace zr::ui
