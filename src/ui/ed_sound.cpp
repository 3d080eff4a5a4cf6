/*
 * Edits tables that refer to sound files: a box for one file, an editor built around that box, and
 * the mailbox editor, which uses the box for its greeting. A new sound, picked or synthesized, is
 * prepared in the temporary folder, then placed in the table's message folder, opened in the
 * player, and its name committed to the field last. ShowTable() hands the box the binder and the
 * table, and ReleaseTable() takes them away again. The mailbox editor finds its widgets through
 * object names made of a prefix and a field key.
 */
#include "ed_sound.h"
#include "platform/path_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include "audio/sound_check.h"
#include "copy_from.h"
#include "import/sound_import.h"
#include "import/speech.h"
#include "editor_parts.h"
#include "model/field_types.h"
#include "model/refusal.h"
#include "model/text.h"
#include "session/sounds.h"
#include "storage/message_folder.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace fs = std::filesystem;

SoundFileBox::SoundFileBox(QWidget* parent, const EditorContext& context, const QString& clearCaption)
    : QWidget(parent), context_(context) {
  auto* label = new QLabel(Tr("Имя файла: "), this);
  ed_file = new QLineEdit(this);
  NameBy(label, ed_file);
  bt_browse = new QPushButton(Tr("Обзор  ..."), this);
  bt_clear = new QPushButton(clearCaption, this);
  bt_speak = new QPushButton(Tr("Озвучить текст..."), this);
  cb_normalize = new QCheckBox(Tr("выровнять громкость"), this);
  SetHint(bt_browse, Tr("Выбрать звуковой файл: WAV, MP3, Ogg, Opus, FLAC"));
  SetHint(bt_speak, Tr("Синтезировать речь из текста (временное сообщение до студийной записи)"));
  SetHint(cb_normalize, Tr("При выборе файла: пик -1 дБ, тишина в начале и в конце срезается"));
  SetHint(bt_clear, Tr("Не использовать файл (файл остается в папке)"));
  player = new SoundPlayer(this, context.tempFolder);
  player->showError = context.showError;
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(ed_file, 1);
  row->addWidget(bt_browse);
  row->addWidget(bt_clear);
  auto* more = new QHBoxLayout;
  more->addWidget(cb_normalize);
  more->addStretch();
  more->addWidget(bt_speak);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(more);
  layout->addWidget(player);
  layout->addStretch();
  connect(bt_browse, &QPushButton::clicked, this, [this] { Browse(); });
  connect(bt_clear, &QPushButton::clicked, this, [this] { Clear(); });
  connect(bt_speak, &QPushButton::clicked, this, [this] { Speak(); });
}

// An empty path when no table is shown.
fs::path SoundFileBox::Folder() const { return table_ ? context_.messageFolder() / SoundFolderName(*table_) : fs::path(); }

// The edit is bound first, because OpenPlayer() takes the file name from its text.
void SoundFileBox::Show(Binder& binder, ZR_TABLE& table) {
  binder_ = &binder;
  table_ = &table;
  binder.Edit(ed_file, BoundField(table, SoundFieldKey(table)), kNoTyping);
  OpenPlayer(true);
}

// Closes the sound and drops both pointers; Browse(), Speak() and Clear() then return at once.
// Call it before the table goes away.
void SoundFileBox::Release() {
  player->Close();
  binder_ = nullptr;
  table_ = nullptr;
}

// An empty name, "-" and a name that IsPlainFileName() refuses just close the player, so such a
// name is not joined to the folder. With `sayWhy` false a failed open stays silent.
void SoundFileBox::OpenPlayer(bool sayWhy) {
  const std::string name = ed_file->text().toStdString();
  std::string error;
  if (name.empty() || name == "-" || !IsPlainFileName(name)) return player->Close();
  if (!player->Open(Folder() / PathOf(name), &error) && !error.empty() && sayWhy) context_.showError(error);
}

