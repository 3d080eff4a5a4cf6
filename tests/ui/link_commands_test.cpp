// Connect, Read with "Готово", Write and "Стоп" from the main window against the
// simulated unit inside the program; the run works on the link's worker thread while
// these tests press the buttons.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QMenu>
#include <QTest>

#include <QHeaderView>

#include "model/base.h"
#include "model/marks.h"
#include "ui/link_controller.h"
#include "ui/file_controller.h"
#include "ui/copy_from.h"
#include "ui/editor_parts.h"
#include "private_data_home.h"
#include "run_tool.h"
#ifndef _WIN32
#include "serial_server.h"
#include "sim_process.h"
#endif
#include "wav_bytes.h"
#include "window_fixture.h"

namespace zr {
namespace {

using test::Click;
using ui::MainState;
using ui::MainWindow;
using ui::Tfrm_read;

// Runs the main window's link commands against a simulated unit and compares three places: the
// open base, the unit's own base and the texts of the operations window. A read or write opens a
// modal window, so the steps that answer it are queued in script before the command is triggered,
// in the order in which the windows appear. The run itself works on another thread; the helpers
// wait for it with the event loop running and take the unit's lock before they touch its data.
// Which tables take part follows from their marks, which is why many tests clear the marks and
// tick again after editing the base.
class LinkCommandsTest : public test::WindowTest {
 protected:
  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a failed
  // connect the test therefore goes on with a window that is not connected.
  std::unique_ptr<MainWindow> Connected(sim::Faults faults = {}) {
    auto window = StartWithSimulator(faults);
    window->link->connectButton->trigger();
    EXPECT_TRUE(window->connected());
    return window;
  }
  // Sets a value on the simulated unit.
  static void OnUnit(MainWindow& window, const std::string& table, const std::string& key, const std::string& value) {
    sim::SimUnit& unit = window.ports().simulator();
    // The simulated unit serves the link from another thread, so its base is touched only under
    // this lock. The lock ends with the helper, before the test goes on to a command that needs
    // the unit.
    std::lock_guard lock(unit.lock());
    ASSERT_TRUE(unit.base().FindTable(table)->FindField(key)->SetValue(value));
  }
  // Returns the value in its stored form, where a description is in quotes: after a write of
  // Бухгалтерия the result is 'Бухгалтерия' with the quotes.
  static std::string FromUnit(MainWindow& window, const std::string& table, const std::string& key) {
    sim::SimUnit& unit = window.ports().simulator();
    std::lock_guard lock(unit.lock());
    return unit.base().FindTable(table)->FindField(key)->GetValue();
  }
  // This is a toggle, so a second call on a ticked table does not leave it ticked. Tests that need
  // an exact set call SetMarkDown with mkClear first.
  static void Tick(MainWindow& window, const std::string& table) {
    window.zr_treeview->ToggleNodeMark(window.zr_treeview->NodeOf(window.base()->FindTable(table)));
  }
  // Starts the run in the operations window and waits until it ended.
  static void StartAndWait(Tfrm_read& run, const char* button) {
    Click(&run, button);
    // Relies on the click having put the state to Busy by the time it returns. qWaitFor keeps
    // events running, so results from the worker reach the window; the limit is one minute.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.state() != RunState::Busy; }, 60000));
  }
  // Column 1 holds the name of the table and column 2 its status; the row must exist, as item()
  // gives null otherwise.
  static std::string Cell(Tfrm_read& run, int row, int column) { return run.grd->item(row, column)->text().toStdString(); }
  // Panel 0 names the connection, 1 holds the summary of the run and 2 the count, as in "0/2"
  // before and "2/2" after two tables.
  static std::string Panel(Tfrm_read& run, int panel) { return run.panels[panel]->text().toStdString(); }
};

TEST_F(LinkCommandsTest, ConnectReadApplyWithReadyAndDisconnect) {
  auto window = Connected();
  EXPECT_TRUE(window->link->connectButton->isChecked());
  EXPECT_TRUE(window->link->read->isEnabled());
  EXPECT_FALSE(window->link->port->isEnabled());
  EXPECT_FALSE(window->notConnected->isVisibleTo(window.get()));
  EXPECT_EQ(window->lb_soft->text().toStdString(),
            window->base()->deviceInfo->FindField("SoftVer")->GetDisplayText());
  EXPECT_TRUE(window->lb_free->text().endsWith(" мин."));
  // Taken before the new base is made, so the checks after it compare with what the unit itself
  // reported.
  const QString version = window->lb_soft->text(), free = window->lb_free->text(), room = window->pb_room->format();
  EXPECT_NE(free, "0 мин.");

  // A new base while connected: the unit's facts stay on show.
  dialogs.saveNames = {(dir / "fresh.zrc").string()};
  window->file->newBase->trigger();
  ASSERT_EQ(window->base()->FileName(), (dir / "fresh.zrc").string());
  EXPECT_EQ(window->lb_soft->text(), version);
  EXPECT_EQ(window->lb_free->text(), free);
  EXPECT_EQ(window->pb_room->format(), room);

  OnUnit(*window, "SYSPARAM", "DTMFLenMs", "120");
  OnUnit(*window, "MENU(2)", "Desc", "Склад");
  // The base and the unit now disagree on this field: "Офис" here, "Склад" there. The read has to
  // replace the local edit, so the end value tells which side won.
  window->base()->FindTable("MENU(2)")->FindField("Desc")->SetValue("Офис");
  Tick(*window, "SYSPARAM");
  // Selected so that the checks after the read can tell whether the rebuilt tree finds the same
  // table again. It gets no Tick, and still the run lists two rows.
  window->zr_treeview->SelectTable(*window->base()->FindTable("MENU(2)"));
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Чтение настроек из устройства");
    ASSERT_EQ(run.grd->rowCount(), 2);
    EXPECT_EQ(Cell(run, 0, 1), "системные параметры");
    EXPECT_EQ(Cell(run, 1, 1), "меню 2 ");  // cut before ":" in read mode
    EXPECT_EQ(Panel(run, 0), "Симулятор");
    EXPECT_EQ(Panel(run, 2), "0/2");
    EXPECT_TRUE(run.cb_isLoadMsg->isVisible());
    EXPECT_FALSE(run.bt_Write->isVisible());
    StartAndWait(run, "Старт чтения");
    EXPECT_EQ(run.state(), RunState::ReadComplete);
    EXPECT_EQ(Cell(run, 0, 2), "OK");
    EXPECT_EQ(Cell(run, 1, 2), "OK");
    EXPECT_EQ(Panel(run, 1), "Настройки прочитаны успешно");
    EXPECT_EQ(Panel(run, 2), "2/2");
    EXPECT_FALSE(run.bt_Close->isVisible());
    // Nothing reaches the base before "Готово".
    EXPECT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "80");
    Click(d, "Готово");
  });
  window->link->read->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "120");
  EXPECT_EQ(window->base()->FindTable("MENU(2)")->FindField("Desc")->GetValue(), "'Склад'");
  // The tree is made again with the new labels, the same nodes open and the same table
  // selected.
  QTreeWidgetItem* menu = window->zr_treeview->NodeOf(window->base()->FindTable("MENU(2)"));
  ASSERT_NE(menu, nullptr);
  // The node was looked up again after the read, because items taken from the tree before it
  // belong to the tree that was replaced.
  EXPECT_EQ(window->zr_treeview->currentItem(), menu);
  EXPECT_EQ(menu->text(0).toStdString(), "меню 2 : Склад");
  EXPECT_TRUE(Root(*window)->isExpanded());
  EXPECT_TRUE(menu->parent()->isExpanded());
  EXPECT_FALSE(window->zr_treeview->NodeOf(window->base()->FindTable("MSGTABLES"))->isExpanded());
  EXPECT_EQ(window->state(), MainState::Modified);

  window->link->disconnectUnit->trigger();
  EXPECT_FALSE(window->connected());
  EXPECT_TRUE(window->notConnected->isVisibleTo(window.get()));
  EXPECT_TRUE(window->link->port->isEnabled());
}

