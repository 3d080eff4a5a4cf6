#include "table_labels.h"

namespace zr::ui {

void TableLabels::Refresh(const ZR_TABLE& container) {
  QStringList labels;
  labels.reserve(container.FieldCount());
  // Every entry, shown or not: a list's row number is the value it stands for.
  for (const auto& field : container.fields) {
    if (const ZR_TABLE* table = AsTable(*field)) labels.push_back(QString::fromStdString(table->GetDescription()));
  }
  if (labels.size() != rowCount()) {
    setStringList(labels);
    return;
  }
  // Row by row: a reset would move every list that shows these labels to its first row,
  // away from the value its field holds.
  for (int row = 0; row < labels.size(); ++row) {
    const QModelIndex at = index(row);
    if (at.data().toString() != labels[row]) setData(at, labels[row]);
  }
}

}  // namespace zr::ui
