// The dialogs on their own: the boxes' buttons and results, the special-combination
// editor's add/insert/delete, the go-to-menu picker, the device-type choice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <thread>

#include "version/version.h"
#include "modal_script.h"
#include "model/base.h"
#include "ui/choice_dialogs.h"
#include "ui/goto_menu_dialog.h"
#include "ui/link_worker.h"
#include "ui/operations_window.h"
#include "ui/message_boxes.h"
#include "ui/special_entries_dialog.h"

namespace zr {
namespace {

using test::Click;
using test::ModalScript;
using namespace ui;

// Counts the queued calls that reach a window.
class QueuedCalls : public QObject {
 public:
  // Qt delivers a queued invocation as a MetaCall event, so counting those counts the calls posted
  // to the window. Returning false lets the window still handle them.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MetaCall) ++count;
    return false;
  }
  int count = 0;
};

// A run faster than the screen never leaves the operations window a backlog of old rows
// to work through (it showed rows a hundred behind, and Стоп seemed to go on for seconds):
// however many changes the run made while the window was busy, one turn shows the latest.
TEST(OperationsWindow, ARunFasterThanTheScreenLeavesNoBacklog) {
  LinkWorker worker;
  Tfrm_read window(worker);
  window.ShowRows(std::vector<std::string>(700, "таблица"));
  QueuedCalls calls;
  window.installEventFilter(&calls);
  std::thread run([&] {  // the GUI thread is busy meanwhile: nothing is shown yet
    for (int row = 0; row < 700; ++row) {
      window.SelectRow(row);
      window.SetProgress(row, 50);
      window.SetStatus(row, "OK");
      window.SetPanel(RunPanel::Count, std::to_string(row + 1) + "/700");
    }
  });
  // The GUI thread blocks here without turning its event loop, so all 2800 changes (4 for each of
  // 700 rows) are made before the single turn below. A setter that waited for the GUI thread would
  // hang the test.
  run.join();
  QCoreApplication::processEvents();
  // Posting one call per change would give 2800 here, so the window has to gather the changes and
  // show them together.
  EXPECT_LE(calls.count, 2) << "queued calls for 2800 changes";
  EXPECT_EQ(window.grd->item(699, 2)->text().toStdString(), "OK");
  // The first row is checked as well as the last: gathering may skip intermediate states, but not
  // a row's final one.
  EXPECT_EQ(window.grd->item(0, 2)->text().toStdString(), "OK");
  EXPECT_EQ(window.panels[static_cast<int>(RunPanel::Count)]->text().toStdString(), "700/700");
  EXPECT_EQ(window.grd->currentRow(), 699);
  // A state that follows is shown after the rows it followed.
  window.SetStatus(5, "Ошибка");
  // Set right after a row's status with no event turn between, so the one turn below has to show
  // both.
  window.SetState(RunState::Idle);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.grd->item(5, 2)->text().toStdString(), "Ошибка");
  EXPECT_EQ(window.state(), RunState::Idle);
}

// Runs each way out of three boxes and compares the number Ask returns. Escape and the close box
// differ in the query box: Escape answers 7, the same as "Нет", while closing answers 2, the same
// as "Отмена".
TEST(MessageBoxes, EachButtonGivesItsNumber) {
  Tfrm_msg_warn_query query;
  Tfrm_msg_warn_query_all queryAll;
  Tfrm_msg_err_ari error;
  struct Case {
    ButtonBox* box;
    const char* button;  // nullptr: the close box; "Esc": the Escape key
    int result;
  };
  const std::vector<Case> cases = {
      {&query, "Да", 6},          {&query, "Нет", 7},           {&query, "Отмена", 2},
      {&query, "Esc", 7},         {&query, nullptr, 2},         {&queryAll, "Да - для всех", 10},
      {&queryAll, "Нет - для всех", 9}, {&queryAll, "Esc", 7},  {&queryAll, "Отмена", 2},
      {&error, "Остановить", 3},  {&error, "Повторить", 4},     {&error, "Пропустить", 5},
      {&error, nullptr, 2},
  };
  for (const Case& c : cases) {
    ModalScript script;
    // The step is queued before Ask, because Ask does not return until the dialog has been
    // answered. `c` is copied into it.
    script.Then([c](QDialog* d) {
      // The cast discards the bool of close(), so that the returns of this lambda agree on void.
      if (!c.button) return void(d->close());
      if (std::string(c.button) == "Esc") return QTest::keyClick(d, Qt::Key_Escape);
      Click(d, QString::fromUtf8(c.button));
    });
    // The error box is asked through its own type because its Ask takes a second argument, whether
    // skipping is allowed.
    const int result = c.box == &error ? error.Ask("Нет ответа от устройства", true) : c.box->Ask("Файл уже существует.");
    EXPECT_EQ(result, c.result) << (c.button ? c.button : "close box");
    EXPECT_TRUE(script.unexpected.empty());
  }
  EXPECT_EQ(query.windowTitle().toStdString(), "Предупреждение");
  EXPECT_EQ(error.windowTitle().toStdString(), "Ошибка");
  EXPECT_EQ(query.text->text().toStdString(), "Файл уже существует.");
}