// The tree's menu: ticks and unticks a branch, and reads one table alone whatever is
// ticked, the marks left as they were.
TEST_F(LinkCommandsTest, TheTreesMenuTicksAndRunsOneTable) {
  auto window = Connected();
  ZR_TABLE* menus = window->base()->FindTable("MENUS");
  // The caller owns the menu that TreeMenu returns. The lambda below holds this pointer by
  // reference, so after each reset it searches the new menu.
  std::unique_ptr<QMenu> menu(window->TreeMenu(*menus));
  auto item = [&](const char* caption) -> QAction* {
    for (QAction* a : menu->actions()) {
      if (a->text() == caption) return a;
    }
    ADD_FAILURE() << "no item " << caption;
    return nullptr;
  };
  item("Отметить")->trigger();
  // The menu was opened on the parent MENUS, so the mark of MENU(7) shows that the tick went down
  // the branch.
  EXPECT_EQ(window->base()->FindTable("MENU(7)")->mark, mkTicked);
  item("Снять отметку")->trigger();
  EXPECT_EQ(window->base()->FindTable("MENU(7)")->mark, mkClear);

  // Ticked on purpose and then left out: the run started from the menu of MENU(2) must list one
  // row, not two.
  Tick(*window, "SYSPARAM");
  OnUnit(*window, "MENU(2)", "Desc", "Склад");
  menu.reset(window->TreeMenu(*window->base()->FindTable("MENU(2)")));
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    ASSERT_EQ(run.grd->rowCount(), 1);
    EXPECT_EQ(Cell(run, 0, 1), "меню 2");
    StartAndWait(run, "Старт чтения");
    Click(d, "Готово");
  });
  item("Прочитать из устройства")->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->base()->FindTable("MENU(2)")->FindField("Desc")->GetValue(), "'Склад'");
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->mark, mkTicked);  // the user's ticks stay
  // "Копировать из...": the table's editor with its copy list open.
  item("Копировать из...")->trigger();
  // The cast of a null result stays null, so the check on the next line also covers an editor
  // without a copy list.
  auto* from = static_cast<ui::CopyFrom*>(window->pnl_editor->currentWidget()->findChild<QWidget*>(ui::kCopyFromName));
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(window->zr_treeview->CurrentTable(), window->base()->FindTable("MENU(2)"));
  EXPECT_TRUE(from->list->view()->isVisible());
  // Closes the list's popup before the next menu is asked for.
  from->list->hidePopup();
  // The clock and the device information are not the base's: nothing to run there.
  menu.reset(window->TreeMenu(*window->base()->clock));
  for (QAction* a : menu->actions()) EXPECT_TRUE(a->isSeparator() || !a->isEnabled()) << a->text().toStdString();
}

// Two tables are read so that a single undo has to bring back both: DTMFLenMs from 120 to 80 and
// the description to empty. Undo being disabled afterwards shows that no second step was left
// behind.
TEST_F(LinkCommandsTest, WhatGotovoAppliedIsUndoneInOneStep) {
  auto window = Connected();
  OnUnit(*window, "SYSPARAM", "DTMFLenMs", "120");
  OnUnit(*window, "MENU(2)", "Desc", "Склад");
  Tick(*window, "SYSPARAM");
  Tick(*window, "MENU(2)");
  script.Then([&](QDialog* d) {
    StartAndWait(static_cast<Tfrm_read&>(*d), "Старт чтения");
    Click(d, "Готово");
  });
  window->link->read->trigger();
  // Lets events that are still queued after the read be handled before the undo is used.
  QApplication::processEvents();
  ASSERT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "120");
  window->mn_Undo->trigger();
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "80");
  EXPECT_EQ(window->base()->FindTable("MENU(2)")->FindField("Desc")->GetValue(), "''");
  EXPECT_FALSE(window->mn_Undo->isEnabled());
  EXPECT_EQ(window->base()->FindTable("MENU(2)")->mark, mkTicked);  // as before the read
}

// A read that replaces a recording of the message folder keeps it: undoing the read puts
// it back byte for byte, redoing it takes the unit's copy again.
TEST_F(LinkCommandsTest, UndoingAReadBringsBackTheRecordingsItReplaced) {
  auto window = Connected();
  const std::filesystem::path file = window->messageFolder() / "2001" / "hello.wav";
  std::filesystem::create_directories(file.parent_path());
  // One second at 44100 Hz in stereo. The unit's recording is a different one, so the file after
  // the read cannot pass for this one, and the undo is tested on a real replacement.
  const std::string studio = test::Wav16(44100, 2, std::vector<int16_t>(44100 * 2, 1200));
  test::WriteBytes(file, studio);
  {
    sim::SimUnit& unit = window->ports().simulator();
    // The unit holds hello.zrm in folder 2001, the folder of message 1, and the read brings it in
    // as hello.wav, the very file written above.
    unit.PutFile("2001", "hello.zrm", std::string(4000, '\x21'));
  }
  Tick(*window, "MsgTable(1)");
  script.Then([&](QDialog* d) {
    StartAndWait(static_cast<Tfrm_read&>(*d), "Старт чтения");
    Click(d, "Готово");
  });
  window->link->read->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(script.done());
  const std::string read = test::ReadWhole(file);
  ASSERT_NE(read, studio);
  window->mn_Undo->trigger();
  // Compared inside EXPECT_TRUE, so that a failure does not print the whole recording.
  EXPECT_TRUE(test::ReadWhole(file) == studio);
  window->mn_Redo->trigger();
  EXPECT_TRUE(test::ReadWhole(file) == read);
}