// Prepares a copy in the temporary folder and leaves placing it to Attach(). A cancelled choice or
// a failed preparation returns before the player, the field or the message folder is touched.
void SoundFileBox::Browse() {
  if (!table_) return;
  const auto chosen = context_.soundFileName(TextOf(Folder()));
  if (!chosen) return;
  ImportOptions options;
  options.normalize = cb_normalize->isChecked();
  // Without a silenceDb callback the default of ImportOptions stands.
  if (context_.silenceDb) options.silenceDb = context_.silenceDb();
  const ReadySound ready = PrepareSound(PathOf(*chosen), context_.tempFolder(), options);
  if (!ready.error.empty()) return context_.showError(ready.error);
  Attach(ready.file, ready.name);
}

void SoundFileBox::Speak() {
  if (!table_) return;
  const auto text = context_.askText(Tr("Озвучить текст"), Tr("Текст сообщения"));
  if (!text) return;
  // Named after what it says, so that the folder tells the prompts apart.
  const std::string name = SpokenFileName(*text, Folder());
  // The temporary file already bears its final name, and Attach() gets that same name for the
  // field.
  const fs::path ready = context_.tempFolder() / PathOf(name);
  const std::string reason = SpeakToWav(*text, ready);
  if (!reason.empty()) {
    context_.showError(reason);
    return;
  }
  Attach(ready, name);
}

// Puts a prepared file in place and points the field at it. The order matters: the field is
// changed last, so a refused replacement or a file the player cannot open leaves the old name in
// it.
void SoundFileBox::Attach(const fs::path& ready, const std::string& name) {
  // The file to be replaced may be the one now open in the player, so it is let go first.
  player->Close();
  const session::PlacedSound placed = session::PlaceSound(
      *table_, context_.messageFolder(), ready, name, [this](const fs::path&) { return context_.ask(Tr("Файл уже есть. Заменить?")); });
  if (!placed.placed()) {
    // An empty error here means there is nothing to report, as when the user declines the
    // replacement. The previous sound is then opened again, without repeating an error that Show()
    // may have given.
    if (!placed.error.empty()) context_.showError(placed.error);
    OpenPlayer(false);
    return;
  }
  const fs::path& target = placed.target;
  std::string error;
  if (!player->Open(target, &error)) {
    if (!error.empty()) context_.showError(error);
    return;
  }
  // setText() emits neither textEdited nor editingFinished, as typing would, so the value is
  // handed to the field by an explicit Commit().
  ed_file->setText(QString::fromStdString(name));
  binder_->Commit(ed_file);
}

// "-" is the value for no file, and OpenPlayer() treats it so. The file itself stays on disk.
void SoundFileBox::Clear() {
  if (!table_) return;
  player->Close();
  ed_file->setText("-");
  binder_->Commit(ed_file);
}

Ted_msgtable::Ted_msgtable(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  sound = new SoundFileBox(middle, context, Tr("Очистить ..."));
  (new QVBoxLayout(middle))->addWidget(sound);
}

void Ted_msgtable::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  sound->Show(binder, table);
}

// The reverse of ShowTable(): the box lets go of the table and binder before the base class
// releases them.
void Ted_msgtable::ReleaseTable() {
  sound->Release();
  TZR_EDITOR::ReleaseTable();
}

namespace {

// Edits captioned by their fields' descriptions, bound on every show.
const char* const kMainEdits[] = {"OwnerNum", "Pwd", "MaxSizeMin", "MaxMsgs", "DaysToKeep"};
// Each key has to name a field of the mailbox table, since ShowTable() reads the caption straight
// from what FindField() returns. The key also becomes part of the object names: "lb_AnnouncePhone"
// and "ed_AnnouncePhone".
const char* const kAnnounceEdits[] = {"AnnouncePeriodMin", "AnnounceWaitRings", "AnnouncePhone"};
const char* const kForwardEdits[] = {"CallFwdWaitRings", "CallFwdNum"};

}  // namespace