// The three steps answer the three Ask calls below in order; each step has to close its dialog, or
// its Ask would not return.
TEST(MessageBoxes, FocusAndTheDisabledSkip) {
  Tfrm_msg_warn_query_all queryAll;
  Tfrm_msg_err_ari error;
  ModalScript script;
  script
      .Then([&](QDialog* d) {
        // Focus depends on the window being active, so the default mark is accepted in its place.
        EXPECT_TRUE(queryAll.button(mrNo)->hasFocus() || queryAll.button(mrNo)->isDefault());
        d->done(mrNo);
      })
      .Then([&](QDialog* d) {
        EXPECT_TRUE(error.button(mrIgnore)->isVisible());
        // With false as the second argument "Пропустить" stays in view but cannot be pressed.
        EXPECT_FALSE(error.button(mrIgnore)->isEnabled());
        EXPECT_FALSE(error.button(mrCancel)->isVisible());
        EXPECT_TRUE(error.button(mrAbort)->hasFocus() || error.button(mrAbort)->isDefault());
        Click(d, "Повторить");
      })
      .Then([&](QDialog* d) {
        // The same box is asked again, this time with true: the earlier disabling must not stick.
        EXPECT_TRUE(error.button(mrIgnore)->isEnabled());
        Click(d, "Пропустить");
      });
  EXPECT_EQ(queryAll.Ask("x"), mrNo);
  EXPECT_EQ(error.Ask("Устройство занято. Дождитесь освобождения всех линий.", false), mrRetry);
  EXPECT_EQ(error.Ask("Нет ответа от устройства", true), mrIgnore);
  EXPECT_TRUE(script.done());
}

TEST(EditBox, OkGivesTheTrimmedTextAndCancelNothing) {
  Tfrm_editbox box;
  // The title before the first Ask; each Ask then puts its own in place.
  EXPECT_EQ(box.windowTitle().toStdString(), "Создать почтовый ящик");
  ModalScript script;
  script
      .Then([&](QDialog* d) {
        // The fourth argument, true in the first Ask, hides the typed text.
        EXPECT_EQ(box.edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box.edit->text().toStdString(), "8051");
        box.edit->setText("  1234 ");
        Click(d, "OK");
      })
      .Then([](QDialog* d) { Click(d, "Отмена"); });
  EXPECT_EQ(box.Ask("Неверный пароль", "Введите пароль:", "8051", true), "1234");
  EXPECT_EQ(box.windowTitle().toStdString(), "Неверный пароль");
  EXPECT_EQ(box.label->text().toStdString(), "Введите пароль:");
  // Cancelling gives no value at all, which a caller can tell from an empty text.
  EXPECT_EQ(box.Ask("Создать почтовый ящик", "Номер владельца ящика", ""), std::nullopt);
}

TEST(AboutBox, NamesTheProgramAndItsVersion) {
  Tfrm_about about;
  EXPECT_EQ(about.windowTitle().toStdString(), "О программе");
  QStringList texts;
  for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  // On a list, contains() wants a whole label equal to the text. The last check joins the labels
  // first, so there the name may be part of a longer one.
  EXPECT_TRUE(texts.contains("Версия 1.3.4"));
  EXPECT_TRUE(texts.contains(QString("Сборка ") + kCommit));
  EXPECT_TRUE(texts.contains("Конфигуратор для автосекретарей серии ZR44XX"));
  EXPECT_TRUE(texts.join(' ').contains("ZRconfig"));
}

// One dialog object is opened twice. Filling the list again without emptying it would show four
// entries the second time, and the row chosen the first time must not still be selected.
TEST(DeviceTypeChoice, ShowsBothTypesEveryTimeWithNoneSelected) {
  Tfrm_new dialog;
  ModalScript script;
  script
      .Then([&](QDialog*) {
        ASSERT_EQ(dialog.list->count(), 2);
        EXPECT_EQ(dialog.list->item(1)->text().toStdString(), "ZR4403USB/4406USB");
        // A double click on an entry closes with OK.
        dialog.list->setCurrentRow(1);
        // The signal is emitted directly, so the test needs no mouse position; the dialog has to
        // close on it, as this step does nothing more.
        emit dialog.list->itemDoubleClicked(dialog.list->item(1));
      })
      .Then([&](QDialog* d) {
        EXPECT_EQ(dialog.list->count(), 2);
        EXPECT_TRUE(dialog.list->selectedItems().isEmpty());
        Click(d, "Отменить");
      });
  const auto first = dialog.Choose();
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.row, 1);
  const auto second = dialog.Choose();
  EXPECT_FALSE(second.ok);
  // A cancelled choice carries row -1, so it cannot be taken for the first entry, row 0.
  EXPECT_EQ(second.row, -1);
}

