// The GUI tests run on real widgets without a screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "modal_script.h"

namespace zr::test {

void Click(QDialog* dialog, const QString& caption) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->text() == caption && button->isVisible()) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << caption.toStdString() << " in " << dialog->windowTitle().toStdString();
  dialog->reject();
}

}  // namespace zr::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
