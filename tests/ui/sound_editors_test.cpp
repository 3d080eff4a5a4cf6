// The message and mailbox editors offscreen, with tones made in the test: attaching,
// refusing what the unit cannot take, clearing, previewing as on the unit, and the
// mailbox's create, delete and copy.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <fstream>

#include "audio/sound_check.h"
#include "model/base.h"
#include "model/marks.h"
#include "platform/path_text.h"
#include "run_tool.h"
#include "wav_bytes.h"
#include "ui/copy_from.h"
#include "ui/ed_sound.h"
#include "ui/message_boxes.h"
#include "editor_fixture.h"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::Click;

// Clicks the editors' own buttons and then checks three things against each other: the file in the
// object's folder, the table field that names it, and what the widgets show. Before a browse click
// a test puts the file to be chosen into dialogs.soundNames. Before a click that opens a modal box
// it queues a step in script, since the click returns only after the box is closed.
// dialogs.soundFolders then tells which folder was used, and dialogs.errors collects the refusals.
// A value set straight into a table needs Reshow before the open editor follows it.
class SoundEditorsTest : public test::EditorTest {
 protected:
  // A full-scale tone of 1.5 s at 440 Hz, 16-bit.
  fs::path Tone(const std::string& name, uint32_t rate, uint16_t channels = 1) {
    const fs::path file = dir.path() / PathOf(name);
    test::WriteBytes(file, test::ToneWav(rate, channels, 1.5));
    return file;
  }
  // Another sound named `name`, from elsewhere, chosen twice with `browse`: "Нет" keeps the
  // file in `folder`, "Да" replaces it; each time the question is asked.
  void ReplacedOnlyWhenTheUserSaysSo(QAbstractButton* browse, const fs::path& folder, const std::string& name) {
    const std::string before = test::ReadWhole(folder / name);
    // A folder of its own, because the caller's first tone of the same name already lies directly
    // in dir.
    fs::create_directories(dir / "other");
    const fs::path other = dir / "other" / name;
    // Sure to differ from the callers' tone: 16000 Hz for 0.5 s is 16000 bytes of samples, 8000 Hz
    // for 1.5 s is 24000.
    test::WriteBytes(other, test::ToneWav(16000, 1, 0.5, 300));
    // "Нет" has to come first: after "Да" the folder holds these very bytes, and choosing the same
    // bytes again asks nothing.
    for (const char* answer : {"Нет", "Да"}) {
      script.Then([answer](QDialog* d) {
        EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text(), "Файл уже есть. Заменить?");
        Click(d, answer);
      });
      dialogs.soundNames = {other.string()};
      browse->click();
      // One check for both answers: the file must equal the old bytes after "Нет" and must not
      // after "Да".
      EXPECT_EQ(test::ReadWhole(folder / name) == before, std::string(answer) == "Нет") << answer;
    }
    // A step left over would mean that one of the two clicks opened no box.
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(dialogs.errors.empty());
  }
};

TEST_F(SoundEditorsTest, BrowsingCopiesIntoTheObjectFolderAndClearingKeepsTheFile) {
  auto* editor = Open<ui::Ted_msgtable>("MsgTable(7)");
  const fs::path wav = Tone("привет.wav", 44100, 2);
  dialogs.soundNames = {TextOf(wav)};
  editor->sound->bt_browse->click();
  ASSERT_EQ(dialogs.soundFolders.size(), 1u);
  const fs::path folder = PathOf(dialogs.soundFolders[0]);
  // Message 7 keeps its sounds in folder 2007.
  EXPECT_EQ(folder.filename(), "2007");
  EXPECT_TRUE(fs::exists(folder / PathOf("привет.wav")));
  EXPECT_EQ(Value("MsgTable(7)", "Desc"), "привет.wav");
  EXPECT_EQ(editor->sound->ed_file->text(), "привет.wav");
  EXPECT_TRUE(editor->sound->ed_file->isReadOnly());
  EXPECT_TRUE(editor->sound->player->isEnabled());
  // The details give the source's own rate and channels, so attaching does not bring the sound
  // down to the unit's format.
  EXPECT_NE(editor->sound->player->details->text().indexOf("44100 Гц, стерео"), -1);
  EXPECT_EQ(Table("MsgTable(7)")->mark, mkChanged);
  EXPECT_TRUE(dialogs.errors.empty());

  editor->sound->bt_clear->click();
  // "-" is the stored value for no sound. The file stays on disk, as another table may still name
  // it.
  EXPECT_EQ(Value("MsgTable(7)", "Desc"), "-");
  EXPECT_TRUE(fs::exists(folder / PathOf("привет.wav")));
  EXPECT_FALSE(editor->sound->player->isEnabled());
}

