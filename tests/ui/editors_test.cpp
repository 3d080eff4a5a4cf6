// The table editors in the main window, offscreen with real widgets: what a user types,
// what the fields keep, what the tree marks, and what the unit is sent.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsItem>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <cstdlib>

#include "model/base.h"
#include "model/compare.h"
#include "model/marks.h"
#include "ui/link_controller.h"
#include "ui/file_controller.h"
#include "ui/icons.h"
#include "run_tool.h"
#include "ui/compare_window.h"
#include "ui/find_window.h"
#include "ui/flow_window.h"
#include "ui/goto_menu_dialog.h"
#include "ui/message_boxes.h"
#include "ui/ed_exttable.h"
#include "ui/copy_from.h"
#include "ui/ed_schedule.h"
#include "ui/ed_sysparam.h"
#include "ui/ed_timetable.h"
#include "ui/ed_unit.h"
#include "editor_fixture.h"

namespace zr {
namespace {

using test::Click;
using ui::MainWindow;

// Each test drives the real widgets of one or more editors. `Open` starts the window and selects a
// table, the test types, picks or clicks, and `Leave` moves the focus to the tree so that the
// editor stores what an edit holds. `Value` then reads the field from the model, so control and
// model are checked apart. Messages gather in `dialogs.errors`, and an answer to a modal dialog is
// queued with `script.Then` before the step that opens it, because that step does not return until
// the dialog closes.
class EditorsTest : public test::EditorTest {
 protected:
  // Turns to the tab with this caption by comparing every tab's text. A caption that matches no
  // tab leaves the current page as it was and reports nothing, so a misspelt one shows up only in
  // the checks that follow.
  static void Page(ui::Ted_sysparam* editor, const char* caption) {
    for (int i = 0; i < editor->pages->count(); ++i) {
      if (editor->pages->tabText(i) == QString::fromUtf8(caption)) editor->pages->setCurrentIndex(i);
    }
  }
};

// Keys go in one at a time through `QTest::keyClicks`, so each is judged as it is typed. For
// "5x#*" the 5 and the * stay while x and # are refused with a message each, which gives "5*" and
// a count of 2.
TEST_F(EditorsTest, KeysAreFilteredByTheFieldsType) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  struct Case {
    const char* name;  // the caption a user reads beside the edit
    const char* typed;
    const char* shown;  // after typing into the emptied edit
    size_t said;        // characters refused with the field's message
  };
  // A character the field never takes is said; a key past the typing limit only stops.
  const Case cases[] = {
      {"Длительность цифр DTMF(мс)", "1a2", "12", 1},
      {"Пароль настройки", "12*34", "1234", 1},
      {"Код входа в режим настройки", "12*34", "12*34", 0},
      {"Код 'Абонент занят'", "5x#*", "5*", 2},
      {"Время реакции на разрыв шлейфа (мс)", "123456", "12345", 0},  // five digits at most
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = Named<QLineEdit>(editor, QString::fromUtf8(c.name));
    ASSERT_NE(edit, nullptr);
    // The edit is emptied first and the messages after it, so the count below covers the typed
    // keys alone.
    edit->clear();
    dialogs.errors.clear();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(dialogs.errors.size(), c.said);
  }
  dialogs.errors.clear();
  // Typing over a selection: the type judges the text the key leaves.
  auto* dtmf = Named<QLineEdit>(editor, "Длительность цифр DTMF(мс)");
  // The 9 replaces all four selected digits, so the text to judge is "9" and not "10009".
  dtmf->setText("1000");
  dtmf->selectAll();
  QTest::keyClicks(dtmf, "9");
  EXPECT_EQ(dtmf->text(), "9");
  // A list of port timetables is chosen from, never typed into.
  Page(editor, "Расписания для портов");
  auto* list = Named<QComboBox>(editor, "Расписание для порта 2");
  ASSERT_NE(list, nullptr);
  // A combo box that cannot be edited still searches its entries by typed characters, so plain
  // keys could move the choice. The index staying 0 shows that they do not.
  QTest::keyClicks(list, "3p");
  EXPECT_EQ(list->currentIndex(), 0);
}

// "-" stands for an empty code in the field, but the edit shows it as no text once the focus comes
// in. Leaving the edit empty stores "*317*4", and the edit shows that stored value at once.
TEST_F(EditorsTest, EnteringTheAdminCodesEmptyMarkEmptiesItAndLeavingItEmptyStoresTheDefault) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  // The value goes straight into the field, past the editor, so the edit shows it only after the
  // `Reshow` below.
  ASSERT_TRUE(Table("SYSPARAM")->FindField("AdminModeCode")->SetValue("-"));
  Reshow("SYSPARAM");
  auto* edit = editor->findChild<QLineEdit*>("ed_05");
  EXPECT_EQ(edit->text(), "-");
  edit->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(edit->text(), "");
  Leave(edit);
  EXPECT_EQ(Value("SYSPARAM", "AdminModeCode"), "*317*4");
  EXPECT_EQ(edit->text(), "*317*4");
}

// Leaving the edit is what checks the value: 5 is refused with one message naming the field's key,
// the focus returns to the edit, and the stored 80 is shown again. A refused value must leave no
// trace, so the table's mark and the window's state are checked too.
TEST_F(EditorsTest, ARefusedValueShowsTheMessageKeepsTheOldValueAndTheMark) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  auto* edit = Named<QLineEdit>(editor, "Длительность цифр DTMF(мс)");
  // `setText` does not go through key events, so the filter on typed characters plays no part and
  // the value is judged only on leaving.
  edit->setText("5");
  Leave(edit);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("DTMFLenMs"), std::string::npos);
  // `Leave` gave the focus to the tree last, so finding it in the edit means that the refusal
  // brought it back.
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->text(), "80");
  EXPECT_EQ(Value("SYSPARAM", "DTMFLenMs"), "80");
  EXPECT_EQ(Table("SYSPARAM")->mark, mkClear);
  EXPECT_EQ(window->state(), ui::MainState::Saved);
}

// Tab out of a refused value, "OK" on the real message box, type the correction and Tab
// again: the correction replaces the selected text and is what the field keeps.
TEST_F(EditorsTest, TheCorrectionTypedAfterARefusalIsStored) {
  // With `modalErrors` set the message opens as a real dialog with its own event loop, and the
  // focus moves to it and back as it does for a user. The scripted `accept` has to be queued
  // before the Tab that raises it.
  dialogs.modalErrors = true;
  script.Then([](QDialog* box) { box->accept(); });
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  Page(editor, "Интерфейс");
  auto* edit = Named<QLineEdit>(editor, "Длительность FLASH(мс)");
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "9999");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  // The restored 200 must come back selected. Otherwise the keys typed next would be added to it
  // instead of replacing it.
  EXPECT_EQ(edit->selectedText(), "200");
  QTest::keyClicks(edit, "300");
  EXPECT_EQ(edit->text(), "300");
  QTest::keyClick(edit, Qt::Key_Tab);
  QApplication::processEvents();
  // The messages are not cleared in between, so a count still at 1 means that the second Tab
  // raised none.
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(Value("SYSPARAM", "FlashLenMs"), "300");
  // Selecting the table anew fills the edit from the field, so the 300 seen next is the stored
  // value and not text left over in the edit.
  Reshow("SYSPARAM");
  EXPECT_EQ(edit->text(), "300");
  EXPECT_EQ(Table("SYSPARAM")->mark, mkChanged);
}

