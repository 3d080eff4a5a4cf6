// Dates and times typed through the X server, as a person types them: digits in order,
// the day first, at a slow pace and at full speed, none lost.
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTabWidget>
#include <QTimeEdit>

#include "editor_fixture.h"
#include "ui/call_window.h"
#include "ui/ed_timetable.h"
#include "x_input.h"

namespace zr {
namespace {

// Keys go out through xdotool, and the tests then wait until the widget has focus or the expected
// value is there. Typing goes to whatever holds the keyboard focus, so each test clicks a picker
// and confirms its focus before the first digit. The timetable tests compare the stored table
// text, the call test the widget's own moment.
class TypingTest : public test::EditorTest {};

TEST_F(TypingTest, AHolidayDateIsTypedDayFirstAtAnyPace) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(1)");
  editor->pages->setCurrentIndex(2);
  QApplication::processEvents();
  struct Case {
    QDateEdit* picker;
    const char* key;
    const char* typed;
    int delayMs;
    const char* stored;
  };
  // Keys and stored text are both day then month: 3112 is 31 December, 0801 is 8 January. 2902
  // exists only in leap years, so it also needs a picker that lets that day be typed.
  const Case cases[] = {{editor->dt_from[0], "HolidayStart[0]", "3112", 400, "3112"},
                        {editor->dt_to[0], "HolidayEnd[0]", "0801", 20, "0801"},
                        {editor->dt_from[3], "HolidayStart[3]", "2902", 20, "2902"}};
  for (const Case& c : cases) {
    test::ClickOn(c.picker);
    // An assertion that fails inside ClickOn returns from the helper alone; this one ends the test
    // before keys go astray.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.picker->hasFocus(); }, 5000)) << c.key;
    test::PressKeys({"ctrl+a"});
    test::TypeKeys(c.typed, c.delayMs);
    test::PressKeys({"Tab"});
    // xdotool can exit before the window has handled its last key, so the value is polled, not
    // read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Value("TIMETABLE(1)", c.key) == c.stored; }, 5000))
        << c.key << " holds " << Value("TIMETABLE(1)", c.key) << ", shown " << c.picker->text().toStdString();
  }
  // Keys that move and delete within the picker are the user's: End, BackSpace and a digit
  // mend the month.
  test::ClickOn(editor->dt_from[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->dt_from[0]->hasFocus(); }, 5000));
  // Builds on the first case above: 3112 loses its last digit, and the 0 makes it 3110, 31
  // October.
  test::PressKeys({"End", "BackSpace"});
  test::TypeKeys("0", 100);
  test::PressKeys({"Tab"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return Value("TIMETABLE(1)", "HolidayStart[0]") == "3110"; }, 5000))
      << Value("TIMETABLE(1)", "HolidayStart[0]");
  EXPECT_TRUE(dialogs.errors.empty()) << testing::PrintToString(dialogs.errors);
}

TEST_F(TypingTest, TheTestCallsMomentIsTypedDayFirst) {
  Open<QWidget>("SYSPARAM");
  window->mn_TestCall->trigger();
  ui::CallWindow& call = *window->frm_call;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&call));
  call.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&call));
  test::ClickOn(call.ed_at, QPoint(call.ed_at->width() / 2, call.ed_at->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return call.ed_at->hasFocus(); }, 5000));
  test::TypeKeys("251220261005", 20);
  // No Tab is sent, so the moment must be complete while the field still has focus: 25 12 2026 10
  // 05.
  EXPECT_TRUE(QTest::qWaitFor([&] { return call.ed_at->dateTime() == QDateTime(QDate(2026, 12, 25), QTime(10, 5)); }, 5000))
      << call.ed_at->text().toStdString();
}

TEST_F(TypingTest, WorkingHoursTypedAtFullSpeedAreNeverLost) {
  auto* editor = Open<ui::Ted_timetable>("TIMETABLE(1)");
  editor->pages->setCurrentIndex(1);
  QApplication::processEvents();
  const char* hours[] = {"0900", "0815", "1730", "0000", "2359", "1205"};
  for (int round = 0; round < 6; ++round) {
    // Even rounds type a start, odd ones an end. Pickers count from 0 and keys from 1: round 1
    // puts 0815 into dt_end[1], stored as DayEnd[2].
    QTimeEdit* picker = round % 2 ? editor->dt_end[round] : editor->dt_start[round];
    const std::string key = std::string(round % 2 ? "DayEnd[" : "DayStart[") + std::to_string(round + 1) + "]";
    // Wherever the click lands, the typing starts at the hours.
    test::ClickOn(picker, QPoint(picker->width() - 30, picker->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->hasFocus(); }, 5000)) << key;
    test::TypeKeys(hours[round], 20);
    test::PressKeys({"Tab"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Value("TIMETABLE(1)", key) == hours[round]; }, 5000))
        << key << " holds " << Value("TIMETABLE(1)", key) << ", shown " << picker->text().toStdString();
  }
}

}  // namespace
}  // namespace zr
