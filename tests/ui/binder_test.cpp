// The binding layer on its own: each control kind shows its field, hands its value back
// on leaving (or on a change where asked), is rewritten from what the field holds, and
// gets the focus back when the field refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "collect_reporter.h"
#include "model/calendar_types.h"
#include "model/field_types.h"
#include "model/schema_fields.h"
#include "ui/binder.h"

namespace zr {
namespace {

using ui::Binder;
using ui::CommitOn;

class BinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.AddField(schema::Int(10, 1000, 80), "DTMFLenMs", "11", "Длительность цифр DTMF(мс)");
    table.AddField(schema::Int(0, 1, 0), "Flag", "12", "Флаг");
    table.AddField(schema::Int(0, 2, 0), "XferMode", "16", "Тип перевода звонка:");
    table.AddField(schema::Int(1, 3, 1), "Language", "02", "Стартовый язык");
    table.AddField(std::make_unique<ZR_DATE_NOYEAR>(), "HolidayStart", "20", "с");
    table.AddField(std::make_unique<ZR_TIME>(), "Time", "1", "Время");
    table.AddField(schema::Int(0, 59, 0), "Seconds", "2", "Секунды");
    layout = new QVBoxLayout(&panel);
    other = Add(new QLineEdit);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
  }
  template <typename W>
  W* Add(W* widget) {
    layout->addWidget(widget);
    widget->show();
    return widget;
  }
  // Focus into the control and out again to the spare edit.
  void Leave(QWidget* control) {
    control->setFocus();
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();  // the refused control's focus comes back queued
  }
  ZR_RECORD& Field(const char* key) { return *table.FindField(key); }

  ZR_TABLE table;
  QWidget panel;
  QVBoxLayout* layout;
  QLineEdit* other;
  Binder binder{nullptr};
  test::CollectReporter reports;
};

// A key the table does not have is the editor's fault: refused where the editor binds
// it, naming it, not when the control is first used.
TEST_F(BinderTest, AnUnknownKeyIsRefusedAtOnceAndAnEmptyCaptionIsTheFields) {
  auto* edit = Add(new QLineEdit);
  table.name = "SYSPARAM";
  try {
    binder.Edit(edit, ui::BoundField(table, "DTMFLength"));
    FAIL() << "bound an unknown key";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("SYSPARAM.DTMFLength"), std::string::npos) << error.what();
  }
  EXPECT_THROW(binder.Edit(edit, nullptr), std::logic_error);
  EXPECT_EQ(binder.ControlOf(table.FindField("DTMFLenMs")), nullptr);

  auto* label = Add(new QLabel);
  ui::NameBy(label, edit);
  binder.Edit(edit, ui::BoundField(table, "DTMFLenMs"));
  EXPECT_EQ(label->text().toStdString(), "Длительность цифр DTMF(мс)");
  EXPECT_EQ(edit->accessibleName().toStdString(), "Длительность цифр DTMF(мс)");
  // A caption the editor typed stays.
  auto* second = Add(new QLineEdit);
  auto* typed = Add(new QLabel("Своя подпись"));
  ui::NameBy(typed, second);
  binder.Edit(second, ui::BoundField(table, "Flag"));
  EXPECT_EQ(typed->text().toStdString(), "Своя подпись");
}

