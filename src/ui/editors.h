// The editor panels beside the tree. Every panel has the same frame: a header with a
// picture and the table's label, the editor's own middle part, and a bottom strip. An
// editor holds no values: its binder ties its controls to the shown table's fields.
// The container list and the empty panel are here; the table kinds' editors have
// files of their own.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <memory>
#include <string>

#include "binder.h"
#include "model/table.h"
#include "table_labels.h"

class QAbstractItemModel;
class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;

namespace zr::ui {

// What the editors share with the rest of the window.
struct EditorContext {
  SpecialEditor special;
  // Selects a table's node in the tree, which shows its editor.
  std::function<void(ZR_TABLE&)> selectTable;
  // The shared label list of a container, refreshed.
  std::function<TableLabels*(const ZR_TABLE& container)> labels;
  // A label of the container may have changed: the lists that show it follow.
  std::function<void(const ZR_TABLE& container)> relabel;
  // The shared list of an action list's kinds.
  std::function<QAbstractItemModel*(const ZR_ACTIONS& kinds)> kinds;
  MenuPicker pickMenu;
  // The yes/no query box; true for "Да".
  std::function<bool(const QString& question)> ask;
  // The one-line edit box; nothing on "Отмена".
  std::function<std::optional<std::string>(const QString& caption, const QString& prompt)> askText;
  // The program's error display.
  std::function<void(const std::string& text)> showError;
  // The open dialog for a sound file, starting in `folder`.
  std::function<std::optional<std::string>(const std::string& folder)> soundFileName;
  // The open base's message folder, and the program's temporary folder.
  std::function<std::filesystem::path()> messageFolder;
  std::function<std::filesystem::path()> tempFolder;
  // Below this a sound's first and last frames are cut when it is made loud (dBFS).
  std::function<double()> silenceDb;
};

class TZR_EDITOR : public QWidget {
 public:
  TZR_EDITOR(QWidget* parent, const EditorContext& context);
  // Binds and fills the controls for `table`.
  virtual void ShowTable(ZR_TABLE& table);
  // Before the panel is hidden.
  virtual void ReleaseTable();
  ZR_TABLE* table() const { return table_; }

  QLabel* picture;
  QLabel* caption;
  QWidget* middle;
  QWidget* bottom;
  Binder binder;

 protected:
  // The table's label, which a committed "Desc" or owner may have changed.
  void ShowCaption();

  QHBoxLayout* header;  // right of the caption: room for the editor's own header controls
  const EditorContext& context_;
  ZR_TABLE* table_ = nullptr;
};

// A group box of radio buttons, item i with the id i.
// A group of radio buttons with the choices of the field `key` (ChoicesOf), in value order.
QGroupBox* RadioGroup(QWidget* parent, const QString& name, const char* key);

// The entries of a container (the base itself, or a list of tables); a double click
// selects the entry's node in the tree.
class Ted_base : public TZR_EDITOR {
 public:
  Ted_base(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QListWidget* list;
};

class Ted_empty : public TZR_EDITOR {
 public:
  using TZR_EDITOR::TZR_EDITOR;
};

}  // namespace zr::ui