// The whole way of a value is followed here: typed into the edit, taken by the write command, sent
// to the simulated unit and read back from the unit's own base. There is no `Leave` on purpose, as
// the focus is still in the edit when the command starts.
TEST_F(EditorsTest, AnAcceptedValueMarksTheTableAndIsWhatTheNextWriteSends) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM", true);
  window->link->connectButton->trigger();
  ASSERT_TRUE(window->connected());
  auto* edit = Named<QLineEdit>(editor, "Длительность цифр DTMF(мс)");
  edit->setFocus();
  edit->setText("95");
  // Still in the edit: the command takes what it shows. The new base's menu 0 plays
  // message 0, which has no file: written all the same.
  script.Then([](QDialog* d) { Click(d, "Да"); });
  // The second dialog is the run itself. The script starts it, waits until it is no longer busy,
  // checks how it ended and closes it, after which `trigger` below can return.
  script.Then([&](QDialog* d) {
    Click(d, "Старт записи");
    auto& run = static_cast<ui::Tfrm_read&>(*d);
    // `qWaitFor` keeps the event loop turning while it waits, so the run can go on inside this
    // callback. The limit is 60000 ms, and reaching it fails the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.state() != RunState::Busy; }, 60000));
    EXPECT_EQ(run.state(), RunState::WriteComplete);
    Click(d, "Готово");
  });
  window->link->write->trigger();
  EXPECT_TRUE(script.done());
  sim::SimUnit& unit = window->ports().simulator();
  // The unit's lock is taken before its base is read and is held to the end of the test.
  std::lock_guard lock(unit.lock());
  EXPECT_EQ(unit.base().FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "95");
}

TEST_F(EditorsTest, ATypedValueMarksTheTreeAndTheBase) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  auto* edit = Named<QLineEdit>(editor, "Длительность FLASH(мс)");
  edit->setText("300");
  Leave(edit);
  EXPECT_EQ(Value("SYSPARAM", "FlashLenMs"), "300");
  EXPECT_EQ(Table("SYSPARAM")->mark, mkChanged);
  // `QIcon` has no comparison of its own, so both icons are drawn at 16 by 16 and compared pixel
  // by pixel.
  const QImage shown = window->zr_treeview->NodeOf(Table("SYSPARAM"))->icon(0).pixmap(16, 16).toImage();
  EXPECT_EQ(shown, ui::MarkIcon(mkChanged).pixmap(16, 16).toImage());
  EXPECT_EQ(window->state(), ui::MainState::Modified);
  EXPECT_TRUE(dialogs.errors.empty());
}

// The device type sets the port count, and the page builds its controls from it: six lists, and
// six rows of six ticks. In a row the tick for the port itself switches the others on and off.
TEST_F(EditorsTest, SixPortsGiveSixTimetableListsAndSixPassThroughRows) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  ASSERT_EQ(window->deviceType().portCount, 6);
  const auto lists = editor->pg_ports->findChildren<QComboBox*>();
  ASSERT_EQ(lists.size(), 6);
  auto* third = Named<QComboBox>(editor->pg_ports, "Расписание для порта 3");
  EXPECT_EQ(third->geometry().topLeft(), QPoint(176, 112));
  EXPECT_EQ(third->count(), 15);
  // An entry's place in the list is the timetable's number, so index 4 is TIMETABLE(4) and
  // choosing it stores "4". The field's own index is the port's number: port 3 is
  // `PortTimeTable[3]`.
  EXPECT_EQ(third->itemText(4).toStdString(), Table("TIMETABLE(4)")->GetDescription());
  third->setFocus();
  third->setCurrentIndex(4);
  Leave(third);
  EXPECT_EQ(Value("SYSPARAM", "PortTimeTable[3]"), "4");

  Page(editor, "Сквозной режим");
  const auto rows = editor->pg_pass->findChildren<QGroupBox*>();
  ASSERT_EQ(rows.size(), 6);
  for (QGroupBox* row : rows) EXPECT_EQ(row->findChildren<QCheckBox*>().size(), 6);
  // Rows come in port order but are counted from 0 here, so `rows[1]` is port 2. The title is
  // checked next to make sure of it.
  QGroupBox* port2 = rows[1];
  EXPECT_EQ(port2->title(), "Порт 2");
  // The object name ends in the row's port and then the tick's port. "ch_pass22" is the main tick
  // of row 2, while "ch_pass21" and "ch_pass23" let port 2 pass calls through ports 1 and 3.
  auto* main = port2->findChild<QCheckBox*>("ch_pass22");
  EXPECT_EQ(main->toolTip(), "Включить сквозной режим для порта 2");
  auto* via1 = port2->findChild<QCheckBox*>("ch_pass21");
  auto* via3 = port2->findChild<QCheckBox*>("ch_pass23");
  EXPECT_EQ(via1->x(), 350);
  EXPECT_EQ(via3->x(), 388);
  EXPECT_EQ(via3->toolTip(), "Разрешить перевод звонков для порта 2 через порт 3");
  EXPECT_FALSE(via3->isEnabled());
  QTest::mouseClick(main, Qt::LeftButton);
  EXPECT_EQ(Value("SYSPARAM", "PassthroughMode[2][2]"), "1");
  for (QWidget* widget : port2->findChildren<QWidget*>()) EXPECT_TRUE(widget->isEnabled());
  QTest::mouseClick(via3, Qt::LeftButton);
  EXPECT_EQ(Value("SYSPARAM", "PassthroughMode[2][3]"), "1");
  QTest::mouseClick(main, Qt::LeftButton);
  // The main tick has to stay enabled when it is off, or the user could never switch the row on
  // again. It is therefore the one widget left out of this check.
  for (QWidget* widget : port2->findChildren<QWidget*>()) {
    if (widget != main) {
      EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    }
  }
  EXPECT_EQ(Value("SYSPARAM", "PassthroughMode[2][3]"), "1");  // kept, only not allowed now
}

// A code edited in the button's dialog is stored on "OK", with no edit to leave, and the edit
// beside the button shows it as well.
TEST_F(EditorsTest, TheSpecialCombinationButtonEditsTheCodeAndCommitsIt) {
  auto* editor = Open<ui::Ted_sysparam>("SYSPARAM");
  Page(editor, "Команды УАТС");
  auto* button = editor->findChild<QToolButton*>("bt_53");
  EXPECT_EQ(button->toolTip(), "Редактор спец. комбинаций");
  // `click` below returns only when the dialog has closed, so the script that fills it in and
  // confirms it is queued first.
  script.Then([](QDialog* d) {
    auto* text = d->findChild<QLineEdit*>();
    text->setText("*12");
    Click(d, "OK");
  });
  button->click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(Value("SYSPARAM", "PBXCmdTable[3]"), "*12");
  EXPECT_EQ(Named<QLineEdit>(editor, "Команда 3")->text(), "*12");
}