TEST_F(LinkCommandsTest, WriteSendsTheChangedTablesAndKeepsTheTree) {
  auto window = Connected();
  window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("95");
  window->base()->FindTable("MENU(7)")->FindField("Desc")->SetValue("Бухгалтерия");
  // The pointer is compared again after the write. That works because a write keeps the tree's
  // items, unlike a read, which makes them anew.
  QTreeWidgetItem* current = window->zr_treeview->currentItem();
  // The check of the base asks before the operations window opens, so its answer has to be the
  // first step in the queue.
  script.Then([](QDialog* d) { Click(d, "Да"); });  // the new base's menu 0 plays a message without a file
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Запись настроек в устройство");
    // Nothing was ticked here: the two rows are the two tables that were edited above.
    ASSERT_EQ(run.grd->rowCount(), 2);
    EXPECT_EQ(Cell(run, 1, 1), "меню 7 : Бухгалтерия");
    EXPECT_FALSE(run.cb_isLoadMsg->isVisible());
    StartAndWait(run, "Старт записи");
    EXPECT_EQ(run.state(), RunState::WriteComplete);
    // The window verifies by default, and says what it verified.
    EXPECT_EQ(Panel(run, 1), "Настройки записаны успешно, проверено: 2 таблицы, 0 файлов");
    EXPECT_TRUE(run.bt_Ready->isVisible());
    EXPECT_TRUE(run.bt_Read->isHidden() && run.bt_Write->isVisible() && !run.bt_Write->isEnabled());
    Click(d, "Готово");
  });
  window->link->write->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(FromUnit(*window, "SYSPARAM", "DTMFLenMs"), "95");
  EXPECT_EQ(FromUnit(*window, "MENU(7)", "Desc"), "'Бухгалтерия'");
  // Written: no longer marked changed, still ticked for the next run.
  EXPECT_EQ(window->base()->FindTable("MENU(7)")->mark, mkTicked);
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->mark, mkTicked);
  EXPECT_EQ(window->zr_treeview->currentItem(), current);
  EXPECT_TRUE(Root(*window)->isExpanded());
}

// A second write of the same recording does not send it: the unit holds it as the write
// before left it. "все файлы" sends it all the same, for that write alone.
TEST_F(LinkCommandsTest, AWriteSendsARecordingTheUnitHoldsOnlyWhenAllFilesIsTicked) {
  auto window = Connected();
  const std::filesystem::path file = window->messageFolder() / "2001" / "m.wav";
  std::filesystem::create_directories(file.parent_path());
  test::WriteBytes(file, test::Wav16(8000, 1, std::vector<int16_t>(8000, 1500)));
  window->base()->FindTable("MsgTable(1)")->FindField("Desc")->SetValue("m.wav");
  // The edit above has left its own mark on the table. Clearing all marks first makes the
  // following toggle a plain tick and keeps other tables out of the run.
  SetMarkDown(*window->base(), mkClear);
  Tick(*window, "MsgTable(1)");
  // Counts the upload commands the unit has received, under its lock, since the unit counts them
  // on another thread.
  auto uploads = [&] {
    sim::SimUnit& unit = window->ports().simulator();
    std::lock_guard lock(unit.lock());
    return unit.commandCounts()["ul"];
  };
  std::vector<std::string> statuses;
  // The first write sends the file, the second finds it on the unit and skips it, the third is
  // told to send all. That gives two uploads for three writes.
  for (const bool all : {false, false, true}) {
    script.Then([](QDialog* d) { Click(d, "Да"); });  // the new base's menu 0 plays a message without a file
    script.Then([&, all](QDialog* d) {
      auto& run = static_cast<Tfrm_read&>(*d);
      EXPECT_TRUE(run.cb_allFiles->isVisibleTo(&run));
      // Unticked at the start of each round, also after a round that ticked it: the choice is not
      // carried over to the next write.
      EXPECT_FALSE(run.cb_allFiles->isChecked());
      run.cb_allFiles->setChecked(all);
      StartAndWait(run, "Старт записи");
      EXPECT_EQ(run.state(), RunState::WriteComplete) << Panel(run, 1);
      statuses.push_back(Cell(run, 0, 2));
      Click(d, "Готово");
    });
    // Queued after the step of the operations window although it is answered while that window is
    // open: the step of the run takes its turn first and is still waiting when this box appears.
    if (all) script.Then([](QDialog* d) { Click(d, "Да"); });  // "Файл уже существует. Заменить?"
    window->link->write->trigger();
  }
  EXPECT_TRUE(script.done());
  EXPECT_EQ(uploads(), 2);
  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_EQ(statuses[1], "OK, на устройстве та же запись");
  EXPECT_EQ(statuses[2], "OK");
}

