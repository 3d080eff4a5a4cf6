// The main window with real widgets, offscreen: start-up, the enable matrix, the device
// panel, the tree and its marks, the editors beside it, the file commands with their
// questions, the device type and the port.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "model/base.h"
#include "model/table.h"
#include "platform/path_text.h"
#include "run_tool.h"
#include "ui/desktop_recent.h"
#include "ui/ed_schedule.h"
#include "ui/file_controller.h"
#include "ui/help_controller.h"
#include "ui/link_controller.h"
#include "ui/list_controller.h"
#include "ui/message_boxes.h"
#include "ui/editors.h"
#include "ui/network_port_dialog.h"
#include "ui/service_controller.h"
#include "wav_bytes.h"
#include "window_fixture.h"

namespace zr {
namespace {

using ui::MainState;
using ui::MainWindow;
using ui::FileController;
using ui::LinkController;
using ui::ServiceController;
using test::Click;
using test::WindowTest;

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// The port a first start takes: COM1 on Windows, where ports have COM numbers; elsewhere the
// first the system has.
std::string FirstSystemPort() {
#ifdef _WIN32
  return "COM1";
#endif
  const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
  // With no ports in the system the expected name is empty, so the tests also hold on a machine
  // without serial hardware. Otherwise it is the device path from systemLocation(), not the short
  // port name.
  return ports.isEmpty() ? std::string() : ports.first().systemLocation().toStdString();
}

// Adds nothing to the fixture; it gives these tests their own suite name in the test output.
class MainWindowTest : public WindowTest {};

// Each case queues its answer before Start(), because the type dialog runs inside the start-up.
// Choosing row 1 must give type 28 on USB. Rejecting the dialog still leaves a usable window, with
// type 29 and the first system port.
TEST_F(MainWindowTest, FirstStartTakesTheChosenTypeOrTheFirstRow) {
  struct Case {
    int row;  // -1: closed with nothing selected
    int configId;
    std::string port;
  };
  for (const Case& c : {Case{1, 28, "USB"}, Case{-1, 29, FirstSystemPort()}}) {
    // The first pass stores ConfigID 28, so the settings are cleared to make the second pass a
    // first start again.
    QSettings("MERO", "ZRconfig").clear();
    script.Then([c](QDialog* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Выберите тип устройства");
      auto* list = d->findChild<QListWidget*>();
      EXPECT_EQ(list->count(), 2);
      EXPECT_TRUE(list->selectedItems().isEmpty());
      // Ends the step here: with no row chosen, neither the selection nor the OK click below may
      // happen.
      if (c.row < 0) return d->reject();
      list->setCurrentRow(c.row);
      Click(d, "OK");
    });
    auto window = Start();
    EXPECT_EQ(window->deviceType().configId, c.configId);
    QSettings settings("MERO", "ZRconfig");
    EXPECT_EQ(settings.value("ConfigID").toInt(), c.configId);
    // The stored COM number is 1 in both cases, even when the port shown is USB.
    EXPECT_EQ(settings.value("ComPort").toInt(), 1);
    QTreeWidgetItem* root = Root(*window);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0).toStdString(), "База настроек: noname.zrc");
    EXPECT_EQ(root->childCount(), 7);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(window->zr_treeview->currentItem(), root);
    EXPECT_EQ(window->state(), MainState::Saved);
    EXPECT_TRUE(window->untitled());
    EXPECT_EQ(Text(window->portPanel), c.port);
    EXPECT_EQ(Text(window->typePanel), window->deviceType().name);
    // The window is never shown in this test, so isVisible() would be false for everything in it.
    // isVisibleTo() asks whether the label would appear once the window does.
    EXPECT_TRUE(window->notConnected->isVisibleTo(window.get()));
  }
}

// The matrix as the window must apply it: "1" enabled, "0" disabled, "C" while connected,
// "!C" while not, "!U" while the base has a file of its own, "!UC" neither USB nor connected.
struct MatrixRow {
  const char* name;
  // Reads the actual state from the window at the moment of the check, so one row serves all the
  // combinations the test goes through.
  std::function<bool(MainWindow&)> value;
  // Indexed by the numeric value of MainState, so the four rules must stay in the order of that
  // enum.
  std::array<const char*, 4> byState;  // Saved, Modified, NoBase, Busy
};

// Turns a rule into the expected value for one combination. For example, "!UC" is false for a USB
// type even while disconnected, and true for a serial type until it connects. A rule it does not
// know fails the test without stopping it, so a typing error in the table cannot pass as a plain
// "disabled".
bool Expected(const std::string& rule, bool connected, bool untitled, bool usb) {
  if (rule == "1") return true;
  if (rule == "0") return false;
  if (rule == "C") return connected;
  if (rule == "!C") return !connected;
  if (rule == "!U") return !untitled;
  if (rule == "!UC") return !(usb || connected);
  ADD_FAILURE() << rule;
  return false;
}