TEST_F(EditorsTest, NumberGroupsTakeARangeAndRefuseBlanks) {
  auto* editor = Open<ui::Ted_exttable>("EXTTABLE");
  ASSERT_EQ(editor->rows->findChildren<QLineEdit*>().size(), Table("EXTTABLE")->FieldCount());
  auto* edit = Named<QLineEdit>(editor, "Группа номеров [7]");
  ASSERT_NE(edit, nullptr);
  // Rows stand 24 pixels apart below a margin of 10, and row 7 is therefore at y = 24 * 7 + 10 =
  // 178.
  EXPECT_EQ(edit->geometry().topLeft(), QPoint(160, 24 * 7 + 10));
  EXPECT_EQ(edit->text(), "-");
  edit->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(edit->text(), "");  // the empty mark goes on entry
  QTest::keyClicks(edit, "2a00-2995");  // the letter and the digit past the range's length go
  EXPECT_EQ(edit->text(), "200-299");
  // A character no number group may hold is said, not dropped quietly: "100,101" typed
  // is no "100101".
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("ExtTable[7]"), std::string::npos);
  Leave(edit);
  EXPECT_EQ(Value("EXTTABLE", "ExtTable[7]"), "200-299");
  EXPECT_EQ(dialogs.errors.size(), 1u);

  // Set as text, the blank gets past the key filter, so this tries the check made on leaving. The
  // value is refused with a second message, and both the field and the edit keep the range
  // accepted before.
  edit->setText("2 00");
  Leave(edit);
  EXPECT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(Value("EXTTABLE", "ExtTable[7]"), "200-299");
  EXPECT_EQ(edit->text(), "200-299");
}

// The pickers store a change at once, without `Leave`. The date is kept as day, month and two
// digits of the year, so 3 February 2031 is "030231". The time is split over two fields: 07:04:09
// gives "0704" and "09".
TEST_F(EditorsTest, TheClockStoresItsPickersAndTheDeviceInformationIsReadOnly) {
  auto* clock = Open<ui::Ted_clock>("CLOCK");
  EXPECT_EQ(window->zr_treeview->topLevelItemCount(), 3);
  clock->dt_date->setDate(QDate(2031, 2, 3));
  EXPECT_EQ(Value("CLOCK", "Date"), "030231");
  clock->dt_time->setTime(QTime(7, 4, 9));
  EXPECT_EQ(Value("CLOCK", "Time"), "0704");
  EXPECT_EQ(Value("CLOCK", "Seconds"), "09");
  EXPECT_FALSE(clock->bt_write->isEnabled());  // not connected
  // Ticking is for tables of the base only.
  const uint8_t mark = Table("CLOCK")->mark;
  window->zr_treeview->ToggleNodeMark(window->zr_treeview->NodeOf(Table("CLOCK")));
  EXPECT_EQ(Table("CLOCK")->mark, mark);
  EXPECT_EQ(window->state(), ui::MainState::Saved);  // the clock is not part of the file

  // The field is set before its table is selected, because selecting is what fills the edits.
  ASSERT_TRUE(Table("DEVICEINFO")->FindField("FreeSpaceBytes")->SetValue("4800000"));
  window->zr_treeview->SelectTable(*Table("DEVICEINFO"));
  auto* info = dynamic_cast<ui::Ted_deviceinfo*>(window->pnl_editor->currentWidget());
  ASSERT_NE(info, nullptr);
  // The edit shows a figure worked out from the bytes, here 20 for 4800000, and the exact count
  // goes into the tool tip.
  EXPECT_EQ(info->ed_free->text(), "20");
  EXPECT_NE(info->ed_free->toolTip().indexOf("4800000 байт"), -1);
  EXPECT_EQ(info->ed_config->text(), "29");
  for (QLineEdit* edit : {info->ed_model, info->ed_soft, info->ed_config, info->ed_free}) {
    EXPECT_TRUE(edit->isReadOnly() && !edit->isEnabled());
  }
  EXPECT_EQ(Named<QLineEdit>(info, "Версия ПО"), info->ed_soft);
}

TEST_F(EditorsTest, TheClocksButtonsReadAndWriteTheUnitsClock) {
  auto* clock = Open<ui::Ted_clock>("CLOCK", true);
  // Taken before connecting, so that the check after it can tell whether showing the unit's time
  // counted as a change to the base.
  const ui::MainState before = window->state();
  window->link->connectButton->trigger();
  ASSERT_TRUE(window->connected());
  // Connecting can change what the panel shows, so the editor is asked for again and not assumed
  // to be the same one.
  clock = dynamic_cast<ui::Ted_clock*>(window->pnl_editor->currentWidget());
  ASSERT_NE(clock, nullptr);
  // Once connected the table shows the unit's time (the simulator's runs with the
  // computer's), and the base has nothing new to save.
  EXPECT_EQ(clock->dt_date->date(), QDate::currentDate());
  EXPECT_EQ(window->state(), before);
  // "Установить время компьютера": the computer's time into the table and the unit.
  window->ports().simulator().clockOffset = 5'000'000;
  // Both sides are now wrong, the picker by the date and the unit by its offset, so the button
  // must correct both to pass. The offset may stay a little off zero because time goes on while
  // the command runs.
  clock->dt_date->setDate(QDate(2031, 2, 3));
  clock->bt_now->click();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_LT(std::abs(window->ports().simulator().clockOffset.load()), 5);
  EXPECT_EQ(clock->dt_date->date(), QDate::currentDate());
  clock->dt_date->setDate(QDate(2031, 2, 3));
  clock->dt_time->setTime(QTime(7, 4, 9));
  clock->bt_write->click();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_GT(std::abs(window->ports().simulator().clockOffset.load()), 100000);  // years ahead
  // Read back: the unit's clock runs on from what was written.
  ASSERT_TRUE(Table("CLOCK")->FindField("Date")->SetValue("010101"));
  // The field was just overwritten with "010101", so "030231" can come only from the unit.
  clock->bt_read->click();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(Value("CLOCK", "Date"), "030231");
  // The time is compared to the minute and the seconds are left out, because the unit's clock
  // keeps running. It was written as 07:04:09, which leaves 51 seconds before the minute would
  // change.
  EXPECT_EQ(Value("CLOCK", "Time"), "0704");
  EXPECT_EQ(clock->dt_date->date(), QDate(2031, 2, 3));
}

