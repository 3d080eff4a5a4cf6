// The editor area beside the tree: one editor of each kind, made once and kept by the
// panel it serves, showing the selected table and releasing the one it hides.
#pragma once

#include <QStackedWidget>
#include <QStringListModel>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "editors.h"

namespace zr::ui {

class EditorArea : public QStackedWidget {
 public:
  EditorArea(QWidget* parent, EditorContext context);

  TZR_EDITOR* editor(EditorPanel panel) const { return editors_[static_cast<size_t>(panel)]; }
  TZR_EDITOR* shown() const { return shown_; }
  // Shows the table's editor bound to it; nullptr shows the empty panel.
  void Show(ZR_TABLE* table);
  // Releases the shown editor (before its table goes away or changes under it).
  void Release();
  // Hands the focused control's value to its field before a command works with the
  // base; false when the field refused it.
  bool CommitFocused();
  // Puts the focus on the shown editor's control of `field`, turning to its page.
  void FocusField(const ZR_RECORD* field);

 private:
  EditorContext context_;
  std::array<TZR_EDITOR*, 11> editors_{};
  TZR_EDITOR* shown_ = nullptr;
  // One per container, by its name; they hold texts only, never a table.
  std::map<std::string, std::unique_ptr<TableLabels>> labels_;
  // One per action list, by its captions (the same in every base).
  std::map<QString, std::unique_ptr<QStringListModel>> kinds_;
};

}  // namespace zr::ui