TEST_F(LinkCommandsTest, CompareWithTheUnitAfterAPartialWriteListsOnlyTheUnwrittenChanges) {
  auto window = Connected();
  dialogs.saveNames = {(dir / "site.zrc").string()};
  // Saving gives the base a name, and with it the folder site.messages beside the file, where the
  // recordings are put below.
  window->file->saveAs->trigger();
  std::vector<int16_t> samples(8000);
  // A sawtooth with a period of 40 samples, from -6000 up to 39 * 300 - 6000 = 5700, so it stays
  // well inside 16 bits. The 8000 samples make one second.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 300 - 6000);
  for (const char* name : {"2005/hello.wav", "2006/bye.wav"}) {
    std::filesystem::create_directories((dir / "site.messages" / name).parent_path());
    test::WriteBytes(dir / "site.messages" / name, test::Wav16(8000, 1, samples));
  }
  ZR_BASE& base = *window->base();
  base.FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("95");
  base.FindTable("MENU(2)")->FindField("Desc")->SetValue("Офис");
  base.FindTable("MsgTable(5)")->FindField("Desc")->SetValue("hello.wav");
  base.FindTable("MsgTable(6)")->FindField("Desc")->SetValue("bye.wav");
  // Clears before it ticks, because the four edits above have marked their tables as changed and
  // those would otherwise join the run.
  auto tickOnly = [&](std::initializer_list<const char*> tables) {
    SetMarkDown(base, mkClear);
    for (const char* table : tables) Tick(*window, table);
  };
  // Only the system parameters and one of the two messages reach the unit.
  tickOnly({"SYSPARAM", "MsgTable(5)"});
  script.Then([](QDialog* d) { Click(d, "Да"); });  // menu 0 plays message 0, which has no file
  script.Then([&](QDialog* d) {
    StartAndWait(static_cast<Tfrm_read&>(*d), "Старт записи");
    Click(d, "Готово");
  });
  window->link->write->trigger();
  ASSERT_EQ(FromUnit(*window, "SYSPARAM", "DTMFLenMs"), "95");

  // All four edited tables are compared now. The two that were written must agree with the unit,
  // so the two rows expected below are exactly the ones left out of the write.
  tickOnly({"SYSPARAM", "MENU(2)", "MsgTable(5)", "MsgTable(6)"});
  // The rows name each table fully; the differences come as soon as the read ends.
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Сравнение с устройством");
    EXPECT_FALSE(run.cb_isLoadMsg->isVisible());  // files are compared by the unit's listing
    EXPECT_EQ(run.grd->item(1, 1)->text().toStdString(), "сообщение 5 : hello.wav");
    Click(d, "Сравнить");
    // There is no "Готово" in this mode: the window closes by itself when the read has ended, so
    // the step waits for it to disappear and not for a state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.isVisible(); }, 30000));
    EXPECT_EQ(run.state(), RunState::ReadComplete);
  });
  window->link->compareDevice->trigger();
  EXPECT_TRUE(script.done());
  ui::CompareWindow* compare = window->frm_compare;
  ASSERT_TRUE(compare->isVisible());
  EXPECT_EQ(compare->windowTitle().toStdString(), "Сравнение с устройством");
  EXPECT_EQ(compare->grd->horizontalHeaderItem(3)->text().toStdString(), "В устройстве");
  ASSERT_NE(compare->bt_close, nullptr);
  EXPECT_EQ(compare->bt_close->text().toStdString(), "Закрыть");
  // In the file's order: the message tables come before the menus.
  ASSERT_EQ(compare->grd->rowCount(), 2);
  EXPECT_EQ(compare->grd->item(0, 0)->text().toStdString(), "сообщение 6 : bye.wav");
  // A recording is shown with the name and size it would have on the unit: the 8000 samples of
  // bye.wav become 3999 bytes.
  EXPECT_EQ(compare->grd->item(0, 2)->text().toStdString(), "bye.wav (bye.zrm, 3999 байт)");
  EXPECT_EQ(compare->grd->item(0, 3)->text().toStdString(), "нет файла");
  EXPECT_EQ(compare->grd->item(1, 0)->text().toStdString(), "меню 2 : Офис");
  EXPECT_EQ(compare->grd->item(1, 2)->text().toStdString(), "Офис");
  // An empty description shows as an empty cell, although its stored value is a pair of quotes.
  EXPECT_EQ(compare->grd->item(1, 3)->text().toStdString(), "");
  EXPECT_EQ(compare->count->text().toStdString(), "Различий: 2");
  // Nothing read reached the base.
  EXPECT_EQ(base.FindTable("MENU(2)")->FindField("Desc")->GetValue(), "'Офис'");

  // A file row is never taken; a value row is, as one step to undo.
  compare->grd->selectRow(0);
  compare->bt_accept->click();
  EXPECT_EQ(base.FindTable("MsgTable(6)")->FindField("Desc")->GetValue(), "bye.wav");
  EXPECT_EQ(compare->grd->rowCount(), 2);
  // Row 1 is the description of MENU(2). Taking it gives the base the unit's empty value, and only
  // the file row stays in the table.
  compare->grd->selectRow(1);
  compare->bt_accept->click();
  QApplication::processEvents();
  EXPECT_EQ(base.FindTable("MENU(2)")->FindField("Desc")->GetValue(), "''");
  EXPECT_EQ(compare->grd->rowCount(), 1);
  window->mn_Undo->trigger();
  EXPECT_EQ(base.FindTable("MENU(2)")->FindField("Desc")->GetValue(), "'Офис'");

  // The signal is emitted directly in place of a mouse double click. Row 0 is the one left over,
  // message 6, and the tree has to move there.
  emit compare->grd->cellDoubleClicked(0, 0);
  EXPECT_EQ(window->zr_treeview->CurrentTable(), base.FindTable("MsgTable(6)"));
}

