// The main window with real widgets, offscreen: the tree and its marks, the commands'
// states, and the file commands with their questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <deque>

#include "model/base.h"
#include "model/table.h"
#include "run_tool.h"
#include "temp_dir.h"
#include "ui/main_window.h"

namespace zr {
namespace {

using ui::MainState;
using ui::MainWindow;

class ScriptedDialogs : public ui::MainDialogs {
 public:
  std::optional<std::string> SaveFileName(const std::string&) override { return Next(saveNames); }
  std::optional<std::string> OpenFileName() override { return Next(openNames); }
  QMessageBox::StandardButton AskSaveChanges() override {
    ++questions;
    return answers.empty() ? QMessageBox::Cancel : Pop(answers);
  }
  int ChooseDeviceType() override { return deviceTypeRow; }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  std::deque<std::optional<std::string>> saveNames, openNames;
  std::deque<QMessageBox::StandardButton> answers;
  int questions = 0;
  int deviceTypeRow = 0;
  std::vector<std::string> errors;

 private:
  template <typename T>
  static T Pop(std::deque<T>& queue) {
    T front = queue.front();
    queue.pop_front();
    return front;
  }
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue) {
    return queue.empty() ? std::nullopt : Pop(queue);
  }
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings of our own, so a developer's are never touched.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
    QSettings("MERO", "ZRconfig").clear();
  }
  std::unique_ptr<MainWindow> Start(const std::string& file = "") {
    return std::make_unique<MainWindow>(dialogs, file);
  }
  QTreeWidgetItem* Child(QTreeWidgetItem* item, int row) { return item->child(row); }

  test::TempDir dir;
  ScriptedDialogs dialogs;
};

TEST_F(MainWindowTest, FirstStartAsksTheDeviceTypeAndShowsAnUntitledBase) {
  dialogs.deviceTypeRow = 1;
  auto window = Start();
  EXPECT_EQ(CurrentDeviceType().configId, 28);
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("ConfigID").toInt(), 28);
  EXPECT_EQ(QSettings("MERO", "ZRconfig").value("ComPort").toInt(), 1);
  QTreeWidgetItem* root = window->zr_treeview->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0).toStdString(), "База настроек: noname.zrc");
  EXPECT_EQ(root->childCount(), 7);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_TRUE(window->untitled());
  EXPECT_FALSE(window->mn_Save->isEnabled());
  EXPECT_FALSE(window->bt_Save->isEnabled());
  EXPECT_TRUE(window->mn_SaveAs->isEnabled());
  EXPECT_EQ(window->portPanel->text().toStdString(), "USB");
  EXPECT_EQ(window->typePanel->text().toStdString(), "ZR4403USB/4406USB");
  SelectDeviceType(29);
}

TEST_F(MainWindowTest, SpaceTicksATableAndMarksTheBaseModified) {
  auto window = Start();
  QTreeWidgetItem* root = window->zr_treeview->topLevelItem(0);
  QTreeWidgetItem* menus = Child(root, 5);
  ASSERT_EQ(menus->text(0).toStdString(), "голосовые меню");
  window->zr_treeview->setCurrentItem(menus);
  QTest::keyClick(window->zr_treeview, Qt::Key_Space);
  ZR_TABLE* table = window->base()->FindTable("MENU(7)");
  EXPECT_EQ(table->mark, mkTicked);
  EXPECT_EQ(window->base()->mark, mkMixed);
  EXPECT_EQ(window->state(), MainState::Modified);
  EXPECT_FALSE(window->mn_Save->isEnabled());  // untitled: only "save as"
  EXPECT_TRUE(window->bt_Save->isEnabled());
  EXPECT_FALSE(menus->isExpanded());           // Space does not expand
  QTest::keyClick(window->zr_treeview, Qt::Key_Right);
  EXPECT_TRUE(menus->isExpanded());
  QTest::keyClick(window->zr_treeview, Qt::Key_Right);  // toggles, not only expands
  EXPECT_FALSE(menus->isExpanded());
}

TEST_F(MainWindowTest, ClickOnTheStateImageTogglesTheMark) {
  auto window = Start();
  window->resize(800, 562);
  window->show();
  QTreeWidgetItem* sysparam = Child(window->zr_treeview->topLevelItem(0), 0);
  const QRect row = window->zr_treeview->visualItemRect(sysparam);
  QTest::mouseClick(window->zr_treeview->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 4, row.center().y()));
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->mark, mkTicked);
  QTest::mouseClick(window->zr_treeview->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 4, row.center().y()));
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->mark, mkClear);
}

TEST_F(MainWindowTest, SaveAsThenSaveAndCloseWithTheQuestion) {
  auto window = Start();
  window->base()->FindTable("MENU(1)")->FindField("Desc")->SetValue("Ночь");
  EXPECT_EQ(window->state(), MainState::Modified);
  const std::string file = (dir / "office.zrc").string();
  dialogs.saveNames = {file};
  window->bt_Save->trigger();  // untitled: runs "save as"
  EXPECT_FALSE(window->untitled());
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "office.messages"));
  window->base()->FindTable("MENU(2)")->FindField("Desc")->SetValue("День");
  EXPECT_TRUE(window->mn_Save->isEnabled());
  window->mn_Save->trigger();
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_NE(test::ReadWhole(file).find("Desc='\xC4\xE5\xED\xFC'"), std::string::npos);

  window->base()->FindTable("MENU(3)")->FindField("Desc")->SetValue("x");
  dialogs.answers = {QMessageBox::Cancel};
  EXPECT_FALSE(window->close());  // Cancel refuses the close
  dialogs.answers = {QMessageBox::No};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(dialogs.questions, 2);
}

TEST_F(MainWindowTest, OpenAndARefusedOpen) {
  const std::string good = (dir / "good.zrc").string();
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"new", good}).exit, 0);
  ASSERT_EQ(test::RunTool(ZRTOOL_PATH, {"set", good, "MENU(4)", "Desc", "Открыт"}).exit, 0);
  auto window = Start();
  dialogs.openNames = {good};
  window->mn_Open->trigger();
  EXPECT_FALSE(window->untitled());
  EXPECT_EQ(window->zr_treeview->topLevelItem(0)->text(0).toStdString(), "База настроек: good.zrc");
  EXPECT_EQ(window->base()->FindTable("MENU(4)")->FindField("Desc")->GetValue(), "'Открыт'");
  test::WriteBytes(dir / "bad.zrc", "[DEVICEINFO]\r\nConfigID=77\r\n");
  ZR_BASE* before = window->base();
  dialogs.openNames = {(dir / "bad.zrc").string()};
  window->mn_Open->trigger();
  EXPECT_EQ(window->base(), before);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Неизвестная конфигурация базы данных. Загрузка невозможна"});
  EXPECT_EQ(window->state(), MainState::Saved);
}

TEST_F(MainWindowTest, NewAsksAboutUnsavedChanges) {
  auto window = Start();
  window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->SetValue("90");
  dialogs.answers = {QMessageBox::No};
  dialogs.saveNames = {(dir / "fresh.zrc").string()};
  window->mn_New->trigger();
  EXPECT_EQ(dialogs.questions, 1);
  EXPECT_EQ(window->base()->FindTable("SYSPARAM")->FindField("DTMFLenMs")->GetValue(), "80");
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_TRUE(std::filesystem::exists(dir / "fresh.zrc"));
}

}  // namespace
}  // namespace zr

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
