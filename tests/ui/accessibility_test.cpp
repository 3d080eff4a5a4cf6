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

}  // namespace
}  // namespace zr