TEST_F(LinkCommandsTest, AWriteOfABaseWithErrorsAsksFirstAndCanShowThem) {
  auto window = Connected();
  ZR_BASE& base = *window->base();
  base.FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("95");
  // This makes the second error; the first is the message without a file that menu 0 of a new base
  // plays. The question therefore speaks of two.
  base.FindTable("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("21");  // a transfer to no number
  // The step runs long after this helper has returned, so it keeps its own copy of the button's
  // caption.
  auto answer = [&](const char* button) {
    script.Then([button](QDialog* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Проверка базы");
      EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text().toStdString(), "В базе 2 ошибки. Записать всё равно?");
      Click(d, button);
    });
  };
  // The three answers are tried in turn on the same edit. After "Нет" and "Показать" the unit must
  // still hold 80; only "Да" lets 95 through.
  answer("Нет");
  window->link->write->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(FromUnit(*window, "SYSPARAM", "DTMFLenMs"), "80");

  answer("Показать");
  window->link->write->trigger();
  EXPECT_EQ(FromUnit(*window, "SYSPARAM", "DTMFLenMs"), "80");
  ui::CheckWindow* check = window->frm_check;
  ASSERT_TRUE(check->isVisible());
  ASSERT_EQ(check->grd->rowCount(), 2);
  EXPECT_EQ(check->grd->item(0, 0)->text().toStdString(), "Ошибка");
  EXPECT_EQ(check->grd->item(1, 2)->text().toStdString(), "Действие - ввод цифры 1");
  EXPECT_EQ(check->count->text().toStdString(), "2 ошибки, 0 предупреждений, 0 замечаний");
  // Row 1 is the finding about the digit 1 of menu 0, so the double click has to make MENU(0) the
  // current table.
  emit check->grd->cellDoubleClicked(1, 0);
  EXPECT_EQ(window->zr_treeview->CurrentTable(), base.FindTable("MENU(0)"));

  // Fixed in the window, checked again: one error left.
  base.FindTable("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("21201");
  check->bt_again->click();
  EXPECT_EQ(check->grd->rowCount(), 1);

  answer("Да");
  script.Then([&](QDialog* d) {
    StartAndWait(static_cast<Tfrm_read&>(*d), "Старт записи");
    Click(d, "Готово");
  });
  // The number is taken away again before the write, because the queued answer expects the
  // question to count two errors.
  base.FindTable("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("21");
  window->link->write->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(FromUnit(*window, "SYSPARAM", "DTMFLenMs"), "95");
}

// A kept test call that now ends elsewhere stops a write the same way, and "Показать"
// shows the calls beside the check.
TEST_F(LinkCommandsTest, AWriteOfABaseWhoseKeptCallEndsElsewhereAsksFirst) {
  auto window = Connected();
  ZR_BASE& base = *window->base();
  window->mn_TestCall->trigger();
  ui::CallWindow& call = *window->frm_call;
  call.ed_keys->setText("1");
  call.Walk();
  // Keeps the call together with the place where it ends now, after the key 1. The change of that
  // key's action below is what makes the kept call wrong.
  call.KeepAsScenario("Единица");
  // Hidden here, so that the window being visible at the end can only come from "Показать".
  call.hide();
  // Unlike a bare 21 this names a number, 300, so it adds no error to the check. The question
  // counts one error, for the message file, and one wrong call.
  base.FindTable("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("21300");
  base.FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("95");
  script.Then([](QDialog* d) {
    EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text().toStdString(),
              "В базе 1 ошибка, 1 неверный пробный звонок. Записать всё равно?");
    Click(d, "Показать");
  });
  window->link->write->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(FromUnit(*window, "SYSPARAM", "DTMFLenMs"), "80");
  EXPECT_TRUE(window->frm_check->isVisible());
  ASSERT_TRUE(call.isVisible());
  EXPECT_EQ(call.grd_scenarios->item(0, 5)->text().toStdString(), "НЕВЕРНО: перевод на 300");
}

TEST_F(LinkCommandsTest, VerifyingIsOnByDefaultAndRemembered) {
  auto window = Connected();
  window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("95");
  // Counts the commands with which tables are read from the unit; a write that verifies sends more
  // of them than one that does not.
  auto getos = [&] {
    sim::SimUnit& unit = window->ports().simulator();
    std::lock_guard lock(unit.lock());
    return unit.commandCounts()["geto"];
  };
  // Connecting has already read from the unit, so only the difference from this point is counted.
  const int before = getos();
  script.Then([](QDialog* d) { Click(d, "Да"); });  // message 0 has no file
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    EXPECT_TRUE(run.cb_verify->isChecked());
    EXPECT_EQ(run.cb_verify->text().toStdString(), "проверить после записи");
    run.cb_verify->setChecked(false);
    StartAndWait(run, "Старт записи");
    Click(d, "Готово");
  });
  window->link->write->trigger();
  EXPECT_EQ(getos() - before, 1);  // only the device information, read after every write
  SetMarkDown(*window->base(), mkClear);
  Tick(*window, "SYSPARAM");
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    // The choice made in the write window is kept for the read window too, although the box has
    // another caption there.
    EXPECT_FALSE(run.cb_verify->isChecked());
    EXPECT_EQ(run.cb_verify->text().toStdString(), "проверить чтение");
    Click(d, "Закрыть");
  });
  window->link->read->trigger();
  EXPECT_TRUE(script.done());
}

TEST_F(LinkCommandsTest, EveryCompleteRunLeavesASnapshotToOpenCompareOrDelete) {
  // This test's own history, whatever ran before it in this process.
  const QByteArray data = qgetenv(test::kDataHome);
  qputenv(test::kDataHome, QByteArray::fromStdString((dir / "data").string()));
  // Puts the variable back even when an ASSERT leaves the test early. It is declared before the
  // window, so the window is destroyed first, while its history still lies in this test's folder.
  auto restore = qScopeGuard([&] { qputenv(test::kDataHome, data); });
  auto window = Connected();
  EXPECT_TRUE(window->pb_room->format().endsWith("свободно " + window->lb_free->text())) << window->pb_room->format().toStdString();
  dialogs.saveNames = {(dir / "site.zrc").string()};
  window->file->saveAs->trigger();
  std::vector<int16_t> samples(8000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 300 - 6000);
  const std::string wav = test::Wav16(8000, 1, samples);
  std::filesystem::create_directories(dir / "site.messages/2005");
  test::WriteBytes(dir / "site.messages/2005/hello.wav", wav);
  ZR_BASE& base = *window->base();
  base.FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("95");
  base.FindTable("MsgTable(5)")->FindField("Desc")->SetValue("hello.wav");
  // The edits have marked their tables as changed; with the marks cleared, the two ticks below
  // make up the whole run.
  SetMarkDown(base, mkClear);
  Tick(*window, "SYSPARAM");
  Tick(*window, "MsgTable(5)");
  script.Then([](QDialog* d) { Click(d, "Да"); });  // menu 0 plays message 0, which has no file
  script.Then([&](QDialog* d) {
    StartAndWait(static_cast<Tfrm_read&>(*d), "Старт записи");
    Click(d, "Готово");
  });
  window->link->write->trigger();
  EXPECT_TRUE(window->pb_room->format().startsWith("занято 0 мин."));  // one second of it
  // A read closed without "Готово" applied nothing and leaves no snapshot.
  OnUnit(*window, "SYSPARAM", "DTMFLenMs", "120");
  SetMarkDown(base, mkClear);
  Tick(*window, "SYSPARAM");
  // The first read is rejected and the second accepted. If the rejected one left a snapshot as
  // well, the history below would have three rows and not two.
  for (const bool ready : {false, true}) {
    script.Then([&](QDialog* d) {
      StartAndWait(static_cast<Tfrm_read&>(*d), "Старт чтения");
      if (ready) {
        Click(d, "Готово");
      } else {
        d->reject();
      }
    });
    window->link->read->trigger();
  }
  ASSERT_TRUE(script.done());
  ASSERT_EQ(base.FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "120");

  window->mn_History->trigger();
  ui::HistoryWindow* history = window->frm_history;
  ASSERT_TRUE(history->isVisible());
  EXPECT_EQ(history->cb_unit->currentText().toStdString(), "4403127");
  // One write and one accepted read. The newest comes first, so row 0 is the read and row 1 the
  // write.
  ASSERT_EQ(history->grd->rowCount(), 2);
  const QStringList read = {history->grd->item(0, 1)->text(), history->grd->item(0, 2)->text(), history->grd->item(0, 3)->text()};
  const QStringList written = {history->grd->item(1, 1)->text(), history->grd->item(1, 2)->text(), history->grd->item(1, 3)->text()};
  EXPECT_EQ(read, (QStringList{"чтение", "1", "1"}));
  EXPECT_EQ(written, (QStringList{"запись", "2", "1"}));

  // The write's snapshot against the base that read 120 since.
  history->grd->selectRow(1);
  history->bt_compare->click();
  ui::CompareWindow* compare = window->frm_compare;
  ASSERT_TRUE(compare->isVisible());
  EXPECT_TRUE(compare->windowTitle().startsWith("Сравнение со снимком "));
  // The only difference is DTMFLenMs: the base has taken 120 from the unit since, while the
  // snapshot keeps the 95 that was written. The recording is the same on both sides and gives no
  // row.
  ASSERT_EQ(compare->grd->rowCount(), 1);
  EXPECT_EQ(compare->grd->item(0, 2)->text().toStdString(), "120");
  EXPECT_EQ(compare->grd->item(0, 3)->text().toStdString(), "95");

  // Deletes the read's snapshot, so the row that remains at 0 is the write, which is the one
  // opened below.
  history->grd->selectRow(0);
  script.Then([](QDialog* d) { Click(d, "Да"); });
  history->bt_delete->click();
  ASSERT_EQ(history->grd->rowCount(), 1);
  EXPECT_EQ(history->grd->item(0, 1)->text().toStdString(), "запись");

  // Opened as an untitled base with its messages; the modified base is asked about first.
  history->grd->selectRow(0);
  script.Then([](QDialog* d) { Click(d, "Нет"); });
  history->bt_open->click();
  ASSERT_TRUE(script.done());
  EXPECT_TRUE(window->untitled());
  // A base opened from a snapshot counts as modified from the start, since it has no file of its
  // own yet.
  EXPECT_EQ(window->state(), MainState::Modified);
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "95");
  EXPECT_EQ(window->base()->FindTable("MsgTable(5)")->FindField("Desc")->GetValue(), "hello.wav");
  // The recording comes back in the original wav bytes, not converted from the unit's format.
  EXPECT_EQ(test::ReadWhole(window->messageFolder() / "2005/hello.wav"), wav);
}