// Fields of several kinds are changed in the source first: a text, a number, a time and a holiday
// date. A copy that skipped one of them would then leave a difference between the tables.
TEST_F(EditorsTest, CopyingATimetableAsksAndOnYesTakesEveryField) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(5)");
  ZR_TABLE& source = *Table("TIMETABLE(3)");
  ZR_TABLE& target = *Table("TIMETABLE(5)");
  ASSERT_EQ(source.FieldCount(), 58);
  ASSERT_TRUE(source.FindField("Desc")->SetValue("Офис"));
  ASSERT_TRUE(source.FindField("NightProfile")->SetValue("7"));
  ASSERT_TRUE(source.FindField("DayEnd[5]")->SetValue("1830"));
  ASSERT_TRUE(source.FindField("HolidayStart[2]")->SetValue("2902"));
  ASSERT_TRUE(target.FindField("Desc")->SetValue("Склад"));
  Reshow("TIMETABLE(5)");
  EXPECT_EQ(editor->copyFrom->list->currentIndex(), -1);
  ASSERT_EQ(editor->copyFrom->list->count(), 15);

  // "Нет" has to come first. After "Да" the target already equals the source, and a refusal that
  // copied all the same could not be seen.
  for (const char* answer : {"Нет", "Да"}) {
    EXPECT_EQ(CopyFrom(editor->copyFrom, 3, answer), "Копировать данные из расписания 3 : Офис в расписание 5 ?");
    if (std::string(answer) == "Нет") {
      EXPECT_EQ(Value("TIMETABLE(5)", "NightProfile"), "0");
      // A text field gives its value back in quotes, so "Склад" set above reads as "'Склад'".
      EXPECT_EQ(Value("TIMETABLE(5)", "Desc"), "'Склад'");
    }
  }
  // Fields are matched by position, the description included, and a failure names the key of the
  // field that differs.
  for (int i = 0; i < 58; ++i) {
    EXPECT_EQ(target.FieldAt(i)->GetValue(), source.FieldAt(i)->GetValue()) << target.FieldAt(i)->key;
  }
  EXPECT_EQ(target.mark, mkChanged);
  EXPECT_EQ(editor->ed_desc->text(), "Офис");  // shown again
  // Pickers count days from 0 and fields from 1, so `dt_end[4]` shows `DayEnd[5]`, and "1830"
  // reads as 18:30.
  EXPECT_EQ(editor->dt_end[4]->time(), QTime(18, 30));
  EXPECT_EQ(editor->caption->text(), "расписание 5 : Офис");
}

// Digits typed into a time field land at once, whatever part of it the focus came to.
TEST_F(EditorsTest, ATimeFieldTakesTypedDigits) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(1)");
  editor->pages->setCurrentIndex(1);
  // The two rounds type different times, so the second cannot pass on what the first one stored.
  // In the mouse round the minutes are the current section, yet "1730" must still fill the hours
  // first.
  for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
    QTimeEdit* picker = editor->dt_start[1];
    picker->setFocus(reason);
    if (reason == Qt::MouseFocusReason) picker->setCurrentSection(QDateTimeEdit::MinuteSection);  // clicked on the minutes
    QApplication::processEvents();
    QTest::keyClicks(picker, reason == Qt::TabFocusReason ? "0900" : "1730");
    Leave(picker);
    EXPECT_EQ(Value("TIMETABLE(1)", "DayStart[2]"), reason == Qt::TabFocusReason ? "0900" : "1730");
  }
}

// "выходной": the day's hours become 00:00 to 00:00 and its pickers rest; untaken, the
// whole day is working again.
TEST_F(EditorsTest, ADayOffIsOneTick) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(1)");
  editor->pages->setCurrentIndex(1);
  EXPECT_FALSE(editor->ch_dayOff[6]->isChecked());
  // The tick at index 6 belongs to the fields numbered 7. Both ends of the day become "0000", and
  // the pickers are disabled while the day is off.
  editor->ch_dayOff[6]->click();
  EXPECT_EQ(Value("TIMETABLE(1)", "DayStart[7]"), "0000");
  EXPECT_EQ(Value("TIMETABLE(1)", "DayEnd[7]"), "0000");
  EXPECT_FALSE(editor->dt_start[6]->isEnabled());
  EXPECT_EQ(editor->dt_end[6]->time(), QTime(0, 0));
  Reshow("TIMETABLE(1)");
  EXPECT_TRUE(editor->ch_dayOff[6]->isChecked());
  QApplication::processEvents();  // the step closes as the user's next action comes
  window->mn_Undo->trigger();     // one tick, undone as the user made it
  EXPECT_EQ(Value("TIMETABLE(1)", "DayEnd[7]"), "2359");
  EXPECT_FALSE(editor->ch_dayOff[6]->isChecked());
  // Another day is used for ticking and unticking, so the undo above has no part in the result.
  // The second click brings `DayEnd[6]` back from "0000" to "2359" and enables the pickers again.
  editor->ch_dayOff[5]->click();
  editor->ch_dayOff[5]->click();
  EXPECT_EQ(Value("TIMETABLE(1)", "DayEnd[6]"), "2359");
  EXPECT_TRUE(editor->dt_start[5]->isEnabled());
}

// 31.12-08.01 as most offices enter it: the page offers to enter it as two holidays, does
// so in one step that one undo takes back, and offers nothing once no holiday wraps.
TEST_F(EditorsTest, AHolidayAcrossTheYearEndIsSplitInOneStep) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(1)");
  EXPECT_FALSE(editor->bt_splitYearEnd->isEnabled());
  editor->ch_holiday[0]->click();
  // The year 2000 only completes the `QDate`, and the field keeps day and month, "3112". With 8
  // January as its end the holiday ends before it starts, which is what enables the split button.
  editor->dt_from[0]->setDate(QDate(2000, 12, 31));
  Leave(editor->dt_from[0]);
  editor->dt_to[0]->setDate(QDate(2000, 1, 8));
  Leave(editor->dt_to[0]);
  editor->cb_menu[0]->setCurrentIndex(5);
  Leave(editor->cb_menu[0]);
  // Lets the step for the menu choice close, so that the split below becomes a step of its own and
  // one undo does not take the entered holiday with it.
  QApplication::processEvents();
  EXPECT_TRUE(editor->bt_splitYearEnd->isEnabled());
  editor->bt_splitYearEnd->click();
  QApplication::processEvents();
  EXPECT_EQ(Value("TIMETABLE(1)", "HolidayStart[0]") + "-" + Value("TIMETABLE(1)", "HolidayEnd[0]"), "3112-3112");
  // Holiday 1 must be complete after the split: in use, from 1 January to 8 January, and with the
  // menu 5 of the holiday it was split from.
  EXPECT_EQ(Value("TIMETABLE(1)", "UseHoliday[1]") + " " + Value("TIMETABLE(1)", "HolidayStart[1]") + "-" +
                Value("TIMETABLE(1)", "HolidayEnd[1]") + " " + Value("TIMETABLE(1)", "HolidayMenu[1]"),
            "1 0101-0801 5");
  EXPECT_TRUE(editor->ch_holiday[1]->isChecked());
  EXPECT_EQ(editor->dt_to[0]->date(), QDate(2000, 12, 31));
  EXPECT_EQ(editor->dt_from[1]->date(), QDate(2000, 1, 1));
  EXPECT_EQ(editor->dt_to[1]->date(), QDate(2000, 1, 8));
  EXPECT_FALSE(editor->bt_splitYearEnd->isEnabled());
  EXPECT_TRUE(dialogs.errors.empty());
  window->mn_Undo->trigger();
  // One undo gives back the three values that the split changed: the end of holiday 0 is 8 January
  // again, and holiday 1 is out of use with its former start "0101".
  EXPECT_EQ(Value("TIMETABLE(1)", "HolidayEnd[0]") + " " + Value("TIMETABLE(1)", "UseHoliday[1]") + " " +
                Value("TIMETABLE(1)", "HolidayStart[1]"),
            "0801 0 0101");
  EXPECT_EQ(Value("TIMETABLE(1)", "HolidayMenu[0]"), "5");  // only the split was undone
}