// Walks one window through 32 combinations: untitled or titled base, two device types,
// disconnected or connected, and four states. In each it compares the table's rows with the live
// widgets, so a state change that forgets one command shows up with the row's name and the full
// combination.
TEST_F(MainWindowTest, EveryCommandFollowsTheEnableMatrix) {
  // A command's action, the window's own or a controller's.
  using Action = std::function<QAction*(MainWindow&)>;
  // These helpers take pointers to members and look the action up when a row is evaluated. That is
  // what lets the table be built before the window exists.
  auto of = [](QAction* MainWindow::*a) -> Action { return [a](MainWindow& w) { return w.*a; }; };
  auto ofFile = [](QAction* FileController::*a) -> Action { return [a](MainWindow& w) { return w.file->*a; }; };
  auto ofLink = [](QAction* LinkController::*a) -> Action { return [a](MainWindow& w) { return w.link->*a; }; };
  auto ofService = [](QAction* ServiceController::*a) -> Action { return [a](MainWindow& w) { return w.service->*a; }; };
  // The action getter is captured by value, since the argument is a temporary that is gone once
  // the table has been built.
  auto on = [](const Action& a) { return [a](MainWindow& w) { return a(w)->isEnabled(); }; };
  // The tool bar's button of a command: the command's own action.
  auto button = [](const Action& a) {
    return [a](MainWindow& w) {
      // widgetForAction() returns null for an action that is not on the tool bar. The row then
      // reads as disabled and fails where "1" is expected, instead of dereferencing null.
      const QWidget* shown = w.findChild<QToolBar*>()->widgetForAction(a(w));
      return shown && shown->isEnabled();
    };
  };
  // The Busy column is "0" for the commands, but the pressed look of the connect button still
  // follows the connection there, and the middle panel stays visible. The tree differs from that
  // panel in being disabled while busy. Save depends on unsaved changes alone, not on whether the
  // base has a file.
  const std::vector<MatrixRow> matrix = {
      {"bt_Connect", on(ofLink(&LinkController::connectButton)), {"1", "1", "1", "0"}},
      {"bt_Connect pressed", [](MainWindow& w) { return w.link->connectButton->isChecked(); }, {"C", "C", "C", "C"}},
      {"tool bar Read", button(ofLink(&LinkController::read)), {"C", "C", "0", "0"}},
      {"tool bar Write", button(ofLink(&LinkController::write)), {"C", "C", "0", "0"}},
      {"mn_Connect", on(ofLink(&LinkController::connectUnit)), {"!C", "!C", "!C", "0"}},
      {"mn_Disconnect", on(ofLink(&LinkController::disconnectUnit)), {"C", "C", "C", "0"}},
      {"mn_Read", on(ofLink(&LinkController::read)), {"C", "C", "0", "0"}},
      {"mn_Write", on(ofLink(&LinkController::write)), {"C", "C", "0", "0"}},
      {"date and time", on(ofService(&ServiceController::dateTime)), {"C", "C", "0", "0"}},
      {"diagnostics", on(ofService(&ServiceController::diagnostics)), {"!C", "!C", "!C", "0"}},
      {"firmware", on(ofService(&ServiceController::firmware)), {"!C", "!C", "!C", "0"}},
      {"reset", on(ofService(&ServiceController::reset)), {"!C", "!C", "!C", "0"}},
      {"mn_New", on(ofFile(&FileController::newBase)), {"1", "1", "1", "0"}},
      {"mn_Open", on(ofFile(&FileController::open)), {"1", "1", "1", "0"}},
      {"mn_Exit", on(ofFile(&FileController::exit)), {"1", "1", "1", "0"}},
      {"tool bar New", button(ofFile(&FileController::newBase)), {"1", "1", "1", "0"}},
      {"tool bar Open", button(ofFile(&FileController::open)), {"1", "1", "1", "0"}},
      {"mn_Save", on(ofFile(&FileController::save)), {"0", "1", "0", "0"}},
      {"mn_SaveAs", on(ofFile(&FileController::saveAs)), {"1", "1", "0", "0"}},
      {"mn_Report", on(ofFile(&FileController::report)), {"1", "1", "0", "0"}},
      {"mn_TestCall", on(of(&MainWindow::mn_TestCall)), {"1", "1", "0", "0"}},
      {"mn_Fleet", on(of(&MainWindow::mn_Fleet)), {"1", "1", "1", "0"}},
      {"tool bar Save", button(ofFile(&FileController::save)), {"0", "1", "0", "0"}},
      {"mn_COM", on(ofLink(&LinkController::port)), {"!UC", "!UC", "!UC", "0"}},
      {"mn_DeviceConfig", on(ofLink(&LinkController::deviceType)), {"!C", "!C", "!C", "0"}},
      {"middle panel", [](MainWindow& w) { return w.pnl_meedle->isVisibleTo(&w); }, {"1", "1", "0", "1"}},
      {"tree", [](MainWindow& w) { return w.zr_treeview->isEnabled(); }, {"1", "1", "0", "0"}},
  };
  auto window = Start();
  // Untitled comes first because the window starts that way and the save below gives the base a
  // file for the second pass.
  for (bool untitled : {true, false}) {
    if (!untitled) {
      // The pass before ended busy and connected, where "save as" is disabled, so the window
      // returns to an idle state before the command is triggered.
      window->SetMainState(MainState::Saved, false);
      dialogs.saveNames = {(dir / "titled.zrc").string()};
      window->file->saveAs->trigger();
      ASSERT_FALSE(window->untitled());
    }
    for (int configId : {29, 28}) {
      window->SwitchDeviceType(configId);
      for (bool connected : {false, true}) {
        for (int s = 0; s < 4; ++s) {
          window->SetMainState(static_cast<MainState>(s), connected);
          for (const MatrixRow& row : matrix) {
            // Type 28 is the USB one, which is what closes the port choice in "!UC" even while
            // disconnected.
            EXPECT_EQ(row.value(*window), Expected(row.byState[s], connected, untitled, configId == 28))
                << row.name << " state " << s << " connected " << connected << " untitled " << untitled
                << " type " << configId;
          }
          // The override cursor belongs to the whole application. Because Busy is the last state
          // of each inner loop, the next loop's first state also proves that leaving Busy takes
          // the cursor away.
          EXPECT_EQ(QApplication::overrideCursor() != nullptr, s == 3);
          // The button's hint follows what its click will do.
          EXPECT_EQ(window->link->connectButton->statusTip(),
                    connected ? window->link->disconnectUnit->statusTip() : window->link->connectUnit->statusTip());
          // The port panel depends on the device type alone: neither the state nor the connection
          // may change its text.
          EXPECT_EQ(Text(window->portPanel), configId == 28 ? "USB" : FirstSystemPort());
        }
      }
    }
  }
  // The loops end in Busy with the override cursor set. Going back to Saved removes it, so it does
  // not outlive this window and disturb a later test.
  window->SetMainState(MainState::Saved, false);
}

TEST_F(MainWindowTest, DevicePanelShowsTheUnitWhileConnected) {
  auto window = Start();
  // The unit's fields are filled in by hand, so the panel can be checked without a link or a
  // device.
  ZR_TABLE& info = *window->base()->deviceInfo;
  info.FindField("SoftVer")->SetValue("1.07.03");
  // The cases pin the rounding: 240000 bytes make one minute and a part of a minute is dropped. So
  // 239999 gives 0, 240000 gives 1, and 14400000 / 240000 gives 60.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"239999", "0 мин."}, {"240000", "1 мин."}, {"14400000", "60 мин."}};
  for (const auto& [bytes, shown] : cases) {
    info.FindField("FreeSpaceBytes")->SetValue(bytes);
    // The state is set after the field has changed, so the labels are checked against this pass's
    // value and not the one before.
    window->SetMainState(MainState::Saved, true);
    EXPECT_EQ(Text(window->lb_free), shown);
    EXPECT_EQ(Text(window->lb_soft), "1.07.03");
    EXPECT_EQ(Text(window->lb_type), "ZR4403/4406");
    EXPECT_TRUE(window->lb_free->isVisibleTo(window.get()));
    EXPECT_FALSE(window->notConnected->isVisibleTo(window.get()));
  }
  window->SetMainState(MainState::Saved, false);
  // After the disconnect the unit's details give way to the "not connected" label; the two are
  // never expected together.
  EXPECT_FALSE(window->lb_free->isVisibleTo(window.get()));
  EXPECT_TRUE(window->notConnected->isVisibleTo(window.get()));
}