TEST_F(LinkCommandsTest, StopEndsAReadAndNothingIsApplied) {
  sim::Faults slow;
  slow.replyDelayMs = 60;  // slow enough that the stop lands in the middle
  auto window = Connected(slow);
  OnUnit(*window, "MENU(0)", "Desc", "Прочитано");
  // A tick on the parent takes all 100 menus, which makes the run long enough to be stopped on the
  // way.
  Tick(*window, "MENUS");
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    ASSERT_EQ(run.grd->rowCount(), 100);
    Click(d, "Старт чтения");
    EXPECT_FALSE(run.bt_Close->isEnabled());
    EXPECT_TRUE(run.bt_Stop->isEnabled());
    // Waits until the first menu has been read. The stop then leaves a value that was received,
    // and the check on MENU(0) after the run shows that it was not applied.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(run, 0, 2) == "OK"; }, 30000));
    Click(d, "Стоп");
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.state() != RunState::Busy; }, 30000));
    EXPECT_EQ(run.state(), RunState::ReadPartly);
    EXPECT_EQ(Panel(run, 1).rfind("Ошибок при чтении: ", 0), 0u) << Panel(run, 1);
    EXPECT_FALSE(run.bt_Ready->isVisible());
    // The last row is still empty: the run ended before it came to menu 99.
    EXPECT_EQ(Cell(run, 99, 2), "");
    Click(d, "Закрыть");
  });
  // The queue follows the order in which the boxes appear: this one comes only after the step of
  // the operations window has begun.
  script.Then([](QDialog* d) {
    EXPECT_EQ(static_cast<QMessageBox*>(d)->text().toStdString(), "Передача прервана пользователем");
    d->accept();
  });
  window->link->read->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->base()->FindTable("MENU(0)")->FindField("Desc")->GetValue(), "''");
  // The stopped read leaves no folder of its files beside the base.
  const std::string staging = window->messageFolder().filename().string() + ".reading-";
  // Looks through the folder that holds the message folder, as a leftover would lie beside it.
  // rfind with position 0 tests whether a name begins with the prefix.
  for (const auto& entry : std::filesystem::directory_iterator(window->messageFolder().parent_path())) {
    EXPECT_NE(entry.path().filename().string().rfind(staging, 0), 0u) << entry.path();
  }
}

// "Стоп" during an upload over a line at 38400 baud: the transfer ends within a block of
// where it was (a block is under 3 % of this file), and the unit gets no part of it.
TEST_F(LinkCommandsTest, StopDuringAnUploadEndsItWithinABlock) {
  sim::Faults paced;
  paced.pace = true;
  auto window = Connected(paced);
  const std::filesystem::path file = window->messageFolder() / "2001" / "long.wav";
  std::filesystem::create_directories(file.parent_path());
  test::WriteBytes(file, test::Wav16(8000, 1, std::vector<int16_t>(8000 * 10, 1500)));  // 40 000 bytes on the unit
  window->base()->FindTable("MsgTable(1)")->FindField("Desc")->SetValue("long.wav");
  script.Then([](QDialog* d) { Click(d, "Да"); });  // the check's findings of a new base
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    Click(d, "Старт записи");
    int at = -1;
    // Reads the progress from the status cell: "35%" gives 35. A cell that holds no percentage,
    // such as an empty one or a final status, gives -1.
    auto percent = [&] {
      const QString cell = QString::fromStdString(Cell(run, 0, 2));
      return cell.endsWith('%') ? cell.chopped(1).toInt() : -1;
    };
    // Stores the value that met the condition, so "at" is the progress at the moment of the stop.
    // From 20 % on, the upload is surely under way and far from its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (at = percent()) >= 20; }, 60000));
    Click(d, "Стоп");
    int last = at;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      // Keeps the highest value seen, because the cell changes to a text at the end and percent()
      // then gives -1.
      last = std::max(last, percent());
      return run.state() != RunState::Busy;
    }, 30000));
    // Six points allow for two blocks of under 3 % each: the one being sent and the one after it.
    // A stop at 20 % may show 26 % at most.
    EXPECT_LE(last, at + 6) << "stopped at " << at << " %";
    Click(d, "Закрыть");
  });
  script.Then([](QDialog* d) { d->accept(); });  // "Передача прервана пользователем"
  window->link->write->trigger();
  EXPECT_TRUE(script.done());
  sim::SimUnit& unit = window->ports().simulator();
  // Held until the end of the test. It is declared after the window and so is released before the
  // window is destroyed.
  std::lock_guard lock(unit.lock());
  // Not even the folder of message 1 exists on the unit, so no part of the file was kept.
  EXPECT_EQ(unit.files().count("2001"), 0u);
}