TEST_F(EditorsTest, TimetablePickersBindByPositionAndHolidaysReadInALeapYear) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(1)");
  // Set directly in the model, the value appears when another timetable is selected and then this
  // one again. The same editor object serves both, so its pickers have to be bound to the new
  // table's fields each time.
  ASSERT_TRUE(Table("TIMETABLE(1)")->FindField("DayStart[3]")->SetValue("0815"));
  window->zr_treeview->SelectTable(*Table("TIMETABLE(0)"));
  window->zr_treeview->SelectTable(*Table("TIMETABLE(1)"));
  EXPECT_EQ(editor->dt_start[2]->time(), QTime(8, 15));  // the third picker: Wednesday
  EXPECT_EQ(editor->dt_end[6]->time(), QTime(23, 59));
  editor->dt_start[6]->setTime(QTime(10, 5));
  Leave(editor->dt_start[6]);
  EXPECT_EQ(Value("TIMETABLE(1)", "DayStart[7]"), "1005");

  // 29 February exists only in a leap year, so the pickers need one such as 2000 to hold it.
  // Holidays count from 0 in pickers and fields alike, so `dt_from[4]` is `HolidayStart[4]`,
  // unlike the days, whose fields count from 1.
  editor->dt_from[4]->setDate(QDate(2000, 2, 29));
  Leave(editor->dt_from[4]);
  EXPECT_EQ(Value("TIMETABLE(1)", "HolidayStart[4]"), "2902");
  // The list holds menus 0 to 99, so index 99 is its last entry and is stored as the menu's
  // number.
  editor->cb_menu[4]->setCurrentIndex(99);
  Leave(editor->cb_menu[4]);
  EXPECT_EQ(Value("TIMETABLE(1)", "HolidayMenu[4]"), "99");
  EXPECT_EQ(editor->cb_menu[4]->count(), 100);
  EXPECT_TRUE(dialogs.errors.empty());

  // A description typed here is the timetable's label at once: tree, caption, lists.
  editor->ed_desc->setText("Лето");
  Leave(editor->ed_desc);
  EXPECT_EQ(window->zr_treeview->NodeOf(Table("TIMETABLE(1)"))->text(0), "расписание 1 : Лето");
  EXPECT_EQ(editor->caption->text(), "расписание 1 : Лето");
  window->zr_treeview->SelectTable(*Table("SYSPARAM"));
  auto* sysparam = dynamic_cast<ui::Ted_sysparam*>(window->pnl_editor->currentWidget());
  EXPECT_EQ(Named<QComboBox>(sysparam, "Расписание для порта 1")->itemText(1), "расписание 1 : Лето");
}

// Finds where a kind stands in the list of kinds of an action field, for use as a combo box index.
// The key must name an existing action field, because neither the lookup nor the cast is checked.
// Callers test for a negative result when the kind may be missing.
int KindIndex(ZR_TABLE* table, const std::string& key, const std::string& kind) {
  return static_cast<const ZR_ACTION&>(*table->FindField(key)->type).kinds->IndexOfKey(kind);
}