TEST_F(MainWindowTest, SpaceTicksATableAndArrowsToggleTheExpansion) {
  auto window = Start();
  QTreeWidgetItem* menus = Root(*window)->child(5);
  ASSERT_EQ(menus->text(0).toStdString(), "голосовые меню");
  window->zr_treeview->setCurrentItem(menus);
  QTest::keyClick(window->zr_treeview, Qt::Key_Space);
  // The key was pressed on the list node, and the check is on one menu under it: a tick on a list
  // reaches the tables below.
  ZR_TABLE* table = window->base()->FindTable("MENU(7)");
  EXPECT_EQ(table->mark, mkTicked);
  // The other branches of the tree are still clear, so the base as a whole is mixed, not ticked.
  EXPECT_EQ(window->base()->mark, mkMixed);
  // Marks count as unsaved work: ticking alone makes the base Modified, though no field has
  // changed.
  EXPECT_EQ(window->state(), MainState::Modified);
  EXPECT_TRUE(window->file->save->isEnabled());  // untitled: it asks for a name
  EXPECT_TRUE(window->file->save->isEnabled());
  EXPECT_FALSE(menus->isExpanded());           // Space does not expand
  // Plus and asterisk are keys with which a stock Qt tree expands nodes; here they must have no
  // effect.
  for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Asterisk}) QTest::keyClick(window->zr_treeview, key);
  EXPECT_FALSE(menus->isExpanded());           // nor do the tree's own keys
  QTest::keyClick(window->zr_treeview, Qt::Key_Left);  // Left on a collapsed node expands it
  EXPECT_TRUE(menus->isExpanded());
  QTest::keyClick(window->zr_treeview, Qt::Key_Right);  // toggles, not only expands
  EXPECT_FALSE(menus->isExpanded());
}

TEST_F(MainWindowTest, MouseTogglesMarksOnTheStateImageAndExpandsOnlyByTheButton) {
  auto window = Start();
  // The window has to be shown so that its rows are laid out; the click positions below are taken
  // from their rectangles.
  window->show();
  QWidget* viewport = window->zr_treeview->viewport();
  QTreeWidgetItem* sysparam = Root(*window)->child(0);
  QTreeWidgetItem* menus = Root(*window)->child(5);
  const QRect row = window->zr_treeview->visualItemRect(sysparam);
  // Six pixels in from the left edge of the row falls on the state image. The point depends on the
  // layout of the row, so a change of indentation or image size can move the target.
  const QPoint image(row.left() + 6, row.center().y());
  QTest::mouseClick(viewport, Qt::LeftButton, {}, image);
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->mark, mkTicked);
  // A second click at the same point takes the tick off again, so the image works as a toggle.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, image);
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->mark, mkClear);

  const QRect menusRow = window->zr_treeview->visualItemRect(menus);
  // Sixty pixels in is past the state image, on the label, so this double click should neither
  // mark nor expand.
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(menusRow.left() + 60, menusRow.center().y()));
  EXPECT_FALSE(menus->isExpanded());  // a double click never expands
  // Nine pixels to the left of the row's rectangle is the indentation, where the expand button is
  // drawn.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(menusRow.left() - 9, menusRow.center().y()));
  EXPECT_TRUE(menus->isExpanded());   // the expand button does
  // Neither the double click on the label nor the click on the button may have ticked the list.
  EXPECT_EQ(window->base()->FindTable("MENUS")->mark, mkClear);
}

// Follows marks in both directions. Ticking all the children ticks their list, changing one child
// makes the list mixed, and toggling the mixed list clears the children. The run list is filled
// before and after, to show which tables such marks select.
TEST_F(MainWindowTest, MarksGoDownAndUpTheTreeAndFillTheRunList) {
  auto window = Start();
  QTreeWidgetItem* root = Root(*window);
  QTreeWidgetItem* timetables = root->child(3);
  ZR_TABLE* list = window->base()->FindTable("TIMETABLES");
  // Fatal if wrong, because the indexes and the run size below are built on 15 timetables.
  ASSERT_EQ(timetables->childCount(), 15);
  // Every child ticked: the list is ticked.
  for (int i = 0; i < timetables->childCount(); ++i) window->zr_treeview->ToggleNodeMark(timetables->child(i));
  EXPECT_EQ(list->mark, mkTicked);
  // A field change marks its table changed and the list mixed.
  window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("90");
  // The table was ticked before. The edit turns its mark into mkChanged, so the children no longer
  // agree and the list drops from ticked to mixed.
  window->base()->FindTable("TIMETABLE(2)")->FindField("Desc")->SetValue("Выходные");
  EXPECT_EQ(list->mark, mkMixed);
  EXPECT_EQ(window->base()->FindTable("TIMETABLE(2)")->mark, mkChanged);

  std::vector<RunEntry> run;
  window->zr_treeview->fillMarkList(root, run);
  ASSERT_EQ(run.size(), 16u);  // the changed system parameters and the 15 timetables, not the list
  // The order is that of the tree: the system parameters at 0, then the timetables from 1. Entry 3
  // is therefore TIMETABLE(2), and its text carries the new description after the number.
  EXPECT_EQ(run[0].table, window->base()->FindTable("SYSPARAM"));
  EXPECT_EQ(run[1].table, window->base()->FindTable("TIMETABLE(0)"));
  EXPECT_EQ(run[3].text, "расписание 2 : Выходные");

  // The mixed list cleared: everything below it is clear.
  window->zr_treeview->ToggleNodeMark(timetables);
  for (int i = 0; i < timetables->childCount(); ++i) {
    // This includes TIMETABLE(2), whose mark came from an edit and not from a tick: clearing the
    // list takes both kinds of mark away.
    EXPECT_EQ(window->base()->FindTable("TIMETABLE(" + std::to_string(i) + ")")->mark, mkClear);
  }
  // Emptied first, so that the size below counts the second fill alone.
  run.clear();
  window->zr_treeview->fillMarkList(root, run);
  // What remains is the system parameters' table: it lies outside the cleared list, so its changed
  // mark stands.
  EXPECT_EQ(run.size(), 1u);
}