TEST_F(LinkCommandsTest, AnErrorBoxFromTheRunIsAnsweredAndTheTableSkipped) {
  sim::Faults faults;
  faults.errors["0"] = {3, 1000};  // the system parameters always refused
  auto window = Connected(faults);
  Tick(*window, "SYSPARAM");
  Tick(*window, "MENU(1)");
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    StartAndWait(run, "Старт чтения");
    EXPECT_EQ(run.state(), RunState::ReadPartly);
    EXPECT_EQ(Cell(run, 0, 2), "Ошибка");
    // The table after the refused one is read as usual: skipping ends that table only, not the
    // run. The result is still ReadPartly, because one row failed.
    EXPECT_EQ(Cell(run, 1, 2), "OK");
    EXPECT_EQ(Panel(run, 1), "Ошибок при чтении: 1");
    Click(d, "Закрыть");
  });
  // Comes up in the middle of the run, while the step above is waiting inside StartAndWait, and so
  // it is second in the queue.
  script.Then([](QDialog* d) {
    auto& box = static_cast<ui::Tfrm_msg_err_ari&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Ошибка");
    EXPECT_TRUE(box.button(ui::mrIgnore)->isEnabled());
    Click(d, "Пропустить");
  });
  window->link->read->trigger();
  EXPECT_TRUE(script.done());
}

TEST_F(LinkCommandsTest, AWrongPasswordIsAskedForAgain) {
  auto window = StartWithSimulator();
  window->base()->FindTable("SYSPARAM")->FindField("Password[1]")->SetValue("1111");
  script.Then([](QDialog* d) {
    auto& box = static_cast<ui::Tfrm_editbox&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Неверный пароль");
    // The box starts from the password in the base, so the user corrects the one that was refused.
    EXPECT_EQ(box.edit->text().toStdString(), "1111");
    box.edit->setText("8051");
    Click(d, "OK");
  });
  window->link->connectButton->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_TRUE(window->connected());
}

TEST_F(LinkCommandsTest, ReadOrWriteWithNothingTickedOnlyTellsTheUser) {
  auto window = Connected();
  for (const auto& [command, text] : {std::pair{window->link->read, "Выберите объекты для чтения в панели слева."},
                                      std::pair{window->link->write, "Выберите объекты для записи в панели слева."}}) {
    // A name from a structured binding is copied into the lambda under the same name, as capturing
    // such a name directly is not possible before C++20.
    script.Then([text = text](QDialog* d) {
      EXPECT_EQ(static_cast<QMessageBox*>(d)->text().toStdString(), text);
      d->accept();
    });
    command->trigger();
  }
  // Exactly two boxes for two commands: the operations window did not open for either of them.
  ASSERT_EQ(script.seen.size(), 2u);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->state(), MainState::Saved);
}

TEST_F(LinkCommandsTest, ClosingWhileConnectedDisconnectsFirst) {
  auto window = Connected();
  // No step is queued: closing a connected window with an unmodified base asks nothing.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->connected());
  EXPECT_FALSE(window->link->connectButton->isChecked());
}

TEST_F(LinkCommandsTest, AUnitOfAnotherTypeOffersToSwitchTheType) {
  auto window = StartWithSimulator();
  // The unit now reports type 28, while the window starts with 29, the first of the known types.
  OnUnit(*window, "DEVICEINFO", "ConfigID", "28");
  script.Then([](QDialog* d) {
    EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text().toStdString(),
              "Подключено устройство типа " + DeviceTypes()[1].name + ", а выбран тип " + DeviceTypes()[0].name +
                  ". Переключить тип устройства?");
    Click(d, "Нет");
  });
  window->link->connectButton->trigger();
  EXPECT_TRUE(script.done());
  // Refusing the switch does not refuse the connection: the window stays connected and keeps its
  // own type.
  EXPECT_TRUE(window->connected());
  EXPECT_EQ(window->deviceType().configId, 29);
  // The button is a toggle. This press disconnects, so that the next one connects anew and asks
  // the question again.
  window->link->connectButton->trigger();
  script.Then([](QDialog* d) { Click(d, "Да"); });
  window->link->connectButton->trigger();
  EXPECT_TRUE(script.done());
  // Accepting changes the type everywhere it is kept: in the window, in the open base, in the
  // settings for the next start and on the status panel.
  EXPECT_EQ(window->deviceType().configId, 28);
  EXPECT_EQ(window->base()->Type().configId, 28);
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("ConfigID").toInt(), 28);
  EXPECT_EQ(window->typePanel->text().toStdString(), DeviceTypes()[1].name);
  window->link->connectButton->trigger();
  EXPECT_FALSE(window->connected());
}

TEST_F(LinkCommandsTest, AValueTheBaseRefusesOnTheWorkerIsShown) {
  auto window = StartWithSimulator();
  {
    // A unit whose model code is beyond what this program takes.
    sim::SimUnit& unit = window->ports().simulator();
    std::lock_guard lock(unit.lock());
    ZR_RECORD& field = *unit.base().deviceInfo->FindField("ModelCode");
    // Raises the limit on the unit's side only, so the unit can hold a value that the program's
    // own base refuses when it arrives. The lock ends with this block; connecting under it would
    // leave the unit unable to answer.
    dynamic_cast<ZR_INT&>(*field.type).maximum = 99999999;
    ASSERT_TRUE(field.SetValue("99999999"));
  }
  window->link->connectButton->trigger();
  // The refused value is reported once and costs nothing else: the connection stands.
  EXPECT_TRUE(window->connected());
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].rfind("ModelCode (", 0), 0u) << dialogs.errors[0];
  window->link->connectButton->trigger();
}

#ifndef _WIN32  // ser2net and zr-sim on a pseudo-terminal: Linux
// A unit behind a serial server: the status bar says how far away it is; a server lost
// mid-run ends the run, closes the link and offers to connect again.
TEST_F(LinkCommandsTest, ASerialServerIsReachedAndALostOneOffersToReconnect) {
  test::SimProcess sim;
  // Held by a pointer so that the test can end the server halfway. It is created after the process
  // it serves and is therefore gone before it in any case.
  auto server = std::make_unique<test::SerialServer>(sim.pty(), dir / "server");
  QSettings("MERO", "ZRconfig").setValue("PortName", QString::fromStdString(server->Endpoint()));
  auto window = Start();
  window->link->connectButton->trigger();
  ASSERT_TRUE(window->connected());
  const std::string panel = window->portPanel->text().toStdString();
  EXPECT_EQ(panel.rfind(server->Endpoint() + ", отклик ", 0), 0u) << panel;
  // The window still believes it is connected at this point; the loss shows only when the read
  // below uses the line.
  server.reset();  // the site's server is gone
  Tick(*window, "MENUS");
  std::string offered, row, summary;
  // The run ends at once and says why (no "Нет ответа", no "Повторить" over a gone
  // connection); the reconnect is offered while its window is still open.
  script.Then([&](QDialog* d) {
    auto& run = static_cast<Tfrm_read&>(*d);
    StartAndWait(run, "Старт чтения");
    EXPECT_NE(run.state(), RunState::ReadComplete);
    row = Cell(run, 0, 2);
    summary = Panel(run, 1);
    EXPECT_TRUE(run.isVisible());
    Click(d, "Закрыть");
  });
  // Second in the queue, since the offer to connect again appears while the step of the run is
  // still at work. The text is kept and checked after the run.
  script.Then([&](QDialog* d) {
    offered = static_cast<ui::ButtonBox*>(d)->text->text().toStdString();
    Click(d, "Нет");
  });
  window->link->read->trigger();
  EXPECT_TRUE(script.done()) << script.seen.size();
  EXPECT_NE(offered.find("прервано. Подключиться снова?"), std::string::npos) << offered;
  EXPECT_EQ(row, "Подключение прервано");
  EXPECT_NE(summary.find("Подключение к устройству прервано: сервер закрыл соединение или сеть оборвалась"), std::string::npos)
      << summary;
  EXPECT_EQ(summary.find("Нет ответа"), std::string::npos) << summary;
  EXPECT_FALSE(window->connected());
  // Declining the offer leaves the window ready for a connection by hand.
  EXPECT_TRUE(window->link->connectUnit->isEnabled());
}
#endif