// Choosing a kind gives the field another type, and the row follows it: the parameter is shown
// only for kinds that take one, and the button only where there is something to pick. The kinds
// are tried in turn on one row, so each layout must also undo the one before it.
TEST_F(EditorsTest, AnActionRowLaysItselfOutByTheKindChosen) {
  auto* editor = Open<ui::Ted_profile>("PROFILES(2)");
  ZR_TABLE* profile = Table("PROFILES(2)");
  editor->pages->setCurrentIndex(1);
  const ui::ActionRow& digit5 = editor->events[5];  // "ввод 5"
  EXPECT_EQ(digit5.kinds->accessibleName(), "ввод 5");
  struct Case {
    const char* kind;
    bool parameterShown;
    const char* button;  // "" when hidden
  };
  const Case cases[] = {
      {"ACTION_XFER_FIXED", true, ""}, {"ACTION_DISC", false, ""}, {"ACTION_DIAL", true, "*#"},
      {"ACTION_TO_MENU", true, "..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int index = KindIndex(profile, "ActionDTMF[5]", c.kind);
    ASSERT_GE(index, 0);
    digit5.kinds->setFocus();
    digit5.kinds->setCurrentIndex(index);
    // `setCurrentIndex` changes the entry without sending `activated`, which Qt sends only for a
    // user's choice, so the test sends it itself. Without it the editor would not take the choice.
    emit digit5.kinds->activated(index);
    QApplication::processEvents();
    EXPECT_EQ(profile->FindField("ActionDTMF[5]")->type->GetName(), c.kind);
    EXPECT_EQ(digit5.kinds->toolTip(), digit5.kinds->currentText());
    // `isVisibleTo` asks whether the control would show if the editor did, so the answer depends
    // on the row and not on the window.
    EXPECT_EQ(digit5.parameter->isVisibleTo(editor), c.parameterShown);
    EXPECT_EQ(digit5.parameter->isEnabled(), c.parameterShown);
    EXPECT_EQ(QApplication::focusWidget() == digit5.parameter, c.parameterShown);
    // The first character of an empty string is its terminating zero, so this expects the button
    // exactly when the case names a caption.
    EXPECT_EQ(digit5.button->isVisibleTo(editor), *c.button != 0);
    if (*c.button) {
      EXPECT_EQ(digit5.button->text(), c.button);
    }
  }
  EXPECT_EQ(profile->mark, mkChanged);

  // A fixed number: typed through the parameter's type, taken on leaving.
  const int fixed = KindIndex(profile, "ActionDTMF[5]", "ACTION_XFER_FIXED");
  digit5.kinds->setCurrentIndex(fixed);
  emit digit5.kinds->activated(fixed);
  digit5.parameter->clear();
  QTest::keyClicks(digit5.parameter, "1a23");
  EXPECT_EQ(digit5.parameter->text(), "123");
  Leave(digit5.parameter);
  // The stored value is the kind's code followed by the parameter: "21" and the number 123. The
  // letter typed between the digits was refused by the parameter's type.
  EXPECT_EQ(Value("PROFILES(2)", "ActionDTMF[5]"), "21123");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(EditorsTest, AGoToMenuActionIsChosenWithThePicker) {
  auto* editor = Open<ui::Ted_menu>("MENU(3)");
  ZR_TABLE* menu = Table("MENU(3)");
  ASSERT_TRUE(Table("MENU(42)")->FindField("Desc")->SetValue("Склад"));
  const ui::ActionRow& star = editor->events[11];  // "ввод *"
  const int toMenu = KindIndex(menu, "ActionSTAR", "ACTION_TO_MENU");
  star.kinds->setCurrentIndex(toMenu);
  emit star.kinds->activated(toMenu);
  // Choosing the kind has already marked the menu. The mark is cleared here so that finding it set
  // later shows that the picker did it.
  menu->mark = mkClear;
  EXPECT_TRUE(star.parameter->isReadOnly());
  QTest::keyClicks(star.parameter, "55");  // never typed
  // After the code "10" come two digits for the menu, so "100000001" goes to menu 0. Once menu 42
  // is picked the value starts with "1042", and the checks below compare only those four
  // characters.
  EXPECT_EQ(Value("MENU(3)", "ActionSTAR"), "100000001");
  script.Then([](QDialog* d) {
    auto* picker = static_cast<ui::Tfrm_gotomenu*>(d);
    picker->cb_menu->setCurrentIndex(42);
    Click(d, "OK");
  });
  star.button->click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(Value("MENU(3)", "ActionSTAR").substr(0, 4), "1042");
  EXPECT_EQ(star.parameter->text().toStdString(), static_cast<const ZR_ACTION&>(*menu->FindField("ActionSTAR")->type).GetActionText());
  EXPECT_NE(star.parameter->text().indexOf("Склад"), -1);
  EXPECT_EQ(menu->mark, mkChanged);
  // A double click opens it too; "Отмена" changes nothing.
  script.Then([](QDialog* d) { d->reject(); });
  // The dialog opened by the double click is rejected, so the field must still hold the menu 42
  // chosen before.
  QTest::mouseDClick(star.parameter, Qt::LeftButton);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(Value("MENU(3)", "ActionSTAR").substr(0, 4), "1042");
}

TEST_F(EditorsTest, AProfilesListsTakeAChoiceAtOnce) {
  auto* editor = Open<ui::Ted_profile>("PROFILES(1)");
  ASSERT_TRUE(Table("PROFILES(1)")->FindField("Language")->SetValue("3"));
  window->zr_treeview->SelectTable(*Table("PROFILES(0)"));
  window->zr_treeview->SelectTable(*Table("PROFILES(1)"));
  EXPECT_EQ(editor->cb_language->currentText(), "Язык 3");
  // Languages are numbered from 1 and the list from 0, so index 0 stores "1". Menus are numbered
  // from 0, and index 17 below stores "17".
  editor->cb_language->setCurrentIndex(0);
  emit editor->cb_language->activated(0);
  EXPECT_EQ(Value("PROFILES(1)", "Language"), "1");
  editor->cb_topMenu->setCurrentIndex(17);
  emit editor->cb_topMenu->activated(17);
  EXPECT_EQ(Value("PROFILES(1)", "TopMenu"), "17");
  ASSERT_TRUE(Table("PROFILES(1)")->FindField("NRingsToPickup")->SetValue("4"));
  window->zr_treeview->SelectTable(*Table("PROFILES(0)"));
  window->zr_treeview->SelectTable(*Table("PROFILES(1)"));
  EXPECT_EQ(editor->ed_rings->text(), "4");
  EXPECT_EQ(Named<QComboBox>(editor, "Меню 'Оператор не отвечает'"), editor->errorMenus[7]);
  EXPECT_EQ(editor->errorMenus[7]->count(), 100);
}

TEST_F(EditorsTest, AMenusDescriptionShowsInTheTreeAndEveryListAtOnce) {
  auto* editor = Open<ui::Ted_menu>("MENU(8)");
  EXPECT_EQ(editor->messages[0]->count(), 500);
  // A list that shows a menu keeps showing it while the labels change.
  auto* notAnswering = qobject_cast<QComboBox*>(editor->binder.ControlOf(Table("MENU(8)")->FindField("MenuNA")));
  ASSERT_NE(notAnswering, nullptr);
  notAnswering->setCurrentIndex(1);
  emit notAnswering->activated(1);
  ASSERT_EQ(Value("MENU(8)", "MenuNA"), "1");
  editor->ed_desc->setText("Ночь");
  Leave(editor->ed_desc);
  EXPECT_EQ(window->zr_treeview->NodeOf(Table("MENU(8)"))->text(0), "меню 8 : Ночь");
  EXPECT_EQ(editor->errorMenus[0]->itemText(8), "меню 8 : Ночь");
  // Changing an entry's label must not move the choice. The list still shows menu 1, and the
  // binder finds no control that differs from its field.
  EXPECT_EQ(notAnswering->currentIndex(), 1);
  EXPECT_EQ(editor->binder.ShownDifferently(), std::vector<std::string>{});
  EXPECT_EQ(editor->copyFrom->list->itemText(8), "меню 8 : Ночь");
  // The labels refreshed, the copy list still shows no source: none was chosen.
  EXPECT_EQ(editor->copyFrom->list->currentIndex(), -1);
  EXPECT_EQ(editor->copyFrom->list->currentText(), "");
  window->zr_treeview->SelectTable(*Table("PROFILES(0)"));
  auto* profile = dynamic_cast<ui::Ted_profile*>(window->pnl_editor->currentWidget());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->cb_topMenu->itemText(8), "меню 8 : Ночь");
  // Copying a menu keeps its word: "меню 8 : Ночь" into "меню 2".
  window->zr_treeview->SelectTable(*Table("MENU(2)"));
  // The menu editor's object is used again for MENU(2), so the pointer from the start of the test
  // now copies into that table.
  EXPECT_EQ(CopyFrom(editor->copyFrom, 8, "Да"), "Копировать данные из меню 8 : Ночь в меню 2?");
  EXPECT_EQ(Value("MENU(2)", "Desc"), "'Ночь'");
}

// Every value and mark of the base, as a saved file and the tree would show them.
std::string Snapshot(ZR_TABLE& table) {
  std::string text = table.GetDescription() + " " + std::to_string(table.mark) + "\n";
  const auto children = table.TreeChildren();
  // Only a table without children adds its values. A group adds its description and mark and then
  // goes through its children in order, so two snapshots of the same base can be compared as plain
  // text.
  if (children.empty()) text += table.ComposeValues() + "\n";
  for (ZR_TABLE* child : children) text += Snapshot(*child);
  return text;
}

// A snapshot is taken after each of three steps, an edit left, a copied table and a choice from a
// list, each in another editor. Undo must then pass through the same states backwards and redo
// forwards, marks included.
TEST_F(EditorsTest, EditsInThreeEditorsAreUndoneAndRedoneStepByStep) {
  auto* sysparam = Open<ui::Ted_sysparam>("SYSPARAM");
  ASSERT_TRUE(Table("TIMETABLE(3)")->FindField("DayEnd[2]")->SetValue("1700"));  // something to copy
  const std::string file = (dir / "office.zrc").string();
  // The name is queued for the save dialog, so the command finds its answer without a user.
  dialogs.saveNames = {file};
  window->file->saveAs->trigger();
  ASSERT_EQ(window->state(), ui::MainState::Saved);
  // State 0 is the base as saved. With the three steps added there are four states, so the loops
  // below make three undos and three redos.
  std::vector<std::string> states{Snapshot(*window->base())};

  auto* dtmf = Named<QLineEdit>(sysparam, "Длительность цифр DTMF(мс)");
  dtmf->setText("95");
  Leave(dtmf);
  QApplication::processEvents();  // the step closes when the action is over
  states.push_back(Snapshot(*window->base()));
  EXPECT_EQ(window->mn_Undo->text().toStdString(), "Отменить: системные параметры: Длительность цифр DTMF(мс)");

  window->zr_treeview->SelectTable(*Table("TIMETABLE(5)"));
  auto* timetable = dynamic_cast<ui::Ted_timetable*>(window->pnl_editor->currentWidget());
  EXPECT_EQ(CopyFrom(timetable->copyFrom, 3, "Да"), "Копировать данные из расписания 3 в расписание 5?");
  QApplication::processEvents();
  states.push_back(Snapshot(*window->base()));

  window->zr_treeview->SelectTable(*Table("PROFILES(1)"));
  auto* profile = dynamic_cast<ui::Ted_profile*>(window->pnl_editor->currentWidget());
  profile->cb_language->setCurrentIndex(2);
  emit profile->cb_language->activated(2);
  QApplication::processEvents();
  states.push_back(Snapshot(*window->base()));
  EXPECT_EQ(window->state(), ui::MainState::Modified);

  // Undo shows the table it changed, and gives back each state before it.
  for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
    window->mn_Undo->trigger();
    // The texts are compared inside `EXPECT_TRUE`, so a failure prints the number of the state and
    // not two whole bases.
    EXPECT_TRUE(Snapshot(*window->base()) == states[i]) << "after undoing to state " << i;
  }
  EXPECT_EQ(window->zr_treeview->CurrentTable(), Table("SYSPARAM"));
  EXPECT_EQ(dtmf->text(), "80");
  EXPECT_EQ(window->state(), ui::MainState::Saved);  // back where it was saved
  // What the test set before saving is a step too.
  EXPECT_EQ(window->mn_Undo->text().toStdString(),
            "Отменить: расписание 3: Время конца рабочего дня, [Вторник]");
  for (size_t i = 1; i < states.size(); ++i) {
    window->mn_Redo->trigger();
    EXPECT_TRUE(Snapshot(*window->base()) == states[i]) << "after redoing to state " << i;
  }
  EXPECT_EQ(window->zr_treeview->CurrentTable(), Table("PROFILES(1)"));
  EXPECT_EQ(window->state(), ui::MainState::Modified);
  EXPECT_TRUE(dialogs.errors.empty());
}

