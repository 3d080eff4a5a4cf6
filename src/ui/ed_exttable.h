// The groups of permitted numbers: one edit per group, in a scroll box.
#pragma once

#include "editors.h"

class QScrollArea;

namespace zr::ui {

class Ted_exttable : public TZR_EDITOR {
 public:
  Ted_exttable(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QScrollArea* scroll;
  QWidget* rows;
};

}  // namespace zr::ui