TEST_F(SoundEditorsTest, WhatTheUnitCannotTakeIsRefusedBeforeCopying) {
  auto* editor = Open<ui::Ted_msgtable>("MsgTable(3)");
  // Decoded, but four channels are more than the converter takes.
  const fs::path quad = Tone("quad.wav", 8000, 4);
  const fs::path text = dir / "notes.mp3";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // browse click reads it.
  std::ofstream(text) << "not a sound";
  dialogs.soundNames = {quad.string(), text.string()};
  editor->sound->bt_browse->click();
  editor->sound->bt_browse->click();
  // Fatal on a wrong count, because the next lines index both errors.
  ASSERT_EQ(dialogs.errors.size(), 2u);
  // The 8 is the block size in bytes: 4 channels of 2 bytes each.
  EXPECT_EQ(dialogs.errors[0], "Ошибка 203: неподдерживаемое выравнивание блока 8");
  EXPECT_EQ(dialogs.errors[1], "notes.mp3: файл повреждён или не является звуком");
  // The folder may or may not have been made by then; what matters is that no file got into it.
  EXPECT_TRUE(!fs::exists(dialogs.soundFolders[0]) || fs::is_empty(dialogs.soundFolders[0]));
  EXPECT_EQ(Value("MsgTable(3)", "Desc"), "-");
}

TEST_F(SoundEditorsTest, AnyFormatComesInAsAPcmWavAndTextAsSpeech) {
  auto* editor = Open<ui::Ted_msgtable>("MsgTable(8)");
  const fs::path mp3 = dir / "студия.mp3";
  // Needs ffmpeg with the libmp3lame encoder on the machine; without them the test stops at the
  // next check and prints the tool's message.
  const auto made = test::RunTool("ffmpeg", {"-y", "-loglevel", "error", "-i", Tone("src.wav", 44100, 2).string(),
                                             "-c:a", "libmp3lame", mp3.string()});
  ASSERT_EQ(made.exit, 0) << made.err;
  dialogs.soundNames = {mp3.string()};
  editor->sound->bt_browse->click();
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0];
  const fs::path folder = dialogs.soundFolders[0];
  EXPECT_EQ(Value("MsgTable(8)", "Desc"), "студия.wav");
  EXPECT_FALSE(fs::exists(folder / "студия.mp3"));
  SoundInfo info = InspectSound(folder / "студия.wav");
  EXPECT_EQ(info.code, kSoundOk);
  EXPECT_EQ(info.format.bitsPerSample, 16);
  EXPECT_EQ(info.format.sampleRate, 44100u);
  EXPECT_TRUE(editor->sound->player->isEnabled());

  // Made loud: a full-scale tone is brought to -1 dBFS.
  const fs::path tone = Tone("тон.wav", 8000);
  editor->sound->cb_normalize->setChecked(true);
  dialogs.soundNames = {tone.string()};
  editor->sound->bt_browse->click();
  EXPECT_EQ(Value("MsgTable(8)", "Desc"), "тон.wav");
  int peak = 0;
  for (int16_t sample : test::PcmSamples(folder / "тон.wav")) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  // -1 dBFS is a peak of about 29205 out of 32768, and the tolerance lets through roughly 28870 to
  // 29543. A silent file would give minus infinity and fail.
  EXPECT_NEAR(20 * std::log10(peak / 32768.0), -1.0, 0.1);

  script.Then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Озвучить текст");
    d->findChild<QLineEdit*>()->setText("Мы работаем с девяти до шести.");
    Click(d, "OK");
  });
  editor->sound->bt_speak->click();
  EXPECT_TRUE(script.done());
  // Named after what it says.
  EXPECT_EQ(Value("MsgTable(8)", "Desc"), "мы-работаем-с-девяти-до-шести.wav");
  info = InspectSound(folder / "мы-работаем-с-девяти-до-шести.wav");
  EXPECT_EQ(info.format.sampleRate, 8000u);
  EXPECT_GT(info.Seconds(), 1.0);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SoundEditorsTest, AMissingFileIsQuietAndAnUnreadableOneIsSaid) {
  auto* editor = Open<ui::Ted_msgtable>("MsgTable(4)");
  ASSERT_TRUE(Table("MsgTable(4)")->FindField("Desc")->SetValue("нет.wav"));
  Reshow("MsgTable(4)");
  EXPECT_FALSE(editor->sound->player->isEnabled());
  EXPECT_TRUE(dialogs.errors.empty());

  // A file that is not a sound, already in the folder under the stored name.
  dialogs.soundNames = {Tone("tone.wav", 8000).string()};
  editor->sound->bt_browse->click();
  const fs::path folder = PathOf(dialogs.soundFolders[0]);
  std::ofstream(folder / PathOf("нет.wav")) << "not a sound at all";
  // Browsing has stored "tone.wav", so the name has to be set back to the bad file.
  ASSERT_TRUE(Table("MsgTable(4)")->FindField("Desc")->SetValue("нет.wav"));
  Reshow("MsgTable(4)");
  EXPECT_FALSE(editor->sound->player->isEnabled());
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // rfind from position 0 tests the prefix only, leaving the wording after the code free.
  EXPECT_EQ(dialogs.errors[0].rfind("Ошибка 201: ", 0), 0u) << dialogs.errors[0];
}