// The first value is left and its step closed, and the second is still in its edit when undo is
// called. If the command joined the two, or ignored the unfinished one, DTMFLenMs would go back to
// 80 instead of staying at 95.
TEST_F(EditorsTest, AValueStillBeingTypedIsItsOwnStepForUndo) {
  auto* sysparam = Open<ui::Ted_sysparam>("SYSPARAM");
  auto* dtmf = Named<QLineEdit>(sysparam, "Длительность цифр DTMF(мс)");
  dtmf->setText("95");
  Leave(dtmf);
  QApplication::processEvents();
  auto* flash = Named<QLineEdit>(sysparam, "Длительность FLASH(мс)");
  flash->setFocus();
  flash->setText("300");
  window->mn_Undo->trigger();  // the typed value is taken, then undone on its own
  EXPECT_EQ(Value("SYSPARAM", "FlashLenMs"), "200");
  EXPECT_EQ(Value("SYSPARAM", "DTMFLenMs"), "95");
  EXPECT_EQ(flash->text(), "200");
  // Redo can bring back 300 only if undo stored the typed value as a step before taking it back.
  window->mn_Redo->trigger();
  EXPECT_EQ(Value("SYSPARAM", "FlashLenMs"), "300");
}

TEST_F(EditorsTest, FindListsWhereAValueIsUsedAndGoesToItsControl) {
  Open<ui::Ted_sysparam>("SYSPARAM");
  // The value is the code "21" followed by the number 201. The search has to find the number
  // inside the action, and its row shows "201" without the code.
  ASSERT_TRUE(Table("MENU(3)")->FindField("ActionDTMF[1]")->SetValue("21201"));
  ASSERT_TRUE(Table("EXTTABLE")->FindField("ExtTable[5]")->SetValue("201"));
  window->mn_Find->trigger();
  ui::FindWindow* find = window->frm_find;
  ASSERT_TRUE(find->isVisible());
  QTest::keyClicks(find->ed_find, "201");
  ASSERT_EQ(find->grd->rowCount(), 3);
  EXPECT_EQ(find->grd->item(0, 1)->text(), "[5] Группа номеров");
  EXPECT_EQ(find->grd->item(2, 0)->text(), "меню 3");
  EXPECT_EQ(find->grd->item(2, 2)->text(), "201");
  EXPECT_EQ(find->count->text(), "Найдено: 3");

  // The signal a double click would cause is sent directly with the row and column. The window
  // must then select the table, turn the editor to the right page and focus the control that holds
  // the value.
  emit find->grd->cellDoubleClicked(2, 0);
  auto* menu = dynamic_cast<ui::Ted_menu*>(window->pnl_editor->currentWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->pages->currentIndex(), 1);  // "Действия"
  EXPECT_EQ(QApplication::focusWidget(), menu->events[1].kinds);

  emit find->grd->cellDoubleClicked(0, 0);
  auto* groups = dynamic_cast<ui::Ted_exttable*>(window->pnl_editor->currentWidget());
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>(groups, "Группа номеров [5]"));
}