TEST_F(BinderTest, AnEditTakesTheTextOrGetsTheFocusBackShowingTheOldValue) {
  auto* edit = Add(new QLineEdit);
  binder.Edit(edit, table.FindField("dtmflenms"));  // keys are looked up without case
  EXPECT_EQ(edit->text(), "80");
  EXPECT_EQ(edit->toolTip().toStdString(), "целое число от 10 до 1000");
  EXPECT_EQ(edit->accessibleDescription(), edit->toolTip());

  edit->setText("95");
  Leave(edit);
  EXPECT_EQ(Field("DTMFLenMs").GetValue(), "95");
  EXPECT_EQ(edit->text(), "95");
  EXPECT_TRUE(reports.messages.empty());

  edit->setText("5");
  Leave(edit);
  EXPECT_EQ(Field("DTMFLenMs").GetValue(), "95");
  EXPECT_EQ(edit->text(), "95");
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_NE(reports.Last().find("DTMFLenMs"), std::string::npos);
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(BinderTest, ABoxAndARadioGroupHandBackTheirStateAsANumber) {
  auto* box = Add(new QCheckBox("Флаг"));
  binder.Check(box, &Field("Flag"));
  EXPECT_FALSE(box->isChecked());
  box->click();  // a click is taken at once
  EXPECT_EQ(Field("Flag").GetValue(), "1");

  auto* group = new QButtonGroup(&panel);
  for (int i = 0; i < 3; ++i) group->addButton(Add(new QRadioButton(QString::number(i))), i);
  ASSERT_TRUE(Field("XferMode").SetValue("2"));
  binder.Radio(group, &Field("XferMode"));
  EXPECT_TRUE(group->button(2)->isChecked());
  group->button(1)->click();
  EXPECT_EQ(Field("XferMode").GetValue(), "1");
  group->button(0)->setChecked(true);  // not through a click: taken on leaving
  EXPECT_EQ(Field("XferMode").GetValue(), "1");
  Leave(group->button(0));
  EXPECT_EQ(Field("XferMode").GetValue(), "0");
  EXPECT_TRUE(reports.messages.empty());
}

TEST_F(BinderTest, AListStandsForItsValueWithAnOffsetAndCommitsWhenAsked) {
  struct Case {
    CommitOn commit;
    bool takenBeforeLeaving;
  };
  for (const Case c : {Case{CommitOn::Leave, false}, Case{CommitOn::Change, true}}) {
    ASSERT_TRUE(Field("Language").SetValue("2"));
    auto* list = Add(new QComboBox);
    list->addItems({"Язык 1", "Язык 2", "Язык 3"});
    binder.Choice(list, &Field("Language"), 1, c.commit);
    EXPECT_EQ(list->currentIndex(), 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);  // moving is not typing
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(Field("Language").GetValue(), c.takenBeforeLeaving ? "3" : "2");
    QTest::keyClicks(list, "1a");  // typing is dropped
    EXPECT_EQ(list->currentIndex(), 2);
    Leave(list);
    EXPECT_EQ(Field("Language").GetValue(), "3");
    binder.Clear();
  }
}

TEST_F(BinderTest, ARefusedChoiceSetsTheListBack) {
  auto* list = Add(new QComboBox);
  list->addItems({"Язык 1", "Язык 2", "Язык 3", "Язык 4"});  // one more than the field takes
  binder.Choice(list, &Field("Language"), 1, CommitOn::Change);
  list->setCurrentIndex(3);
  emit list->activated(3);
  EXPECT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(Field("Language").GetValue(), "1");
  EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(BinderTest, PickersStoreTheirTextFormsAndShowTheStoredOne) {
  auto* date = Add(new QDateEdit);
  ASSERT_TRUE(Field("HolidayStart").SetValue("2902"));
  binder.Date(date, &Field("HolidayStart"), "ddMM");
  EXPECT_EQ(date->date(), QDate(2000, 2, 29));  // day and month in the leap year 2000
  date->setDate(QDate(2000, 12, 31));
  Leave(date);
  EXPECT_EQ(Field("HolidayStart").GetValue(), "3112");

  auto* time = Add(new QTimeEdit);
  binder.Time(time, &Field("Time"), &Field("Seconds"), CommitOn::Change);
  time->setTime(QTime(7, 4, 9));
  EXPECT_EQ(Field("Time").GetValue(), "0704");
  EXPECT_EQ(Field("Seconds").GetValue(), "09");
  ASSERT_TRUE(Field("Time").SetValue("2359"));
  binder.Show(time);
  EXPECT_EQ(time->time(), QTime(23, 59, 9));
  EXPECT_TRUE(reports.messages.empty());
}

TEST_F(BinderTest, ClearedBindingsCommitNothing) {
  auto* edit = Add(new QLineEdit);
  binder.Edit(edit, &Field("DTMFLenMs"));
  binder.Clear();
  edit->setText("500");
  Leave(edit);
  EXPECT_EQ(Field("DTMFLenMs").GetValue(), "80");
  EXPECT_TRUE(binder.Commit(edit));
}

}  // namespace
}  // namespace zr