// The special-combination editor over a dial string of at most 12 characters that
// admits the entries of groups 0 and 1.
class SpecialEntriesDialogTest : public ::testing::Test {
 protected:
  // Opens the editor on `text`, runs `steps` inside it, and returns what the caller's
  // edit holds afterwards.
  std::string Edit(const std::string& text, std::function<void(Tfrm_spec&)> steps) {
    caller.setText(QString::fromStdString(text));
    script.Then([&, steps](QDialog* d) {
      // Focus moves only inside the active window.
      d->activateWindow();
      // Insert and Delete act by where the focus is, so the steps must not start before the window
      // is active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      // The steps get the fixture's own dialog with its real type; `d` is the same window seen as
      // a plain QDialog.
      steps(dialog);
      Click(d, "OK");
    });
    dialog.Edit(code, &caller);
    // Checked after the editor has closed, so an answer queued by Argument for a question that
    // never came fails the test.
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(script.unexpected.empty());
    return caller.text().toStdString();
  }
  // Finds the entry by its pattern rather than by a row number, so the tests do not depend on the
  // order of the list.
  void SelectSource(const char* pattern) {
    for (int row = 0; row < dialog.grd_src->rowCount(); ++row) {
      if (dialog.grd_src->item(row, 0)->text() == pattern) return dialog.grd_src->selectRow(row);
    }
    ADD_FAILURE() << pattern;
  }
  // Call this before Add: the question opens inside Add, which waits for its answer.
  void Argument(const char* digits) {
    script.Then([digits](QDialog* d) {
      d->findChild<QLineEdit*>()->setText(digits);
      Click(d, "OK");
    });
  }
  // The cell must exist, since item() gives null outside the table; check the row count first
  // where it is in doubt.
  std::string Row(int row, int column) { return dialog.grd_dst->item(row, column)->text().toStdString(); }

  ZR_CODE code{"", 0, 12, true, true, false, false, false};
  QLineEdit caller;
  Tfrm_spec dialog;
  ModalScript script;
};

TEST_F(SpecialEntriesDialogTest, AddAppendsTheEntryWithItsArgument) {
  const std::string result = Edit("12", [&](Tfrm_spec& d) {
    EXPECT_EQ(d.grd_src->item(0, 0)->text().toStdString(), "**");
    // Each entry says what it does, not only its caption.
    EXPECT_EQ(d.grd_src->item(0, 2)->text().toStdString(), "набрать тоновый сигнал * (звёздочка)");
    SelectSource("*90XX");
    Argument("5");
    d.Add();
    ASSERT_EQ(d.grd_dst->rowCount(), 2);
    // The argument fills the two places of XX with a leading zero: 5 turns *90XX into *9005.
    EXPECT_EQ(Row(1, 0), "*9005");
    EXPECT_EQ(Row(1, 1), "Пауза 05 секунд");
    EXPECT_EQ(Row(1, 2), "пауза в наборе на 05 секунд");
    // Plain digits form a row of their own, with no code and the digits as the caption.
    EXPECT_EQ(Row(0, 0), "");
    EXPECT_EQ(Row(0, 1), "12");
    SelectSource("*6");  // no argument: no question
    d.Add();
  });
  EXPECT_EQ(result, "12*9005*6");
}

// The place depends on the focus. "12*6345" splits into the rows 12, *6 and 345, so with the table
// focused and row 1 selected *7 lands before *6. With the text focused and the caret at 1 it lands
// between 1 and 2, splitting the plain digits.
TEST_F(SpecialEntriesDialogTest, InsertGoesBeforeTheSelectedTokenOrAtTheCaret) {
  EXPECT_EQ(Edit("12*6345", [&](Tfrm_spec& d) {
              d.grd_dst->setFocus();
              d.grd_dst->selectRow(1);
              SelectSource("*7");
              d.Insert();
            }),
            "12*7*6345");
  EXPECT_EQ(Edit("12*6345", [&](Tfrm_spec& d) {
              d.me->setFocus();
              d.me->setCursorPosition(1);
              SelectSource("*7");
              d.Insert();
            }),
            "1*72*6345");
}

// From the table the whole token goes, both characters of *6; from the text a single character
// goes.
TEST_F(SpecialEntriesDialogTest, DeleteTakesTheSelectedTokenOrTheCharacterAfterTheCaret) {
  EXPECT_EQ(Edit("12*6345", [&](Tfrm_spec& d) {
              d.grd_dst->setFocus();
              d.grd_dst->selectRow(1);
              d.Delete();
            }),
            "12345");
  EXPECT_EQ(Edit("12*6", [&](Tfrm_spec& d) {
              d.me->setFocus();
              // Moves the caret to the end without selecting, so there is no selection for Delete
              // to take.
              d.me->end(false);
              d.Delete();  // nothing after the caret
            }),
            "12*6");
  EXPECT_EQ(Edit("12*6", [&](Tfrm_spec& d) {
              d.me->setFocus();
              d.me->setCursorPosition(0);
              d.Delete();
            }),
            "2*6");
}