TEST_F(MainWindowTest, ContainerListSelectsTheEntryNode) {
  auto window = Start();
  // The root is the current node after a start, so its editor is the one in front. The cast yields
  // null if another kind of editor is shown, and the check after it stops the test before the
  // pointer is used.
  auto* editor = dynamic_cast<ui::Ted_base*>(window->pnl_editor->currentWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->caption->text().toStdString(), "База настроек: noname.zrc");
  ASSERT_EQ(editor->list->count(), 7);
  // Kept as an image before moving on, because the same editor object is reused for the next
  // container and its picture is replaced.
  const QImage basePicture = editor->picture->pixmap().toImage();
  // Emitting the list's own signal stands in for a double click, so no window has to be shown and
  // no position worked out.
  emit editor->list->itemDoubleClicked(editor->list->item(5));
  EXPECT_EQ(window->zr_treeview->currentItem(), Root(*window)->child(5));
  // The old pointer is still good: the same editor now lists the 100 menus instead of the 7
  // branches.
  ASSERT_EQ(editor->list->count(), 100);
  EXPECT_NE(editor->picture->pixmap().toImage(), basePicture);  // the menus' own picture
  emit editor->list->itemDoubleClicked(editor->list->item(5));
  QTreeWidgetItem* menu5 = Root(*window)->child(5)->child(5);
  EXPECT_EQ(window->zr_treeview->currentItem(), menu5);
  EXPECT_TRUE(menu5->parent()->isExpanded());
  // A menu is no container, so the panel must have switched to another kind of editor.
  auto* menu = dynamic_cast<ui::Ted_menu*>(window->pnl_editor->currentWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->caption->text().toStdString(), "меню 5");
}

TEST_F(MainWindowTest, SaveAsThenSaveAndCloseWithTheQuestion) {
  auto window = Start();
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  EXPECT_EQ(window->state(), MainState::Modified);
  const std::string file = (dir / "office.zrc").string();
  dialogs.saveNames = {file};
  window->file->save->trigger();  // untitled: runs "save as"
  EXPECT_FALSE(window->untitled());
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_TRUE(std::filesystem::exists(file));
  // Saving also creates the base's message folder beside the file, named after it: office.zrc gets
  // office.messages.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "office.messages"));
  window->base()->FindTable("MENU(2)")->FindField("Desc")->SetValue("День");
  EXPECT_TRUE(window->file->save->isEnabled());
  // No name is queued this time: the base has a file now, so the save goes straight to it.
  window->file->save->trigger();
  EXPECT_EQ(window->state(), MainState::Saved);
  // The four bytes are the word set above, one byte per letter. The file is therefore not in
  // UTF-8, unlike the literals in this source, and comparing with a plain literal would fail.
  EXPECT_NE(test::ReadWhole(file).find("Desc='\xC4\xE5\xED\xFC'"), std::string::npos);

  window->base()->FindTable("MENU(3)")->FindField("Desc")->SetValue("x");
  // Queued before close(), because the question is asked and answered inside that call.
  script.Then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), "Предупреждение");
    Click(d, "Отмена");
  });
  EXPECT_FALSE(window->close());  // Cancel refuses the close
  script.Then([](QDialog* d) { Click(d, "Нет"); });
  // "Нет" lets the window close with the third change unsaved.
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(script.done());
}

// Another program saved the base since the window loaded it: Save asks before it
// overwrites that change, and "Нет" leaves the file as the other program made it.
TEST_F(MainWindowTest, ASaveOverAnotherProgramsChangeAsksFirst) {
  auto window = Start();
  const std::string file = (dir / "shared.zrc").string();
  dialogs.saveNames = {file};
  window->file->saveAs->trigger();
  ASSERT_EQ(window->state(), MainState::Saved);
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  // Nothing else touched the file: saved without a question.
  window->file->save->trigger();
  EXPECT_EQ(window->state(), MainState::Saved);
  // zrtool runs as a separate program and rewrites the file behind the window's back, which is
  // exactly the situation the question is for.
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", file, "MENU(2)", "Desc", "Склад"}).exit, 0);
  // The window needs a change of its own: Save is enabled only in the Modified state.
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("День");
  // Read after the tool has written, so this is the other program's version, which the refusal
  // must leave byte for byte.
  const std::string theirs = test::ReadWhole(file);
  std::string asked;
  script.Then([&](QDialog* d) {
    asked = static_cast<ui::ButtonBox*>(d)->text->text().toStdString();
    Click(d, "Нет");
  });
  window->file->save->trigger();
  EXPECT_NE(asked.find("изменён другой программой"), std::string::npos) << asked;
  EXPECT_EQ(test::ReadWhole(file), theirs);
  // Refusing does not drop the edit: the base stays Modified and can be saved later.
  EXPECT_EQ(window->state(), MainState::Modified);
  // The refusal settled nothing, so the next save asks again. Only "Да" writes the window's
  // version.
  script.Then([](QDialog* d) { Click(d, "Да"); });
  window->file->save->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_EQ(test::RunTool(ZRTOOL_PATH, {"get", file, "MENU(1)", "Desc"}).out, "'День'\n");
}

TEST_F(MainWindowTest, ACancelledOrFailedSaveCancelsCloseNewAndOpen) {
  auto window = Start();
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  // "Да", then the save dialog is cancelled: the changes are not thrown away.
  for (QAction* command : {window->file->exit, window->file->newBase, window->file->open}) {
    script.Then([](QDialog* d) {
      // The question's default answer is the one that loses nothing.
      QPushButton* byDefault = nullptr;
      for (auto* b : d->findChildren<QPushButton*>()) {
        if (b->isDefault()) byDefault = b;
      }
      // A fatal check inside a lambda leaves only the lambda, so "Да" would not be clicked in that
      // case.
      ASSERT_NE(byDefault, nullptr);
      EXPECT_EQ(byDefault->text().toStdString(), "Да");
      Click(d, "Да");
    });
    // An empty optional plays the user cancelling the file dialog.
    dialogs.saveNames = {std::nullopt};
    command->trigger();
    EXPECT_TRUE(dialogs.saveNames.empty());  // the save dialog was shown
    EXPECT_EQ(window->base()->FindTable("MENU(1)")->FindField("Desc")->GetValue(), "'Ночь'");
    EXPECT_EQ(window->state(), MainState::Modified);
  }
  // A save that fails cancels too: here the chosen folder does not exist.
  script.Then([](QDialog* d) { Click(d, "Да"); });
  // The folder is not there, so the write fails. The failure must be reported, the close refused
  // and the base left untitled, or the changes would be lost with the window.
  dialogs.saveNames = {(dir / "missing" / "x.zrc").string()};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(window->untitled());
  // Now the changes are given up on purpose, which lets the window close.
  script.Then([](QDialog* d) { Click(d, "Нет"); });
  EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, OpenAndARefusedOpen) {
  const std::string good = (dir / "good.zrc").string();
  // The file is prepared with zrtool, so the test also shows that the window reads what the
  // command-line tool writes.
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"new", good}).exit, 0);
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", good, "MENU(4)", "Desc", "Открыт"}).exit, 0);
  auto window = Start();
  dialogs.openNames = {good};
  window->file->open->trigger();
  EXPECT_FALSE(window->untitled());
  EXPECT_EQ(Root(*window)->text(0).toStdString(), "База настроек: good.zrc");
  EXPECT_EQ(window->base()->FindTable("MENU(4)")->FindField("Desc")->GetValue(), "'Открыт'");
  test::WriteBytes(dir / "bad.zrc", "[DEVICEINFO]\r\nConfigID=77\r\n");
  // The pointer itself is compared below: a refused file must leave the very same base object in
  // place, not an equal copy or an empty one.
  ZR_BASE* before = window->base();
  dialogs.openNames = {(dir / "bad.zrc").string()};
  window->file->open->trigger();
  EXPECT_EQ(window->base(), before);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Неизвестная конфигурация базы данных. Загрузка невозможна"});
  EXPECT_EQ(window->state(), MainState::Saved);
}