TEST_F(SoundEditorsTest, ThePreviewIsTheConvertersRoundTrip) {
  auto* editor = Open<ui::Ted_msgtable>("MsgTable(1)");
  const fs::path wav = Tone("voice.wav", 22050);
  dialogs.soundNames = {wav.string()};
  editor->sound->bt_browse->click();
  editor->sound->player->bt_unit->click();
  const fs::path preview = editor->sound->player->preview();
  ASSERT_FALSE(preview.empty());
  const fs::path expected = dir / "expected.wav";
  // Converted from the original, while the editor works from its attached file: equal bytes show
  // that attaching did not alter the sound.
  ASSERT_EQ(PreviewAsOnUnit(wav, expected), kSoundOk);
  EXPECT_EQ(test::ReadWhole(preview), test::ReadWhole(expected));
  const SoundInfo info = InspectSound(preview);
  EXPECT_EQ(info.format.sampleRate, 8000u);
  EXPECT_EQ(info.format.channels, 1);
}

TEST_F(SoundEditorsTest, CreatingDeletingAndCopyingMailboxes) {
  auto* editor = Open<ui::Ted_mailbox>("MAILBOX(5)");
  // isVisibleTo asks whether the widget would show if the editor did, so the answer does not
  // depend on the window being on screen.
  EXPECT_TRUE(editor->bt_create->isVisibleTo(editor));
  EXPECT_FALSE(editor->pages->isVisibleTo(editor));
  EXPECT_FALSE(editor->copyFrom->isVisibleTo(editor));

  script.Then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Создать почтовый ящик");
    d->findChild<QLineEdit*>()->setText("123456789012");
    Click(d, "OK");
  });
  editor->bt_create->click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(Value("MAILBOX(5)", "OwnerNum"), "123456789012");
  // The first password is the owner's number cut to ten characters: 123456789012 gives 1234567890.
  EXPECT_EQ(Value("MAILBOX(5)", "Pwd"), "1234567890");
  EXPECT_EQ(window->zr_treeview->NodeOf(Table("MAILBOX(5)"))->text(0), "ящик 5: 123456789012");
  EXPECT_TRUE(editor->pages->isVisibleTo(editor));
  EXPECT_TRUE(editor->bt_delete->isVisibleTo(editor));
  EXPECT_FALSE(editor->bt_create->isVisibleTo(editor));
  EXPECT_EQ(editor->greeting->Folder().filename(), "60510");

  // Another occupied mailbox to copy from; the owner and password stay.
  ZR_TABLE* other = Table("MAILBOX(2)");
  ASSERT_TRUE(other->FindField("OwnerNum")->SetValue("200"));
  ASSERT_TRUE(other->FindField("Pwd")->SetValue("2222"));
  ASSERT_TRUE(other->FindField("MaxMsgs")->SetValue("77"));
  Reshow("MAILBOX(5)");
  ASSERT_TRUE(editor->copyFrom->isVisibleTo(editor));
  // Mailbox 5 is occupied too but is not offered as its own source, which leaves mailbox 2 alone.
  ASSERT_EQ(editor->copyFrom->list->count(), 1);
  EXPECT_EQ(CopyFrom(editor->copyFrom, 0, "Да"), "Копировать данные из ящика 2: 200 в ящик 5?");
  EXPECT_EQ(Value("MAILBOX(5)", "MaxMsgs"), "77");
  EXPECT_EQ(Value("MAILBOX(5)", "OwnerNum"), "123456789012");
  EXPECT_EQ(Value("MAILBOX(5)", "Pwd"), "1234567890");

  // Refused first, while there is still an owner to lose; the second click then deletes.
  script.Then([](QDialog* d) { Click(d, "Нет"); });
  editor->bt_delete->click();
  EXPECT_EQ(Value("MAILBOX(5)", "OwnerNum"), "123456789012");
  script.Then([](QDialog* d) {
    EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text(), "Ящик будет удален. Продолжить?");
    Click(d, "Да");
  });
  editor->bt_delete->click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->zr_treeview->NodeOf(Table("MAILBOX(5)"))->text(0), "ящик 5: свободен");
  EXPECT_EQ(Value("MAILBOX(5)", "MaxMsgs"), "77");  // the other settings stay
  EXPECT_TRUE(editor->bt_create->isVisibleTo(editor));
}

