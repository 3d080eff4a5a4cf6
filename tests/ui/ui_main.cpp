// The GUI tests run on real widgets without a screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "modal_script.h"
#include "private_data_home.h"
#include "ui/qt_translations.h"

#include <cstdio>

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
  zr::test::PrivateDataHome data;
  QApplication app(argc, argv);
  // As the program does: Qt's own buttons and dialogs in Russian.
  if (!zr::ui::LoadQtTranslations()) {
    std::fprintf(stderr, "Qt's Russian translations are missing (qt6-translations-l10n)\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
