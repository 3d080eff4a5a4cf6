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
  // Another file of the same name in the folder is replaced only when the user says so.
  SoundFileBox(QWidget* parent, const EditorContext& context, const QString& clearCaption);
  void Show(Binder& binder, ZR_TABLE& table);
  void Release();
  // The chosen file put into the table's folder and named in the field: a PCM WAV the
  // unit's converter takes as it is, anything else (or with "выровнять громкость")
  // decoded to a 16-bit PCM WAV of the same name.
  void Browse();
  // Speech of a text typed in, as "текст.wav".
  void Speak();
  // "-" stored; the file stays in the folder.
  void Clear();
  std::filesystem::path Folder() const;

  QLineEdit* ed_file;
  QPushButton* bt_browse;
  QPushButton* bt_clear;
  QPushButton* bt_speak;
  QCheckBox* cb_normalize;
  SoundPlayer* player;

 private:
  void OpenPlayer(bool sayWhy);
  // `ready` (a sound the converter takes) into the folder as `name`, after asking when a
  // mailbox would lose its greeting; then named in the field.
  void Attach(const std::filesystem::path& ready, const std::string& name);

  const EditorContext& context_;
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