TEST_F(LinkCommandsTest, AConnectThatCannotOpenThePortLeavesTheWindowDisconnected) {
  QSettings("MERO", "ZRconfig").setValue("PortName", QString::fromStdString((dir / "no-such-port").string()));
  auto window = Start();
  std::string told;
  script.Then([&](QDialog* d) {
    told = static_cast<QMessageBox*>(d)->text().toStdString();
    d->accept();
  });
  window->link->connectButton->trigger();
  // The box gives the system's own reason, which varies, so only the beginning and the added hint
  // are compared.
  EXPECT_EQ(told.rfind("Не удалось открыть COM порт. " + (dir / "no-such-port").string() + ": ", 0), 0u) << told;
  EXPECT_NE(told.find("\nПорт " + (dir / "no-such-port").string() + " не найден: адаптер не подключён или называется иначе."),
            std::string::npos)
      << told;
  EXPECT_FALSE(window->connected());
  // The button was pressed down by the trigger and has to come up again, or it would show a
  // connection that does not exist.
  EXPECT_FALSE(window->link->connectButton->isChecked());
  EXPECT_EQ(window->state(), MainState::Saved);
}

// The base is replaced (open, restore) or changed in place (read, type) while every
// window that points into it is open: each lets go first, and each works on the new base
// afterwards. Under the sanitizers a table used after it went is a finding.
TEST_F(LinkCommandsTest, TheBaseChangesUnderEveryOpenWindow) {
  auto window = Connected();
  const std::filesystem::path other = dir / "other.zrc";
  {
    // The block ends the life of this base before the window opens the file, so the two share
    // nothing but the saved bytes.
    OpenBase open;
    open.base = BuildBase(other.string(), DefaultDeviceType());
    open.base->FindTable("MENU(2)")->FindField("Desc")->SetValue("Другое");
    SaveBase(open, other);
  }
  dialogs.openNames = {other.string()};
  window->file->compare->trigger();
  window->mn_Find->trigger();
  window->mn_Check->trigger();
  window->mn_Flow->trigger();
  window->mn_History->trigger();
  // The search gives the window rows that point to tables of the present base, and these have to
  // be renewed when the base changes.
  window->frm_find->ed_find->setText("меню 2");
  for (QWidget* open : std::initializer_list<QWidget*>{window->frm_compare, window->frm_find, window->frm_check,
                                                         window->frm_flow, window->frm_history}) {
    ASSERT_TRUE(open->isVisible()) << open->windowTitle().toStdString();
  }
  // Every window used again: what it shows or goes to is a table of the open base.
  auto useEveryWindow = [&](const std::string& when, bool replaced) {
    SCOPED_TRACE(when);
    ASSERT_GT(window->frm_find->grd->rowCount(), 0);
    emit window->frm_find->grd->cellDoubleClicked(0, 0);
    ZR_TABLE* found = window->zr_treeview->CurrentTable();
    ASSERT_NE(found, nullptr);
    // The root of the table found must be the base that is open now. A row kept from the base
    // before would lead to a table of another root.
    EXPECT_EQ(found->Root(), window->base());
    EXPECT_EQ(window->frm_find->grd->item(0, 0)->text().toStdString(), found->GetDescription());
    window->frm_check->Refresh();
    window->frm_flow->Redraw();
    EXPECT_FALSE(window->frm_flow->flow().nodes.empty());
    for (const auto& node : window->frm_flow->flow().nodes) {
      // Some nodes of the flow stand for no table, so only those with one are checked.
      if (node.table) {
        EXPECT_EQ(node.table->Root(), window->base());
      }
    }
    // A replaced base leaves nothing to compare: the window let go of both sides.
    if (replaced) {
      EXPECT_EQ(window->frm_compare->grd->rowCount(), 0);
    }
  };

  Tick(*window, "MENU(2)");
  script.Then([&](QDialog* d) {
    StartAndWait(static_cast<Tfrm_read&>(*d), "Старт чтения");
    Click(d, "Готово");
  });
  window->link->read->trigger();
  ASSERT_TRUE(script.done());
  useEveryWindow("after a read", false);

  dialogs.openNames = {other.string()};
  script.Then([](QDialog* d) { Click(d, "Нет"); });  // the read left the base unsaved
  window->file->open->trigger();
  EXPECT_EQ(window->base()->FindTable("MENU(2)")->FindField("Desc")->GetValue(), "'Другое'");
  useEveryWindow("after Open", true);

  // The accepted read above has left a snapshot, so the list has at least one row to restore from.
  window->mn_History->trigger();
  ASSERT_GT(window->frm_history->grd->rowCount(), 0);
  window->frm_history->grd->selectRow(0);
  window->frm_history->bt_open->click();
  // No question is expected on this restore: the base was just opened from its file and holds no
  // unsaved change.
  ASSERT_TRUE(script.done());
  EXPECT_TRUE(window->untitled());
  useEveryWindow("after a restore", true);

  // The type changes inside the same base object, so the windows are checked as after the read and
  // not as after a replacement.
  window->SwitchDeviceType(28);
  EXPECT_EQ(window->base()->Type().configId, 28);
  EXPECT_EQ(window->base()->deviceInfo->FindField("ConfigID")->GetValue(), "28");
  useEveryWindow("after the type changed", false);
  // Any box that came up without a queued step would be listed here, so the whole sequence raised
  // only the windows it was meant to.
  EXPECT_EQ(script.unexpected, std::vector<std::string>{});
}

}  // namespace
}  // namespace zr