TEST_F(EditorsTest, CompareWithAFileListsWhatZrtoolDiffListsAndTakesChosenRows) {
  Open<ui::Ted_sysparam>("SYSPARAM");
  const std::string mine = (dir / "mine.zrc").string();
  const std::string theirs = (dir / "theirs.zrc").string();
  // This difference is on the side of the open base, and the three set by the tool below are in
  // the other file. Together they make the four rows expected later.
  ASSERT_TRUE(Table("MENU(4)")->FindField("Desc")->SetValue("Касса"));
  dialogs.saveNames = {mine};
  window->file->saveAs->trigger();
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"new", theirs}).exit, 0);
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", theirs, "SYSPARAM", "DTMFLenMs", "120", "MENU(3)", "ActionSTAR",
                                        "21201", "MAILBOX(7)", "OwnerNum", "207"})
                .exit,
            0);
  const test::ToolResult diff = test::RunTool(ZRTOOL_PATH, {"diff", mine, theirs});
  // `diff` ends with 1 when the files differ, so this is the expected result and not a failed run.
  EXPECT_EQ(diff.exit, 1);

  dialogs.openNames = {theirs};
  window->file->compare->trigger();
  ui::CompareWindow* compare = window->frm_compare;
  ASSERT_TRUE(compare->isVisible());
  std::string listed;
  // The rows are written out in the tool's own format and compared as one text, so the order has
  // to agree as well as the values.
  for (const ui::CompareWindow::Row& d : compare->rows()) {
    listed += d.table->name + " " + d.field->key + ": " + d.field->GetValue() + " -> " + d.other->GetValue() + "\n";
  }
  EXPECT_EQ(listed, diff.out);
  ASSERT_EQ(compare->grd->rowCount(), 4);
  EXPECT_EQ(compare->grd->horizontalHeaderItem(3)->text(), "В файле");
  EXPECT_EQ(compare->grd->item(1, 3)->text(), "Перевести вызов на фиксированный  номер: 201");
  EXPECT_EQ(compare->grd->item(2, 2)->text(), "Касса");

  // "Принять" on one row: that field only, one step to undo.
  compare->grd->selectRow(0);
  compare->bt_accept->click();
  QApplication::processEvents();
  EXPECT_EQ(Value("SYSPARAM", "DTMFLenMs"), "120");
  EXPECT_EQ(Value("MENU(3)", "ActionSTAR"), "00");
  EXPECT_EQ(Value("MENU(4)", "Desc"), "'Касса'");
  EXPECT_EQ(compare->grd->rowCount(), 3);
  window->mn_Undo->trigger();
  EXPECT_EQ(Value("SYSPARAM", "DTMFLenMs"), "80");
  EXPECT_EQ(window->state(), ui::MainState::Saved);
  // The list is compared anew by hand after the undo, which makes the accepted field differ again
  // and brings back the fourth row.
  compare->Refresh();
  EXPECT_EQ(compare->grd->rowCount(), 4);

  // A double click goes to the field.
  emit compare->grd->cellDoubleClicked(3, 0);
  EXPECT_EQ(window->zr_treeview->CurrentTable(), Table("MAILBOX(7)"));
}

TEST_F(EditorsTest, TheCallFlowIsDrawnColouredAndAClickOpensAMenu) {
  Open<ui::Ted_sysparam>("SYSPARAM");
  // "10" is the code for going to a menu and "05" the menu's number, so key 1 in menu 0 leads to
  // menu 5 and menu 5 becomes part of the flow.
  ASSERT_TRUE(Table("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("100500000"));
  ASSERT_TRUE(Table("MENU(5)")->FindField("Desc")->SetValue("Склад"));
  window->mn_Flow->trigger();
  ui::FlowWindow* flow = window->frm_flow;
  ASSERT_TRUE(flow->isVisible());
  int ports = 0, menu0 = -1, menu5 = -1;
  // Nodes are found by kind and number, as their places in the vector are what the drawn items
  // refer to. A menu that is not drawn leaves its index at -1, and the checks below then fail.
  for (size_t i = 0; i < flow->flow().nodes.size(); ++i) {
    const FlowNode& node = flow->flow().nodes[i];
    ports += node.kind == FlowKind::Port ? 1 : 0;
    if (node.kind == FlowKind::Menu && node.number == 0) menu0 = static_cast<int>(i);
    if (node.kind == FlowKind::Menu && node.number == 5) menu5 = static_cast<int>(i);
  }
  EXPECT_EQ(ports, 6);
  ASSERT_GE(menu5, 0);
  // Message 0, which every menu here plays, has no file: their nodes are coloured.
  std::optional<QColor> fill;
  for (QGraphicsItem* item : flow->view->scene()->items()) {
    // An item without a node number gives an invalid variant, which `toInt` turns into 0. Without
    // the `isValid` test such an item would pass for node 0.
    if (item->data(0).toInt() == menu0 && item->data(0).isValid()) {
      fill = static_cast<QAbstractGraphicsShapeItem*>(item)->brush().color();
    }
  }
  ASSERT_TRUE(fill.has_value());
  EXPECT_EQ(fill->name().toStdString(), "#f4c7c3");

  const std::optional<QPointF> centre = flow->NodeCentre(menu5);
  ASSERT_TRUE(centre.has_value());
  flow->view->ClickAt(*centre);
  EXPECT_EQ(window->zr_treeview->CurrentTable(), Table("MENU(5)"));

  // Choosing a port draws the flow from that port alone: its node comes first, and no other port
  // is left.
  flow->cb_port->setCurrentIndex(2);
  ASSERT_FALSE(flow->flow().nodes.empty());
  EXPECT_EQ(flow->flow().nodes[0].label, "порт 2");
  EXPECT_EQ(std::count_if(flow->flow().nodes.begin(), flow->flow().nodes.end(),
                          [](const FlowNode& node) { return node.kind == FlowKind::Port; }),
            1);

  const auto png = dir / "flow.png";
  // Two names for two exports: the first click below takes the .png and the second takes the .txt,
  // which is refused by its extension.
  dialogs.flowNames = {png.string(), (dir / "flow.txt").string()};
  flow->bt_export->click();
  EXPECT_EQ(test::ReadWhole(png).substr(0, 4), "\x89PNG");
  // The picture has the marked node's colour and dark lines and letters on white.
  const QImage picture(QString::fromStdString(png.string()));
  ASSERT_FALSE(picture.isNull());
  // The pixels are counted to prove that something was really drawn, since an empty picture would
  // load just as well. The limits are lower bounds only, so small differences in fonts or line
  // drawing do not matter.
  int marked = 0, dark = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      marked += pixel.name() == "#f4c7c3" ? 1 : 0;
      dark += pixel.lightness() < 64 ? 1 : 0;
    }
  }
  EXPECT_GT(marked, 1000);
  EXPECT_GT(dark, 200);
  flow->bt_export->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // `rfind` with position 0 can match only at the start, so this checks that the message begins
  // with the text.
  EXPECT_EQ(dialogs.errors[0].rfind("Схему можно сохранить в файл .svg, .png или .pdf", 0), 0u);
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// A timeout's list offers the keys' choices in the keys' order, without those that take a
// number the caller types (a timeout has no caller's digits): in the menu and the profile.
TEST_F(EditorsTest, ATimeoutsActionsAreTheKeysInTheKeysOrderLessTheCallersNumber) {
  for (const char* table : {"MENU(0)", "PROFILES(0)"}) {
    // Each round starts a new window, so the second table is tried on a new base. `QWidget` as the
    // editor's type lets the same code serve the menu's editor and the profile's.
    QWidget* editor = Open<QWidget>(table);
    QComboBox* timeout = Named<QComboBox>(editor, "таймаут");
    QComboBox* key = Named<QComboBox>(editor, "ввод 1");
    ASSERT_TRUE(timeout && key) << table;
    QStringList keys, left;
    for (int i = 0; i < key->count(); ++i) keys.push_back(key->itemText(i));
    for (int i = 0; i < timeout->count(); ++i) left.push_back(timeout->itemText(i));
    QStringList expected;
    for (const QString& choice : keys) {
      // Choices that need the caller's digits are known by these words in their label, so
      // rewording the labels would change what is expected here.
      if (!choice.contains("от пользователя")) expected.push_back(choice);
    }
    EXPECT_EQ(left, expected) << table;
    // Three choices must really have been dropped. If the words matched none of them, two equal
    // lists would pass the check above without proving anything.
    EXPECT_EQ(keys.size() - left.size(), 3) << table;
  }
}

}  // namespace
}  // namespace zr