// "Справка": the user guide rendered with its pictures, and every command's keys.
TEST_F(MainWindowTest, HelpShowsTheGuideAndTheKeys) {
  auto window = Start();
  // Fatal when the guide is not found, since there would be nothing to open in the steps that
  // follow.
  ASSERT_FALSE(ui::HelpController::GuidePath().empty());
  window->help->guide->trigger();
  ASSERT_NE(window->help->guideWindow, nullptr);
  auto* guide = window->help->guideWindow->findChild<QTextBrowser*>("guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->toPlainText().contains("zrtool attach"));
  window->help->keys->trigger();
  auto* keys = window->help->keysWindow->findChild<QTableWidget*>("keys");
  ASSERT_NE(keys, nullptr);
  // Gathered by command name, so the checks do not depend on the order of rows. A command missing
  // from the table reads as an empty string and fails the comparison.
  std::map<std::string, std::string> byCommand;
  for (int row = 0; row < keys->rowCount(); ++row) {
    byCommand[keys->item(row, 0)->text().toStdString()] = keys->item(row, 1)->text().toStdString();
  }
  EXPECT_EQ(byCommand["Проверка базы"], "F7");
  EXPECT_EQ(byCommand["Чтение"], "Ctrl+R");
  // A command with more than one shortcut shows them all in one cell, separated by a comma.
  EXPECT_EQ(byCommand["Повторить"], "Ctrl+Y, Ctrl+Shift+Z");
  EXPECT_EQ(byCommand["Отметить таблицу в дереве или снять отметку"], "Пробел");
}

// Ctrl+S on a changed untitled base asks for a name, as the toolbar's button does.
TEST_F(MainWindowTest, SaveOnAnUntitledBaseAsksForAName) {
  auto window = Start();
  ASSERT_TRUE(window->untitled());
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  ASSERT_TRUE(window->file->save->isEnabled());
  const std::string file = (dir / "named.zrc").string();
  dialogs.saveNames = {file};
  window->file->save->trigger();
  EXPECT_TRUE(dialogs.saveNames.empty());
  EXPECT_FALSE(window->untitled());
  EXPECT_EQ(window->state(), MainState::Saved);
  // Read back from disk by the separate tool, so the check does not rely on what the window
  // remembers.
  EXPECT_EQ(test::RunTool(ZRTOOL_PATH, {"get", file, "MENU(1)", "Desc"}).out, "'Ночь'\n");
}

// The unsaved-changes question keeps the work on Enter ("Да") and on Escape (cancel);
// only "Нет" gives a new base up, and its imported sounds with it.
TEST_F(MainWindowTest, TheSaveQuestionKeepsWorkUnlessToldNo) {
  auto window = Start();
  // An untitled base already has a message folder, so sounds can be imported before the first
  // save. This file stands for such an import.
  const std::filesystem::path sound = window->messageFolder() / "2001" / "hello.wav";
  std::filesystem::create_directories(sound.parent_path());
  test::WriteBytes(sound, "imported");
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  script.Then([](QDialog* d) {
    const auto buttons = d->findChildren<QPushButton*>();
    // Holds for each button: "Да" must be the default and no other may be.
    for (QPushButton* b : buttons) EXPECT_EQ(b->isDefault(), b->text() == "Да") << b->text().toStdString();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  // The queued answer must still be there after Escape, which shows that the file dialog was not
  // reached.
  dialogs.openNames = {std::nullopt};
  window->file->open->trigger();
  EXPECT_TRUE(script.unexpected.empty());
  EXPECT_EQ(dialogs.openNames.size(), 1u);  // cancelled: no file was asked for
  EXPECT_EQ(window->state(), MainState::Modified);
  EXPECT_TRUE(std::filesystem::exists(sound));

  script.Then([](QDialog* d) { Click(d, "Нет"); });
  window->file->open->trigger();
  // This time the queued answer is used: after "Нет" the open dialog appears and is cancelled. The
  // sound is gone all the same, because the work was given up at the question and not at the
  // choice of a file.
  EXPECT_TRUE(dialogs.openNames.empty());
  EXPECT_FALSE(std::filesystem::exists(sound));
}

// Follows one window from start to close, then opens a second one on the same settings. The order
// matters: the size and the recent file are checked in the second window, so the first must have
// saved and closed before it starts.
TEST_F(MainWindowTest, KeysMenusTitleRecentFilesAndTheWindowsPlaceAreKept) {
  auto window = Start();
  const std::pair<QAction*, const char*> keys[] = {
      {window->file->newBase, "Ctrl+N"},  {window->file->open, "Ctrl+O"},       {window->file->save, "Ctrl+S"},
      {window->file->saveAs, "Ctrl+Shift+S"}, {window->mn_Check, "F7"}, {window->mn_Flow, "F8"},
      {window->link->connectUnit, "F5"},  {window->link->read, "Ctrl+R"},       {window->link->write, "Ctrl+W"},
      {window->help->guide, "F1"}};
  for (const auto& [action, key] : keys) EXPECT_EQ(action->shortcut(), QKeySequence(key)) << key;
  // The ampersand marks the letter that opens the menu with Alt.
  for (QAction* menu : window->menuBar()->actions()) EXPECT_TRUE(menu->text().contains('&')) << menu->text().toStdString();

  // windowTitle() returns the raw text with Qt's "[*]" placeholder. Qt draws an asterisk there
  // while the window is marked modified, so the text is the same in both states and the flag is
  // checked apart.
  EXPECT_EQ(window->windowTitle().toStdString(), "noname.zrc[*] — ZRConfig");
  EXPECT_FALSE(window->isWindowModified());
  // At the default size the tree shows its labels whole.
  window->show();
  QTreeWidgetItem* root = Root(*window);
  for (int i = 0; i < root->childCount(); ++i) {
    const QRect label = window->zr_treeview->visualItemRect(root->child(i));
    // The right end of the text is the row's left edge, the icon, a gap of 6 pixels and the width
    // of the text. With a left edge at 40, an icon of 16 and a text of 120, it ends at 182, and
    // the viewport must be at least that wide.
    const int textRight = label.left() + window->zr_treeview->iconSize().width() + 6 +
                          window->zr_treeview->fontMetrics().horizontalAdvance(root->child(i)->text(0));
    EXPECT_LE(textRight, window->zr_treeview->viewport()->width()) << root->child(i)->text(0).toStdString();
  }
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  EXPECT_TRUE(window->isWindowModified());
  const std::string file = (dir / "office.zrc").string();
  dialogs.saveNames = {file};
  window->file->saveAs->trigger();
  EXPECT_EQ(window->windowTitle().toStdString(), "office.zrc[*] — ZRConfig");
  EXPECT_FALSE(window->isWindowModified());
#ifndef _WIN32
  // The desktop's list of recent files has it too.
  QFile desktopList(ui::DesktopRecentFile());
  ASSERT_TRUE(desktopList.open(QIODevice::ReadOnly));
  // The desktop's list holds encoded URLs, not plain paths, so the file name is converted the same
  // way before the search.
  EXPECT_TRUE(desktopList.readAll().contains(QUrl::fromLocalFile(QString::fromStdString(file)).toEncoded()));
#endif
  // The untitled base's dialog did not start in the program's temporary folder.
  ASSERT_EQ(dialogs.savePresets.size(), 1u);
  // An untitled base is kept in a temporary folder whose name starts with "zrconfig-". Proposing
  // that folder would invite the user to save where files do not last.
  EXPECT_EQ(dialogs.savePresets[0].find(std::filesystem::temp_directory_path().string() + "/zrconfig-"), std::string::npos)
      << dialogs.savePresets[0];
  EXPECT_EQ(std::filesystem::path(dialogs.savePresets[0]).filename(), "noname.zrc");
  window->resize(1111, 777);
  // The base was just saved, so closing asks nothing.
  EXPECT_TRUE(window->close());

  // The next start: the same size, and the file in "Последние файлы", which opens it.
  auto again = Start();
  EXPECT_EQ(again->size(), QSize(1111, 777));
  // The menu is filled when it is about to open. Emitting the signal does that without putting a
  // popup on the screen.
  emit again->file->recent->aboutToShow();
  const QList<QAction*> recent = again->file->recent->actions();
  ASSERT_EQ(recent.size(), 1);
  EXPECT_TRUE(recent[0]->text().endsWith("office.zrc"));
  recent[0]->trigger();
  EXPECT_FALSE(again->untitled());
  EXPECT_EQ(again->base()->FindTable("MENU(1)")->FindField("Desc")->GetValue(), "'Ночь'");
  // A file that went away is named and leaves the list.
  std::filesystem::remove(file);
  // The missing file is still listed after the refill. Choosing it is what reports the loss and
  // takes it off the list.
  emit again->file->recent->aboutToShow();
  again->file->recent->actions()[0]->trigger();
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Файл не найден: " + file});
  EXPECT_TRUE(QSettings("MERO", "ZRconfig").value("RecentFiles").toStringList().isEmpty());
}

TEST_F(MainWindowTest, AFileWithResetValuesOpensModifiedAndSaysWhich) {
  const std::string file = (dir / "t.zrc").string();
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"new", file}).exit, 0);
  std::string bytes = test::ReadWhole(file);
  // Both strings are 16 characters long, so the rest of the file keeps its place. Hour 25 does not
  // exist, which makes the value one the loader has to reset. If the text were not found,
  // replace() would throw and the test would fail.
  bytes.replace(bytes.find("DayStart[2]=0000"), 16, "DayStart[2]=2500");
  test::WriteBytes(file, bytes);
  dialogs.openNames = {file};
  auto window = Start();
  window->file->open->trigger();
  EXPECT_FALSE(window->untitled());
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // The message names the table, the field and the refused value, so the user can see what was
  // lost.
  EXPECT_NE(dialogs.errors[0].find("[TIMETABLE(0)] DayStart[2]=2500"), std::string::npos) << dialogs.errors[0];
  // The loaded base no longer matches its file, so it opens as unsaved work although the user has
  // changed nothing.
  EXPECT_EQ(window->state(), MainState::Modified);
}

