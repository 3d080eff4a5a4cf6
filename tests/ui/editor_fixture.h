// A main window shown and active for the editor tests, with the selected table's editor
// and the steps a user takes in it.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "model/base.h"
#include "ui/copy_from.h"
#include "ui/message_boxes.h"
#include "window_fixture.h"

namespace zr::test {

class EditorTest : public WindowTest {
 protected:
  // The window shown and active, with `table`'s node selected.
  template <typename Editor>
  Editor* Open(const std::string& table, bool simulator = false) {
    window = simulator ? StartWithSimulator() : Start();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->zr_treeview->SelectTable(*Table(table));
    auto* editor = dynamic_cast<Editor*>(window->pnl_editor->currentWidget());
    EXPECT_NE(editor, nullptr);
    return editor;
  }
  ZR_TABLE* Table(const std::string& name) {
    if (name == "DEVICEINFO") return window->base()->deviceInfo.get();
    if (name == "CLOCK") return window->base()->clock.get();
    return window->base()->FindTable(name);
  }
  std::string Value(const std::string& table, const std::string& key) {
    return Table(table)->FindField(key)->GetValue();
  }
  // Shows the table again, as selecting it anew does.
  void Reshow(const std::string& table) {
    window->zr_treeview->SelectTable(*window->base());
    window->zr_treeview->SelectTable(*Table(table));
  }
  // The control a screen reader finds by this name.
  template <typename W>
  static W* Named(QWidget* root, const QString& name) {
    for (W* widget : root->findChildren<W*>()) {
      if (widget->accessibleName() == name) return widget;
    }
    ADD_FAILURE() << "nothing named " << name.toStdString();
    return nullptr;
  }
  void Leave(QWidget* control) {
    control->setFocus();
    QApplication::processEvents();
    window->zr_treeview->setFocus();
    QApplication::processEvents();
  }
  // Chooses entry `index` of a copy list, answers the question, and returns it.
  std::string CopyFrom(ui::CopyFrom* copy, int index, const char* answer) {
    std::string question;
    script.Then([&](QDialog* d) {
      question = static_cast<ui::ButtonBox*>(d)->text->text().toStdString();
      Click(d, QString::fromUtf8(answer));
    });
    copy->list->setCurrentIndex(index);
    emit copy->list->activated(index);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(copy->list->currentIndex(), -1);
    return question;
  }

  std::unique_ptr<ui::MainWindow> window;
};

}  // namespace zr::test