// Builds the pages once, with no table at hand; captions, values and bindings come with each
// ShowTable(). A new edit needs just its key in one of the lists above, while a radio group needs
// the name "rg_" plus its key.
Ted_mailbox::Ted_mailbox(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  // The 4 letters of "ящик" give way to the genitive: "ящик 7" becomes "ящика 7". The owner's
  // number and the password are left out of a copy, as they belong to one mailbox.
  copyFrom = AddCopyFrom(this, header, context, 4, Tr("ящика"), {"OwnerNum", "Pwd"});

  pages = new QTabWidget(middle);
  bt_create = new QPushButton(Tr("Создать почтовый ящик"), middle);
  bt_delete = new QPushButton(Tr("Удалить почтовый ящик"), middle);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bt_create);
  buttons->addWidget(bt_delete);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(middle);
  layout->addLayout(buttons);
  layout->addWidget(pages, 1);
  connect(bt_create, &QPushButton::clicked, this, [this] { Create(); });
  connect(bt_delete, &QPushButton::clicked, this, [this] { Delete(); });

  auto edits = [](QFormLayout* form, const char* const* keys, size_t count) {
    // A caption too long for half the page gets a line of its own above its edit, instead
    // of wrapping into a row that cuts it.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (size_t i = 0; i < count; ++i) {
      auto* label = new QLabel(form->parentWidget());
      // ShowTable() cuts the first 3 characters off this name to get the key, so the prefix must
      // keep that length.
      label->setObjectName(QString("lb_%1").arg(keys[i]));
      auto* edit = new QLineEdit(form->parentWidget());
      edit->setObjectName(QString("ed_%1").arg(keys[i]));
      form->addRow(label, edit);
    }
  };
  QFormLayout* main = FormPage(pages, Tr("Основные"));
  edits(main, kMainEdits, std::size(kMainEdits));
  // Found by name, so this has to follow the call that creates the main edits.
  ed_owner = main->parentWidget()->findChild<QLineEdit*>("ed_OwnerNum");
  // The owner's number is not typed here: Create() asks for it.
  ed_owner->setEnabled(false);
  auto* autoRemove = new QCheckBox(main->parentWidget());
  autoRemove->setObjectName("ch_AutoRemoveOld");
  main->addRow(autoRemove);
  QGroupBox* order = RadioGroup(main->parentWidget(), "rg_ReverseOrder", "ReverseOrder");
  order->setTitle(Tr("Сообщения воспроизводятся"));
  main->addRow(order);

  auto* greetingPage = new QWidget(pages);
  pages->addTab(greetingPage, Tr("Приветствие"));
  greeting = new SoundFileBox(greetingPage, context, Tr("Очистить"));
  QGroupBox* always = RadioGroup(greetingPage, "rg_AlwaysPlayGreeting", "AlwaysPlayGreeting");
  always->setTitle(Tr("Воспроизводить приветствие "));
  auto* greetingLayout = new QVBoxLayout(greetingPage);
  greetingLayout->addWidget(greeting);
  greetingLayout->addWidget(always);
  greetingLayout->addStretch();

  QFormLayout* announce = FormPage(pages, Tr("Оповещения"));
  QGroupBox* mode = RadioGroup(announce->parentWidget(), "rg_AnnounceMode", "AnnounceMode");
  mode->setTitle(Tr("Способ оповещения о сообщениях: "));
  announce->addRow(mode);
  edits(announce, kAnnounceEdits, std::size(kAnnounceEdits));

  QFormLayout* forward = FormPage(pages, Tr("Переадресация"));
  QGroupBox* forwardMode =
      RadioGroup(forward->parentWidget(), "rg_CallFwdMode", "CallFwdMode");
  forwardMode->setTitle(Tr("Режим переадресации звонков"));
  forward->addRow(forwardMode);
  edits(forward, kForwardEdits, std::size(kForwardEdits));
  // Comes after the titles are set. The trimming removes the trailing blank that some of them
  // carry.
  for (QGroupBox* box : pages->findChildren<QGroupBox*>()) box->setAccessibleName(box->title().trimmed());
}