TEST_F(MainWindowTest, AMissingFileOnTheCommandLineIsNamed) {
  ui::StartOptions options;
  options.baseFile = (dir / "missing.zrc").string();
  auto window = Start(options);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Файл не найден: " + (dir / "missing.zrc").string()});
  // A bad file name does not stop the start: the window comes up with a fresh, untitled, unchanged
  // base.
  EXPECT_TRUE(window->untitled());
  EXPECT_EQ(window->state(), MainState::Saved);
}

TEST_F(MainWindowTest, NewAsksAboutUnsavedChanges) {
  auto window = Start();
  window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("90");
  script.Then([](QDialog* d) { Click(d, "Нет"); });
  // A new base is given its file at once, so a name is queued although nothing is saved by hand
  // here.
  dialogs.saveNames = {(dir / "fresh.zrc").string()};
  window->file->newBase->trigger();
  EXPECT_TRUE(script.done());
  // 80 is the value a new base starts with, so the edit to 90 went with the old base.
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "80");
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_FALSE(window->untitled());
  EXPECT_TRUE(std::filesystem::exists(dir / "fresh.zrc"));
}

TEST_F(MainWindowTest, DeviceTypeBetweenTheBuiltInTypesNeedsNoConversion) {
  auto window = Start();
  window->base()->FindTable("MENU(3)")->FindField("Desc")->SetValue("Касса");
  // Cancel, and OK with nothing selected, change nothing.
  script.Then([](QDialog* d) { Click(d, "Отменить"); });
  window->link->deviceType->trigger();
  // OK with no row selected must act like a cancel, which the check for type 29 below confirms.
  script.Then([](QDialog* d) { Click(d, "OK"); });
  window->link->deviceType->trigger();
  EXPECT_EQ(window->deviceType().configId, 29);
  script.Then([](QDialog* d) {
    d->findChild<QListWidget*>()->setCurrentRow(1);
    Click(d, "OK");
  });
  window->link->deviceType->trigger();
  EXPECT_TRUE(script.done());  // no conversion question
  EXPECT_EQ(window->deviceType().configId, 28);
  // The window's type, the base's own type and the stored setting must agree after the switch, so
  // each is checked.
  EXPECT_EQ(window->base()->Type().configId, 28);
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("ConfigID").toInt(), 28);
  EXPECT_EQ(Text(window->portPanel), "USB");
  // With a USB type there is no port to choose, so the command is disabled.
  EXPECT_FALSE(window->link->port->isEnabled());
  EXPECT_EQ(window->base()->FindTable("MENU(3)")->FindField("Desc")->GetValue(), "'Касса'");
  EXPECT_EQ(window->state(), MainState::Modified);
}

