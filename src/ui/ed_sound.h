// The editors of tables with a sound: a message table (one message file) and a mailbox
// (owner, password, limits, greeting, notification and forwarding). A sound is checked
// with the converter before it is copied into the base's message folder.
#pragma once

#include <filesystem>

#include "editors.h"
#include "sound_player.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zr::ui {

class CopyFrom;

// A sound file of a table: its name (never typed), "Обзор  ...", "Очистить" and the
// player. The file lives in the table's own sub-folder of the message folder.
class SoundFileBox : public QWidget {
 public:
  SoundFileBox(QWidget* parent, const EditorContext& context, const QString& clearCaption, bool askBeforeReplacing);
  void Show(Binder& binder, ZR_TABLE& table);
  void Release();
  // The chosen file copied into the table's folder and named in the field.
  void Browse();
  // "-" stored; the file stays in the folder.
  void Clear();
  std::filesystem::path Folder() const;

  QLineEdit* ed_file;
  QPushButton* bt_browse;
  QPushButton* bt_clear;
  SoundPlayer* player;

 private:
  void OpenPlayer(bool sayWhy);

  const EditorContext& context_;
  bool askBeforeReplacing_;
  Binder* binder_ = nullptr;
  ZR_TABLE* table_ = nullptr;
};

class Ted_msgtable : public TZR_EDITOR {
 public:
  Ted_msgtable(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;
  void ReleaseTable() override;

  SoundFileBox* sound;
};

class Ted_mailbox : public TZR_EDITOR {
 public:
  Ted_mailbox(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;
  void ReleaseTable() override;

  // Free: only "Создать почтовый ящик". Occupied: the pages, "Удалить почтовый ящик"
  // and the copy list when there is another occupied mailbox.
  bool Free() const;
  void Create();
  void Delete();

  QTabWidget* pages;
  CopyFrom* copyFrom;
  QPushButton* bt_create;
  QPushButton* bt_delete;
  QLineEdit* ed_owner;
  SoundFileBox* greeting;
};

}  // namespace zr::ui
