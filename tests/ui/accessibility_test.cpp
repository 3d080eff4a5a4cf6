// Every control of every editor is found by a screen reader under its caption: a name
// that is empty, or that is only the control's own value, names nothing.
#include <QAccessible>
#include <QComboBox>
#include <QTabWidget>

#include "editor_fixture.h"
#include "unnamed_controls.h"

namespace zr {
namespace {

class AccessibilityTest : public test::EditorTest {};

TEST_F(AccessibilityTest, EveryControlOfEveryEditorHasItsCaptionAsName) {
  const char* tables[] = {"SYSPARAM",     "EXTTABLE",   "MSGTABLES", "MsgTable(1)", "TIMETABLE(0)", "PROFILES(0)",
                          "MENU(0)",      "MAILBOX(0)", "CLOCK",     "DEVICEINFO"};
  Open<QWidget>("SYSPARAM");
  std::vector<std::string> unnamed;
  for (const char* table : tables) {
    window->zr_treeview->SelectTable(*Table(table));
    QWidget* editor = window->pnl_editor->currentWidget();
    ASSERT_NE(editor, nullptr) << table;
    const QList<QTabWidget*> tabs = editor->findChildren<QTabWidget*>();
    auto check = [&] {
      for (const std::string& u : test::Unnamed(editor, table)) {
        if (std::find(unnamed.begin(), unnamed.end(), u) == unnamed.end()) unnamed.push_back(u);
      }
    };
    check();
    for (QTabWidget* pages : tabs) {
      for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        check();
      }
      pages->setCurrentIndex(0);
    }
  }
  EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);

  // An action row's list reads as its row, and its kind as the value.
  window->zr_treeview->SelectTable(*Table("MENU(0)"));
  QWidget* menu = window->pnl_editor->currentWidget();
  std::vector<std::pair<std::string, std::string>> rows;
  for (QComboBox* box : menu->findChildren<QComboBox*>()) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    if (face->text(QAccessible::Value) == "Действие по умолчанию (из профиля)") {
      rows.push_back({face->text(QAccessible::Name).toStdString(), face->text(QAccessible::Value).toStdString()});
    }
  }
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::make_pair(std::string("ввод 1"), std::string("Действие по умолчанию (из профиля)"))),
            rows.end())
      << testing::PrintToString(rows);
}

// A screen reader walking the "Копировать из:" list finds its entries under it and the
// action that opens it, as Qt gives them for any list box, and the list by its caption.
TEST_F(AccessibilityTest, AListBoxKeepsItsEntriesAndItsOpenActionUnderItsCaption) {
  Open<QWidget>("MENU(0)");
  QWidget* menu = window->pnl_editor->currentWidget();
  QComboBox* copy = nullptr;
  for (QComboBox* box : menu->findChildren<QComboBox*>()) {
    if (QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name) == "Копировать из:") copy = box;
  }
  ASSERT_NE(copy, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(copy);
  EXPECT_EQ(face->role(), QAccessible::ComboBox);
  ASSERT_EQ(face->childCount(), 1);
  QAccessibleInterface* list = face->child(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(face->indexOfChild(list), 0);
  EXPECT_EQ(list->parent()->object(), copy);
  std::vector<std::string> entries;
  for (int i = 0; i < list->childCount(); ++i) entries.push_back(list->child(i)->text(QAccessible::Name).toStdString());
  ASSERT_EQ(static_cast<int>(entries.size()), copy->count()) << testing::PrintToString(entries);
  EXPECT_EQ(entries[1], copy->itemText(1).toStdString());
  QAccessibleActionInterface* actions = face->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(copy->view()->isVisible());
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(copy->view()->isVisible());
}

}  // namespace
}  // namespace zr