// A message's file may be what other tables play too: another of the same name replaces
// it only when the user says so, and the same file again asks nothing.
TEST_F(SoundEditorsTest, AMessageOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo) {
  auto* editor = Open<ui::Ted_msgtable>("MsgTable(4)");
  const fs::path first = Tone("hall.wav", 8000);
  dialogs.soundNames = {first.string(), first.string()};
  editor->sound->bt_browse->click();
  editor->sound->bt_browse->click();  // the same bytes: no question
  ReplacedOnlyWhenTheUserSaysSo(editor->sound->bt_browse, dialogs.soundFolders[0], "hall.wav");
  EXPECT_EQ(Value("MsgTable(4)", "Desc"), "hall.wav");
}

TEST_F(SoundEditorsTest, AGreetingOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo) {
  auto* editor = Open<ui::Ted_mailbox>("MAILBOX(5)");
  // A mailbox without an owner hides its pages, so it gets one before the greeting is used.
  ASSERT_TRUE(Table("MAILBOX(5)")->FindField("OwnerNum")->SetValue("300"));
  Reshow("MAILBOX(5)");
  const fs::path first = Tone("greet.wav", 8000);
  dialogs.soundNames = {first.string()};
  editor->greeting->bt_browse->click();
  const fs::path folder = dialogs.soundFolders[0];
  EXPECT_EQ(folder.filename(), "60510");
  // The greeting's name goes into Greet, where a message uses Desc.
  EXPECT_EQ(Value("MAILBOX(5)", "Greet"), "greet.wav");
  ReplacedOnlyWhenTheUserSaysSo(editor->greeting->bt_browse, folder, "greet.wav");
  EXPECT_TRUE(editor->greeting->player->isEnabled());
}

}  // namespace
}  // namespace zr