// Where ports have no COM numbers, a first start takes the first port the system has, or
// none: never a "COM1" that does not exist here.
#ifndef _WIN32
TEST_F(MainWindowTest, AFirstStartTakesTheFirstPortFoundNotCom1) {
  auto window = Start();
  EXPECT_EQ(window->portName(), FirstSystemPort());
  EXPECT_NE(Text(window->portPanel), "COM1");
  EXPECT_EQ(Text(window->portPanel), FirstSystemPort());
}
#endif

// Opens the port dialog three times on one window: a typed path is kept, the simulator replaces
// it, and a cancelled edit changes nothing.
TEST_F(MainWindowTest, PortChoiceKeepsATypedPathOrTheSimulator) {
  auto window = Start();
  script.Then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), "Настройка");
    auto* box = d->findChild<QComboBox*>();
    // findText() returns -1 for a missing entry, so any index from 0 up proves that the simulator
    // is offered.
    EXPECT_GE(box->findText("Симулятор"), 0);
    box->setEditText("/dev/ttyS7");
    Click(d, "OK");
  });
  window->link->port->trigger();
  EXPECT_EQ(window->portName(), "/dev/ttyS7");
  EXPECT_EQ(Text(window->portPanel), "/dev/ttyS7");
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("PortName").toString().toStdString(), "/dev/ttyS7");
  script.Then([](QDialog* d) {
    auto* box = d->findChild<QComboBox*>();
    // The dialog opens on the port in use, even one that was typed in by hand.
    EXPECT_EQ(box->currentText().toStdString(), "/dev/ttyS7");
    box->setCurrentIndex(box->findText("Симулятор"));
    Click(d, "OK");
  });
  window->link->port->trigger();
  EXPECT_EQ(window->portName(), "Симулятор");
  script.Then([](QDialog* d) {
    d->findChild<QComboBox*>()->setEditText("/dev/ttyS9");
    Click(d, "Отменить");
  });
  window->link->port->trigger();
  EXPECT_EQ(window->portName(), "Симулятор");
  // Neither the path nor the simulator has a COM number, so the stored number keeps its first
  // value while the name changes beside it.
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("ComPort").toInt(), 1);
}

// "Сетевой порт..." asks for a serial server's endpoint, refuses one it cannot use with
// the reason, and keeps it by its name in the port list.
TEST_F(MainWindowTest, ANetworkPortIsEnteredOnceAndKeptByName) {
  auto window = Start();
  // Makes the step that picks an entry of the port list by its text. The text is copied into the
  // step, since the step runs later, inside the dialog.
  auto choose = [](const QString& entry) {
    return [entry](QDialog* d) {
      auto* box = d->findChild<QComboBox*>();
      const int at = box->findText(entry);
      ASSERT_GE(at, 0) << entry.toStdString();
      box->setCurrentIndex(at);
      Click(d, "OK");
    };
  };
  script.Then(choose("Сетевой порт..."));
  std::string refusal;
  // Second step in the queue: choosing the network entry and pressing OK in the port dialog is
  // what opens this dialog.
  script.Then([&](QDialog* d) {
    auto& network = static_cast<ui::Tfrm_NetworkPort&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Сетевой порт");
    EXPECT_FALSE(network.ed_ca->isEnabled());  // only for TLS
    network.ed_host->setText("site 12");
    // Refused with the reason (the box the next step answers); the dialog stays.
    script.Then([&](QDialog* box) {
      refusal = static_cast<QMessageBox*>(box)->text().toStdString();
      box->accept();
    });
    Click(d, "OK");
    EXPECT_TRUE(d->isVisible());
    network.ed_name->setText("Склад");
    network.ed_host->setText("site-12");
    network.sp_port->setValue(7001);
    // The index chooses the scheme of the address: 1 gives rfc2217 and, further down, 2 gives tls.
    network.cb_kind->setCurrentIndex(1);
    Click(d, "OK");
  });
  window->link->port->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_NE(refusal.find("без пробелов"), std::string::npos) << refusal;
  // The port itself is the bare address. The name is for display: the panel puts the address after
  // it in brackets, and the list joins the two with a dash.
  EXPECT_EQ(window->portName(), "rfc2217://site-12:7001");
  EXPECT_EQ(Text(window->portPanel), "Склад (rfc2217://site-12:7001)");
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("PortName").toString().toStdString(), "rfc2217://site-12:7001");

  // A TLS endpoint with its authority; the first one stays in the list by its name.
  const std::filesystem::path ca = dir / "site-ca.pem";
  test::WriteBytes(ca, "-----BEGIN CERTIFICATE-----\n");
  script.Then([](QDialog* d) {
    auto* box = d->findChild<QComboBox*>();
    EXPECT_EQ(box->currentText().toStdString(), "Склад — rfc2217://site-12:7001");
    box->setCurrentIndex(box->findText("Сетевой порт..."));
    Click(d, "OK");
  });
  script.Then([&](QDialog* d) {
    auto& network = static_cast<ui::Tfrm_NetworkPort&>(*d);
    EXPECT_EQ(network.ed_host->text().toStdString(), "site-12");  // starts from the port chosen
    // The field starts with the name of the first port. It is cleared so that the second is kept
    // without one and shown by its address alone.
    network.ed_name->clear();
    network.ed_host->setText("10.0.0.7");
    network.sp_port->setValue(7002);
    network.cb_kind->setCurrentIndex(2);
    EXPECT_TRUE(network.ed_ca->isEnabled());
    network.ed_ca->setText(QString::fromStdString(ca.string()));
    Click(d, "OK");
  });
  window->link->port->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(window->portName(), "tls://10.0.0.7:7002");
  EXPECT_EQ(Text(window->portPanel), "tls://10.0.0.7:7002");
  // Picking the first port by name again shows that adding the second did not replace it.
  script.Then(choose("Склад — rfc2217://site-12:7001"));
  window->link->port->trigger();
  EXPECT_EQ(window->portName(), "rfc2217://site-12:7001");
  // A separate settings object reads both ports back from storage. They are in the order they were
  // entered, so the TLS one with its authority file is at index 1.
  ui::ProgramSettings memory;
  ASSERT_EQ(memory.NetworkPorts().size(), 2u);
  EXPECT_EQ(memory.NetworkPorts()[1].caFile, ca.string());
}

