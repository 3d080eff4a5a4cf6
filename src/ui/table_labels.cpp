#include "table_labels.h"

namespace zr::ui {

void TableLabels::Refresh(const ZR_TABLE& container) {
  QStringList labels;
  labels.reserve(container.FieldCount());
  // Every entry, shown or not: a list's row number is the value it stands for.
  for (const auto& field : container.fields) {
    if (const ZR_TABLE* table = AsTable(*field)) labels.push_back(QString::fromStdString(table->GetDescription()));
  }
  if (labels != stringList()) setStringList(labels);
}

}  // namespace zr::ui