// Ten digits and *9007 make 15 characters, and the cut at 12 leaves *9 of the entry: the limit
// counts characters and can split a token.
TEST_F(SpecialEntriesDialogTest, TheMaximumLengthCutsAndACancelledArgumentAddsNothing) {
  EXPECT_EQ(Edit("1234567890", [&](Tfrm_spec& d) {
              SelectSource("*90XX");
              Argument("7");
              d.Add();
            }),
            "1234567890*9");
  EXPECT_EQ(Edit("1", [&](Tfrm_spec& d) {
              SelectSource("*94XX");
              // Queued from inside the running step, and before Add, whose question it answers.
              script.Then([](QDialog* box) {
                auto* edit = box->findChild<QLineEdit*>();
                // The limit follows from the two X of the pattern.
                EXPECT_EQ(edit->maxLength(), 2);
                Click(box, "Отмена");
              });
              d.Add();
            }),
            "1");
}

// Does not go through the fixture's Edit, which ends with OK. The entry is added inside the dialog
// first, so there is a change for "Отмена" to drop.
TEST_F(SpecialEntriesDialogTest, CancelLeavesTheCaller) {
  caller.setText("55");
  script.Then([&](QDialog* d) {
    SelectSource("*6");
    dialog.Add();
    Click(d, "Отмена");
  });
  EXPECT_FALSE(dialog.Edit(code, &caller));
  EXPECT_EQ(caller.text().toStdString(), "55");
}

// After the leading 10, "100510231" reads as menu 05, profile switch 1, profile 02, and 31 for
// language 1. The three steps cover OK without changes, OK with changes, and cancel.
TEST(GoToMenuPicker, ReadsAndWritesTheSevenDigits) {
  auto base = BuildBase("x.zrc", DefaultDeviceType());
  ZR_RECORD* field = base->FindTable("MENU(1)")->FindField("ActionDTMF[1]");
  // A reference to the field's own type object, not a copy, so what the picker writes is seen
  // through `action`. The cast is unchecked and relies on this field being an action.
  auto& action = static_cast<ZR_ACTION&>(*field->type);
  ASSERT_TRUE(field->SetValue("100510231"));
  Tfrm_gotomenu picker;
  QLineEdit caller;
  ModalScript script;
  script
      .Then([&](QDialog* d) {
        EXPECT_EQ(picker.cb_menu->currentIndex(), 5);
        EXPECT_EQ(picker.cb_menu->count(), 100);
        EXPECT_TRUE(picker.chb_profile->isChecked());
        EXPECT_TRUE(picker.cb_profile->isEnabled());
        // The profile's index equals its number, whereas the language's index is one less: index 2
        // is "Язык 3".
        EXPECT_EQ(picker.cb_profile->currentIndex(), 2);
        EXPECT_TRUE(picker.chb_lang->isChecked());
        EXPECT_EQ(picker.cb_lang->currentText().toStdString(), "Язык 1");
        Click(d, "OK");
      })
      .Then([&](QDialog* d) {
        picker.cb_menu->setCurrentIndex(12);
        picker.chb_profile->setChecked(false);
        // Clearing the box has to disable the list at once, before OK.
        EXPECT_FALSE(picker.cb_profile->isEnabled());
        picker.cb_lang->setCurrentIndex(2);
        Click(d, "OK");
      })
      .Then([&](QDialog* d) {
        picker.cb_menu->setCurrentIndex(40);
        Click(d, "Отмена");
      });
  ASSERT_TRUE(picker.Edit(action, &caller));
  EXPECT_EQ(action.GetValue(), "100510231");  // OK without changes writes the same digits back
  EXPECT_EQ(caller.text().toStdString(), "меню 5 профиль 02, язык 1");
  ASSERT_TRUE(picker.Edit(action, &caller));
  // Menu 12 gives 12 and the cleared box gives 0. The profile digits stay 02 although switched
  // off, and 31 becomes 33 for language 3. The caption leaves the profile out.
  EXPECT_EQ(action.GetValue(), "101200233");
  EXPECT_EQ(caller.text().toStdString(), "меню 12, язык 3");
  EXPECT_FALSE(picker.Edit(action, &caller));
  // The menu 40 picked before "Отмена" must not reach the action.
  EXPECT_EQ(action.GetValue(), "101200233");
  EXPECT_TRUE(script.done());
}

}  // namespace
}  // namespace zr