// "Файл" → "Отчёт...": the name's ending chooses PDF or HTML; a place that cannot be
// written is named and leaves nothing.
// Файл → Экспорт / Импорт: a list out as CSV (its passwords only when the user says so),
// and in again, all of it as one undo step, or none of it with each refused row said.
TEST_F(MainWindowTest, AListGoesOutToASpreadsheetAndComesBackInOneUndoStep) {
  auto window = Start();
  ASSERT_TRUE(window->base()->FindTable("MAILBOX(2)")->FindField("OwnerNum")->SetValue("202"));
  QMenu* exportMenu = window->lists->exportMenu;
  ASSERT_TRUE(exportMenu->isEnabled());
  ASSERT_EQ(exportMenu->actions().size(), 3);
  EXPECT_EQ(exportMenu->actions()[0]->text().toStdString(), "Почтовые ящики...");
  script.Then([](QDialog* d) {
    EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text(), "Выгрузить и пароли ящиков?");
    Click(d, "Нет");
  });
  // The Cyrillic file name goes through PathOf and TextOf, not through string(), whose result
  // depends on the platform's narrow encoding.
  dialogs.listNames = {TextOf(dir.path() / PathOf("ящики.csv"))};
  exportMenu->actions()[0]->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(std::filesystem::path(dialogs.listPresets.back()).filename(), "noname-mailboxes.csv");
  // After "Нет" there is no password column. The one filled mailbox gives the one row; the
  // mailboxes without data are left out.
  EXPECT_EQ(test::ReadWhole(dir.path() / PathOf("ящики.csv")), "\"номер\",\"владелец\",\"приветствие\"\r\n\"2\",\"202\",\"\"\r\n");

  // "Отмена" in the question is no list at all: no file dialog follows.
  script.Then([](QDialog* d) { Click(d, "Отмена"); });
  dialogs.listNames = {(dir / "never.csv").string()};
  exportMenu->actions()[0]->trigger();
  EXPECT_TRUE(script.done());
  // The queued name is untouched, so no file dialog was opened. It is removed next, or the import
  // below would take it as its answer.
  EXPECT_EQ(dialogs.listNames.size(), 1u);
  dialogs.listNames.clear();

  // Ends the step that holds the owner set at the start. Otherwise the import could join it, and a
  // single undo would take back 202 as well, which is checked after the undo.
  window->undoHistory().CloseStep();
  // Semicolons and Russian headings here, commas and English ones in the refused file below: the
  // import has to take both. The password column may be absent.
  test::WriteBytes(dir / "in.csv", "номер;владелец\r\n4;204\r\n5;205\r\n");
  dialogs.listNames = {(dir / "in.csv").string()};
  window->lists->importMenu->actions()[0]->trigger();
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0];
  EXPECT_EQ(window->base()->FindTable("MAILBOX(4)")->FindField("OwnerNum")->GetValue(), "204");
  EXPECT_EQ(window->base()->FindTable("MAILBOX(5)")->FindField("OwnerNum")->GetValue(), "205");
  window->undoHistory().CloseStep();
  window->mn_Undo->trigger();  // both rows, undone as one
  // A dash is what a number field without a value reads as.
  EXPECT_EQ(window->base()->FindTable("MAILBOX(4)")->FindField("OwnerNum")->GetValue(), "-");
  EXPECT_EQ(window->base()->FindTable("MAILBOX(5)")->FindField("OwnerNum")->GetValue(), "-");
  EXPECT_EQ(window->base()->FindTable("MAILBOX(2)")->FindField("OwnerNum")->GetValue(), "202");

  test::WriteBytes(dir / "bad.csv", "number,owner\n4,204\n5,x5\n");
  dialogs.listNames = {(dir / "bad.csv").string()};
  window->lists->importMenu->actions()[0]->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  // rfind() with position 0 can match only at the start, so this tests a prefix; the reason after
  // it is left free to change.
  EXPECT_EQ(dialogs.errors[0].rfind("Список не внесён: ничего не изменено.\nстрока 3: владелец: ", 0), 0u) << dialogs.errors[0];
  EXPECT_EQ(window->base()->FindTable("MAILBOX(4)")->FindField("OwnerNum")->GetValue(), "-");
}

TEST_F(MainWindowTest, TheReportIsTwoClicksAwayAsPdfOrHtml) {
  auto window = Start();
  ASSERT_TRUE(window->base()->FindTable("MENU(0)")->FindField("Desc")->SetValue("Приём"));
  struct Case {
    const char* name;
    const char* starts;
  };
  for (const Case& c : {Case{"site.pdf", "%PDF-"}, Case{"site.html", "<!DOCTYPE html>"}}) {
    dialogs.reportNames = {(dir / c.name).string()};
    window->file->report->trigger();
    const std::string bytes = test::ReadWhole(dir / c.name);
    // Checks the first bytes of the file, so the content must really be of the kind the ending
    // asks for, not merely be named so.
    EXPECT_EQ(bytes.rfind(c.starts, 0), 0u) << c.name;
  }
  EXPECT_NE(test::ReadWhole(dir / "site.html").find("меню 0 : Приём"), std::string::npos);
  EXPECT_TRUE(dialogs.errors.empty());
  dialogs.reportNames = {(dir / "missing" / "site.pdf").string()};
  window->file->report->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].rfind("Не удалось записать файл", 0), 0u) << dialogs.errors[0];
  // The failed report must not create the folder it could not write to.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  dialogs.reportNames = {std::nullopt};  // the dialog cancelled: nothing at all
  window->file->report->trigger();
  // Still the one error from before: cancelling the dialog is not a failure and reports nothing.
  EXPECT_EQ(dialogs.errors.size(), 1u);
  // The dialog proposes "BASE-отчёт.pdf" beside a base that has a file.
  EXPECT_EQ(std::filesystem::path(dialogs.reportPresets.front()).filename(), "noname-отчёт.pdf");
  dialogs.saveNames = {(dir / "office.zrc").string()};
  window->file->saveAs->trigger();
  dialogs.reportNames = {std::nullopt};
  window->file->report->trigger();
  // Once the base has a file, the full path is compared: the proposal takes both its folder and
  // its name from that file.
  EXPECT_EQ(PathOf(dialogs.reportPresets.back()), dir.path() / PathOf("office-отчёт.pdf"));
}

}  // namespace
}  // namespace zr