// Also true with no table or one of another kind, since the cast then gives null; the pages are
// hidden in that case.
bool Ted_mailbox::Free() const {
  const auto* mailbox = dynamic_cast<const ZR_TABLE_MAILBOX*>(table_);
  return !mailbox || mailbox->Free();
}

// Binds the widgets to the table whether or not the mailbox is free, then decides what is visible:
// a free one offers creation, an occupied one its pages and deletion.
void Ted_mailbox::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  // The pattern picks out the labels made by the constructor's helper and passes over others on
  // the pages, such as the file name label of the greeting. For "lb_Pwd" the key is "Pwd" and the
  // partner "ed_Pwd".
  for (QLabel* label : pages->findChildren<QLabel*>(QRegularExpression("^lb_"))) {
    const QString key = label->objectName().mid(3);
    ZR_RECORD* field = table.FindField(key.toStdString());
    auto* edit = pages->findChild<QLineEdit*>("ed_" + key);
    label->setText(QString::fromStdString(field->caption));
    NameBy(label, edit);
    binder.Edit(edit, field);
  }
  auto* autoRemove = pages->findChild<QCheckBox*>("ch_AutoRemoveOld");
  autoRemove->setText(QString::fromStdString(table.FindField("AutoRemoveOld")->caption));
  binder.Check(autoRemove, BoundField(table, "AutoRemoveOld"));
  // The group's name gives the field in the same way: "rg_CallFwdMode" is bound to "CallFwdMode".
  for (QGroupBox* box : pages->findChildren<QGroupBox*>(QRegularExpression("^rg_"))) {
    binder.Radio(box->findChild<QButtonGroup*>(), BoundField(table, box->objectName().mid(3).toStdString()));
  }
  greeting->Show(binder, table);

  const bool free = Free();
  pages->setVisible(!free);
  bt_create->setVisible(free);
  bt_delete->setVisible(!free);
  // Other occupied mailboxes only.
  std::vector<ZR_TABLE*> others;
  for (ZR_TABLE* entry : Entries(*table.Parent())) {
    const auto* mailbox = dynamic_cast<const ZR_TABLE_MAILBOX*>(entry);
    if (entry != &table && mailbox && !mailbox->Free()) others.push_back(entry);
  }
  // No shared labels are passed: this list leaves out the shown mailbox and the free ones, so
  // labels of the whole container would not match its indexes.
  copyFrom->Show(table, others);
  copyFrom->setVisible(!free && !others.empty());
}

void Ted_mailbox::ReleaseTable() {
  greeting->Release();
  TZR_EDITOR::ReleaseTable();
}

// Asks for the owner's number and turns the free mailbox into an occupied one. The editor and the
// selection are refreshed after a cancelled entry too.
void Ted_mailbox::Create() {
  auto* mailbox = dynamic_cast<ZR_TABLE_MAILBOX*>(table_);
  if (!mailbox) return;
  // Taken before the question and the change, so the calls below concern the same table whatever
  // table_ holds by then.
  ZR_TABLE& table = *table_;
  if (const auto owner = context_.askText(Tr("Создать почтовый ящик"), Tr("Номер владельца почтового ящика"))) {
    mailbox->Create(*owner);
  }
  ShowTable(table);
  context_.selectTable(table);
}

// Deleting frees the mailbox but keeps its table: the same one is shown again, now with the create
// button. A "no" changes no values and just shows it anew.
void Ted_mailbox::Delete() {
  auto* mailbox = dynamic_cast<ZR_TABLE_MAILBOX*>(table_);
  if (!mailbox) return;
  ZR_TABLE& table = *table_;
  if (context_.ask(Tr("Ящик будет удален. Продолжить?"))) mailbox->Delete();
  ShowTable(table);
  context_.selectTable(table);
}

}  // namespace zr::ui
